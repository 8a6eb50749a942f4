// The missions on the farm, as a player reaches them: the HUD's button and its mark, the list,
// claims that pay once, and progress that game actions add while the list is open.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/scene/GameObject.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"
#include "layout/farm/FarmSceneFixture.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/Semilla.h"

namespace {

using layout_test::FarmSceneFixture;

class FarmMissions : public FarmSceneFixture {
 protected:
  // A text inside the entry `entry` of the missions list.
  std::string entryText(const std::string& entry, const char* label) const {
    host::GameObject* e = object(entry);
    if (!e) return "<no entry " + entry + ">";
    host::GameObject* l = e->findChild(label);
    return l ? l->getComponent<host::Label>()->text() : "<no label>";
  }
  // Runs a button's press callbacks even when it is disabled, as a stale or quick second tap might.
  void pressAnyway(const std::string& name) {
    host::GameObject* o = object(name);
    ASSERT_TRUE(o) << name;
    o->getComponent<host::Button>()->onClick.invoke("test");
  }
  int coins() const { return storedPlayer()->Monedas; }
  Mision stored(int id) const { return *MisionRepository::Instance().GetMision(id); }
  // Frames until the entry named `name` is listed (the rebuild 5 game seconds after a claim).
  bool waitForEntry(const std::string& name) {
    for (int i = 0; i < 60; ++i) {
      if (object(name) && shown(name)) return true;
      frames(1);
    }
    return false;
  }
};

TEST_F(FarmMissions, AHarvestCountsAndTheMenuListsWhatLevelOneUnlocks) {
  Semilla ripe(1, "Default");
  ripe.Fase = 4;  // a carrot ready to harvest
  (void)ParcelaRepository::Instance().PlantarSemilla(CellPos{-2, -2, 0}, ripe);
  build();
  frames(2);
  EXPECT_TRUE(shown("BotonMisiones"));
  EXPECT_FALSE(shown("MarcaMisiones"));
  tapPlot(-2, -2);
  frames(2);
  press("BotonMisiones");
  frames(1);
  EXPECT_TRUE(shown("PantallaMisiones"));
  EXPECT_EQ(entryText("EntradaMision1", "ProgresoMision"), "Progreso: 1/10");
  EXPECT_EQ(entryText("EntradaMision2", "TituloMision"), "Planta cultivos");
  EXPECT_EQ(entryText("EntradaMision4", "RecompensaMision"), "Recompensa: desbloquear mina");
  EXPECT_FALSE(object("EntradaMision5")) << "chickens wait for level 4";

  press("BotonCerrarMisiones");
  frames(2);
  EXPECT_FALSE(shown("PantallaMisiones"));
  tapPlot(-2, -2);  // the map answers again: the plot panel opens
  EXPECT_TRUE(shown("PanelPlantarOFertilizar"));
}

TEST_F(FarmMissions, APlainClaimPaysOnceAndMovesToTheCompletedSection) {
  build();
  frames(2);
  MisionRepository::Instance().IncrementarProgresoMision(1, 10);  // ten harvests
  frames(1);
  EXPECT_TRUE(shown("MarcaMisiones")) << "a reward waits";
  const int before = coins();
  press("BotonMisiones");
  press("ReclamarMision1");
  EXPECT_FALSE(object("ReclamarMision1")->getComponent<host::Button>()->interactable());
  pressAnyway("ReclamarMision1");  // a second press before the list is rebuilt
  EXPECT_EQ(coins(), before + 100);
  ASSERT_TRUE(waitForEntry("EntradaMisionCompletada1"));
  EXPECT_EQ(entryText("EntradaMisionCompletada1", "RecompensaMision"), "Recompensa: 100 monedas");
  EXPECT_FALSE(shown("MarcaMisiones"));
  EXPECT_EQ(coins(), before + 100);
  EXPECT_NE(std::find(soundsPlayed().begin(), soundsPlayed().end(), "mision_cumplida"), soundsPlayed().end());
}

TEST_F(FarmMissions, PlantingsOfAMigrationWhileTheListIsOpenSurviveTheClaim) {
  build();
  frames(2);
  Mision lastTier = stored(2);
  lastTier.NivelEscaladoActual = 5;
  lastTier.ProgresoRequerido = 50;
  lastTier.ProgresoAcumulado = 50;
  MisionRepository::Instance().SaveMision(lastTier);
  press("BotonMisiones");
  EXPECT_EQ(entryText("EntradaMision2", "ProgresoMision"), "Progreso: 50/50");

  // A migration comes while the list is open and plants for free.
  object("EventoMigracion")->setActive(true);
  for (int i = 0; i < 2000 && shown("EventoMigracion"); ++i) frames(1);
  ASSERT_FALSE(shown("EventoMigracion"));
  const int planted = stored(2).ProgresoAcumulado - 50;
  EXPECT_GE(planted, 1);

  const int before = coins();
  press("ReclamarMision2");
  pressAnyway("ReclamarMision2");
  EXPECT_EQ(coins(), before + 200) << "the last tier pays once";
  EXPECT_EQ(stored(2).Estado, "Completada");
  EXPECT_EQ(stored(2).ProgresoAcumulado, 50 + planted) << "the plantings made while the list was open are kept";
}

}  // namespace
