#pragma once
// The missions menu: the missions in progress, each with its progress, its reward and a claim
// button, then the completed ones. It creates the game's mission set the first time it finds
// the collection empty, unlocks missions by the player's level each time it is shown, pays a
// claim whose progress meets the target, and rebuilds the list 5 game seconds after a claim.
//
// Host calls: at creation it takes the repositories, reads the player's level, loads and lists;
// each time it is shown it reads the level again, loads and lists. Hiding it stops a pending
// rebuild (the next show rebuilds anyway).
//
// A claim works on the mission as stored at the moment of the press, not on the copy the list
// was built from, so progress that a harvest or a planting added while the menu was open is
// kept. A claim on a mission that is no longer in progress (already completed) pays nothing,
// and an entry that has paid ignores further presses until the list is rebuilt.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/scene/Template.h"
#include "host/time/Routine.h"
#include "store/Mision.h"

class AnimSumOro;
class ItemMision;
class MisionRepository;
class PlayerEntityRepository;

class MenuMisiones : public host::Component {
 public:
  /// Entry template of a mission in progress: carries an ItemMision with its claim button.
  host::Template misionPrefab;
  /// Entry template of a completed mission: carries an ItemMision.
  host::Template misionCompletadaPrefab;
  /// The list's container; the entries are its children (layout).
  host::ObjectRef content;
  /// The tier targets of the tiered missions.
  std::vector<std::int32_t> escalado{1, 3, 5, 10, 30, 50};
  /// Taken at creation.
  MisionRepository* misionRepository = nullptr;
  PlayerEntityRepository* playerRepository = nullptr;
  /// The lists of the last load: in progress, all, completed (ascending Id).
  std::vector<Mision> misiones, misionestodas, misionescompletadas;
  /// Where the coin gain of a claim floats (layout).
  host::Handle<AnimSumOro> AnimaO;
  /// The player's level used for unlocking.
  std::int32_t lvljugador = 1;
  /// Told of every entry just made and configured, with its mission (layout: names the entry
  /// after the mission so scripts can press its button; may stay empty).
  std::function<void(ItemMision&, const Mision&)> alCrearEntrada;
  /// Told after every claim that went through, with the mission as claimed (layout: a fanfare;
  /// may stay empty).
  std::function<void(const Mision&)> alReclamar;

  /// How long after a claim the list is rebuilt, in game seconds.
  static constexpr double kRetrasoReconstruir = 5.0;

  /// Loads the missions: creates the set on an empty collection (not when the reading failed),
  /// unlocks by `lvljugador`, and keeps the lists in progress and completed.
  void CargarMisiones();
  /// Logs "Misiones en progreso: N", removes every entry of `content` and lists the missions
  /// in progress (with their claim buttons), then the completed ones.
  void ActualizarUI();
  /// Reads the player's level into `lvljugador` (left as it is when the player cannot be read).
  void Actualizarlvl();
  /// Creates and saves the game's six missions (ids 1, 2, 4, 5, 6, 7), all locked.
  void CrearMisionesDeEjemplo();
  // A save from before the titles' spelling was mended gets the mended titles once.
  void EnmendarTitulos();
  /// One entry in progress, its claim button bound to CompletarMision.
  void CrearItemMision(const Mision& mision);
  /// One completed entry.
  void CrearItemMisionC(const Mision& mision);
  /// The claim of an entry's button (see the top of this file); pays the reward and starts the
  /// rebuild when the stored progress meets the target.
  void CompletarMision(const Mision& mision, ItemMision* itemMision);

 protected:
  void onCreate() override;
  void onShow() override;

 private:
  // Waits kRetrasoReconstruir game seconds, then loads and lists again.
  host::Routine EliminarMisionTrasRetraso();
  // The claim's store writes, in one commit: the mission as claimed and, when it pays, the coins.
  void GuardarReclamo(const Mision& reclamada, std::optional<std::int32_t> monedasNuevas);
};
