#pragma once
// The animal pens controller: every pen of the farm, the growth of the animals in them, the taps
// on pens (buy, feed, release) and the saving of the pen records.
//
// A pen is empty until the player buys an animal for it (the pen panel, UnlockTiles). The animal
// grows through numFases phases; after tiempoFase game seconds of each it asks for food (its
// sign), and a tap feeds it for valorAlimento coins. Fed for the last time, it shows the ready
// sign the next frame, and a tap releases it for ganancia coins and experiencia experience
// (missions 5, 6 and 7 count released chickens, pigs and cows); the pen is empty again.
//
// Host calls: at creation it takes the repositories; when first active it builds the pens from
// the children of AnimalGroup that carry an AnimalBehavior (CreateTileAnimalGroups); each frame
// (PasoFrame) it saves every record every dbAUpdateInterval game seconds, advances growth and
// handles a tap on a pen.
//
// Saving: every purchase, feeding and release writes its records at once, in one store scope
// (one commit: a kill never leaves coins paid for an animal that is not in its pen); growth
// reaches the store with the periodic save, one batch for all pens in one transaction.
//
// Store failures and damaged records: each pen's record is read on its own. A pen whose stored
// record is missing gets an empty one (also when other pens have records: a pen added to the
// layout later). A pen whose record cannot be read, or names an animal the catalogue does not
// have, stands still and is never written (AnimalPen::sinLeer): the store keeps what it holds.
// An action whose player record cannot be read is not carried out (counting from a new
// player's starting coins would overwrite the real ones).
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "animals/AnimalInfo.h"
#include "animals/AnimalPen.h"
#include "host/render/Sprite.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "store/Animal.h"
#include "store/CellPos.h"
#include "store/Player.h"

namespace host {
class SoundSource;
class Tilemap;
}  // namespace host
class AnimalRepository;
class AnimSumOro;
class LevelSystem;
class MisionRepository;
class PlayerEntityRepository;

/// Orders cells for AnimalLDB.
struct CellPosMenor {
  bool operator()(const CellPos& a, const CellPos& b) const {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    return a.z < b.z;
  }
};

class AnimalsControler : public host::Component {
 public:
  // --- layout references and content -----------------------------------------------------------
  /// The animal type chosen in the shop for the next purchase; 0 = none (CurrentAnimal writes it).
  std::int32_t animal = 0;
  /// The animal layer: pens are drawn and tapped on it.
  host::Handle<host::Tilemap> tilemap_animales;
  /// Painted on a pen's cells after its animal is released (the empty look) and on an
  /// occupied pen's cells.
  host::Tile greyTile, AnimalTile;
  /// The pen panel (the shop for an empty pen).
  host::ObjectRef unlockPanel;
  /// Parent of the pens' animal objects (each with an AnimalBehavior and a "stateSign" child).
  host::ObjectRef AnimalGroup;
  /// The coin counter (its shake) and where coin gains and losses float.
  host::Handle<AnimSumOro> ContadorOro, AnimaO;
  /// Receives the experience of a release.
  host::Handle<LevelSystem> levelSystem;
  /// Sign pictures: entry 0 is put on the sign at purchase, entry 1 is the ready sign.
  std::vector<host::SpritePtr> StateSprites;
  /// The catalogue: type t is entry t - 1.
  std::vector<AnimalInfo> AnimalsInfo;
  /// Played at a purchase, a feeding and a release (optional).
  host::Handle<host::SoundSource> sonidoCompra, sonidoAlimentar, sonidoLiberar;

  // --- working state -----------------------------------------------------------------------------
  /// Every pen, in the order of AnimalGroup's children.
  std::vector<AnimalPen> AnimalPens;
  /// The index in AnimalPens of the empty pen whose panel is open; none when no panel was opened.
  std::optional<std::size_t> selectedGroup;
  /// The record of every pen, keyed by its first cell: the very objects changed and saved.
  std::map<CellPos, Animal, CellPosMenor> AnimalLDB;
  /// Game seconds since the last periodic save, and its period.
  float dbATimeCounter = 0;
  float dbAUpdateInterval = 220;
  /// Tap tracking.
  bool isTouching = false, entrar = false;
  float touchStartTime = 0;
  static constexpr float MAX_TOUCH_DURATION = 10.0f;

  /// The missions that released chickens, pigs and cows count towards.
  static constexpr std::int32_t kMisionGallinas = 5, kMisionCerdos = 6, kMisionVacas = 7;

  /// Buys the chosen animal (`animal`) for the pen whose panel is open: bound to the panel's
  /// buy button. Refused with the coin counter's shake when the player cannot pay (the panel
  /// stays open); nothing when no type is chosen or the pen is not empty.
  void UnlockTiles();
  /// One frame with `paso` game seconds: the periodic save when due, growth, then the tap
  /// handler. onFrame calls it with the frame's step.
  void PasoFrame(float paso);

  /// The catalogue entry of a type, none for 0 and for a type the catalogue does not have.
  const AnimalInfo* InfoDe(std::int32_t tipo) const;
  /// The live record of a pen (none for a pen whose record was not read).
  const Animal* RegistroDe(std::size_t pen) const;
  /// The pen whose cells hold `cell`, if any.
  std::optional<std::size_t> PenEn(const CellPos& cell) const;

  // The steps of the frame and of a tap (public for the layout's tests and the benchmarks).
  void CreateTileAnimalGroups();
  void CrecimientoAnimales(float paso);
  void interaccionesAnimales();
  void GuardarCrecimientoAnimales();
  /// Releases the ready animal of pen `apen` with record `aToFeed`.
  void Liberar(std::size_t apen, Animal& aToFeed);
  /// Feeds the hungry animal of object `Atofeed` with record `AnimalDB`, the player having
  /// `monedas` coins.
  void Alimentar(host::GameObject& Atofeed, Animal& AnimalDB, std::int32_t monedas, std::int32_t valorAlimento);

 protected:
  void onCreate() override;
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  std::optional<Player> LeerJugador();
  void Pintar(const AnimalPen& pen, const host::Tile& tile);
  void MostrarSeñal(const AnimalPen& pen, const host::SpritePtr& picture);
  void OcultarSeñal(const AnimalPen& pen);
  void DarAspecto(const AnimalPen& pen, const AnimalInfo& info);
  void TocarPen(std::size_t index);
  // Called by each action before it changes a pen: when the action is undone (a step of its
  // save failed, store::SaveScope), the pen gets its record back and is drawn from it again.
  void RecordarCorral(const Animal& registro);
  static void Sonar(const host::Handle<host::SoundSource>& sonido);

  AnimalRepository* animalRepository = nullptr;
  PlayerEntityRepository* playerEntityRepository = nullptr;
  MisionRepository* misionRepository = nullptr;
  // One record pointer per pen (into AnimalLDB, whose nodes never move), so the frame step
  // finds a pen's record without a lookup; null for a pen whose record was not read.
  std::vector<Animal*> registros_;
  // Reused by the periodic save.
  std::vector<Animal> lote_;
};
