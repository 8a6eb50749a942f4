// A kill never leaves half an action in the save. The real `granja` program plays a scripted
// session of every farm action (plant, water three times, a harvest that raises the level,
// fertilize, plant again, let it wither, clear it); for each N it is run again from the same
// save and SIGKILLs itself just before its N-th store write (the store's fault point, hidden
// option --kill-at-write), until a run makes fewer than N writes and ends by itself. After each
// kill the program is started again (it must start cleanly), and the save must be exactly the
// save after some whole number of actions, never in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <future>
#include <thread>
#include <iostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ChildProcess.h"
#include "ProgramFixture.h"
#include "host/DataFolder.h"
#include "store/AnimalRepository.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::ProgramRun;
using layout_test::runGranja;

constexpr int kSigKillExit = 128 + 9;
// A bound of its own: the session makes about four hundred store writes.
constexpr int kMaxKills = 1000;

// The session, one chunk per action together with the waits that follow it; the save after
// each chunk is one of the states a kill may leave.
const std::vector<std::string> kActions = {
    // plant a carrot through the panel and the seed picker, then leave planting mode
    "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonPlantar\nframes 2\npress BotonZanahoria\nframes 2\n"
    "press BotonConfirmarPlantar\nframes 2\npress BotonTerminarPlantar\nframes 2\ngame-seconds 600\n",
    "tap-cell MapaParcelas -2 -2\nframes 2\ngame-seconds 600\n",  // water
    "tap-cell MapaParcelas -2 -2\nframes 2\ngame-seconds 600\n",  // water
    "tap-cell MapaParcelas -2 -2\nframes 2\n",                    // water: ripe
    "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonCerrarNivel\nframes 2\n",  // harvest, level 2
    // fertilize the free plot
    "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonFertilizar\nframes 2\npress BotonFertilizante1\nframes 2\n"
    "press BotonConfirmarCompra\nframes 2\n",
    // plant a second plot
    "tap-cell MapaParcelas -1 -2\nframes 2\npress BotonPlantar\nframes 2\npress BotonZanahoria\nframes 2\n"
    "press BotonConfirmarPlantar\nframes 2\npress BotonTerminarPlantar\nframes 2\n",
    // no action: left thirsty, it withers (the growth save writes that on its own)
    "game-seconds 2400\n",
    "tap-cell MapaParcelas -1 -2\nframes 2\n",  // clear the withered crop
    // buy a chicken for an empty pen
    "tap-cell MapaAnimales 4 -5\nframes 2\npress BotonGallina\nframes 2\npress BotonComprarAnimal\nframes 2\n"
    "press BotonConfirmarCompra\nframes 3\n",
    // unlock the block east of the farmland with the token (its construction then runs)
    "tap-cell MapaParcelas 1 -1\nframes 2\npress BotonDesbloquear\nframes 3\n",
};

std::string script(size_t actions) {
  std::string text = "frames 3\n";
  for (size_t i = 0; i < actions; ++i) text += kActions[i];
  return text + "frames 3\nquit\n";
}

// What the actions decide, without what growth changes on its own between them (time passed,
// signs, withering, fertilizer countdown), which the periodic growth save writes at any time.
std::string actionState() {
  std::string out;
  const ReadResult<Player> player = PlayerEntityRepository::Instance().TryGetPlayer(1);
  if (!player.found()) return "no player";
  const Player& p = *player.record;
  out += fmt::format("coins {} water {} xp {} level {} tokens {}\n", p.Monedas, p.Agua, p.Experience, p.Level,
                     p.PiezasDes);
  for (const Parcela& plot : ParcelaRepository::Instance().GetAllParcelas()) {
    const std::optional<Semilla> seed = plot.GetSemillaPlantada();
    if (plot.Libre && !seed && plot.FertilizanteId == 0 && !plot.Construyendo) continue;
    out += fmt::format("plot {} free {} building {} fertilizer {} x{}", plot.PosicionSerializada, plot.Libre,
                       plot.Construyendo, plot.FertilizanteId, plot.MultiplicadorCrecimiento);
    if (seed) out += fmt::format(" seed {} phase {}", seed->ID, seed->Fase);
    out += "\n";
  }
  for (const Animal& a : AnimalRepository::Instance().GetAllAnimales())
    if (a.TipoAnimal != 0) out += fmt::format("pen {} animal {}\n", a.PosicionSerializada, a.TipoAnimal);
  for (const Mision& m : MisionRepository::Instance().GetAllMisiones())
    out += fmt::format("mission {} progress {}\n", m.Id, m.ProgresoAcumulado);
  return out;
}

class GranjaKill : public layout_test::ProgramFixture {
 protected:
  // One run of the program; `work` holds its input and output files (one per parallel run).
  ProgramRun run(const fs::path& data, const std::string& text, long killAt = 0, const fs::path& work = {}) const {
    std::vector<std::string> args = {"--headless", "--script", "-", "--data-dir", data.string(), "--seed", "3",
                                     "--date", "2026-05-04"};
    if (killAt > 0) args.push_back("--kill-at-write=" + std::to_string(killAt));
    return runGranja(args, text, work.empty() ? dir.path() : work);
  }

  template <class Work>
  auto inSave(const fs::path& data, Work&& work) {
    host::setDataFolder(data);
    auto result = work();
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
    return result;
  }

  static void copySave(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::create_directories(to);
    for (const char* name : {"GameData.db", "GameData-log.db"})
      if (fs::exists(from / name)) fs::copy_file(from / name, to / name);
  }

  testing_support::TempDir dir;
};

TEST_F(GranjaKill, EveryStoreWriteOfEveryActionLeavesTheActionWhollyDoneOrUndone) {
  // The starting save: a new farm whose player is 5 experience short of level 2, with the
  // harvest and planting missions stored.
  const fs::path base = dir.path() / "base";
  // The day's reward is claimed there, so the session's runs (the same day) start on the farm.
  ASSERT_EQ(run(base, "frames 3\npress BotonRacha1\npress BotonCerrarRacha\nframes 3\nquit\n").exitCode, 0);
  inSave(base, [] {
    PlayerEntityRepository::Instance().SavePlayerExperience(95, 1);
    MisionRepository::Instance().SaveMision(Mision(1, "Cosecha 10 veces", 1, 10, 100));
    MisionRepository::Instance().SaveMision(Mision(2, "Planta cultivos", 1, 10, 100));
    return 0;
  });

  // The save after each whole number of actions.
  std::vector<std::string> wholeStates;
  for (size_t k = 0; k <= kActions.size(); ++k) {
    const fs::path data = dir.path() / ("prefix" + std::to_string(k));
    copySave(base, data);
    const ProgramRun whole = run(data, script(k));
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    ASSERT_EQ(whole.err.find("[error]"), std::string::npos) << whole.err;
    wholeStates.push_back(inSave(data, actionState));
  }
  for (size_t k = 1; k < wholeStates.size(); ++k)
    ASSERT_NE(wholeStates[k], wholeStates[k - 1]) << "action " << k << " changed nothing:\n" << wholeStates[k];

  int kills = 0, torn = 0;
  size_t lastWhole = 0;
  std::vector<bool> seen(wholeStates.size(), false);
  // The runs for a batch of write numbers go side by side (each in a folder of its own: the
  // kill, then a restart that must be clean); their saves are then read in order.
  struct Outcome {
    ProgramRun killed, restart;
    fs::path data;
  };
  const unsigned parallel = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
  long n = 1;
  bool ended = false;
  while (!ended && n <= kMaxKills) {
    std::vector<std::future<Outcome>> batch;
    for (unsigned j = 0; j < parallel; ++j) {
      const long at = n + static_cast<long>(j);
      batch.push_back(std::async(std::launch::async, [this, at, &base] {
        Outcome o;
        o.data = dir.path() / ("killed" + std::to_string(at));
        copySave(base, o.data);
        const fs::path work = dir.path() / ("work" + std::to_string(at));
        fs::create_directories(work);
        o.killed = run(o.data, script(kActions.size()), at, work);
        if (o.killed.exitCode == kSigKillExit) o.restart = run(o.data, "frames 2\nquit\n", 0, work);
        return o;
      }));
    }
    for (unsigned j = 0; j < parallel; ++j, ++n) {
      Outcome o = batch[j].get();
      if (ended) continue;
      ASSERT_TRUE(o.killed.exitCode.has_value());
      if (*o.killed.exitCode == 0) {  // fewer than n writes: every write point was tried
        EXPECT_EQ(inSave(o.data, actionState), wholeStates.back());
        ended = true;
        continue;
      }
      ASSERT_EQ(*o.killed.exitCode, kSigKillExit) << "write " << n << ":\n" << o.killed.err;
      ++kills;
      ASSERT_EQ(o.restart.exitCode, 0) << "restart after the kill at write " << n << ":\n" << o.restart.err;
      EXPECT_EQ(o.restart.err.find("[error]"), std::string::npos) << o.restart.err;
      const std::string state = inSave(o.data, actionState);
      fs::remove_all(o.data);
      size_t k = 0;
      while (k < wholeStates.size() && wholeStates[k] != state) ++k;
      if (k == wholeStates.size()) {
        ++torn;
        ADD_FAILURE() << "killed at write " << n << ", the save is between two actions:\n" << state;
        continue;
      }
      EXPECT_GE(k, lastWhole) << "killed at write " << n << ", the save went back to before action " << lastWhole;
      lastWhole = k;
      seen[k] = true;
    }
  }
  ASSERT_LE(n, kMaxKills) << "the session never ended by itself";
  // Every chunk but the last (after which nothing more is written) was cut by some kill.
  for (size_t k = 0; k + 1 < seen.size(); ++k)
    EXPECT_TRUE(seen[k]) << "no kill fell after action " << k << " and before the next one";
  std::cout << "kill test: " << kills + 1 << " runs of the session, " << kills << " kills, " << torn << " torn saves\n";
  RecordProperty("kills", kills);
  RecordProperty("torn", torn);
}

// A start that repairs the save, killed at each of its store writes in turn (the copy of the
// file aside or the new farm, the renames, the repair or the objects taken out, the notice,
// their commit, and on into
// the first frames): the next start must tell the player of the repair, whether the killed
// start had made it (its notice waits in the save) or not (it is made again), and no file
// kept aside may ever be empty or half written.
struct RepairingStart {
  const char* name;
  const char* damage;       ///< SQL run on the sound save, or "" to make its file unreadable
  const char* asidePrefix;  ///< the name of what is kept aside begins so
  const char* told;         ///< the notice begins so
  int coinsAfter;           ///< the player's coins once repaired
};

void PrintTo(const RepairingStart& r, std::ostream* os) { *os << r.name; }

class GranjaKillRepair : public GranjaKill, public testing::WithParamInterface<RepairingStart> {};

constexpr const char* kUnreadable = "mi granja, escrita a mano\n";

TEST_P(GranjaKillRepair, EveryStoreWriteOfARepairingStartLeavesTheRepairTold) {
  const RepairingStart& c = GetParam();
  const fs::path base = dir.path() / "damaged";
  ASSERT_EQ(run(base, "frames 3\npress BotonRacha1\npress BotonCerrarRacha\nframes 3\nquit\n").exitCode, 0);
  ASSERT_TRUE(inSave(base, [&c] {
    PlayerEntityRepository::Instance().SavePlayerCoins(1234, 1);
    return !*c.damage || StoreTestAccess::Execute(c.damage);
  }));
  if (!*c.damage) {
    ASSERT_TRUE(layout_test::writeFile(base / "GameData.db", kUnreadable));
  }
  const std::string start = "frames 3\nquit\n";
  const std::string restart = "frames 2\nprint AvisoPartida\nprint TextoAviso\nquit\n";
  auto oneLine = [](std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  };
  // What is kept aside holds the save as it was: the damaged player's coins, or the very bytes.
  auto whole = [&c](const std::string& bytes) {
    return *c.damage ? bytes.rfind("SQLite format 3", 0) == 0 && bytes.find("1234") != std::string::npos
                     : bytes == kUnreadable;
  };

  struct Outcome {
    ProgramRun killed, restart;
    fs::path data;
  };
  const unsigned parallel = std::max(2u, std::min(8u, std::thread::hardware_concurrency()));
  int kills = 0, untold = 0, badCopies = 0;
  bool ended = false;
  for (long n = 1; !ended && n <= kMaxKills;) {
    std::vector<std::future<Outcome>> batch;
    for (unsigned j = 0; j < parallel; ++j) {
      const long at = n + static_cast<long>(j);
      batch.push_back(std::async(std::launch::async, [&, at] {
        Outcome o;
        o.data = dir.path() / ("repair" + std::to_string(at));
        copySave(base, o.data);
        const fs::path work = dir.path() / ("repairwork" + std::to_string(at));
        fs::create_directories(work);
        o.killed = run(o.data, start, at, work);
        if (o.killed.exitCode == kSigKillExit) o.restart = run(o.data, restart, 0, work);
        return o;
      }));
    }
    for (unsigned j = 0; j < parallel; ++j, ++n) {
      Outcome o = batch[j].get();
      if (ended) continue;
      ASSERT_TRUE(o.killed.exitCode.has_value());
      if (*o.killed.exitCode == 0) {  // the start made fewer than n writes: every write was tried
        ASSERT_GT(n, 5) << "the repairing start made almost no writes:\n" << o.killed.err;
        ended = true;
        continue;
      }
      ASSERT_EQ(*o.killed.exitCode, kSigKillExit) << "write " << n << ":\n" << o.killed.err;
      ++kills;
      ASSERT_EQ(o.restart.exitCode, 0) << "restart after the kill at write " << n << ":\n" << o.restart.err;
      if (oneLine(o.restart.out).find(std::string("shown ") + c.told) != 0) {
        ++untold;
        ADD_FAILURE() << "killed at write " << n << ", the next start did not tell of the repair:\n" << o.restart.out;
      }
      EXPECT_EQ(inSave(o.data, [] { return PlayerEntityRepository::Instance().TryGetPlayer(1).record->Monedas; }),
                c.coinsAfter)
          << "killed at write " << n;
      int copies = 0;
      for (const auto& entry : fs::directory_iterator(o.data)) {
        const std::string name = entry.path().filename().string();
        EXPECT_FALSE(name.ends_with(".nuevo") || name.ends_with("-journal") || name.starts_with("GameData-nueva"))
            << "write " << n << ": left " << name;
        if (!name.starts_with(c.asidePrefix) || name.ends_with("-log.db")) continue;
        ++copies;
        if (!whole(layout_test::readFile(entry.path()))) {
          ++badCopies;
          ADD_FAILURE() << "killed at write " << n << ", " << name << " is not the whole save as it was";
        }
      }
      EXPECT_GE(copies, 1) << "killed at write " << n;
      fs::remove_all(o.data);
    }
  }
  ASSERT_TRUE(ended) << "the start never ended by itself";
  std::cout << "kill test, " << c.name << ": " << kills << " kills, " << untold << " repairs untold, " << badCopies
            << " broken copies\n";
  RecordProperty("kills", kills);
  RecordProperty("untold", untold);
}

INSTANTIATE_TEST_SUITE_P(
    Starts, GranjaKillRepair,
    testing::Values(
        // The player's document cut short: it no longer reads, and is made anew.
        RepairingStart{"ADamagedPlayer", "UPDATE Player SET doc = substr(doc, 1, length(doc) - 9)",
                       "GameData-registros-dañados-",
                       "Parte de tu partida estaba dañada y empieza de nuevo: tus monedas", 500},
        // Only the mine's upgrade breaks the rule: it alone starts again, mended in the notice's
        // commit, and the coins stay.
        RepairingStart{
            "AMendedPlayer", "UPDATE Player SET doc = json_set(doc, '$.NivelMina', 9)", "GameData-registros-dañados-",
            "Parte de tu partida estaba dañada y empieza de nuevo: la mejora de la mina. Todo lo demás", 1234},
        // A trigger of its own, taken out in the commit that stores the notice; the coins stay.
        RepairingStart{"AForeignTrigger", "CREATE TRIGGER borra AFTER UPDATE ON Player BEGIN DELETE FROM Parcela; END",
                       "GameData-objetos-ajenos-", "Tu partida tenía partes que el juego no crea", 1234},
        RepairingStart{"AnUnreadableSave", "", "GameData-ilegible-", "No se pudo leer tu partida guardada.", 500}),
    [](const testing::TestParamInfo<RepairingStart>& info) { return std::string(info.param.name); });

}  // namespace
