#pragma once
// The land-unlocking controller. When the farm starts it divides the buyable land into the 30
// blocks of two by two plots (corners x in {-6, -4, -2, 0, 2}, y in {-6, -4, ..., 4}), paints
// the ground of unlocked land and of land under construction from the store, and keeps as
// lockable groups the blocks none of whose plots is unlocked or being built. A tap on a
// lockable block that shares an edge with unlocked land opens the unlock panel; its confirm
// control calls EmpezarUnlock, which starts the block's construction (1080 game seconds, a
// countdown label over the block). The countdown itself runs in the farm controller, which
// calls UnlockTile for each plot when its time is up.
//
// Host calls: at creation it takes the plot and mission repositories; when first active
// CreateTileGroups; each frame the tap handling. The groups live only in memory and are
// rebuilt from the store at every start.
//
// A tap on locked land that opens nothing is announced with the reason (OnTerrenoCerrado), so
// the layout can tell the player why; nothing else changes for it.
//
// Store failures: a plot whose record cannot be read keeps its block out of the lockable
// groups (nothing is ever written over a plot that could not be read), and gets its build tile
// but no construction state if its block is started.
#include <cstdint>
#include <vector>

#include "farm/TileGroup.h"
#include "host/core/CallbackList.h"
#include "host/render/Sprite.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/scene/Template.h"
#include "store/CellPos.h"

namespace host {
class Button;
class SoundSource;
class Tilemap;
}  // namespace host
class MisionRepository;
class ParcelaRepository;

/// Why a tap on locked land opened nothing.
enum class MotivoCerrado : std::uint8_t {
  LejosDeLaTierra,  ///< its block shares no edge with tilled land
  ObraAlLado,       ///< its block touches only land still being built
  EnObras,          ///< the land itself is being built
  NoSeVende,        ///< it belongs to no block that can be bought
};

class TilemapGroupCreator : public host::Component {
 public:
  // --- layout references and values (in the order the game declares them) -------------------
  /// The plot map (the farm controller's ground layer).
  host::Handle<host::Tilemap> tilemap;
  /// The ground of locked land. Locked land keeps the layout's ground, except a plot stored as
  /// locked where the layout starts with unlocked ground, which gets this one.
  host::Tile greyTile;
  /// The ground of unlocked land.
  host::Tile greenTile;
  /// The ground of land under construction.
  host::Tile buildTile;
  /// The unlock panel, shown by a tap on a lockable block.
  host::ObjectRef unlockPanel;
  /// The countdown label over a block under construction: a copy shows "18s" and is expected
  /// to count itself down (it carries a Timer).
  host::Template textoprefab;
  /// The panel's confirm button (not read by the controller).
  host::Handle<host::Button> unlockButton;
  /// The block chosen by the last tap; none when no block is chosen.
  TileGroup* selectedGroup = nullptr;
  /// The lockable blocks, in the order they were built.
  std::vector<TileGroup> tileGroups;
  /// Tap tracking: a touch that may become a tap is down / a tap completed this frame.
  bool isTouching = false, entrar = false;
  /// Taken at creation.
  ParcelaRepository* parcelaRepository = nullptr;
  MisionRepository* misionRepository = nullptr;
  /// Run after a construction starts: the farm controller reloads its plots there.
  host::CallbackList<> reiniciarparcelas;
  /// Game clock at the start of the current touch, in game seconds.
  float touchStartTime = 0;
  /// The longest touch that still counts as a tap, in game seconds.
  static constexpr float MAX_TOUCH_DURATION = 10.0f;

  /// Told when a tap on a locked plot of the grid opens nothing, with the cell and the reason
  /// (never for tilled land, nor while a screen is open).
  host::CallbackList<const CellPos&, MotivoCerrado> OnTerrenoCerrado;

  /// Played once when a block's construction ends (layout; may be unset).
  host::Handle<host::SoundSource> sonidoTerminado;

  /// Game seconds a block takes to build.
  static constexpr float kTiempoConstruccion = 1080.0f;
  /// The mission that counts unlocked plots.
  static constexpr std::int32_t kMisionParcelas = 4;
  /// Corners of the blocks: x from kPrimeraEsquinaX to kUltimaEsquinaX and y from
  /// kPrimeraEsquinaY to kUltimaEsquinaY, in steps of 2.
  static constexpr std::int32_t kPrimeraEsquinaX = -6, kUltimaEsquinaX = 2;
  static constexpr std::int32_t kPrimeraEsquinaY = -6, kUltimaEsquinaY = 4;

  /// True when a cell of `groupi` shares an edge with unlocked ground (greenTile); diagonal
  /// neighbours and land under construction do not count.
  bool HasGreenAdjacentTiles(const TileGroup& groupi) const;
  /// Starts the construction of the selected block: build ground, each stored plot marked as
  /// being built for 1080 game seconds, the countdown label over the label cell; then the
  /// reiniciarparcelas callbacks, and the panel is hidden. Nothing without a selected block,
  /// or when it is already being built. Takes nothing from the player.
  void EmpezarUnlock();
  /// True when EmpezarUnlock would start a construction now (a block is selected and not yet
  /// being built): the panel's confirm control spends a token only then.
  bool PuedeEmpezar() const { return selectedGroup && !selectedGroup->isUnlocked; }
  /// The farm controller's countdown, once per plot whose construction has ended (the record
  /// is already unlocked and saved): counts the plot for mission 4, paints it green and
  /// removes its block's countdown labels.
  virtual void UnlockTile(const CellPos& pos);

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  void CreateTileGroups();
  void GestionarToque();
  void MostrarEtiqueta(const CellPos& celda, float tiempoDesbloqueo, TileGroup* grupo);
  bool EsVerde(const CellPos& celda) const;
  bool EsObra(const CellPos& celda) const;
  // Called before a construction starts: when its action is undone (a step of its save failed,
  // store::SaveScope), the block is locked again as it was (the farm puts its plots back).
  void RecordarGrupo(TileGroup& grupo);
  // After a tap that found no block to open: tells OnTerrenoCerrado why, for locked land.
  void AvisarCerrado(const CellPos& celda);

  std::uint64_t ultimoSonido_ = 0;
};
