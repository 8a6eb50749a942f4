// No two texts of a farm screen run into each other and no text leaves its panel, at a small
// phone's 640x360, at 1280x720 and at a wide 2400x1080, at the normal text size and at "Texto:
// Grande". Each screen is opened as a player opens
// it (or shown as its component shows it) and every text it shows is measured as the renderer
// draws it: the glyphs' box (the widest line, the lines' height) placed in the label's
// rectangle by its alignment. A text must lie inside its nearest frame (the panel, card or pill
// drawn behind it), and no text of a canvas drawn above the screen may lie over the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "host/engine/Engine.h"
#include "host/platform/SaveTransfer.h"
#include "host/record/RecordingSession.h"
#include "host/render/Renderer.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmSceneFixture.h"
#include "layout/kit/NineSliceImage.h"
#include "progression/LevelUpUI.h"
#include "support/CaseNames.h"

namespace {

using layout_test::FarmSceneFixture;

struct ScreenCase {
  const char* name;
  const char* open;    // script that opens it
  const char* screen;  // the screen's object; its texts are checked
};

struct SizeCase {
  const char* name;
  host::SizeI size;
};

struct TextSizeCase {
  const char* name;
  const char* settings;  // settings.json before the start; nullptr: none (the normal size)
};

// The browser's save buttons on the pause screen, with the note that the browser may clear the
// save (the longest text they show).
class BrowserSaveTransfer : public host::SaveTransfer {
 public:
  bool offerDownload(const std::filesystem::path&, const std::string&) override { return true; }
  void pickFile(std::uintmax_t, std::function<void(const PickedFile&)>) override {}
  void confirm(const std::string&, std::function<void(bool)>) override {}
  void restart() override {}
  bool storageMayBeCleared() const override { return true; }
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const TextSizeCase& c, std::ostream* os) { *os << c.name; }

constexpr const char* kToTheBoat = "game-seconds 300\ntap-cell MapaParcelas -7 5\nframes 2\n";
constexpr const char* kToTheMine = "game-seconds 300\ntap-cell MapaParcelas -7 -3\nframes 2\n";

const ScreenCase kScreens[] = {
    {"farm", "frames 2", "HUD"},
    {"firstSteps", "frames 2", "PrimerosPasos"},
    {"plantPanel", "tap-cell MapaParcelas -2 -2\nframes 2", "PanelPlantarOFertilizar"},
    {"seedPicker", "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonPlantar\nframes 2", "SeleccionadorSemilla"},
    {"fertilizerPicker", "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonFertilizar\nframes 2",
     "SeleccionadorFertilizante"},
    {"purchaseQuestion",
     "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonFertilizar\npress BotonFertilizante2\nframes 2",
     "ConfirmarCompra"},
    {"unlockPanel", "tap-cell MapaParcelas -3 -2\nframes 2", "PanelDesbloqueo"},
    {"missions", "press BotonMisiones\nframes 2", "PantallaMisiones"},
    // A crop's "Falta 6.0s." is still rising when the missions open over the farm.
    {"missionsAfterAPlotNotice",
     "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonPlantar\npress BotonZanahoria\npress BotonConfirmarPlantar\n"
     "frames 2\npress BotonTerminarPlantar\nseconds 3\ntap-cell MapaParcelas -2 -2\nframes 2\npress BotonMisiones\n"
     "frames 2",
     "PantallaMisiones"},
    {"upgradesShop", "press BotonTienda\nframes 2", "Tienda"},
    {"animalShopPen", "tap-cell MapaAnimales 4 -5\nframes 2", "PanelCorral"},
    {"barn", "tap-cell Granero 0 -9\nframes 2", "PanelGranero"},
    {"dailyStreak", "frames 3", "PantallaRacha"},
    {"dailyStreakClaimed", "frames 3\npress BotonRacha1\nframes 2", "PantallaRacha"},
    {"levelUpBanner", "", "PanelNivel"},
    {"pause", "press BotonPausa\nframes 2", "PantallaPausa"},
    {"pauseInTheBrowser", "press BotonPausa\nframes 2", "PantallaPausa"},
    // "Cerrar el selector" beside the panel, over the seed picker.
    {"pauseInTheBrowserOverAPicker",
     "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonPlantar\nframes 2\npress BotonPausa\nframes 2",
     "PantallaPausa"},
    // A recorded game's "Guardar grabación", pressed: under the panel on the desktop, beside it in
    // the browser (with its longest line, the failure's).
    {"pauseRecorded", "press BotonPausa\nframes 2\npress BotonGuardarGrabacion\nframes 2", "PantallaPausa"},
    {"pauseInTheBrowserRecordedSaveFailed", "press BotonPausa\nframes 2\npress BotonGuardarGrabacion\nframes 2",
     "PantallaPausa"},
    {"fishingIntro", kToTheBoat, "PantallaPesca"},
    {"fishingDefeat", "", "DerrotaPesca"},
    {"fishingVictory", "", "VictoriaPesca"},
    {"mine", kToTheMine, "MinijuegoMina"},
    {"mineLevelOver", "", "FinNivelMina"},
};

const SizeCase kSizes[] = {{"small640x360", {640, 360}}, {"ref1280x720", {1280, 720}}, {"wide2400x1080", {2400, 1080}}};
const TextSizeCase kTextSizes[] = {{"normalText", nullptr}, {"largeText", R"({"textScale": "large"})"}};

// DejaVu Sans: a line of text is 1.164 times its pixel size high (ascent and descent); its ink
// runs from the capitals' top, 0.2 of the size below the line's top, to the descenders.
constexpr float kLineHeight = 1.164f, kInkTop = 0.2f, kInkHeight = 0.964f;
// Boxes may touch by a pixel: rounding puts glyphs on whole pixels.
constexpr float kSlack = 1.5f;

struct DrawnText {
  std::string where;
  host::RectF box;
  const host::GameObject* object;
  int canvasOrder;
};

std::string describe(const host::RectF& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

bool overlap(const host::RectF& a, const host::RectF& b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack;
}

bool inside(const host::RectF& inner, const host::RectF& outer) {
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.w <= outer.x + outer.w + kSlack && inner.y + inner.h <= outer.y + outer.h + kSlack;
}

class TextsClearOfEachOther : public FarmSceneFixture,
                              public ::testing::WithParamInterface<std::tuple<ScreenCase, SizeCase, TextSizeCase>> {
 protected:
  BrowserSaveTransfer browser;

  void open(const ScreenCase& c) {
    const std::string name = c.name;
    if (name == "levelUpBanner") {
      object("PantallaNivel")
          ->getComponent<LevelUpUI>()
          ->ShowLevelUp(2, {UnlockableItem{"Semillas de trigo", nullptr}});
      frames(2);
    } else if (name == "fishingDefeat" || name == "fishingVictory") {
      // The result panels as the round shows them, over the bar and the catch texts.
      run(std::string(kToTheBoat) + "press BotonEmpezarPesca\nframes 2");
      object("IntroPesca")->setActive(false);
      object(c.screen)->setActive(true);
      frames(2);
    } else if (name == "mineLevelOver") {
      run(std::string(kToTheMine) + "seconds 80");  // every level lasts 75 real seconds at the most
    } else {
      run(c.open);
    }
  }

  // The glyphs' box of a shown label, as the renderer places it.
  host::RectF drawnBox(const host::Label& label, const host::Canvas& canvas) const {
    const host::RectF r = label.rect().screenRect();
    const float scaleY = std::abs(label.object().worldPose().scale.y);
    const int px = static_cast<int>(std::lround(label.fontSize * scaleY * canvas.scale()));
    const host::FontId font = label.font != host::kNoFont ? label.font : engine->defaultFont();
    const float width = engine->renderer().measureText(font, px, label.text());
    const auto lines = static_cast<float>(std::count(label.text().begin(), label.text().end(), '\n') + 1);
    const float height = lines * std::ceil(px * kLineHeight);
    host::RectF box{r.x, r.y, width, height};
    if (label.align == host::TextAlign::Center) box.x += (r.w - width) / 2;
    if (label.align == host::TextAlign::Right) box.x += r.w - width;
    if (label.valign == host::TextVAlign::Middle) box.y += (r.h - height) / 2;
    if (label.valign == host::TextVAlign::Bottom) box.y += r.h - height;
    // The ink, not the line's empty room above the capitals.
    box.y += kInkTop * px;
    box.h = (lines - 1) * std::ceil(px * kLineHeight) + kInkHeight * px;
    return box;
  }

  void collect(const host::GameObject& o, const host::Canvas& canvas, std::vector<DrawnText>& out) const {
    if (!o.activeInHierarchy()) return;
    if (const host::Label* l = o.getComponent<host::Label>();
        l && l->enabled() && !l->text().empty() && l->color.a > 0) {
      std::string shown = l->text();
      std::replace(shown.begin(), shown.end(), '\n', ' ');
      out.push_back({o.path() + " \"" + shown + "\"", drawnBox(*l, canvas), &o, canvas.sortingOrder});
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) collect(o.child(i), canvas, out);
  }

  // The frame a text is drawn on: its nearest ancestor with a nine-sliced picture.
  static const host::GameObject* frameOf(const host::GameObject& o) {
    for (const host::GameObject* p = o.parent(); p; p = p->parent())
      if (const auto* frame = p->getComponent<layout::farm::NineSliceImage>(); frame && frame->enabled()) return p;
    return nullptr;
  }
};

TEST_P(TextsClearOfEachOther, NoTwoTextsOverlapAndNoneLeavesItsFrame) {
  const auto& [c, size, textSize] = GetParam();
  screen = size.size;
  dailyStreak = std::string(c.name).rfind("dailyStreak", 0) == 0;
  if (textSize.settings) std::ofstream(data.path() / "settings.json") << textSize.settings;
  if (std::string(c.name).rfind("pauseInTheBrowser", 0) == 0) saveTransfer = &browser;
  if (const std::string name = c.name; name.find("Recorded") != std::string::npos)
    host::record::RecordingSession::startRecording(
        [saved = name.find("SaveFailed") == std::string::npos] { return saved; });
  build();
  frames(2);
  open(c);
  host::GameObject* root = object(c.screen);
  ASSERT_NE(root, nullptr) << c.screen;
  ASSERT_TRUE(root->activeInHierarchy()) << c.screen;
  const host::Canvas* canvas = root->screenCanvas();
  ASSERT_NE(canvas, nullptr);

  std::vector<DrawnText> texts;
  collect(*root, *canvas, texts);
  ASSERT_FALSE(texts.empty());
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(overlap(texts[i].box, texts[j].box))
          << texts[i].where << " " << describe(texts[i].box) << " runs into " << texts[j].where << " "
          << describe(texts[j].box);
    if (const host::GameObject* frame = frameOf(*texts[i].object)) {
      const host::RectF f = frame->rectLayout()->screenRect();
      EXPECT_TRUE(inside(texts[i].box, f)) << texts[i].where << " " << describe(texts[i].box) << " leaves its frame "
                                           << frame->path() << " " << describe(f);
    }
  }

  // Over a screen (not the farm itself) no text of a canvas drawn above it lies on its texts.
  if (std::string(c.screen) == "HUD" || std::string(c.screen) == "PrimerosPasos") return;
  for (const host::Canvas* other : engine->scene().canvases().items()) {
    if (!other->isScreenSpace() || other->sortingOrder <= canvas->sortingOrder) continue;
    if (other->object().activeInHierarchy() && other != canvas) {
      std::vector<DrawnText> above;
      collect(other->object(), *other, above);
      for (const DrawnText& a : above)
        for (const DrawnText& t : texts) EXPECT_FALSE(overlap(a.box, t.box)) << a.where << " is drawn over " << t.where;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Farm, TextsClearOfEachOther,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kSizes),
                                            ::testing::ValuesIn(kTextSizes)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name + "_" +
                                  std::get<2>(info.param).name;
                         });

}  // namespace
