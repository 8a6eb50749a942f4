// No two texts of a farm screen touch and no text runs onto its panel's or button's border, at
// a small phone's 640x360, at 1280x720 and at a wide 2400x1080, at the normal text size and at
// "Texto: Grande". Each screen is opened as a player opens it (or shown as its component shows
// it) and every text of the last frame is measured as the renderer draws it: the box of its
// glyphs' pixels, not the label's rectangle. A text must lie on the face of its nearest frame
// (the nine-sliced panel, card, pill or button drawn behind it, less its border, outline or
// lip), at least kMargin pixels from that edge, and no text of a canvas drawn above the screen
// may lie over the screen's texts.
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
#include "host/render/DrawList.h"
#include "host/render/Renderer.h"
#include "host/scene/Scene.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmSceneFixture.h"
#include "layout/kit/NineSliceImage.h"
#include "progression/LevelUpUI.h"
#include "support/CaseNames.h"
#include "support/layout/BrowserSaveTransfer.h"

namespace {

using layout_test::BrowserSaveTransfer;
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
    // The export's answer names the downloaded file: the longest line the row says.
    {"pauseInTheBrowserExported", "press BotonPausa\nframes 2\npress BotonExportarPartida\nframes 2", "PantallaPausa"},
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

// Room kept between a text's glyphs and the border of its frame, in screen pixels.
constexpr int kMargin = 1;

struct DrawnText {
  std::string where;
  host::RectI box;
  const host::GameObject* object;
  int canvasOrder;
};

std::string describe(const host::RectI& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}

// Two boxes touch when they share a pixel or lie side by side with no pixel between them.
bool touch(const host::RectI& a, const host::RectI& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

bool inside(const host::RectI& inner, const host::RectI& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// A frame's inner area on the screen: its face (the rectangle less the picture's own edge, as
// NineSliceImage knows it), with the edges on whole pixels as they are drawn, and kMargin
// more on every side.
host::RectI innerArea(const host::GameObject& frame, const layout::farm::NineSliceImage& image) {
  const host::RectF local = frame.rectLayout()->localRect();
  const host::RectF screen = frame.rectLayout()->screenRect();
  const host::RectF face = image.faceRect();
  const float sx = screen.w / local.w, sy = screen.h / local.h;  // local y runs up, the screen's down
  const int left = static_cast<int>(std::lround(screen.x + (face.x - local.x) * sx)) + kMargin;
  const int right = static_cast<int>(std::lround(screen.x + (face.x + face.w - local.x) * sx)) - kMargin;
  const int top = static_cast<int>(std::lround(screen.y + (local.y + local.h - face.y - face.h) * sy)) + kMargin;
  const int bottom = static_cast<int>(std::lround(screen.y + (local.y + local.h - face.y) * sy)) - kMargin;
  return {left, top, right - left, bottom - top};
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

  void collect(const host::GameObject& o, const host::Canvas& canvas, std::vector<DrawnText>& out) const {
    if (!o.activeInHierarchy()) return;
    if (const host::Label* l = o.getComponent<host::Label>(); l && l->enabled() && !l->text().empty()) {
      // The label's command of the last frame (a label drawn at all points it at its text).
      for (const host::DrawCommand& cmd : engine->lastDrawList().commands()) {
        if (cmd.kind != host::DrawKind::Text || cmd.text != &l->text()) continue;
        const host::RectI box = engine->renderer().drawnTextBox(cmd);
        if (box.w == 0) break;
        std::string shown = l->text();
        std::replace(shown.begin(), shown.end(), '\n', ' ');
        out.push_back({o.path() + " \"" + shown + "\"", box, &o, canvas.sortingOrder});
        break;
      }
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
      EXPECT_FALSE(touch(texts[i].box, texts[j].box)) << texts[i].where << " " << describe(texts[i].box) << " touches "
                                                      << texts[j].where << " " << describe(texts[j].box);
    if (const host::GameObject* frame = frameOf(*texts[i].object)) {
      const host::RectI f = innerArea(*frame, *frame->getComponent<layout::farm::NineSliceImage>());
      EXPECT_TRUE(inside(texts[i].box, f))
          << texts[i].where << " " << describe(texts[i].box) << " runs onto the border of " << frame->path()
          << " (inside " << describe(f) << ")";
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
        for (const DrawnText& t : texts) EXPECT_FALSE(touch(a.box, t.box)) << a.where << " is drawn over " << t.where;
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
