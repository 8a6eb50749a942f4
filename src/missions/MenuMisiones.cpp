/*
 * Turns the stored missions into list entries and settles the claims pressed on them.
 * CargarMisiones fills the member lists from the repository and ActualizarUI builds the entries
 * from those lists, so a load has to come before a listing; creation, showing and the delayed
 * rebuild all keep that order. A press goes from an entry's button to CompletarMision, which reads
 * the store afresh, writes through GuardarReclamo and only afterwards touches the entry, the coin
 * animation and alReclamar.
 */
#include "missions/MenuMisiones.h"

#include <fmt/format.h>

#include "host/Log.h"
#include "host/scene/Scene.h"
#include "host/time/Wait.h"
#include "host/ui/Button.h"
#include "missions/ItemMision.h"
#include "progression/AnimSumOro.h"
#include "progression/SaturatingInt.h"
#include "store/MisionRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"

namespace {
constexpr std::int32_t kJugador = PlayerEntityRepository::DefaultPlayerId;

// Titles the first set was saved with before their spelling was mended; a save made then still
// holds them, and the menu shows what is stored.
struct TituloEnmendado {
  std::int32_t id;
  const char* antes;
  const char* ahora;
};
// The id and the old title must both match, character for character. Mission 6 stored as "Cria
// Cerdos" becomes "Cría cerdos"; a title already mended matches no row.
constexpr TituloEnmendado kTitulosEnmendados[] = {
    {5, "Cria 10 pollos", "Cría 10 pollos"}, {6, "Cria Cerdos", "Cría cerdos"}, {7, "Cria Vacas", "Cría vacas"}};
}

void MenuMisiones::onCreate() {
  misionRepository = &MisionRepository::Instance();
  playerRepository = &PlayerEntityRepository::Instance();
  // Without a player lvljugador keeps its initial 1, and the unlocking pass below runs with that
  // level.
  if (const std::optional<Player> player = playerRepository->GetOrCreatePlayer()) lvljugador = player->Level;
  CargarMisiones();
  ActualizarUI();
}

void MenuMisiones::onShow() {
  // Has to precede the load, which unlocks missions by the level read here.
  Actualizarlvl();
  CargarMisiones();
  ActualizarUI();
}

void MenuMisiones::Actualizarlvl() {
  if (const std::optional<Player> player = playerRepository->GetPlayer(kJugador)) lvljugador = player->Level;
}

void MenuMisiones::CargarMisiones() {
  store::SaveScope carga;  // the set made on first use and the unlocking pass: one commit
  misionestodas = misionRepository->GetAllMisiones();
  // An empty list is also what a failed read gives: the set is made only when the store truly
  // holds no mission, never over missions it could not read.
  if (misionestodas.empty() && misionRepository->TryGetMision(1).absent()) CrearMisionesDeEjemplo();
  // Mending and unlocking come before the two filtered reads, so both lists already hold the new
  // titles and states. Right after the set is first made misionestodas is still the empty list
  // read above, and there is nothing to mend.
  EnmendarTitulos();
  misionRepository->ActualizarBloqueos(lvljugador);
  misiones = misionRepository->GetMisionesEnProgreso();
  misionescompletadas = misionRepository->GetMisionesCompletadas();
}

// CargarMisiones calls this inside its own SaveScope, which gathers the separate saves below into
// its single commit.
void MenuMisiones::CrearMisionesDeEjemplo() {
  const Mision set[] = {
      Mision(1, "Cosecha 10 veces", 1, 10, std::optional<std::int32_t>(100)),
      Mision(2, "Planta cultivos", 1, escalado, std::optional<std::int32_t>(200)),
      Mision(4, "Compra 5 parcelas", 1, 5, std::optional<std::int32_t>(1), true),
      Mision(5, "Cría 10 pollos", 4, 10, std::optional<std::int32_t>(1000)),
      Mision(6, "Cría cerdos", 10, escalado, std::optional<std::int32_t>(1000)),
      Mision(7, "Cría vacas", 18, escalado, std::optional<std::int32_t>(1000)),
  };
  for (const Mision& m : set) misionRepository->SaveMision(m);
}

// Works on the list just loaded and saves only the missions it changes, so once the titles are
// mended later loads write nothing here.
void MenuMisiones::EnmendarTitulos() {
  for (Mision& m : misionestodas)
    for (const TituloEnmendado& t : kTitulosEnmendados)
      if (m.Id == t.id && m.Titulo == t.antes) {
        m.Titulo = t.ahora;
        misionRepository->SaveMision(m);
      }
}

void MenuMisiones::ActualizarUI() {
  host::log::info(fmt::format("Misiones en progreso: {}", misiones.size()));
  host::GameObject* lista = content.get();
  if (!lista) {
    host::log::warning("MenuMisiones: falta el contenedor de la lista (content).");
    return;
  }
  // A child whose destruction is pending can still be listed, for instance when two rebuilds
  // follow closely, and is not destroyed again. The rising index relies on destroy() leaving the
  // child list as it is during the loop.
  for (std::size_t i = 0; i < lista->childCount(); ++i) {
    host::GameObject& entrada = lista->child(i);
    if (!entrada.isDestroying()) scene().destroy(entrada);
  }
  for (const Mision& m : misiones) CrearItemMision(m);
  for (const Mision& m : misionescompletadas) CrearItemMisionC(m);
}

void MenuMisiones::CrearItemMision(const Mision& mision) {
  host::GameObject* copia = content ? scene().spawnUnder(misionPrefab, *content.get()) : nullptr;
  if (!copia) return;  // the spawn wrote why
  ItemMision* item = copia->getComponentInChildren<ItemMision>(true);
  if (!item) {
    host::log::warning("MenuMisiones: la plantilla de misión no tiene ItemMision.");
    return;
  }
  item->ConfigurarMision(mision);
  // Told before the button is looked up, so an entry whose template lacks a claim button is
  // announced too.
  if (alCrearEntrada) alCrearEntrada(*item, mision);
  host::Button* boton = item->completarButton.get();
  if (!boton) {
    host::log::warning("MenuMisiones: la plantilla de misión no tiene botón de reclamar.");
    return;
  }
  // The button's callback can outlive the menu or the entry, so it holds handles and asks them at
  // the press. The mission is captured by value because the reference points into misiones, which
  // the next load replaces.
  host::Handle<MenuMisiones> self(this);
  host::Handle<ItemMision> entrada(item);
  boton->onClick.add([self, entrada, mision] {
    if (MenuMisiones* menu = self.get()) menu->CompletarMision(mision, entrada.get());
  });
}

void MenuMisiones::CrearItemMisionC(const Mision& mision) {
  host::GameObject* copia = content ? scene().spawnUnder(misionCompletadaPrefab, *content.get()) : nullptr;
  if (!copia) return;
  if (ItemMision* item = copia->getComponentInChildren<ItemMision>(true)) {
    item->ConfigurarMisionC(mision);
    if (alCrearEntrada) alCrearEntrada(*item, mision);
  } else
    host::log::warning("MenuMisiones: la plantilla de misión completada no tiene ItemMision.");
}

// Each check that can refuse the claim comes before GuardarReclamo, so a refused press writes
// nothing. Only the Id of the list's copy is used. A null itemMision is accepted: the claim goes
// through and just the steps on the entry are skipped.
void MenuMisiones::CompletarMision(const Mision& mision, ItemMision* itemMision) {
  if (itemMision && itemMision->reclamada) return;  // this entry has paid; the rebuild comes

  // The stored record, not the list's copy: a harvest may have counted since the list was built.
  const ReadResult<Mision> leida = misionRepository->TryGetMision(mision.Id);
  if (leida.failed()) {
    host::log::warning("MenuMisiones: no se pudo leer la misión; no se reclama.");
    return;
  }
  if (!leida.found()) return;
  Mision actual = *leida.record;
  if (actual.Estado != Mision::EstadoEnProgreso) return;  // completed already: it paid once

  std::optional<std::int32_t> monedasNuevas;
  if (actual.RecompensaMonedas && actual.ProgresoAcumulado >= actual.ProgresoRequerido) {
    // Read before anything is written: a claim whose pay cannot be counted is not made at all.
    const ReadResult<Player> jugador = playerRepository->TryGetPlayer(kJugador);
    if (!jugador.found()) {
      host::log::warning("MenuMisiones: no se pudo leer el jugador; la misión no se reclama.");
      return;
    }
    // This is the new total, not the gain: 250 coins and a reward of 100 give 350. It stays empty
    // when the mission has no coin reward or its progress is short of the target, and then no
    // coins are saved.
    monedasNuevas = SumarSaturado(jugador.record->Monedas, *actual.RecompensaMonedas);
  }
  // Changes only the local copy; on false the method leaves with the store untouched.
  if (!actual.CompletarProgreso()) return;

  GuardarReclamo(actual, monedasNuevas);
  if (itemMision) {
    itemMision->ConfigurarMision(actual);
    // The guard tested at the top of this method. The Estado check alone would let a second press
    // through if the mission is still in progress after this claim.
    itemMision->reclamada = true;
    if (host::Button* boton = itemMision->completarButton.get()) boton->setInteractable(false);
  }
  // Keeps the menu's list in step with the saved record until the rebuild loads it again.
  for (Mision& m : misiones)
    if (m.Id == actual.Id) m = actual;
  host::log::info(fmt::format("Misión '{}' completada. Recompensa: {} monedas", actual.Titulo,
                              actual.RecompensaMonedas ? std::to_string(*actual.RecompensaMonedas) : std::string()));
  if (actual.RecompensaMonedas) {
    if (AnimSumOro* a = AnimaO.get())
      a->animacionSumarO(*actual.RecompensaMonedas);
    else
      host::log::warning("MenuMisiones: falta la animación AnimaO.");
  }
  if (alReclamar) alReclamar(actual);
  startRoutine(EliminarMisionTrasRetraso());
}

void MenuMisiones::GuardarReclamo(const Mision& reclamada, std::optional<std::int32_t> monedasNuevas) {
  // The scope ends with this method, before CompletarMision goes on to the entry and the
  // animation.
  store::SaveScope reclamo;  // the mission and its coins, together or not at all
  misionRepository->SaveMision(reclamada);
  if (monedasNuevas) playerRepository->SavePlayerCoins(*monedasNuevas, kJugador);
}

// The level is not read again here: unlocking uses the lvljugador of the last show or creation.
host::Routine MenuMisiones::EliminarMisionTrasRetraso() {
  co_await host::waitSeconds(kRetrasoReconstruir);
  CargarMisiones();
  ActualizarUI();
}
