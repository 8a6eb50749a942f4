// No screen of the farm lies over the HUD's coin, water and level counters, at a small phone's
// 640x360, at 1280x720 and at a wide 2400x1080: each screen is opened the way a player opens it
// and every widget it shows (its close control included, which pokes out of its frame) is
// checked against the counters' own pictures (pill, icon and text). Screens that cover the whole
// screen (the pause screen's shade, the invisible layer of the level-up banner) are backdrops,
// not panels: they may dim the counters once, but never with a second shade over the HUD
// blocker, so the counters stay readable under any one screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "host/ui/ImageWidget.h"
#include "host/ui/RectLayout.h"
#include "host/ui/Widget.h"
#include "layout/farm/FarmSceneFixture.h"
#include "progression/LevelUpUI.h"
#include "support/CaseNames.h"

namespace {

using layout_test::FarmSceneFixture;

struct ScreenCase {
  const char* name;
  const char* open;    // script that opens it; "" for the cases arranged in code
  const char* screen;  // the screen's object
};

struct SizeCase {
  const char* name;
  host::SizeI size;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

const ScreenCase kScreens[] = {
    {"plantPanel", "tap-cell MapaParcelas -2 -2\nframes 2", "PanelPlantarOFertilizar"},
    {"seedPicker", "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonPlantar\nframes 2", "SeleccionadorSemilla"},
    {"fertilizerPicker", "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonFertilizar\nframes 2",
     "SeleccionadorFertilizante"},
    {"purchaseQuestion", "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonFertilizar\npress BotonFertilizante2\nframes 2",
     "ConfirmarCompra"},
    {"unlockPanel", "tap-cell MapaParcelas -3 -2\nframes 2", "PanelDesbloqueo"},
    {"missions", "press BotonMisiones\nframes 2", "PantallaMisiones"},
    {"upgradesShop", "press BotonTienda\nframes 2", "Tienda"},
    {"animalShopPen", "tap-cell MapaAnimales 4 -5\nframes 2", "PanelCorral"},
    {"barn", "tap-cell Granero 0 -9\nframes 2", "PanelGranero"},
    {"dailyStreak", "frames 3", "PantallaRacha"},
    {"levelUpBanner", "", "PanelNivel"},
    {"pause", "press BotonPausa\nframes 2", "PantallaPausa"},
    {"pauseOverMissions", "press BotonMisiones\nframes 2\npress BotonPausa\nframes 2", "PantallaPausa"},
};

const SizeCase kSizes[] = {{"small640x360", {640, 360}}, {"ref1280x720", {1280, 720}}, {"wide2400x1080", {2400, 1080}}};

constexpr const char* kCounters[] = {"ContadorOro", "ContadorAgua", "Experiencia"};
// A shade darker than this over the counters would make them hard to read.
constexpr float kMostShade = 150;

bool overlaps(const host::RectF& a, const host::RectF& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

std::string describe(const host::RectF& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

// Every widget shown under `o` (itself included) that is alive this frame.
template <class Fn>
void eachShownWidget(host::GameObject& o, Fn&& fn) {
  if (!o.activeInHierarchy()) return;
  for (std::size_t i = 0; i < o.componentCount(); ++i) {
    host::Component& c = o.component(i);
    if (c.hostKind() == host::Component::HostKind::Widget && c.isLive()) fn(static_cast<host::Widget&>(c));
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) eachShownWidget(o.child(i), fn);
}

class PanelsClearOfCounters : public FarmSceneFixture,
                              public ::testing::WithParamInterface<std::tuple<ScreenCase, SizeCase>> {
 protected:
  void open(const ScreenCase& c) {
    if (std::string(c.name) == "levelUpBanner") {
      // As the level system shows it at a level-up that opens a crop.
      LevelUpUI* screen = object("PantallaNivel")->getComponent<LevelUpUI>();
      ASSERT_NE(screen, nullptr);
      screen->ShowLevelUp(2, {UnlockableItem{"Semillas de trigo", nullptr}});
      frames(2);
      return;
    }
    run(c.open);
  }
  bool fullScreen(const host::RectF& r) const {
    return r.w >= static_cast<float>(screen.w) && r.h >= static_cast<float>(screen.h);
  }
  // The counters' pictures: the pill with its icon, which stands out of it, and the text.
  std::vector<std::pair<std::string, host::RectF>> counters() {
    std::vector<std::pair<std::string, host::RectF>> out;
    for (const char* name : kCounters) {
      host::GameObject* o = object(name);
      EXPECT_NE(o, nullptr) << name;
      if (!o) continue;
      eachShownWidget(*o, [&](host::Widget& w) { out.emplace_back(name, w.rect().screenRect()); });
    }
    return out;
  }
};

TEST_P(PanelsClearOfCounters, NoPanelCoversTheCoinWaterAndLevelCounters) {
  const auto& [c, size] = GetParam();
  screen = size.size;
  dailyStreak = std::string(c.name) == "dailyStreak";
  build();
  frames(2);
  if (!dailyStreak) {
    ASSERT_FALSE(shown("PantallaRacha"));
  }
  open(c);
  ASSERT_TRUE(shown(c.screen)) << c.screen;
  const auto hud = counters();
  ASSERT_FALSE(hud.empty());

  // Shades over one another darken as one of 1 - (1 - a)(1 - b).
  float light = 1;
  int panelWidgets = 0;
  eachShownWidget(*object(c.screen), [&](host::Widget& w) {
    const host::RectF r = w.rect().screenRect();
    if (fullScreen(r)) {
      // A backdrop: it takes the touches beside the panel and may dim what lies under it.
      if (auto* image = dynamic_cast<host::ImageWidget*>(&w)) light *= 1 - image->color.a / 255.0f;
      return;
    }
    ++panelWidgets;
    for (const auto& [name, counter] : hud)
      EXPECT_FALSE(overlaps(r, counter)) << w.object().path() << " " << describe(r) << " covers " << name << " "
                                         << describe(counter);
  });
  EXPECT_GT(panelWidgets, 0) << "nothing of the screen was measured";

  // The HUD blocker dims the HUD while a screen sets the flags; with the screen's own shade
  // it must still leave the counters readable.
  host::GameObject* blocker = object("BloqueoHUD");
  ASSERT_NE(blocker, nullptr);
  if (auto* dim = blocker->getComponent<host::ImageWidget>(); dim && dim->isLive()) light *= 1 - dim->color.a / 255.0f;
  EXPECT_LE((1 - light) * 255, kMostShade + 1.0f) << "the counters lie under more shade than one screen's";
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<ScreenCase, SizeCase>>& info) {
  return testing_support::caseName(std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name);
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelsClearOfCounters,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kSizes)), caseName);

}  // namespace
