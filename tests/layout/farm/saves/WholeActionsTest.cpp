// Every player action is whole, in the save and on the screen. For each action the farm is
// played up to it, then the action is played once untouched (it must change both what the
// scene shows and what the store holds, and count its store writes), then again from the same
// start with each of its writes failing in turn (an I/O error), and once with its commit
// failing as on a full disk. After a failure the scene (counters, experience and level, the
// plots and their crops, the land, the pens, the well, the streak, the missions) and the store
// are exactly as before the action, and the strip at the top says the action was undone.
// The minigames' rewards go with their waits (a won round's token and the boat's rest), and a
// world event's action is one of its steps: one shower of the rain (every thirsty crop it
// waters, together), one seed the birds sow.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <fmt/format.h>

#include "animals/AnimalsControler.h"
#include "farm/SumarAgua.h"
#include "farm/TileMap_plant_controler.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Button.h"
#include "layout/farm/FarmNames.h"
#include "layout/farm/FarmSceneFixture.h"
#include "layout/farm/saves/SaveNames.h"
#include "layout/farm/world/AnimalNames.h"
#include "minigames/fishing/GameManager.h"
#include "minigames/fishing/Hitbox.h"
#include "minigames/mine/ElegidorNivel.h"
#include "minigames/mine/GanchoMov.h"
#include "minigames/mine/ScoreMinaManager.h"
#include "progression/RachaLogica.h"
#include "store/AnimalRepository.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveHealth.h"
#include "store/SemillaJson.h"
#include "store/StoreFaults.h"

namespace layout_test {
namespace {

namespace fs = std::filesystem;
namespace names = layout::farm::names;
using store::StoreFaults;

class WholeActions;

struct ActionCase {
  const char* name;
  // The save before the game starts (through the repositories), if the action needs one.
  std::function<void()> arrange;
  // Play up to the action: its writes are not counted.
  std::function<void(WholeActions&)> before;
  // The action itself.
  const char* action;
  bool dailyStreak = false;
  // The action played by the case itself, in place of the script (a minigame round, an event).
  std::function<void(WholeActions&)> play = nullptr;
};

void PrintTo(const ActionCase& c, std::ostream* os) { *os << c.name; }

Parcela plotWith(const CellPos& cell, const Semilla& seed) {
  Parcela p(cell);
  p.Desbloqueado = true;
  p.Libre = false;
  p.SetSemillaPlantada(seed);
  return p;
}

void storePlayer(int coins, int experience) {
  Player p = PlayerEntityRepository::NewPlayer();
  p.Monedas = coins;
  p.Experience = experience;
  PlayerEntityRepository::Instance().SavePlayer(p);
}

class WholeActions : public FarmSceneFixture, public ::testing::WithParamInterface<ActionCase> {
 public:
  void play(const std::string& script) { run(script); }

  void tapObject(const std::string& name) {
    const std::optional<host::Vec2> p = engine->screenPointOf(name);
    ASSERT_TRUE(p) << name;
    run(fmt::format("tap {} {}", static_cast<int>(p->x), static_cast<int>(p->y)));
  }

  // Taps each half of the screen whenever a fish of that lane is in its perfect band, until the
  // round is decided.
  void fishPerfectly() {
    const GameManager& round = *object("RondaPesca")->getComponent<GameManager>();
    int finger = 10;
    std::string lift;
    for (int i = 0; i < 60 * 40 && !round.roundEnded; ++i) {
      std::string script = lift;
      lift.clear();
      for (const auto& [zone, x] : {std::pair{"PerfectoIzq", 200}, std::pair{"PerfectoDer", 1080}}) {
        if (!object(zone)->getComponent<Hitbox>()->currentFish) continue;
        const std::string id = std::to_string(++finger), at = fmt::format(" {} 360\n", x);
        script += "touch " + id + " began" + at;
        lift += "touch " + id + " ended" + at;
      }
      run(script + "frames 1");
    }
    run(lift + "frames 1");
  }

  // Aims the mine's hook at the level's first gold and brings it up.
  void bringUpGold() {
    const ElegidorNivel& chooser = *object("MinijuegoMina")->getComponent<ElegidorNivel>();
    GanchoMov& hook = *object("Gancho")->getComponent<GanchoMov>();
    host::GameObject* level = chooser.currentInstance.get();
    ASSERT_NE(level, nullptr);
    for (std::size_t i = 0; i < level->childCount(); ++i) {
      const host::GameObject& piece = level->child(i);
      if (piece.tag() != "Gold") continue;
      const host::Vec3 from = object("Gancho")->position(), to = piece.position();
      hook.rotationSpeed = 0;
      hook.currentAngle = std::atan2(to.y - from.y, to.x - from.x) * 180.0f / 3.14159265358979f - 90.0f;
      run("press BotonLanzar");
      for (int n = 0; hook.extending && n < 60 * 20; ++n) frames(1);
      frames(1);
      ASSERT_GT(ScoreMinaManager::Instance->score, 0);
      return;
    }
    FAIL() << "no gold in the level";
  }

  // Starts a world event as its scheduler does: by showing its object.
  void startEvent(const char* name) {
    object(name)->setActive(true);
    frames(1);
  }

 protected:
  void TearDown() override {
    StoreFaults::Clear();
    FarmSceneFixture::TearDown();
  }

  // A new game from the case's save, played up to the action.
  void startAtTheAction() {
    closeGame();
    for (const auto& entry : fs::directory_iterator(data.path())) fs::remove_all(entry.path());
    dailyStreak = GetParam().dailyStreak;
    if (GetParam().arrange) GetParam().arrange();
    build();
    frames(3);
    if (GetParam().before) GetParam().before(*this);
    frames(1);
  }

  void act() {
    if (GetParam().play)
      GetParam().play(*this);
    else
      run(GetParam().action);
  }

  // What the scene shows that an action may change (growth, which goes on by itself between
  // the two looks, is left out).
  std::string sceneState() const {
    std::string out = fmt::format("{} {} {} {} level screen {}\n", text(names::kCoinText), text(names::kWaterText),
                                  text(names::kExperienceText), text(names::kLevelText), shown(names::kLevelPanel));
    const TileMap_plant_controler& f = farm();
    const host::Tilemap* crops = object(names::kCropLayer)->getComponent<host::Tilemap>();
    const host::Tilemap* ground = object(names::kPlotMap)->getComponent<host::Tilemap>();
    for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
      const ParcelaMap::Entrada& e = f.parcelas.slot(i);
      const host::Cell cell{e.celda.x, e.celda.y, 0};
      const bool green = ground->tile(cell) == f.greenTile;
      if (!e.presente) continue;
      const Parcela& p = e.parcela;
      const bool seed = p.SemillaPlantadaJson && !p.SemillaPlantadaJson->empty();
      if (p.Libre && !seed && p.FertilizanteId == 0 && !p.Construyendo && !crops->hasTile(cell) &&
          green == p.Desbloqueado)
        continue;
      out += fmt::format("plot {} free {} building {} fertilizer {} green {} crop tile {}", p.PosicionSerializada,
                         p.Libre, p.Construyendo, p.FertilizanteId, green, crops->hasTile(cell));
      if (seed) {
        const Semilla s = SemillaJson::Decode(*p.SemillaPlantadaJson);
        out += fmt::format(" seed {} phase {} withered {}", s.ID, s.Fase, s.Marchito);
      }
      out += "\n";
    }
    const AnimalsControler& pens = *object(names::kPenController)->getComponent<AnimalsControler>();
    for (std::size_t i = 0; i < pens.AnimalPens.size(); ++i) {
      const Animal* a = pens.RegistroDe(i);
      const host::GameObject* animal = pens.AnimalPens[i].Animal.get();
      if (!a || (a->TipoAnimal == 0 && !pens.AnimalPens[i].isOccupied)) continue;
      out += fmt::format("pen {} animal {} phase {} hungry {} occupied {} shown {}\n", i, a->TipoAnimal,
                         a->faseCrecimiento, a->SenalComida, pens.AnimalPens[i].isOccupied,
                         animal && animal->activeSelf());
    }
    out += fmt::format("well ready {}\n", object("Pozo")->getComponent<SumarAgua>()->able);
    out += fmt::format("boat ready {} mine ready {} tokens {}\n", text("EsperaBarco") == "Listo",
                       text("EsperaMina") == "Listo", text(names::kShopTokens));
    for (const char* upgrade : {"Pozo", "Barco", "Mina"})
      out += fmt::format("upgrade {} price {}\n", upgrade, text(std::string("Precio") + upgrade));
    if (const host::GameObject* streak = object("RachaDiaria"))
      out += fmt::format("streak on offer {}\n", streak->getComponent<RachaLogica>()->RecompensaPendiente());
    if (const host::GameObject* claim = object("ReclamarMision1"); claim && !claim->isDestroying())
      out += fmt::format("claim 1 pressable {}\n", claim->getComponent<host::Button>()->interactable());
    return out;
  }

  // What the store holds that an action may change.
  static std::string storeState() {
    const ReadResult<Player> read = PlayerEntityRepository::Instance().TryGetPlayer(1);
    if (!read.found()) return "no player";
    const Player& p = *read.record;
    std::string out =
        fmt::format("coins {} water {} xp {} level {} tokens {} well level {} streak {} {}\n", p.Monedas, p.Agua,
                    p.Experience, p.Level, p.PiezasDes, p.NivelAgua, p.UltimaConexion.value_or(""), p.DiaActualRacha);
    out += fmt::format("boat level {} wait {} mine level {} wait {}\n", p.NivelBarco, p.CooldownBarco, p.NivelMina,
                       p.CooldownMina);
    for (const Parcela& plot : ParcelaRepository::Instance().GetAllParcelas()) {
      const std::optional<Semilla> seed = plot.GetSemillaPlantada();
      if (plot.Libre && !seed && plot.FertilizanteId == 0 && !plot.Construyendo) continue;
      out += fmt::format("plot {} free {} building {} fertilizer {}", plot.PosicionSerializada, plot.Libre,
                         plot.Construyendo, plot.FertilizanteId);
      if (seed) out += fmt::format(" seed {} phase {} withered {}", seed->ID, seed->Fase, seed->Marchito);
      out += "\n";
    }
    for (const Animal& a : AnimalRepository::Instance().GetAllAnimales())
      if (a.TipoAnimal != 0)
        out += fmt::format("pen {} animal {} phase {} hungry {}\n", a.PosicionSerializada, a.TipoAnimal,
                           a.faseCrecimiento, a.SenalComida);
    for (const Mision& m : MisionRepository::Instance().GetAllMisiones())
      out += fmt::format("mission {} progress {} state {}\n", m.Id, m.ProgresoAcumulado, m.Estado);
    return out;
  }
};

TEST_P(WholeActions, AnActionWhoseWriteOrCommitFailsIsUndoneOnScreenAndInTheSave) {
  // Untouched: the action changes the scene and the save, with this many writes.
  startAtTheAction();
  const std::string sceneBefore = sceneState(), storeBefore = storeState();
  StoreFaults::FailAtActionWrite(0, 0);  // counts from here
  act();
  const long writes = StoreFaults::ActionWritesPassed();
  ASSERT_NE(sceneState(), sceneBefore) << "the action changed nothing on screen";
  ASSERT_NE(storeState(), storeBefore) << "the action saved nothing";
  ASSERT_GT(writes, 0);

  // Each write failing in turn, then the commit on a full disk.
  for (long n = 0; n <= writes; ++n) {
    const bool fullDisk = n == writes;
    SCOPED_TRACE(fullDisk ? std::string("the commit on a full disk") : fmt::format("write {} of {}", n + 1, writes));
    startAtTheAction();
    ASSERT_EQ(sceneState(), sceneBefore);
    const std::uint64_t undone = store::SaveHealth::UndoneActions();
    log.clear();
    if (fullDisk)
      StoreFaults::FailNext("commit", 1, 0, SQLITE_FULL);
    else
      StoreFaults::FailAtActionWrite(n + 1, SQLITE_IOERR);
    act();
    StoreFaults::Clear();
    frames(1);
    EXPECT_EQ(sceneState(), sceneBefore);
    EXPECT_EQ(storeState(), storeBefore);
    EXPECT_EQ(store::SaveHealth::UndoneActions(), undone + 1);
    EXPECT_TRUE(shown(names::kSaveStatusStrip));
    {
      const std::string told = text(names::kSaveStatusText);  // undone, or being undone while the disk is full
      EXPECT_TRUE(told.find("deshizo") != std::string::npos || told.find("deshace") != std::string::npos) << told;
    }
  }
  RecordProperty("writes", static_cast<int>(writes));
}

const CellPos kPlot{-2, -2, 0};

// Carrots: four phases, water every 600 game seconds.
Semilla thirstyCarrot() {
  Semilla s(1, "Default");
  s.TiempoPasado = 600;
  return s;
}

Semilla ripeCarrot() {
  Semilla s(1, "Default");
  s.Fase = 4;
  s.SeñalCosecharActiva = true;
  return s;
}

Semilla witheredCarrot() {
  Semilla s(1, "Default");
  s.Marchito = true;
  s.Fase = -1;
  return s;
}

void storePlot(const Parcela& p) { ParcelaRepository::Instance().SaveParcela(p); }

const char* const kBuyChicken =
    "tap-cell MapaAnimales 4 -5\nframes 2\npress BotonGallina\npress BotonComprarAnimal\npress BotonConfirmarCompra\n"
    "frames 1\n";

INSTANTIATE_TEST_SUITE_P(
    Acciones, WholeActions,
    ::testing::Values(
        ActionCase{"Plantar", nullptr, nullptr,
                   "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonPlantar\npress BotonZanahoria\n"
                   "press BotonConfirmarPlantar\nframes 1\n"},
        ActionCase{"Regar", [] { storePlot(plotWith(kPlot, thirstyCarrot())); }, nullptr,
                   "tap-cell MapaParcelas -2 -2\nframes 1\n"},
        // The harvest pays, counts the mission and raises the level.
        ActionCase{"CosecharYSubirDeNivel",
                   [] {
                     storePlayer(500, 99);
                     storePlot(plotWith(kPlot, ripeCarrot()));
                   },
                   nullptr, "tap-cell MapaParcelas -2 -2\nframes 1\n"},
        ActionCase{"LimpiarMarchito", [] { storePlot(plotWith(kPlot, witheredCarrot())); }, nullptr,
                   "tap-cell MapaParcelas -2 -2\nframes 1\n"},
        ActionCase{"Fertilizar", nullptr, nullptr,
                   "tap-cell MapaParcelas -2 -2\nframes 2\npress BotonFertilizar\npress BotonFertilizante1\n"
                   "press BotonConfirmarCompra\nframes 1\n"},
        ActionCase{"ComprarAnimal", nullptr, nullptr, kBuyChicken},
        ActionCase{"Alimentar", nullptr,
                   [](WholeActions& t) { t.play(std::string(kBuyChicken) + "game-seconds 1200\nframes 2\n"); },
                   "tap-cell MapaAnimales 4 -5\nframes 1\n"},
        ActionCase{"Liberar", nullptr,
                   [](WholeActions& t) {
                     t.play(kBuyChicken);
                     for (int i = 0; i < 3; ++i) t.play("game-seconds 1200\nframes 2\ntap-cell MapaAnimales 4 -5\n");
                     t.play("frames 2\n");
                   },
                   "tap-cell MapaAnimales 4 -5\nframes 1\n"},
        ActionCase{"ComprarTerreno", nullptr, nullptr,
                   "tap-cell MapaParcelas 1 -1\nframes 2\npress BotonDesbloquear\nframes 1\n"},
        ActionCase{"LlenarEnElPozo", nullptr, nullptr, "press Pozo\nframes 1\n"},
        ActionCase{"MejorarElPozo", [] { storePlayer(5000, 0); },
                   [](WholeActions& t) { t.play("press BotonTienda\nframes 1\n"); },
                   "press BotonMejorarPozo\npress BotonConfirmarCompra\nframes 1\n"},
        ActionCase{"ReclamarMision", nullptr,
                   [](WholeActions& t) {
                     MisionRepository::Instance().IncrementarProgresoMision(1, 10);
                     t.play("frames 1\npress BotonMisiones\nframes 1\n");
                   },
                   "press ReclamarMision1\nframes 1\n"},
        ActionCase{"ReclamarRecompensaDiaria", nullptr, nullptr, "press BotonRacha1\nframes 1\n", true},
        ActionCase{"MejorarElBarco", [] { storePlayer(5000, 0); },
                   [](WholeActions& t) { t.play("press BotonTienda\nframes 1\n"); },
                   "press BotonMejorarBarco\npress BotonConfirmarCompra\nframes 1\n"},
        ActionCase{"MejorarLaMina", [] { storePlayer(5000, 0); },
                   [](WholeActions& t) { t.play("press BotonTienda\nframes 1\n"); },
                   "press BotonMejorarMina\npress BotonConfirmarCompra\nframes 1\n"},
        // A won round pays its token and starts the boat's wait, then the player goes back.
        ActionCase{"GanarPesca", nullptr,
                   [](WholeActions& t) {
                     t.play("game-seconds 300\n");
                     t.tapObject("EntradaBarco");
                     t.play("press BotonEmpezarPesca\n");
                   },
                   "", false,
                   [](WholeActions& t) {
                     t.fishPerfectly();
                     t.play("frames 62\npress BotonVolverVictoria\nframes 3\n");
                   }},
        // Cashing the gold in pays it, ends the level and starts the mine's wait.
        ActionCase{"CobrarMina", nullptr,
                   [](WholeActions& t) {
                     t.play("game-seconds 300\n");
                     t.tapObject("EntradaMina");
                     t.bringUpGold();
                   },
                   "press BotonCobrar\nframes 3\n"},
        // One shower waters every thirsty crop, for free.
        ActionCase{"Lluvia",
                   [] {
                     storePlot(plotWith(kPlot, thirstyCarrot()));
                     storePlot(plotWith(CellPos{-1, -2, 0}, thirstyCarrot()));
                   },
                   nullptr, "", false, [](WholeActions& t) { t.startEvent("EventoLluvia"); }},
        // The birds' first seed, on a free plot.
        ActionCase{"Migracion", nullptr, nullptr, "", false, [](WholeActions& t) { t.startEvent("EventoMigracion"); }}),
    [](const ::testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace layout_test
