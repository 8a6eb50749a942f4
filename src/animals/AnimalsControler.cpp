/*
 * Runs the farm's pens by keeping two parallel lists, AnimalPens and registros_, where the same
 * index gives a pen and its live record inside AnimalLDB. Building the pens fills both lists from
 * the store; after that each frame saves when due, advances growth and then turns a finished tap
 * into a purchase panel, a feeding or a release. The panel's purchase is a second entry point,
 * joined to the tap only through selectedGroup and animal. Every action reads the player first,
 * opens a save scope, registers its undo through RecordarCorral and only then changes records,
 * tiles and objects, so that order must be kept.
 */
#include "animals/AnimalsControler.h"

#include <string>

#include "animals/AnimalBehavior.h"
#include "farm/ToqueMapa.h"
#include "host/Log.h"
#include "host/audio/SoundSource.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/render/SpriteRenderer.h"
#include "host/animation/Animator.h"
#include "host/tilemap/Tilemap.h"
#include "progression/AnimSumOro.h"
#include "progression/LevelSystem.h"
#include "progression/SaturatingInt.h"
#include "shell/UIManager.h"
#include "store/AnimalRepository.h"
#include "store/CellKey.h"
#include "store/MisionRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"

namespace {

constexpr std::int32_t kJugador = PlayerEntityRepository::DefaultPlayerId;
constexpr const char* kSeñal = "stateSign";

std::string Texto(const CellPos& c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")"; }

// Gives null with a warning when the animation is not set, so callers skip the visual effect and
// the action itself still goes through.
AnimSumOro* Animacion(const host::Handle<AnimSumOro>& handle, const char* nombre) {
  AnimSumOro* a = handle.get();
  if (!a) host::log::warning(std::string("AnimalsControler: falta la animación ") + nombre + ".");
  return a;
}

}  // namespace

// The repositories are taken here because onStart already reads and writes pen records through
// them.
void AnimalsControler::onCreate() {
  animalRepository = &AnimalRepository::Instance();
  playerEntityRepository = &PlayerEntityRepository::Instance();
  misionRepository = &MisionRepository::Instance();
}

void AnimalsControler::onStart() { CreateTileAnimalGroups(); }

void AnimalsControler::onFrame(const host::FrameStep& step) { PasoFrame(step.step); }

// The lower bound is tested before the cast, since a negative type would become a huge unsigned
// number. With three entries, type 3 gives index 2, while types 0 and 4 give null. The pointer
// leads into AnimalsInfo, so it holds only while that vector is not resized.
const AnimalInfo* AnimalsControler::InfoDe(std::int32_t tipo) const {
  if (tipo < 1 || static_cast<std::size_t>(tipo) > AnimalsInfo.size()) return nullptr;
  return &AnimalsInfo[static_cast<std::size_t>(tipo - 1)];
}

const Animal* AnimalsControler::RegistroDe(std::size_t pen) const {
  return pen < registros_.size() ? registros_[pen] : nullptr;
}

// When pens share a cell, the first one in list order is returned.
std::optional<std::size_t> AnimalsControler::PenEn(const CellPos& cell) const {
  for (std::size_t i = 0; i < AnimalPens.size(); ++i)
    if (AnimalPens[i].contiene(cell)) return i;
  return std::nullopt;
}

// --- building the pens ------------------------------------------------------------------------

void AnimalsControler::CreateTileAnimalGroups() {
  host::GameObject* grupo = AnimalGroup.get();
  if (!grupo) {
    host::log::error("AnimalsControler: falta AnimalGroup; no hay corrales.");
    return;
  }
  // Only to tell the very first start; each pen's own record is read below, so a failed list
  // (an empty answer) never turns stored animals into empty pens.
  if (animalRepository->GetAllAnimales().empty()) host::log::info("no hay contador de animales");

  store::SaveScope creacion;  // the empty records of a first start: one commit
  // These three are cleared together: registros_ points into AnimalLDB and is indexed like
  // AnimalPens, so clearing only some of them would leave dangling pointers or shifted indices.
  AnimalPens.clear();
  AnimalLDB.clear();
  registros_.clear();
  AnimalPens.reserve(grupo->childCount());
  registros_.reserve(grupo->childCount());
  for (std::size_t i = 0; i < grupo->childCount(); ++i) {
    host::GameObject& hijo = grupo->child(i);
    const AnimalBehavior* conducta = hijo.getComponent<AnimalBehavior>();
    if (!conducta) continue;
    if (conducta->ValidTiles.empty()) {
      host::log::warning("AnimalsControler: el corral " + hijo.path() + " no tiene casillas; se ignora.");
      continue;
    }
    const CellPos clave = conducta->ValidTiles.front();
    // From here on, each way out of this loop pass must push exactly one entry to registros_, null
    // included, or later pens would be paired with the wrong records. Children skipped above add
    // to neither list.
    AnimalPen& pen = AnimalPens.emplace_back(conducta->ValidTiles, hijo.ref());

    const ReadResult<Animal> leido = animalRepository->TryGetAnimal(clave);
    // A failed read is kept apart from an absent record: only the absent one may be answered by
    // writing an empty record, because after a failure the store may still hold an animal.
    if (leido.failed()) {
      host::log::warning("AnimalsControler: no se pudo leer el corral " + Texto(clave) +
                         "; se deja como está guardado y no se juega hasta la próxima vez.");
      pen.sinLeer = true;
      registros_.push_back(nullptr);
      continue;
    }
    if (leido.absent()) {
      // The first start, or a pen added to the layout later: an empty record, as at the start.
      Animal nuevo(clave, 0);
      // The reference is taken from the map node itself, so the pointer kept in registros_ is the
      // object that later gets changed and saved. First cells must differ between pens; two pens
      // with the same one would share a single record.
      Animal& registro = AnimalLDB.insert_or_assign(clave, nuevo).first->second;
      registros_.push_back(&registro);
      animalRepository->SaveAnimal(registro);
      continue;
    }
    Animal& registro = AnimalLDB.insert_or_assign(clave, *leido.record).first->second;
    if (registro.TipoAnimal == 0) {
      registros_.push_back(&registro);
      continue;
    }
    const AnimalInfo* info = InfoDe(registro.TipoAnimal);
    if (!info) {
      host::log::warning("AnimalsControler: el corral " + Texto(clave) + " guarda el animal " +
                         std::to_string(registro.TipoAnimal) + ", que no existe; se deja como está guardado.");
      pen.sinLeer = true;
      registros_.push_back(nullptr);
      continue;
    }
    registros_.push_back(&registro);
    Pintar(pen, AnimalTile);
    // Being ready takes precedence over hunger. With numFases 3, a stored phase of 3 or 4 shows
    // the ready sign, while phase 2 with SenalComida set shows the food sign.
    if (registro.faseCrecimiento >= info->numFases)
      MostrarSeñal(pen, StateSprites.size() > 1 ? StateSprites[1] : nullptr);
    else if (registro.SenalComida)
      MostrarSeñal(pen, info->signSprite);
    pen.isOccupied = true;
    DarAspecto(pen, *info);
    // Shown last, when its picture and animator controller are already in place.
    hijo.setActive(true);
  }
}

// --- each frame -------------------------------------------------------------------------------

void AnimalsControler::PasoFrame(float paso) {
  dbATimeCounter += paso;
  if (dbATimeCounter >= dbAUpdateInterval) {
    // Reset to zero instead of subtracting the interval, so the overshoot is dropped and a long
    // frame causes one save at most. With an interval of 220, a counter of 219.5 plus a step of 1
    // saves and starts again from 0.
    dbATimeCounter = 0;
    GuardarCrecimientoAnimales();
  }
  CrecimientoAnimales(paso);
  interaccionesAnimales();
}

// Copies the live records into one batch. Pens with a null record are left out, which is what
// keeps their stored data untouched.
void AnimalsControler::GuardarCrecimientoAnimales() {
  // One batch, one transaction: twelve separate commits cost twelve log syncs.
  lote_.clear();
  for (std::size_t i = 0; i < AnimalPens.size(); ++i)
    if (registros_[i]) lote_.push_back(*registros_[i]);
  if (!lote_.empty()) animalRepository->SaveAnimales(lote_);
}

void AnimalsControler::CrecimientoAnimales(float paso) {
  for (std::size_t i = 0; i < AnimalPens.size(); ++i) {
    AnimalPen& pen = AnimalPens[i];
    Animal* r = registros_[i];
    if (!pen.isOccupied || !r) continue;
    const AnimalInfo* info = InfoDe(r->TipoAnimal);
    if (!info) continue;
    // Equality lasts for a single frame: the last feeding raises the phase to numFases, and this
    // step pushes it one past so the sign is set once. With numFases 3, feeding goes from 2 to 3,
    // the next frame makes it 4, and later frames stop at the test below.
    if (r->faseCrecimiento == info->numFases) {
      r->faseCrecimiento = SumarSaturado(info->numFases, 1);  // ready, once
      MostrarSeñal(pen, StateSprites.size() > 1 ? StateSprites[1] : nullptr);
      continue;
    }
    if (r->faseCrecimiento > info->numFases) continue;
    r->Edad += paso;
    // Edad keeps rising while the animal waits, so SenalComida is what makes the sign go up once
    // per phase. Alimentar clears both, which starts the next phase's wait from zero; waiting
    // hungry does not advance the phase.
    if (r->Edad >= info->tiempoFase && !r->SenalComida) {
      r->SenalComida = true;
      MostrarSeñal(pen, info->signSprite);
    }
  }
}

void AnimalsControler::interaccionesAnimales() {
  if (UIManager::IsUIOpen) return;  // the touch state stays as it is
  const host::Input& input = engine().input();
  const host::GameObject* panel = unlockPanel.get();
  const bool panelAbierto = panel && panel->activeInHierarchy();
  // A touch that went down on a screen widget belongs to the UI, never to the pen under it; one
  // that panned the camera was a drag, not a tap; one the farm claimed went down on a crop (or
  // its sign, which may hang over a pen) and is that crop's.
  if (input.touchCount() != 1 || panelAbierto || input.touch(0).overUI || input.touch(0).dragged ||
      input.touch(0).claimed) {
    isTouching = false;
    entrar = false;
  } else {
    // The tracking state lives in members because a tap spans several frames; entrar is the signal
    // the rest of this method acts on.
    ToqueMapa::Seguir(input.touch(0).phase, static_cast<float>(engine().time().clock()), MAX_TOUCH_DURATION, isTouching,
                      entrar, touchStartTime);
  }
  if (!entrar) return;
  host::log::info("toco animal");
  // Consumed before the checks below, so a tap is used up even when the camera or the layer is
  // missing and is not tried again next frame.
  entrar = false;
  const host::Camera* camara = engine().mainCamera();
  const host::Tilemap* mapa = tilemap_animales.get();
  if (!camara || !mapa) {
    host::log::warning("AnimalsControler: sin cámara principal o sin capa de animales no se leen los toques.");
    return;
  }
  host::Vec3 mundo = camara->screenToWorld(input.touch(0).position);
  // Depth is dropped so the cell lookup uses the plane at zero, whatever depth the camera
  // conversion gave.
  mundo.z = 0;
  const host::Cell c = mapa->worldToCell(mundo);
  const CellPos celda{c.x, c.y, c.z};
  for (std::size_t i = 0; i < AnimalPens.size(); ++i) {
    if (!AnimalPens[i].contiene(celda)) continue;
    if (!AnimalPens[i].isOccupied && !AnimalPens[i].sinLeer) {
      TocarPen(i);
      return;  // the panel is open: stop scanning
    }
    // An occupied or unread pen does not end the scan, so a later pen that also holds this cell is
    // tapped too.
    TocarPen(i);
  }
}

// Decides what a tap means from the pen's state, in this order: unread, empty, ready, hungry. A
// growing animal that is neither ready nor hungry ignores the tap.
void AnimalsControler::TocarPen(std::size_t i) {
  AnimalPen& pen = AnimalPens[i];
  if (pen.sinLeer) {
    host::log::info("AnimalsControler: este corral no se pudo leer; se juega la próxima vez que se lea.");
    return;
  }
  if (!pen.isOccupied) {
    // UnlockTiles has no parameter, so this index is how it learns which pen to fill.
    selectedGroup = i;
    // While this is set, interaccionesAnimales returns at once, so taps on the panel do not reach
    // the pens behind it.
    UIManager::IsUIOpen = true;
    UIManager::BlockMovement = true;
    if (host::GameObject* p = unlockPanel.get())
      p->setActive(true);
    else
      host::log::warning("AnimalsControler: falta el panel del corral (unlockPanel).");
    return;
  }
  // The dereference relies on building: a null record goes only with sinLeer, and that case has
  // already returned.
  Animal& r = *registros_[i];
  const AnimalInfo* info = InfoDe(r.TipoAnimal);
  if (!info) return;
  // Uses at least, not equal, because the growth step moves a ready animal one past numFases.
  if (r.faseCrecimiento >= info->numFases) {
    host::log::info(std::to_string(r.TipoAnimal));
    host::log::info("momento de liberarlo");
    // On success the record is emptied, so the second log prints 0 and the feeding branch below is
    // skipped. If the player could not be read, nothing changes and the type is printed again as
    // it was.
    Liberar(i, r);
    host::log::info(std::to_string(r.TipoAnimal));
  }
  if (r.SenalComida) {
    const std::optional<Player> jugador = LeerJugador();
    if (!jugador) return;
    // Having exactly the price is enough: 50 coins against a cost of 50 feeds the animal and
    // leaves 0.
    if (jugador->Monedas < info->valorAlimento) {
      if (AnimSumOro* a = Animacion(ContadorOro, "ContadorOro")) a->animacionNoHay();
      return;
    }
    if (host::GameObject* o = pen.Animal.get()) Alimentar(*o, r, jugador->Monedas, info->valorAlimento);
  }
}

// --- the actions --------------------------------------------------------------------------------

void AnimalsControler::Liberar(std::size_t apen, Animal& aToFeed) {
  AnimalPen& pen = AnimalPens[apen];
  const AnimalInfo* info = InfoDe(aToFeed.TipoAnimal);
  if (!info) return;
  // Read before the scope opens and before anything changes, so a failed read leaves the animal
  // ready for another tap.
  const std::optional<Player> jugador = LeerJugador();
  if (!jugador) return;
  store::SaveScope accion;  // coins, experience, level, mission and pen: one commit
  // Must come before the first change to the pen, since it copies the record, the occupied flag
  // and the painted tiles as they stand now.
  RecordarCorral(aToFeed);
  playerEntityRepository->SavePlayerCoins(SumarSaturado(jugador->Monedas, info->ganancia), kJugador);
  if (AnimSumOro* a = Animacion(AnimaO, "AnimaO")) a->animacionSumarO(info->ganancia);
  if (LevelSystem* niveles = levelSystem.get()) {
    // Experience is saved on every release, the level only when AddExperience reports that it
    // rose.
    const bool subio = niveles->AddExperience(info->experiencia);
    playerEntityRepository->SavePlayerExperience(niveles->Experience, kJugador);
    if (subio) playerEntityRepository->SavePlayerLevel(niveles->Level, kJugador);
  } else {
    host::log::warning("AnimalsControler: falta el LevelSystem; la venta no suma experiencia.");
  }
  Pintar(pen, greyTile);
  // Has to run before TipoAnimal is zeroed below, or no release would count. Types outside 1 to 3
  // pay out normally but advance no mission.
  switch (aToFeed.TipoAnimal) {
    case 1: misionRepository->IncrementarProgresoMision(kMisionGallinas, 1); break;
    case 2: misionRepository->IncrementarProgresoMision(kMisionCerdos, 1); break;
    case 3: misionRepository->IncrementarProgresoMision(kMisionVacas, 1); break;
    default: break;
  }
  aToFeed.TipoAnimal = 0;
  aToFeed.Edad = 0;
  aToFeed.faseCrecimiento = 0;
  aToFeed.SenalComida = false;
  pen.isOccupied = false;
  OcultarSeñal(pen);
  if (host::GameObject* o = pen.Animal.get()) o->setActive(false);
  animalRepository->SaveAnimal(aToFeed);
  Sonar(sonidoLiberar);
}

// The caller must already have checked that monedas covers valorAlimento; here the cost is simply
// subtracted from the amount passed in, without reading the player again.
void AnimalsControler::Alimentar(host::GameObject& Atofeed, Animal& AnimalDB, std::int32_t monedas,
                                 std::int32_t valorAlimento) {
  store::SaveScope accion;  // the pen and the coins: one commit
  RecordarCorral(AnimalDB);
  AnimalDB.SenalComida = false;
  AnimalDB.Edad = 0;
  // Each feeding completes one phase: with numFases 3, three feedings take the phase from 0 to 3,
  // and the next growth step then shows the ready sign.
  AnimalDB.faseCrecimiento = SumarSaturado(AnimalDB.faseCrecimiento, 1);
  animalRepository->SaveAnimal(AnimalDB);
  if (host::GameObject* señal = Atofeed.findChild(kSeñal)) señal->setActive(false);
  playerEntityRepository->SavePlayerCoins(RestarSaturado(monedas, valorAlimento), kJugador);
  if (AnimSumOro* a = Animacion(AnimaO, "AnimaO")) a->animacionRestarO(valorAlimento);
  Sonar(sonidoAlimentar);
}

// All refusals come before the save scope, so a purchase that is turned down has changed neither
// coins, pen nor chosen animal.
void AnimalsControler::UnlockTiles() {
  if (animal == 0) return;
  const AnimalInfo* info = InfoDe(animal);
  if (!info) {
    host::log::warning("AnimalsControler: el animal " + std::to_string(animal) + " no está en el catálogo.");
    return;
  }
  const std::optional<Player> jugador = LeerJugador();
  if (!jugador) return;
  if (jugador->Monedas < info->precio) {
    if (AnimSumOro* a = Animacion(ContadorOro, "ContadorOro")) a->animacionNoHay();
    return;
  }
  if (!selectedGroup || *selectedGroup >= AnimalPens.size()) return;
  AnimalPen& pen = AnimalPens[*selectedGroup];
  Animal* r = registros_[*selectedGroup];
  // The selected index is kept after a purchase, so it can name a pen that has since been filled;
  // this test stops a second animal from overwriting the first.
  if (pen.isOccupied || pen.sinLeer || !r) return;

  store::SaveScope accion;  // the coins and the pen: one commit
  RecordarCorral(*r);
  playerEntityRepository->SavePlayerCoins(RestarSaturado(jugador->Monedas, info->precio), kJugador);
  if (AnimSumOro* a = Animacion(AnimaO, "AnimaO")) a->animacionRestarO(info->precio);
  Pintar(pen, AnimalTile);
  // Only the type is taken from the shop choice; prices and phases are looked up in the catalogue
  // whenever they are needed.
  r->TipoAnimal = animal;
  // A new animal starts from its first phase, whatever an old record of the pen still held.
  r->Edad = 0;
  r->faseCrecimiento = 0;
  r->SenalComida = false;
  animalRepository->SaveAnimal(*r);
  DarAspecto(pen, *info);
  if (host::GameObject* o = pen.Animal.get()) {
    if (host::GameObject* señal = o->findChild(kSeñal)) {
      if (auto* dibujo = señal->getComponent<host::SpriteRenderer>(); dibujo && !StateSprites.empty())
        dibujo->sprite = StateSprites[0];
      señal->setActive(false);
    }
    // Activated after DarAspecto, so the animal does not appear with the picture or animations of
    // the pen's previous one.
    o->setActive(true);
  }
  // Clearing the choice means another purchase needs a new selection. RecordarCorral has already
  // copied the old value, so an undo can bring it back.
  animal = 0;
  pen.isOccupied = true;
  if (host::GameObject* p = unlockPanel.get()) p->setActive(false);
  Sonar(sonidoCompra);
}

// --- undoing an action ---------------------------------------------------------------------------

void AnimalsControler::RecordarCorral(const Animal& registro) {
  // The record is matched by address, not by its cell key: callers must pass the object held in
  // AnimalLDB, because a copy would match nothing and register no undo.
  std::size_t i = 0;
  while (i < registros_.size() && registros_[i] != &registro) ++i;
  if (i == registros_.size()) return;
  const AnimalPen& pen = AnimalPens[i];
  std::vector<host::Tile> tiles;
  if (const host::Tilemap* mapa = tilemap_animales.get())
    for (const CellPos& c : pen.tilePositions) tiles.push_back(mapa->tile(host::Cell{c.x, c.y, c.z}));
  // The callback owns copies of everything it restores, because the live values will have changed
  // by the time it runs. The controller is held through a handle, so an undo after its destruction
  // does nothing.
  store::SaveScope::OnUndo([self = host::Handle<AnimalsControler>(*this), i, antes = registro, ocupado = pen.isOccupied,
                            tiles = std::move(tiles), elegido = animal] {
    AnimalsControler* c = self.get();
    if (!c || i >= c->registros_.size() || !c->registros_[i]) return;
    AnimalPen& corral = c->AnimalPens[i];
    *c->registros_[i] = antes;
    corral.isOccupied = ocupado;
    // Without a tile layer at recording time the saved list is empty, its size differs from the
    // pen's, and repainting is skipped instead of reading past the end.
    if (host::Tilemap* mapa = c->tilemap_animales.get(); mapa && tiles.size() == corral.tilePositions.size())
      for (std::size_t k = 0; k < tiles.size(); ++k) {
        const CellPos& celda = corral.tilePositions[k];
        mapa->setTile(host::Cell{celda.x, celda.y, celda.z}, tiles[k]);
      }
    // Looked up from the restored type, so undoing a release brings back the sold animal's look
    // and sign, and undoing a purchase, where the type was 0, takes the other branch and hides the
    // sign.
    const AnimalInfo* info = c->InfoDe(antes.TipoAnimal);
    if (ocupado && info) {
      c->DarAspecto(corral, *info);
      if (antes.faseCrecimiento >= info->numFases)
        c->MostrarSeñal(corral, c->StateSprites.size() > 1 ? c->StateSprites[1] : nullptr);
      else if (antes.SenalComida)
        c->MostrarSeñal(corral, info->signSprite);
      else
        c->OcultarSeñal(corral);
    } else {
      c->OcultarSeñal(corral);
    }
    if (host::GameObject* o = corral.Animal.get()) o->setActive(ocupado);
    c->animal = elegido;  // the shop closed; opened again, it offers the same animal
  });
}

// --- helpers ------------------------------------------------------------------------------------

std::optional<Player> AnimalsControler::LeerJugador() {
  const ReadResult<Player> leido = playerEntityRepository->TryGetPlayer(kJugador);
  if (leido.found()) return leido.record;
  if (leido.failed()) {
    host::log::warning("AnimalsControler: no se pudo leer el jugador; la acción no se hace para no perder sus datos.");
    return std::nullopt;
  }
  // Reached only when the read worked and found no player, so creating one here cannot replace
  // existing data.
  return playerEntityRepository->GetOrCreatePlayer();
}

void AnimalsControler::Pintar(const AnimalPen& pen, const host::Tile& tile) {
  host::Tilemap* mapa = tilemap_animales.get();
  if (!mapa) return;
  for (const CellPos& c : pen.tilePositions) mapa->setTile(host::Cell{c.x, c.y, c.z}, tile);
}

// A null picture is assigned like any other; callers pass one when StateSprites has no entry 1,
// and the sign object is still activated.
void AnimalsControler::MostrarSeñal(const AnimalPen& pen, const host::SpritePtr& picture) {
  host::GameObject* o = pen.Animal.get();
  host::GameObject* señal = o ? o->findChild(kSeñal) : nullptr;
  if (!señal) return;
  if (auto* dibujo = señal->getComponent<host::SpriteRenderer>()) dibujo->sprite = picture;
  señal->setActive(true);
}

void AnimalsControler::OcultarSeñal(const AnimalPen& pen) {
  host::GameObject* o = pen.Animal.get();
  if (host::GameObject* señal = o ? o->findChild(kSeñal) : nullptr) señal->setActive(false);
}

// Sets only the picture and the controller. Visibility is left to the callers, which activate the
// object afterwards.
void AnimalsControler::DarAspecto(const AnimalPen& pen, const AnimalInfo& info) {
  host::GameObject* o = pen.Animal.get();
  if (!o) return;
  if (auto* dibujo = o->getComponent<host::SpriteRenderer>()) dibujo->sprite = info.animalSprite;
  if (auto* animador = o->getComponent<host::Animator>()) animador->setController(info.animatorController);
}

void AnimalsControler::Sonar(const host::Handle<host::SoundSource>& sonido) {
  if (host::SoundSource* s = sonido.get()) s->play();
}
