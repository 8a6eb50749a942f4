#pragma once
// The farm controller: the live plot records of the whole grid and the crop catalogue, crop
// growth, thirst, withering and ripeness, the construction and fertilizer countdowns, the
// periodic growth save, and the taps on plots with what follows from them (clearing,
// harvesting, watering, planting, fertilizing, the coin of a harvest).
//
// Host calls: at creation it takes the repositories; each time it is shown it sets the game
// time scale to 60 (one real second is a game minute on the farm); when first active it loads
// the grid (InitializeParcelas); each frame it runs, in this order, the growth save (every
// dbUpdateInterval game seconds), the countdowns, the growth step and the tap handler. Nothing
// advances while it is hidden (a minigame hides the farm) and nothing catches up afterwards.
//
// Store failures: a plot whose stored record could not be read plays on with a default record
// that is never written back until a later InitializeParcelas reads it (see ParcelaMap); a
// stored seed that cannot be decoded, or names no crop of the catalogue, is left as it is and
// logged once; an action whose player record cannot be read is not carried out (counting from
// a new player's starting coins would overwrite the real ones). A failed save is logged by the
// repository and the action goes on with the live records.
//
// A touch that went down on a screen widget belongs to the UI and is never a tap on a plot.
// Which plot a finger is on is decided by the picture on top, as the player sees it: a sign's
// picture (which stands over the plot behind its crop) means the sign's own crop
// (SignAtPoint.h); elsewhere the ground cell under the finger.
//
// Tending drag: a single touch that goes down on a planted plot is the farm's own gesture
// (Touch::claimed: the camera does not pan with it, and the land and the pens, which a sign
// may hang over, leave it). Lifted before it has moved dragThreshold
// pixels it is an ordinary tap. Once it moves farther it is a drag and no tap: it tends the
// plot it began on and every plot it then passes, each once: it clears the withered, harvests
// the ripe and waters the thirsty, each plot its own action with its own save scope, as a tap
// would; a crop that does not ask for water yet is passed by. A watering refused (no water)
// stops the watering for the rest of the drag: the water counter shakes once, and the drag
// goes on harvesting and clearing. A touch that goes down anywhere else pans the camera.
//
// Layout: set every reference below before the scene starts; a missing reference is logged
// and the step that needs it is skipped. Sign templates are tagged "Señal" and effect templates
// "Particula" (the controller also tags every copy it spawns).
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "farm/Cultivo.h"
#include "farm/ParcelaMap.h"
#include "farm/SecuenciaParcelas.h"
#include "host/core/CallbackList.h"
#include "host/core/Vec.h"
#include "host/render/Sprite.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/scene/Template.h"
#include "store/CellPos.h"
#include "store/Parcela.h"
#include "store/Player.h"
#include "store/Semilla.h"

namespace host {
class SoundSource;
class Tilemap;
struct Touch;
}  // namespace host
class AnimSumOro;
class LevelSystem;
class MisionRepository;
class ParcelaRepository;
class PlayerEntityRepository;
class TilemapGroupCreator;

class TileMap_plant_controler : public host::Component {
 public:
  // --- layout references and values (in the order the game declares them) -------------------
  /// The plot map: a cell whose tile is greenTile is unlocked land; taps become its cells.
  host::Handle<host::Tilemap> tilemap;
  /// The crop layer: one crop tile per planted plot; signs and effects stand on its cells.
  host::Handle<host::Tilemap> tilemap_plants;
  /// The ground tile of unlocked land.
  host::Tile greenTile;
  /// The coin dropped over a harvested plot.
  host::Template moneda;
  /// The water, harvest and withered signs (tag "Señal").
  host::Template señalagua, señalcosechar, señalmarchito;
  /// Where coin gains and losses (AnimaO) and water losses (AnimaA) are shown.
  host::Handle<AnimSumOro> AnimaO, AnimaA;
  /// The water and coin counters; they shake when the player cannot pay.
  host::Handle<AnimSumOro> ContadorAgua, ContadorOro;
  /// The effects of fertilizer 1 and 2 (tag "Particula").
  host::Template particulasfertilizante, particulasfertilizante2;
  /// Told when a plot's construction has ended (the land-unlocking controller).
  host::Handle<TilemapGroupCreator> tilemapGroupCreator;
  /// Taken at creation.
  ParcelaRepository* parcelaRepository = nullptr;
  PlayerEntityRepository* playerEntityRepository = nullptr;
  /// The live plot records of the grid.
  ParcelaMap parcelas;
  /// The seed picker, the fertilizer picker and the plant-or-fertilize panel.
  host::ObjectRef seleccionadorsemilla, seleccionadorfertilizante, UIPlantarOFertilizar;
  /// The plot chosen by the last tap on a free unlocked plot; target of planting and
  /// fertilizing.
  CellPos celdaseleccionada;
  /// Tap tracking: a touch that may become a tap is down / a tap completed this frame.
  bool isTouching = false, entrar = false;
  /// Receives the experience of a harvest.
  host::Handle<LevelSystem> levelSystem;
  /// The preselected crop id; 0 is none, any other value is planting mode.
  std::int32_t planta = 0;
  /// The crop catalogue: crop id k is element k - 1.
  std::vector<Cultivo> cultivos;
  /// Period of the growth save, in game seconds.
  float dbUpdateInterval = 100;
  /// Game seconds since the last growth save.
  float dbTimeCounter = 0;
  /// Taken at creation.
  MisionRepository* misionRepository = nullptr;
  /// Plays the planting sound.
  host::Handle<host::SoundSource> audioSource;
  /// Game clock at the start of the current touch, in game seconds.
  float touchStartTime = 0;
  /// Raised at the end of every harvest, with the harvested cell, inside the harvest's save
  /// scope: what a listener saves commits together with the harvest (the first-steps guide).
  host::CallbackList<const CellPos&> OnCosechada;
  /// The longest touch that still counts as a tap, in game seconds.
  static constexpr float MAX_TOUCH_DURATION = 10.0f;
  /// Screen pixels, at a 720-pixel high screen (scaled with the screen's height), that a touch
  /// that began on a crop must travel before it tends as a drag; the camera's pan threshold.
  float dragThreshold = 12;
  /// Told when a tapped crop does not ask for water yet (after the log line of the time left;
  /// nothing is charged): the cell, the growth time still missing as the log writes it, and
  /// the plot's growth multiplier, by which that time passes faster on a fertilized plot. The
  /// rain's waterings are not taps and tell nothing.
  host::CallbackList<const CellPos&, float, float> OnAunNoPideAgua;
  /// Told when a growing crop starts asking for water (its water sign appears in the growth
  /// step), with its cell: the layout makes it heard. Not told for the signs a load restores.
  host::CallbackList<const CellPos&> OnPideAgua;

  /// The time scale the farm runs at (set each time the controller is shown).
  static constexpr float kEscalaTiempoGranja = 60.0f;
  /// Growth time a thirsty crop survives before it withers, in (multiplied) game seconds.
  static constexpr float kGraciaMarchitar = 1000.0f;
  /// Coins paid for clearing a withered crop.
  static constexpr std::int32_t kMonedasLimpiar = 5;
  /// Water a watering takes, normally and during a drought.
  static constexpr std::int32_t kCosteRiego = 5, kCosteRiegoSequia = 10;
  /// The missions that harvests and plantings count towards.
  static constexpr std::int32_t kMisionCosechas = 1, kMisionPlantaciones = 2;

  // --- loading, growth and saving -----------------------------------------------------------
  /// (Re)loads every plot of the grid from the store into `parcelas`, x from -7 to 3 (outer)
  /// and y from -6 to 6 (inner); restores crop tiles, signs and fertilizer effects; creates and
  /// saves the records the store does not have. Safe to run again at any time (the land-unlocking
  /// controller does, after starting a construction): the live growth is saved first, and the
  /// signs, effects and crop tiles of the earlier load are replaced.
  void InitializeParcelas();
  /// One frame of the farm with `paso` game seconds: growth save when due, countdowns, growth,
  /// then the tap handler. onFrame calls it with the frame's step.
  void PasoFrame(float paso);
  /// The free plots (unlocked, free, no seed), lazily in map order (the migration).
  SecuenciaParcelas GetParcelasSinSemilla();
  /// The planted plots (unlocked, not free, with a seed, withered and ripe ones included),
  /// lazily in map order (the rain).
  SecuenciaParcelas GetParcelasConSemilla();
  /// Sets `planta` (the seed picker's buttons).
  void CambiarSemilla(std::int32_t nuevoValor);
  /// Shows a plot's fertilizer effect at its cell of the crop layer (nothing without a
  /// fertilizer). The `id` argument is not used.
  void CargarParticulaFertilizante(const Parcela& parcela, std::int32_t id);

  // --- actions ------------------------------------------------------------------------------
  /// Waters the crop of a cell when it asks for water: costs 5 water (10 during a drought,
  /// nothing while it rains), advances it one phase and saves the plot. Logs the time still
  /// missing for a crop that does not need water yet; leaves withered crops alone; refuses
  /// with the water counter's shake when the stock is empty.
  void RegarCultivo(const CellPos& cellPos);
  /// Plants the preselected crop (`planta`) on `celdaseleccionada` for its price, or shakes
  /// the coin counter when the player cannot pay. Planting mode stays on.
  void PlantarSemilla();
  /// Plants crop `idSemilla` on `pos` for free (the migration), without testing the plot.
  void PlantarSemillaAutomatica(const CellPos& pos, std::int32_t idSemilla);
  /// Fertilizes `celdaseleccionada` with fertilizer 1 or 2 for its price (replacing any
  /// fertilizer it had), or shakes the coin counter when the player cannot pay.
  void FertilizarParcela(std::int32_t id);
  /// Drops a coin 0.6 world units above `worldPos`, playing one of its four animations at
  /// real-time speed (speed 1 / time scale; on the real clock while the scale is 0).
  void GenerarMoneda(host::Vec3 worldPos);

  /// True when the plot of `cell` could not be read from the store and is not being saved.
  bool ParcelaSinLeer(const CellPos& cell) const;

  /// The plot the player sees at a screen point: the crop of the sign drawn on top there, else
  /// the cell of the plot map under it (none without a camera or a plot map).
  std::optional<CellPos> CeldaVista(host::Vec2 screen) const;
  /// True while the plot of `cell` holds a crop that asks for water (thirsty, not withered).
  bool PideAgua(const CellPos& cell) const;

 protected:
  void onCreate() override;
  void onShow() override;
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  // Before a reload: saves the live growth, removes the signs, effects and crop tiles.
  void PrepararRecarga();
  // Part of the loading: restores one plot's effect, crop tile and sign.
  void CargarSemilla(ParcelaMap::Entrada& entrada);
  void GuardarCrecimientoSemillas();
  void ActualizarParcelasFertilizante(float paso);
  void ActualizarCrecimientoSemillas(float paso);
  host::Tile ObtenerTilePorFase(std::int32_t id, std::int32_t fase) const;
  void SeñalRegar(const CellPos& tilePos);
  void SeñalCosechar(const CellPos& tilePos);
  void SeñalMarchito(const CellPos& tilePos);
  void quitarseñal(const CellPos& cellPos);
  void quitarparticula(const CellPos& cellPos);

  // The tap handler and what a tap on a planted plot does.
  void GestionarInteracciones();
  void LimpiarMarchito(ParcelaMap::Entrada& entrada);
  void Cosechar(ParcelaMap::Entrada& entrada, const Semilla& semilla);
  // A tap on a growing crop: RegarCultivo, and OnAunNoPideAgua when it did not ask yet.
  void RegarTocado(ParcelaMap::Entrada& entrada, const Semilla& semilla);
  // The log line written before any action on a planted plot.
  static void RegistrarAccion(const CellPos& cell, const Semilla& semilla);

  // The tending drag (TileMap_plant_controler_TendingDrag.cpp).
  void FollowTendingDrag(const host::Touch& touch);
  void TendAlong(host::Vec2 from, host::Vec2 to);
  void Tend(const CellPos& cell);

  // Helpers.
  // Player 1 as stored (created on an empty store); none, with a warning, when the store
  // could not be read: an action then changes nothing.
  std::optional<Player> LeerJugador();
  const Cultivo* CultivoDe(std::int32_t id) const;
  // Decodes the seed of an entry; marks the entry (and logs once) when it cannot be used.
  bool LeerSemilla(ParcelaMap::Entrada& entrada, Semilla& semilla);
  // Writes a seed back into a plot, reusing the plot's text buffer.
  bool EscribirSemilla(ParcelaMap::Entrada& entrada, const Semilla& semilla);
  // SaveParcela, unless the plot could not be read from the store.
  void GuardarParcela(const ParcelaMap::Entrada& entrada);
  void PonerTileCultivo(const CellPos& cell, const host::Tile& tile);
  void QuitarTileCultivo(const CellPos& cell);
  host::GameObject* MostrarSeñal(const host::Template& plantilla, const CellPos& cell, const char* nombre);
  // Searches the scene for objects of a tag in a cell: only for cells outside the grid, whose
  // signs and effects no plot keeps.
  void DestruirEtiquetados(const char* tag, const CellPos& celda);
  // A plot's list of signs or effects: adds one (dropping those already destroyed); destroys all.
  void Recordar(std::vector<host::ObjectRef>& lista, host::GameObject& copia);
  void DestruirTodos(std::vector<host::ObjectRef>& lista);
  bool TileEsVerde(const CellPos& cell) const;
  void PlantarEn(const CellPos& cell, std::int32_t idSemilla);
  // Called by each action before it changes a plot: when the action is undone (a step of its
  // save failed, store::SaveScope), the plot gets its record back and is drawn from it again.
  void RecordarParcela(const ParcelaMap::Entrada& entrada);
  // Draws a plot again from its record: crop tile, sign and effect.
  void RedibujarParcela(ParcelaMap::Entrada& entrada);

  // The touch of a tending drag: who it is, where it was last frame, the plots tended so far.
  struct TendingDrag {
    bool active = false;      // the touch went down on a crop and is still down
    bool tending = false;     // it has moved far enough to be a drag
    bool outOfWater = false;  // a watering was refused: no more waterings in this drag
    std::int64_t touchId = 0;
    double startedAt = 0;
    CellPos startCell;
    host::Vec2 last;
    std::bitset<ParcelaMap::kCapacity> tended;
  };
  TendingDrag drag_;

  // Reused every frame so the frame step allocates nothing once warmed up.
  std::vector<host::GameObject*> etiquetados_;
  std::vector<Parcela> loteGuardado_;
  bool avisoTilemap_ = false;
};
