// The first steps of a new farm through the real program: every step in turn as a new player
// meets it, a restart that resumes at the step reached (read from the save), "Saltar" ending
// it for good, and saves from before the guide, which never show it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "ChildProcess.h"
#include "ProgramFixture.h"
#include "farm/TileMap_plant_controler.h"
#include "host/DataFolder.h"
#include "layout/content/CropCatalogue.h"
#include "layout/farm/hud/FirstStepsGuide.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/PrimerosPasosRepository.h"
#include "store/StoreTestAccess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using layout::farm::FirstStepsGuide;
using layout_test::ProgramRun;
using layout_test::runGranja;
using Paso = PrimerosPasos::Paso;

// The first free plot of a new farm in map order, where the guide points first.
const std::string kTapFirstPlot = "tap-cell MapaParcelas -2 -2\nframes 3\n";
const std::string kShowGuide = "print PrimerosPasos\nprint TextoPrimerosPasos\n";

// One phase of the carrot, and a little more: its crop then asks for water (or is ripe).
std::string growOnePhase() {
  const layout::farm::CropContent& carrot = layout::farm::cropCatalogue().front();
  return "game-seconds " + std::to_string(static_cast<int>(carrot.tiempoDeEspera) + 10) + "\n";
}

// What the guide prints at a step.
std::string shownAt(Paso p) { return std::string("shown\n") + FirstStepsGuide::Line(p) + "\n"; }

// The printed output with each of the guide's lines whole again: beside a panel the box is
// narrow and breaks its line. A line is what follows "shown" up to the next "shown", "hidden"
// or coin count.
std::string withLinesWhole(const std::string& printed) {
  std::string out;
  bool afterText = false, first = true;
  std::size_t at = 0;
  while (at < printed.size()) {
    const std::size_t end = printed.find('\n', at);
    const std::string line = printed.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? printed.size() : end + 1;
    const bool marker = line == "shown" || line == "hidden" || (!line.empty() && line[0] == '$');
    if (!first) out += afterText && !marker ? " " : "\n";
    out += line;
    first = false;
    afterText = !marker;
  }
  if (!printed.empty() && printed.back() == '\n') out += "\n";
  return out;
}

class GranjaFirstSteps : public layout_test::ProgramFixture {
 protected:
  // One start of the game on `date`; the script ends with quit.
  ProgramRun play(const std::string& script, const char* date = "2026-05-04") {
    ProgramRun run = runGranja({"--headless", "--script", "-", "--data-dir", data().string(), "--seed", "3", "--date", date},
                               script + "quit\n", dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    return run;
  }
  // The daily reward screen every new game opens with, claimed and closed.
  static std::string openFarm(int day = 1) {
    const std::string n = std::to_string(day);
    return "frames 3\npress BotonRacha" + n + "\npress BotonCerrarRacha\nframes 3\n";
  }

  // Reads or arranges the closed save in-process.
  void inSave(const std::function<void()>& work) {
    host::setDataFolder(data());
    work();
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }
  std::optional<Paso> storedStep() {
    std::optional<Paso> step;
    inSave([&] {
      const ReadResult<PrimerosPasos> r = PrimerosPasosRepository::Instance().TryGetPrimerosPasos();
      EXPECT_FALSE(r.failed());
      if (r.found()) step = r.record->paso;
    });
    return step;
  }

  fs::path data() const { return dir.path() / "data"; }
  testing_support::TempDir dir;
};

TEST_F(GranjaFirstSteps, ANewFarmIsLedFromTheFirstPlotToTheFirstHarvest) {
  const std::string script = "frames 3\nprint PrimerosPasos\n" + openFarm() + kShowGuide +  //
                             kTapFirstPlot + kShowGuide +                                  //
                             "press BotonPlantar\nframes 2\n" + kShowGuide +               //
                             "press BotonZanahoria\nframes 2\n" + kShowGuide +             //
                             "press BotonConfirmarPlantar\nframes 3\n" + kShowGuide +      //
                             growOnePhase() + kShowGuide +                                 //
                             kTapFirstPlot + kShowGuide +                                  // watered once
                             growOnePhase() + kTapFirstPlot +                              // twice
                             growOnePhase() + kTapFirstPlot + kShowGuide +                 // three times: ripe
                             kTapFirstPlot + "print PrimerosPasos\nprint TextoMonedas\n";  // harvested
  const ProgramRun run = play(script);
  EXPECT_EQ(withLinesWhole(run.out), "hidden\n"  // the daily reward comes first
                         + shownAt(Paso::Parcela) + shownAt(Paso::BotonPlantar) + shownAt(Paso::Semilla) +
                         shownAt(Paso::Confirmar) + shownAt(Paso::Crecer) + shownAt(Paso::Regar) +
                         shownAt(Paso::Crecer) + shownAt(Paso::Cosechar) +
                         "hidden\n$615\n");  // 500 + 100 of the day - 10 for the seed + 25 for the carrot
  EXPECT_EQ(storedStep(), Paso::Terminado);
}

TEST_F(GranjaFirstSteps, ARestartResumesAtTheStepReachedAndAFinishedGuideStaysFinished) {
  const std::string planted = openFarm() + kTapFirstPlot + "press BotonPlantar\npress BotonZanahoria\n"
                              "press BotonConfirmarPlantar\nframes 3\n";
  const struct {
    const char* what;
    std::string script;
    Paso saved;
    std::string afterRestart;  // what the guide shows at the next start
  } cases[] = {
      // The panels are closed at a start: the guide points at the plot again.
      {"in the seed picker", openFarm() + kTapFirstPlot + "press BotonPlantar\nframes 2\n", Paso::Semilla,
       shownAt(Paso::Parcela)},
      // Growth is saved every 100 game seconds (dbUpdateInterval): once more after it asked.
      {"at the first watering", planted + growOnePhase() + "game-seconds 120\n", Paso::Regar, shownAt(Paso::Regar)},
      {"after the first harvest", planted + growOnePhase() + kTapFirstPlot + growOnePhase() + kTapFirstPlot +
                                      growOnePhase() + kTapFirstPlot + kTapFirstPlot,
       Paso::Terminado, "hidden\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data());
    play(c.script);
    EXPECT_EQ(storedStep(), c.saved);
    // The same day: no daily reward, the farm at once.
    const std::string out = withLinesWhole(play("frames 3\n" + kShowGuide).out);
    EXPECT_EQ(out.substr(0, c.afterRestart.size()), c.afterRestart) << out;
    EXPECT_EQ(storedStep(), c.saved == Paso::Semilla ? Paso::Parcela : c.saved) << "the step shown is saved";
  }
}

TEST_F(GranjaFirstSteps, SaltarEndsItAtOnceAndForGood) {
  // Skipped with the plot's panel open: the panel stays, the farm plays on without the guide.
  const ProgramRun run = play(openFarm() + kTapFirstPlot + "press BotonSaltarPrimerosPasos\nframes 2\n"
                              "print PrimerosPasos\nprint PanelPlantarOFertilizar\n"
                              "press BotonPlantar\npress BotonZanahoria\npress BotonConfirmarPlantar\nframes 3\n"
                              "print PrimerosPasos\nprint TextoMonedas\n");
  EXPECT_EQ(run.out, "hidden\nshown\nhidden\n$590\n");
  EXPECT_EQ(storedStep(), Paso::Saltado);
  // The next day, with a crop asking for water: still nothing.
  EXPECT_EQ(play(openFarm(2) + growOnePhase() + "print PrimerosPasos\n", "2026-05-05").out, "hidden\n");
  EXPECT_EQ(storedStep(), Paso::Saltado);
}

TEST_F(GranjaFirstSteps, ASaveFromBeforeTheGuideNeverShowsIt) {
  const struct {
    const char* what;
    std::function<void()> progress;
    const char* out;
  } cases[] = {
      {"a farm opened once, nothing done (a new player)", [] {}, "shown\n"},
      {"experience", [] { PlayerEntityRepository::Instance().SavePlayerExperience(20, 1); }, "hidden\n"},
      {"a level above 1", [] { PlayerEntityRepository::Instance().SavePlayerLevel(2, 1); }, "hidden\n"},
      {"a crop in the ground",
       [] { ParcelaRepository::Instance().PlantarSemilla(CellPos{-1, 1, 0}, Semilla(1, "Default")); }, "hidden\n"},
      {"plantings counted, the crops long gone",
       [] { MisionRepository::Instance().IncrementarProgresoMision(TileMap_plant_controler::kMisionPlantaciones, 1); },
       "hidden\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(data());
    // A farm made and left at the daily reward: its player, plots and missions, no guide yet.
    play("frames 3\n");
    ASSERT_EQ(storedStep(), std::nullopt);
    inSave(c.progress);
    EXPECT_EQ(play(openFarm() + "print PrimerosPasos\n").out, c.out);
  }
}

}  // namespace
