// Where the pause screen's buttons stand, as a player sees them on a phone and on a wide screen,
// at the normal text size and at "Texto: Grande": the browser's "Exportar partida" and
// "Importar partida" and what they say lie inside the pause panel (never over the hint bar at
// the screen's foot), and the column of extra buttons beside the panel ("Partida anterior",
// "Cerrar el selector", a recorded game's "Guardar grabación" and its line) stays on screen, off
// the panel and off the clock; the missions panel keeps off the clock too.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

#include "host/platform/SaveTransfer.h"
#include "host/record/RecordingSession.h"
#include "host/ui/RectLayout.h"
#include "layout/farm/FarmSceneFixture.h"
#include "support/layout/BrowserSaveTransfer.h"

namespace layout_test {
namespace {

struct ScreenSize {
  const char* name;
  host::SizeI size;
  const char* settings;  // settings.json before the start; nullptr: the normal text size
};
void PrintTo(const ScreenSize& s, std::ostream* os) { *os << s.name; }

const ScreenSize kScreens[] = {
    {"small640x360", {640, 360}, nullptr},    {"small640x360LargeText", {640, 360}, R"({"textScale": "large"})"},
    {"ref1280x720", {1280, 720}, nullptr},    {"ref1280x720LargeText", {1280, 720}, R"({"textScale": "large"})"},
    {"wide2400x1080", {2400, 1080}, nullptr}, {"wide2400x1080LargeText", {2400, 1080}, R"({"textScale": "large"})"},
};

std::string describe(const host::RectF& r) {
  return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

class PauseScreenPlaces : public FarmSceneFixture, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  // A second start: the save of the first is kept as the previous one, so "Partida anterior"
  // shows.
  void startTwice() {
    screen = GetParam().size;
    if (GetParam().settings) std::ofstream(data.path() / "settings.json") << GetParam().settings;
    saveTransfer = &browser;
    for (int start = 0; start < 2; ++start) {
      if (start > 0) closeGame();
      // A recorded game offers "Guardar grabación" (the browser records every game).
      if (recorded) host::record::RecordingSession::startRecording([] { return true; });
      build();
      frames(2);
    }
  }
  host::RectF rectOf(const char* name) const {
    const host::GameObject* o = object(name);
    EXPECT_TRUE(o && o->activeInHierarchy()) << name << " is not shown";
    return o && o->rectLayout() ? o->rectLayout()->screenRect() : host::RectF{};
  }
  static bool inside(const host::RectF& in, const host::RectF& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.w <= out.x + out.w + 0.5f &&
           in.y + in.h <= out.y + out.h + 0.5f;
  }
  static bool overlap(const host::RectF& a, const host::RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  }
  BrowserSaveTransfer browser;
  bool recorded = false;
};

TEST_P(PauseScreenPlaces, SaveButtonsInsideThePanelAndExtraButtonsOffThePanelAndTheClock) {
  startTwice();
  run("press BotonPausa\nframes 2");
  const host::RectF panel = rectOf("PanelPausa");
  const host::RectF clock = rectOf("Reloj");
  const host::RectF hints = rectOf("BarraAyuda");
  const host::RectF whole{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};
  for (const char* name : {"FilaPartidaArchivo", "BotonExportarPartida", "BotonImportarPartida", "BotonContinuar",
                           "TextoGuardadoNavegador"}) {
    const host::RectF r = rectOf(name);
    EXPECT_TRUE(inside(r, panel)) << name << " " << describe(r) << " leaves the panel " << describe(panel);
    EXPECT_FALSE(overlap(r, hints)) << name << " " << describe(r) << " lies over the hint bar " << describe(hints);
  }
  EXPECT_FALSE(overlap(panel, hints)) << "the panel " << describe(panel) << " covers the hint bar " << describe(hints);
  for (const char* name : {"BotonPartidaAnterior"}) {
    const host::RectF r = rectOf(name);
    EXPECT_TRUE(inside(r, whole)) << name << " " << describe(r) << " leaves the screen";
    EXPECT_FALSE(overlap(r, clock)) << name << " " << describe(r) << " covers the clock " << describe(clock);
    EXPECT_FALSE(overlap(r, panel)) << name << " " << describe(r) << " lies on the panel " << describe(panel);
  }
}

TEST_P(PauseScreenPlaces, ARecordedGamesSaveButtonAndItsLineStandInTheColumnOffThePanelAndTheClock) {
  recorded = true;
  startTwice();
  run("press BotonPausa\nframes 2\npress BotonGuardarGrabacion\nframes 2");
  const host::RectF panel = rectOf("PanelPausa");
  const host::RectF clock = rectOf("Reloj");
  const host::RectF whole{0, 0, static_cast<float>(screen.w), static_cast<float>(screen.h)};
  const host::RectF button = rectOf("BotonGuardarGrabacion");
  const host::RectF line = rectOf("TextoGrabacion");
  for (const auto& [name, r] : {std::pair{"BotonGuardarGrabacion", button}, std::pair{"TextoGrabacion", line}}) {
    EXPECT_TRUE(inside(r, whole)) << name << " " << describe(r) << " leaves the screen";
    EXPECT_FALSE(overlap(r, clock)) << name << " " << describe(r) << " covers the clock " << describe(clock);
    EXPECT_FALSE(overlap(r, panel)) << name << " " << describe(r) << " lies on the panel " << describe(panel);
  }
  EXPECT_LT(button.y + button.h, line.y + 0.5f)
      << "the line " << describe(line) << " is not under the button " << describe(button);
  EXPECT_FALSE(overlap(button, rectOf("BotonPartidaAnterior")));
}

TEST_P(PauseScreenPlaces, TheSelectorsCloseButtonHeadsTheColumnBesideThePanel) {
  startTwice();
  run("tap-cell MapaParcelas -2 -2\nframes 2\npress BotonPlantar\nframes 2\npress BotonPausa\nframes 2");
  const host::RectF back = rectOf("BotonVolverPausa");
  const host::RectF previous = rectOf("BotonPartidaAnterior");
  EXPECT_LT(back.y + back.h, previous.y + 0.5f)
      << "\"Cerrar el selector\" " << describe(back) << " stands over " << describe(previous);
  EXPECT_FALSE(overlap(back, rectOf("PanelPausa")));
  EXPECT_FALSE(overlap(back, rectOf("Reloj")));
  press("BotonVolverPausa");
  EXPECT_FALSE(shown("SeleccionadorSemilla"));
}

TEST_P(PauseScreenPlaces, TheMissionsPanelKeepsOffTheClock) {
  startTwice();
  press("BotonMisiones");
  frames(2);
  const host::RectF missions = rectOf("PanelMisiones");
  const host::RectF clock = rectOf("Reloj");
  EXPECT_FALSE(overlap(missions, clock)) << "the missions " << describe(missions) << " cover the clock "
                                         << describe(clock);
}

INSTANTIATE_TEST_SUITE_P(Farm, PauseScreenPlaces, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace layout_test
