// The missions menu: the mission set made on first use, unlocking by level, the list, claims
// tier by tier, the rebuild after a claim, and the mark on the HUD's button.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host/scene/Scene.h"
#include "host/time/Time.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Label.h"
#include "missions/AvisoMisiones.h"
#include "missions/ItemMision.h"
#include "missions/MenuMisiones.h"
#include "progression/AnimSumOro.h"
#include "progression/PlayerBootstrap.h"
#include "store/MisionRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreFaults.h"
#include "support/game/GameSceneTest.h"

namespace game_test {
namespace {

// What a player would read in one list entry, compared field by field. The button flag separates
// an entry in progress from a completed one.
struct Entrada {
  std::string titulo, progreso, recompensa;
  bool conBoton;
  bool operator==(const Entrada&) const = default;
};

void PrintTo(const Entrada& e, std::ostream* os) {
  *os << "{" << e.titulo << " | " << e.progreso << " | " << e.recompensa << (e.conBoton ? " | botón}" : "}");
}

// An unset label gives a marker instead of an empty string, so a missing widget cannot pass for
// the blank progress text that a completed entry is expected to have.
std::string texto(const host::Handle<host::Label>& l) { return l ? std::string(l->text()) : "<sin texto>"; }

// An entry template: an ItemMision with its three labels and, in progress, a claim button.
host::Template plantilla(bool conBoton) {
  // The flag is captured by value because the template keeps the function and runs it later, after
  // this call has returned. Without a button the item's handle stays unset, which entradas() and
  // reclamar() both test.
  return host::Template(conBoton ? "Entrada" : "EntradaC", [conBoton](host::GameObject& root) {
    auto& item = root.addComponent<ItemMision>();
    item.tituloText = host::Handle<host::Label>(root.addChild("Titulo").addComponent<host::Label>());
    item.descripcionText = host::Handle<host::Label>(root.addChild("Progreso").addComponent<host::Label>());
    item.recompensaText = host::Handle<host::Label>(root.addChild("Recompensa").addComponent<host::Label>());
    if (conBoton) item.completarButton = host::Handle<host::Button>(root.addChild("Boton").addComponent<host::Button>());
  });
}

// Drives the real menu against the stored missions and player. The usual order is build(), then
// progress or level changes, then show(), then a claim; the helpers read results back from the
// repositories and from the list objects.
class MenuMisionesTest : public GameSceneTest {
 protected:
  MisionRepository& misiones() { return MisionRepository::Instance(); }
  PlayerEntityRepository& jugadores() { return PlayerEntityRepository::Instance(); }

  // The menu on a screen canvas, hidden, with coin labels and the HUD mark; one frame starts it.
  void build() {
    // The bootstrap comes first so that the player exists by the time the menu and the mark look
    // for it.
    scene().createObject("Arranque").addComponent<PlayerBootstrap>();
    host::GameObject& canvas = scene().createObject("Pantalla");
    canvas.addComponent<host::Canvas>();
    host::GameObject& etiquetas = canvas.addChild("AnimaO");
    animaO_ = &etiquetas.addComponent<AnimSumOro>();
    animaO_->Sumar = host::Template("Ganancia", [](host::GameObject& root) { root.addComponent<host::Label>(); });
    // Coin labels are parented to the object that holds the component, so a test can count its
    // children to see how many gains were shown.
    animaO_->parentTransform = etiquetas.ref();
    host::GameObject& boton = canvas.addChild("BotonMisiones");
    host::GameObject& marca = boton.addChild("Marca");
    aviso_ = &boton.addComponent<AvisoMisiones>();
    aviso_->marca = marca.ref();
    marca_ = &marca;

    menuObjeto_ = &canvas.addChild("Menu");
    lista_ = &menuObjeto_->addChild("Lista");
    menu_ = &menuObjeto_->addComponent<MenuMisiones>();
    menu_->misionPrefab = plantilla(true);
    menu_->misionCompletadaPrefab = plantilla(false);
    menu_->content = lista_->ref();
    menu_->AnimaO = host::Handle<AnimSumOro>(animaO_);
    // Hidden before the first frame, so that show() is what opens the menu. The mission set exists
    // once build() returns, which lets tests add progress before the first show.
    menuObjeto_->setActive(false);
    frames(1);
  }
  void show() {
    // Switching off first makes the next line a real activation even when the menu is already
    // visible; otherwise a second show() would change nothing.
    menuObjeto_->setActive(false);
    menuObjeto_->setActive(true);
    frames(1);
  }
  // The entries now listed (pending removals left out), in order.
  std::vector<Entrada> entradas() const {
    std::vector<Entrada> out;
    for (std::size_t i = 0; i < lista_->childCount(); ++i) {
      const host::GameObject& o = lista_->child(i);
      // A destroyed object can still be a child of the list for a while, so a rebuild would
      // otherwise be read as old and new entries together.
      if (o.isDestroying()) continue;
      const ItemMision* item = o.getComponent<ItemMision>();
      out.push_back({texto(item->tituloText), texto(item->descripcionText), texto(item->recompensaText),
                     static_cast<bool>(item->completarButton)});
    }
    return out;
  }
  // Presses the claim button of the listed entry of mission `id`.
  void reclamar(int id) {
    // Finds the entry by comparing its title with the stored mission's, since the list position
    // shifts as missions unlock or complete. The mission must exist in the store, and its title
    // must be unique among the entries with a button. Pressing goes through onClick, the same
    // event a click raises.
    for (std::size_t i = 0; i < lista_->childCount(); ++i) {
      host::GameObject& o = lista_->child(i);
      ItemMision* item = o.getComponent<ItemMision>();
      if (o.isDestroying() || !item->completarButton) continue;
      const Mision m = *misiones().GetMision(id);
      if (texto(item->tituloText) != m.Titulo) continue;
      item->completarButton->onClick.invoke("test");
      return;
    }
    ADD_FAILURE() << "mission " << id << " has no claim button listed";
  }
  // Runs frames until the menu lists again (its log line), at most 10 real seconds of frames.
  void esperarReconstruccion() {
    // Compares with the count at entry, so lists logged earlier don't end the wait. The assertion
    // leaves only this helper: a test that calls it carries on after a failure.
    const std::size_t antes = lineasLista();
    for (int i = 0; i < 600 && lineasLista() == antes; ++i) frames(1);
    ASSERT_GT(lineasLista(), antes) << "the list was not rebuilt";
  }
  std::size_t lineasLista() const {
    std::size_t n = 0;
    // rfind with position 0 matches only at the start of the line, whatever number follows, and
    // the comparison adds 1 or 0.
    for (const std::string& l : infos()) n += l.rfind("Misiones en progreso: ", 0) == 0;
    return n;
  }
  // Adds to the progress held in the store and leaves the menu alone, as happens when something is
  // harvested while the list is open: 9 and then 1 make 10.
  void progreso(int id, int cantidad) { misiones().IncrementarProgresoMision(id, cantidad); }
  int monedas() { return jugadores().GetPlayer(1)->Monedas; }
  Mision guardada(int id) { return *misiones().GetMision(id); }
  // The level is saved onto an existing record, so the player is created first if there is none.
  void nivel(int n) {
    jugadores().GetOrCreatePlayer();
    jugadores().SavePlayerLevel(n, 1);
  }

  // Plain pointers into the scene, which owns the objects; build() fills them, so no helper that
  // uses the menu or the list may run before it.
  AnimSumOro* animaO_ = nullptr;
  AvisoMisiones* aviso_ = nullptr;
  host::GameObject* marca_ = nullptr;
  host::GameObject* menuObjeto_ = nullptr;
  host::GameObject* lista_ = nullptr;
  MenuMisiones* menu_ = nullptr;
};

// Checks the set twice: in the store, where locked missions exist too, and in the list, which
// leaves them out. Id 3 is not part of the set, so ids and list positions differ: mission 4 is the
// third entry.
TEST_F(MenuMisionesTest, TheFirstShowCreatesTheMissionSetAndListsWhatLevelOneUnlocks) {
  build();
  show();
  const std::vector<Mision> todas = misiones().GetAllMisiones();
  std::vector<std::string> estados;
  for (const Mision& m : todas) estados.push_back(std::to_string(m.Id) + " " + m.Titulo + ": " + m.Estado);
  EXPECT_EQ(estados, (std::vector<std::string>{"1 Cosecha 10 veces: En Progreso", "2 Planta cultivos: En Progreso",
                                               "4 Compra 5 parcelas: En Progreso", "5 Cría 10 pollos: Bloqueada",
                                               "6 Cría cerdos: Bloqueada", "7 Cría vacas: Bloqueada"}));
  EXPECT_EQ(guardada(6).Escalado, (std::vector<std::int32_t>{1, 3, 5, 10, 30, 50}));
  EXPECT_EQ(guardada(4).IDDesbloqueo, 1);
  EXPECT_TRUE(guardada(4).Especial);
  EXPECT_EQ(entradas(), (std::vector<Entrada>{{"Cosecha 10 veces", "Progreso: 0/10", "Recompensa: 100 monedas", true},
                                              {"Planta cultivos", "Progreso: 0/1", "Recompensa: 200 monedas", true},
                                              {"Compra 5 parcelas", "Progreso: 0/5", "Recompensa: desbloquear mina", true}}));
  EXPECT_EQ(countInfo("Misiones en progreso: 3"), 2) << "listed at creation and again on the show";
}

// A player level with the ids expected in progress there. Levels 3 and 9 sit one below an unlock
// at 4 and 10, so the table catches a threshold that is off by one.
struct NivelCase {
  const char* name;
  int level;
  std::vector<int> listed;
};

void PrintTo(const NivelCase& c, std::ostream* os) { *os << c.name; }

class MenuMisionesNivel : public MenuMisionesTest, public ::testing::WithParamInterface<NivelCase> {};

TEST_P(MenuMisionesNivel, ReachingAMissionsLevelUnlocksIt) {
  build();
  // The level is stored before the menu opens, so a single show() has to unlock every mission up
  // to it, such as 5, 6 and 7 together at level 18.
  nivel(GetParam().level);
  show();
  std::vector<int> ids;
  for (const Mision& m : misiones().GetMisionesEnProgreso()) ids.push_back(m.Id);
  EXPECT_EQ(ids, GetParam().listed);
  EXPECT_EQ(entradas().size(), GetParam().listed.size());
}

INSTANTIATE_TEST_SUITE_P(Niveles, MenuMisionesNivel,
                         ::testing::Values(NivelCase{"Nivel3", 3, {1, 2, 4}}, NivelCase{"Nivel4", 4, {1, 2, 4, 5}},
                                           NivelCase{"Nivel9", 9, {1, 2, 4, 5}}, NivelCase{"Nivel10", 10, {1, 2, 4, 5, 6}},
                                           NivelCase{"Nivel18", 18, {1, 2, 4, 5, 6, 7}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuMisionesTest, ASaveWithTheOldMisspelledTitlesShowsThemMendedAndKeepsItsProgress) {
  for (const auto& [id, titulo] :
       {std::pair{5, "Cria 10 pollos"}, std::pair{6, "Cria Cerdos"}, std::pair{7, "Cria Vacas"}}) {
    Mision m(id, titulo, 1, 10, 1000);
    // Using the id as progress gives each mission a different value, so progress lost or swapped
    // while a title is mended would be noticed.
    m.ProgresoAcumulado = id;
    misiones().SaveMision(m);
  }
  // Completes the six ids of the set, so the menu finds a full save and has nothing to create.
  for (int id : {1, 2, 4}) misiones().SaveMision(Mision(id, "Otra", 1, 10, 100));
  build();
  show();
  EXPECT_EQ(guardada(5).Titulo, "Cría 10 pollos");
  EXPECT_EQ(guardada(6).Titulo, "Cría cerdos");
  EXPECT_EQ(guardada(7).Titulo, "Cría vacas");
  EXPECT_EQ(guardada(6).ProgresoAcumulado, 6);
  EXPECT_EQ(guardada(7).Estado, Mision::EstadoEnProgreso);
}

// Mission 2 pays 200 on top of the starting 500 and its target moves from 1 to 3. The entry
// changes at once, while the whole list is made again only after the delay.
TEST_F(MenuMisionesTest, ATieredClaimPaysShowsTheNextTargetAndStaysInProgressAfterTheRebuild) {
  build();
  progreso(2, 1);
  show();
  reclamar(2);
  EXPECT_EQ(monedas(), 700);
  EXPECT_EQ(entradas()[1].progreso, "Progreso: 0/3") << "the entry shows the next tier at once";
  EXPECT_EQ(guardada(2).NivelEscaladoActual, 1);
  EXPECT_EQ(countInfo("Misión 'Planta cultivos' completada. Recompensa: 200 monedas"), 1);
  ASSERT_EQ(animaO_->object().childCount(), 1u);
  EXPECT_EQ(animaO_->object().child(0).getComponent<host::Label>()->text(), "+ $200");

  const std::size_t antes = lineasLista();
  // The delay is counted in game time, so the scale is fixed at 1; 240 frames then make about 4
  // seconds, short of the 5 that the rebuild waits for.
  host::Time::setScale(1);
  frames(60 * 4);
  EXPECT_EQ(lineasLista(), antes) << "no rebuild before 5 game seconds";
  esperarReconstruccion();
  EXPECT_GE(engine().time().clock(), 5.0);
  EXPECT_EQ(entradas()[1], (Entrada{"Planta cultivos", "Progreso: 0/3", "Recompensa: 200 monedas", true}));
}

// The entry and its button stay listed until the rebuild, so the second press really reaches the
// claim. The coins go from 500 to 600 and stay there through a further show().
TEST_F(MenuMisionesTest, APlainClaimPaysOnceAndTheMissionMovesToTheCompletedSection) {
  build();
  progreso(1, 10);
  show();
  reclamar(1);
  reclamar(1);  // a second press before the rebuild
  EXPECT_EQ(monedas(), 600);
  EXPECT_EQ(guardada(1).Estado, "Completada");
  esperarReconstruccion();
  const std::vector<Entrada> lista = entradas();
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista.back(), (Entrada{"Cosecha 10 veces", "", "Recompensa: 100 monedas", false}))
      << "completed, with its reward and no progress";
  show();
  EXPECT_EQ(monedas(), 600);
}

TEST_F(MenuMisionesTest, ASecondPressOfACompletedMissionsButtonPaysNothingEvenAfterItsEntryIsReset) {
  build();
  progreso(1, 10);
  show();
  // Mission 1 is the first entry. The pointer stays usable after the claim because the entry is
  // not replaced until the delayed rebuild.
  ItemMision* item = lista_->child(0).getComponent<ItemMision>();
  reclamar(1);
  item->reclamada = false;  // as if the entry had been made again from the stale copy
  reclamar(1);
  EXPECT_EQ(monedas(), 600) << "the stored mission is completed: it paid once";
}

// The entry was filled when progress was 10 and the store then rose to 13. Completing from the
// entry's own copy would write 10 back and lose the three harvests.
TEST_F(MenuMisionesTest, ProgressAddedWhileTheListIsShownSurvivesTheClaim) {
  build();
  progreso(1, 10);
  show();
  progreso(1, 3);  // a harvest or three while the menu is open
  reclamar(1);
  EXPECT_EQ(guardada(1).ProgresoAcumulado, 13);
  EXPECT_EQ(guardada(1).Estado, "Completada");

  // The tier's claim works on the stored progress too: enough for the next tier at once.
  progreso(2, 1);
  show();
  // The stored progress is now 3 against a target of 1. The claim moves the target to 3 and drops
  // the surplus, so the next tier is not already met.
  progreso(2, 2);
  reclamar(2);
  EXPECT_EQ(guardada(2).ProgresoRequerido, 3);
  EXPECT_EQ(guardada(2).ProgresoAcumulado, 0) << "a tier change starts the next tier from 0";
}

TEST_F(MenuMisionesTest, AClaimBelowTheTargetDoesNothingAndWritesNoLine) {
  build();
  progreso(1, 9);
  show();
  // Building and showing log lines of their own; clearing here leaves only what the press writes.
  log_.clear();
  reclamar(1);
  EXPECT_EQ(monedas(), 500);
  EXPECT_EQ(guardada(1).Estado, "En Progreso");
  EXPECT_TRUE(infos().empty());
}

TEST_F(MenuMisionesTest, TheSpecialMissionPaysNothingAndShowsTheMineAsItsReward) {
  build();
  progreso(4, 5);
  show();
  // The unlock message goes to standard output, not to the log, so it is captured around the press
  // alone.
  testing::internal::CaptureStdout();
  reclamar(4);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Desbloqueaste 1\n");
  EXPECT_EQ(monedas(), 500);
  // This mission has no coin amount, so the log line has nothing between the two spaces.
  EXPECT_EQ(countInfo("Misión 'Compra 5 parcelas' completada. Recompensa:  monedas"), 1);
  show();
  EXPECT_EQ(entradas().back(), (Entrada{"Compra 5 parcelas", "", "Recompensa: desbloquear mina", false}));
}

TEST_F(MenuMisionesTest, ProgressCountedWhileLockedShowsAtUnlockAndCanBeClaimedAtOnce) {
  build();
  progreso(5, 10);  // ten chickens released at level 3
  show();
  EXPECT_EQ(guardada(5).Estado, "Bloqueada");
  nivel(4);
  show();
  // Index 3 because the list runs 1, 2, 4, 5. The ten counted while locked meet the target
  // straight away, and the claim takes 500 coins to 1500.
  EXPECT_EQ(entradas()[3], (Entrada{"Cría 10 pollos", "Progreso: 10/10", "Recompensa: 1000 monedas", true}));
  reclamar(5);
  EXPECT_EQ(monedas(), 1500);
}

TEST_F(MenuMisionesTest, AClaimWhosePlayerCannotBeReadChangesNothing) {
  build();
  progreso(1, 10);
  show();
  // Armed just before the press: reclamar() itself reads only missions, so the failing player read
  // is the claim's own. It is cleared before the checks, which read the player again.
  store::StoreFaults::FailNext("Player.find");
  reclamar(1);
  store::StoreFaults::Clear();
  EXPECT_EQ(guardada(1).Estado, "En Progreso") << "not consumed without its pay";
  EXPECT_EQ(monedas(), 500);
  reclamar(1);
  EXPECT_EQ(monedas(), 600) << "the press can simply be repeated";
}

// A failed read must not be taken for an empty store: making the set then would replace mission 1
// and its progress of 7 with a fresh one at 0.
TEST_F(MenuMisionesTest, AListThatCouldNotBeReadNeverBecomesANewMissionSet) {
  Mision cosecha(1, "Cosecha 10 veces", 1, 10, std::optional<std::int32_t>(100));
  cosecha.ProgresoAcumulado = 7;
  misiones().SaveMision(cosecha);
  store::StoreFaults::FailNext("Mision.all");  // the menu's first reading, at its creation
  build();
  store::StoreFaults::Clear();
  EXPECT_EQ(guardada(1).ProgresoAcumulado, 7) << "the stored progress is kept";
  // Asks the repository directly because guardada() dereferences its result and needs a mission
  // that exists.
  EXPECT_FALSE(misiones().GetMision(2)) << "no set made over the unread one";
}

// No frame runs between a change and its check, so the mark has to follow the stored progress and
// level at once. It needs both a met target and an unlocked mission.
TEST_F(MenuMisionesTest, TheMarkShowsWhileARewardWaits) {
  build();
  EXPECT_FALSE(marca_->activeSelf());
  progreso(1, 9);
  EXPECT_FALSE(marca_->activeSelf());
  progreso(1, 1);
  EXPECT_TRUE(marca_->activeSelf()) << "the tenth harvest";
  show();
  reclamar(1);
  EXPECT_FALSE(marca_->activeSelf()) << "claimed";

  progreso(5, 10);  // a locked mission met: the mark waits for its level
  EXPECT_FALSE(marca_->activeSelf());
  nivel(4);
  // The level is saved without opening the menu, so the mark cannot depend on show() to learn of
  // the unlock.
  EXPECT_TRUE(marca_->activeSelf()) << "the level that unlocks it";
}

}  // namespace
}  // namespace game_test
