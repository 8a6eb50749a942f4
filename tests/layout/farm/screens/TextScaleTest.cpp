// The player's text size on the farm: at the default size every text a screen shows is at
// least 12 pixels high on a 360-pixel-high phone and every panel stays on the screen; the
// pause screen's button cycles the size and keeps it in settings.json; the level pill keeps
// "nivel: 20" and "nivel: 100" clear of the star and the experience text; a portrait window
// is covered by the turn-the-phone notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "host/scene/Scene.h"
#include "host/settings/Settings.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "host/ui/UiScale.h"
#include "layout/farm/FarmSceneFixture.h"
#include "layout/farm/screens/TextSizeSwitch.h"
#include "layout/kit/FitInCanvas.h"
#include "store/PlayerEntityRepository.h"
#include "support/CaseNames.h"

namespace {

using host::TextScale;
using layout_test::FarmSceneFixture;

// The glyph height a label is drawn at, in screen pixels, as the label itself works it out.
int pixelHeight(const host::Label& label, const host::Canvas& canvas) {
  const float scaleY = std::abs(label.object().worldPose().scale.y);
  return static_cast<int>(std::lround(label.fontSize * scaleY * canvas.scale()));
}

struct Smallest {
  int pixels = 1 << 30;
  std::string where;
};

void smallestUnder(const host::GameObject& o, const host::Canvas& canvas, Smallest& s) {
  if (!o.activeInHierarchy()) return;
  if (const host::Label* l = o.getComponent<host::Label>(); l && l->enabled() && !l->text().empty()) {
    const int px = pixelHeight(*l, canvas);
    if (px < s.pixels) {
      std::string shown = l->text();
      std::replace(shown.begin(), shown.end(), '\n', ' ');
      s = Smallest{px, o.path() + " \"" + shown + "\""};
    }
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) smallestUnder(o.child(i), canvas, s);
}

class FarmTextScale : public FarmSceneFixture {
 protected:
  // The smallest text shown on every screen canvas, world labels (over the map) aside.
  Smallest smallestShownText() const {
    Smallest s;
    for (const host::Canvas* c : engine->scene().canvases().items())
      if (c->isScreenSpace() && c->object().activeInHierarchy()) smallestUnder(c->object(), *c, s);
    return s;
  }
  // Every shown panel lies wholly on the screen.
  void expectPanelsOnScreen(const std::string& what) const {
    for (const host::Canvas* c : engine->scene().canvases().items()) expectPanelsOnScreen(c->object(), what);
  }
  void expectPanelsOnScreen(const host::GameObject& o, const std::string& what) const {
    if (!o.activeInHierarchy()) return;
    if (o.getComponent<layout::farm::FitInCanvas>()) {
      const host::RectF r = o.rectLayout()->screenRect();
      EXPECT_GE(r.x, -0.5f) << what << ": " << o.path();
      EXPECT_GE(r.y, -0.5f) << what << ": " << o.path();
      EXPECT_LE(r.x + r.w, screen.w + 0.5f) << what << ": " << o.path();
      EXPECT_LE(r.y + r.h, screen.h + 0.5f) << what << ": " << o.path();
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) expectPanelsOnScreen(o.child(i), what);
  }
  void storeTextScale(const std::string& json) {
    std::ofstream(data.path() / "settings.json") << json;
  }
  nlohmann::json storedSettings() const {
    std::ifstream in(data.path() / "settings.json");
    return nlohmann::json::parse(in, nullptr, false);
  }
};

struct ScreenCase {
  const char* name;
  const char* open;  // script that opens the screen over the farm
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class FarmScreensAtPhoneSize : public FarmTextScale, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(FarmScreensAtPhoneSize, ShowTextAtLeastTwelvePixelsHighAndKeepThePanelsOnScreen) {
  screen = {640, 360};
  build();
  frames(2);
  run(GetParam().open);
  frames(2);
  EXPECT_EQ(host::UiScale::current(), TextScale::Normal);
  const Smallest s = smallestShownText();
  EXPECT_GE(s.pixels, 12) << "the smallest text is " << s.where;
  std::cout << GetParam().name << " at 640x360: the smallest text is " << s.pixels << " px high (" << s.where << ")\n";
  expectPanelsOnScreen(GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Farm, FarmScreensAtPhoneSize,
    ::testing::Values(ScreenCase{"Farm", "frames 1"}, ScreenCase{"Pause", "press BotonPausa"},
                      ScreenCase{"PlantPanel", "tap-cell MapaParcelas -2 -2"},
                      ScreenCase{"SeedPicker", "tap-cell MapaParcelas -2 -2\npress BotonPlantar"},
                      ScreenCase{"FertilizerPicker", "tap-cell MapaParcelas -2 -2\npress BotonFertilizar"},
                      ScreenCase{"Missions", "press BotonMisiones"}, ScreenCase{"Upgrades", "press BotonTienda"},
                      ScreenCase{"AnimalShop", "tap-cell MapaAnimales 4 -5"},
                      ScreenCase{"LandForSale", "tap-cell MapaParcelas 0 -2"}),
    testing_support::ByName{});

// The daily reward opens a new game, over everything else.
TEST_F(FarmTextScale, TheDailyRewardIsReadableOnAPhoneToo) {
  screen = {640, 360};
  dailyStreak = true;
  build();
  frames(3);
  ASSERT_TRUE(shown("PantallaRacha"));
  const Smallest s = smallestShownText();
  EXPECT_GE(s.pixels, 12) << "the smallest text is " << s.where;
  expectPanelsOnScreen("daily reward");
}

// Grande makes the texts larger than Normal, Pequeño smaller or the same, and the panels still
// fit at each step (a panel taller than a phone's canvas at Grande, such as the seed picker, is
// drawn smaller to fit, so the HUD, which never shrinks, shows the steps).
TEST_F(FarmTextScale, EachStepOrdersTheTextSizesAndKeepsThePanelsOnScreen) {
  screen = {640, 360};
  build();
  frames(2);
  // The seed picker hangs below the counters; the pause screen lies over it.
  run("tap-cell MapaParcelas -2 -2\npress BotonPlantar\nframes 2\npress BotonPausa\nframes 2");
  std::vector<int> smallest;
  for (TextScale step : {TextScale::Small, TextScale::Normal, TextScale::Large}) {
    host::UiScale::set(step);
    frames(2);
    Smallest onHud;
    const host::GameObject& hud = *object("HUD");
    smallestUnder(hud, *hud.screenCanvas(), onHud);
    smallest.push_back(onHud.pixels);
    expectPanelsOnScreen(std::string(host::UiScale::name(step)));
  }
  EXPECT_LE(smallest[0], smallest[1]);
  EXPECT_LT(smallest[1], smallest[2]);
}

TEST_F(FarmTextScale, ThePauseButtonCyclesTheSizeAppliesItAtOnceAndStoresIt) {
  screen = {640, 360};
  build();
  frames(2);
  press("BotonPausa");
  EXPECT_EQ(text("TextoBotonTamanoTexto"), "Texto: Normal");
  const host::Canvas* hud = object("HUD")->getComponent<host::Canvas>();
  const float normal = hud->scale();
  const struct {
    const char* caption;
    const char* stored;
  } steps[] = {{"Texto: Grande", "large"}, {"Texto: Pequeño", "small"}, {"Texto: Normal", "normal"}};
  float previous = normal;
  for (const auto& step : steps) {
    press("BotonTamanoTexto");
    EXPECT_EQ(text("TextoBotonTamanoTexto"), step.caption);
    EXPECT_EQ(storedSettings().value("textScale", ""), step.stored);
    EXPECT_NE(hud->scale(), previous) << step.caption << " changes the HUD at once, without a frame";
    previous = hud->scale();
  }
  EXPECT_FLOAT_EQ(hud->scale(), normal);
}

struct StoredCase {
  const char* name;
  const char* json;  // settings.json before the game starts; nullptr: no file
  TextScale expected;
};

void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class FarmStoredTextScale : public FarmTextScale, public ::testing::WithParamInterface<StoredCase> {};

// The stored size holds from the first frame; a missing or unknown one reads as normal, and the
// file's other settings are kept when the size is next saved.
TEST_P(FarmStoredTextScale, IsReadAtTheStart) {
  if (GetParam().json) storeTextScale(GetParam().json);
  build();
  frames(2);
  EXPECT_EQ(host::UiScale::current(), GetParam().expected);
  press("BotonPausa");
  EXPECT_EQ(text("TextoBotonTamanoTexto"), host::UiScale::caption(GetParam().expected));
  press("BotonTamanoTexto");
  const nlohmann::json saved = storedSettings();
  EXPECT_EQ(saved.value("textScale", ""), host::UiScale::name(host::UiScale::next(GetParam().expected)));
  if (GetParam().json && std::string(GetParam().json).find("Volume") != std::string::npos) {
    EXPECT_FLOAT_EQ(saved.value("Volume", -1.0f), 0.25f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Farm, FarmStoredTextScale,
    ::testing::Values(StoredCase{"NoFile", nullptr, TextScale::Normal},
                      StoredCase{"Small", R"({"textScale": "small", "Volume": 0.25})", TextScale::Small},
                      StoredCase{"Large", R"({"textScale": "large"})", TextScale::Large},
                      StoredCase{"Missing", R"({"Volume": 0.25})", TextScale::Normal},
                      StoredCase{"UnknownWord", R"({"textScale": "huge", "Volume": 0.25})", TextScale::Normal},
                      StoredCase{"WrongCase", R"({"textScale": "Large"})", TextScale::Normal},
                      StoredCase{"ANumber", R"({"textScale": 2, "Volume": 0.25})", TextScale::Normal},
                      StoredCase{"DamagedFile", R"({"textScale": "large",)", TextScale::Normal}),
    testing_support::ByName{});

struct LevelCase {
  const char* name;
  int level;
  int width, height;
  TextScale step;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class FarmLevelPill : public FarmTextScale, public ::testing::WithParamInterface<LevelCase> {};

// The level text's glyphs end before the star, the star before the experience text, the texts
// before the bar (when it is shown), and the pill stays clear of the water counter.
TEST_P(FarmLevelPill, KeepsTheLevelTextClearOfTheStarAndTheExperience) {
  const LevelCase& c = GetParam();
  {
    PlayerEntityRepository& players = PlayerEntityRepository::Instance();
    (void)players.GetOrCreatePlayer();
    players.SavePlayerLevel(c.level, PlayerEntityRepository::DefaultPlayerId);
    players.SavePlayerExperience(c.level == 1 ? 0 : 1234, PlayerEntityRepository::DefaultPlayerId);
  }
  screen = {c.width, c.height};
  storeTextScale(std::string(R"({"textScale": ")") + std::string(host::UiScale::name(c.step)) + "\"}");
  build();
  frames(3);
  ASSERT_EQ(text("TextLevel"), "nivel: " + std::to_string(c.level));
  host::Renderer& renderer = platform->renderer();
  auto glyphs = [&](const char* name) {
    const host::Label& l = *object(name)->getComponent<host::Label>();
    const host::RectF r = l.object().rectLayout()->screenRect();
    const host::Canvas& canvas = *l.object().screenCanvas();
    const float w = renderer.measureText(l.font, pixelHeight(l, canvas), l.text());
    return std::pair<float, float>{r.x, r.x + w};  // left aligned
  };
  ASSERT_EQ(host::UiScale::current(), c.step);
  const auto level = glyphs("TextLevel");
  const auto xp = glyphs("TextExperience");
  const host::RectF star = object("IconoXP")->rectLayout()->screenRect();
  const host::RectF pill = object("Experiencia")->rectLayout()->screenRect();
  const host::RectF water = object("ContadorAgua")->rectLayout()->screenRect();
  EXPECT_LE(level.second, star.x) << "the level text runs under the star";
  EXPECT_LE(star.x + star.w, xp.first) << "the star runs under the experience text";
  EXPECT_LE(xp.second, pill.x + pill.w) << "the experience text leaves the pill";
  const host::RectF medal = object("IconoNivel")->rectLayout()->screenRect();
  EXPECT_LE(water.x + water.w, std::min(pill.x, medal.x)) << "the pill runs under the water counter";
  if (const host::GameObject* bar = object("BarraExperiencia"); bar && bar->activeInHierarchy()) {
    EXPECT_LE(xp.second, bar->rectLayout()->screenRect().x) << "the experience text runs under the bar";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Farm, FarmLevelPill,
    ::testing::Values(LevelCase{"Level1Phone", 1, 640, 360, TextScale::Normal},
                      LevelCase{"Level20Phone", 20, 640, 360, TextScale::Normal},
                      LevelCase{"Level100Phone", 100, 640, 360, TextScale::Normal},
                      LevelCase{"Level100PhoneLarge", 100, 640, 360, TextScale::Large},
                      LevelCase{"Level20Desktop", 20, 1280, 720, TextScale::Normal},
                      LevelCase{"Level100Desktop", 100, 1280, 720, TextScale::Normal},
                      LevelCase{"Level100WidePhoneLarge", 100, 2400, 1080, TextScale::Large},
                      LevelCase{"Level100SmallText", 100, 640, 360, TextScale::Small}),
    testing_support::ByName{});

struct WindowShape {
  const char* name;
  int width, height;
  bool notice;
};

void PrintTo(const WindowShape& c, std::ostream* os) { *os << c.name; }

class FarmPortrait : public FarmTextScale, public ::testing::WithParamInterface<WindowShape> {};

TEST_P(FarmPortrait, CoversAnUprightWindowWithTheTurnThePhoneNotice) {
  screen = {GetParam().width, GetParam().height};
  build();
  frames(2);
  EXPECT_EQ(shown("AvisoGirar"), GetParam().notice);
  if (GetParam().notice) {
    EXPECT_EQ(text("TituloGirar"), "Gira el teléfono");
    // It takes the touches: a tap on a plot opens nothing.
    tapPlot(-2, -2);
    frames(2);
    EXPECT_FALSE(shown("PanelPlantarOFertilizar"));
    expectPanelsOnScreen(GetParam().name);
  }
}

INSTANTIATE_TEST_SUITE_P(Farm, FarmPortrait,
                         ::testing::Values(WindowShape{"Portrait720by1280", 720, 1280, true},
                                           WindowShape{"Portrait360by640", 360, 640, true},
                                           WindowShape{"Landscape1280by720", 1280, 720, false},
                                           // A desktop window a little taller than wide still plays.
                                           WindowShape{"SlightlyTall600by720", 600, 720, false},
                                           WindowShape{"Square800", 800, 800, false}),
                         testing_support::ByName{});

// Turning the window goes both ways while playing.
TEST_F(FarmTextScale, TheNoticeFollowsTheWindowAsItTurns) {
  build();
  frames(2);
  EXPECT_FALSE(shown("AvisoGirar"));
  platform->resize({720, 1280});
  frames(2);
  EXPECT_TRUE(shown("AvisoGirar"));
  platform->resize({1280, 720});
  frames(2);
  EXPECT_FALSE(shown("AvisoGirar"));
}

}  // namespace
