// The farm controller's own work: loading the grid, the frame step (growth save, countdowns,
// growth), signs and fertilizer effects. The taps and the actions they lead to are in
// TileMap_plant_controler_Acciones.cpp.
#include "farm/TileMap_plant_controler.h"

#include <cmath>
#include <exception>

#include <fmt/format.h>

#include "farm/Celdas.h"
#include "farm/TilemapGroupCreator.h"
#include "host/Log.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/SaveScope.h"
#include "store/PlayerEntityRepository.h"
#include "store/SemillaJson.h"

namespace {

// A plot has a seed only when its text is set and not empty; the periodic save and the growth step
// both rely on this test.
bool TieneTextoSemilla(const Parcela& p) { return p.SemillaPlantadaJson && !p.SemillaPlantadaJson->empty(); }

}  // namespace

// --- host calls --------------------------------------------------------------------------------

void TileMap_plant_controler::onCreate() {
  parcelaRepository = &ParcelaRepository::Instance();
  playerEntityRepository = &PlayerEntityRepository::Instance();
  misionRepository = &MisionRepository::Instance();
  etiquetados_.reserve(64);
  // Room for the whole grid up front, so the periodic save never has to grow the list.
  loteGuardado_.reserve(ParcelaMap::kCapacity);
}

// At scale 60, the default dbUpdateInterval of 100 game seconds comes round about every 1.7 real
// seconds.
void TileMap_plant_controler::onShow() { host::Time::setScale(kEscalaTiempoGranja); }

void TileMap_plant_controler::onStart() { InitializeParcelas(); }

void TileMap_plant_controler::onFrame(const host::FrameStep& step) { PasoFrame(step.step); }

// The save runs before the countdowns and growth, so it stores the farm as the previous frame left
// it. Taps come last and act on plots already advanced for this frame.
void TileMap_plant_controler::PasoFrame(float paso) {
  dbTimeCounter += paso;
  if (dbTimeCounter >= dbUpdateInterval) {
    dbTimeCounter = 0;  // the excess is dropped on purpose: the period restarts at the save
    GuardarCrecimientoSemillas();
  }
  ActualizarParcelasFertilizante(paso);
  ActualizarCrecimientoSemillas(paso);
  GestionarInteracciones();
}

// --- loading ----------------------------------------------------------------------------------

void TileMap_plant_controler::InitializeParcelas() {
  host::Tilemap* mapa = tilemap.get();
  if (!mapa) {
    // Without the plot map the unlocked land cannot be told, and new records would be saved
    // wrong: better load nothing than store a broken farm.
    host::log::error("TileMap_plant_controler: falta el mapa de parcelas (tilemap); no se cargan las parcelas.");
    return;
  }
  if (!greenTile) host::log::error("TileMap_plant_controler: falta la baldosa de tierra desbloqueada (greenTile).");
  // Taken here as well, so a load that runs before onCreate still has a store to read.
  if (!parcelaRepository) parcelaRepository = &ParcelaRepository::Instance();
  // Records in the map mean an earlier load. Their growth must reach the store before the loop
  // below reads every plot back, or the reload would bring back older crops.
  if (parcelas.size() > 0) PrepararRecarga();

  // A first start creates the whole grid: one commit, so a kill never leaves half a farm.
  store::SaveScope creacion;
  for (std::int32_t x = ParcelaMap::kMinX; x <= ParcelaMap::kMaxX; ++x) {
    for (std::int32_t y = ParcelaMap::kMinY; y <= ParcelaMap::kMaxY; ++y) {
      const CellPos cell{x, y, 0};
      // The ground tile only decides the state of a plot without a usable record; a record that
      // was read keeps its own Desbloqueado.
      const bool verde = TileEsVerde(cell);
      ReadResult<Parcela> leida = parcelaRepository->TryGetParcela(cell);
      if (leida.found()) {
        parcelas.put(cell, std::move(*leida.record), true);
        // The record has been moved into the map, so the seed is restored from the map's entry and
        // no longer from `leida`.
        CargarSemilla(*parcelas.entrada(cell));
        continue;
      }
      Parcela nueva(cell);
      nueva.Desbloqueado = verde;
      if (leida.absent()) {
        // Saved before the move on the next line, which leaves `nueva` without its contents.
        parcelaRepository->SaveParcela(nueva);
        parcelas.put(cell, std::move(nueva), true);
      } else {
        // The store may hold this plot: play on with a default one, but never write it over
        // the stored record (ParcelaMap::Entrada::leida).
        host::log::warning(fmt::format(
            "La parcela {} no se pudo leer; se usa una parcela nueva que no se guardará hasta que se pueda leer.",
            nueva.PosicionSerializada));
        // The false marks the entry as not read: GuardarParcela and the periodic save both pass it
        // over, while the plot still counts down and grows in memory.
        parcelas.put(cell, std::move(nueva), false);
      }
    }
  }
}

void TileMap_plant_controler::PrepararRecarga() {
  // A reload (a construction has started) must not set the crops back to their last periodic
  // save, nor leave the signs and effects of the first load under the new ones.
  GuardarCrecimientoSemillas();
  for (const char* tag : {"Señal", "Particula"}) {
    etiquetados_.clear();
    scene().findAllWithTag(tag, etiquetados_);
    for (host::GameObject* o : etiquetados_) scene().destroy(*o);
  }
  // Drops the pointers to the objects just destroyed; the list is shared with DestruirEtiquetados.
  etiquetados_.clear();
  if (host::Tilemap* capa = tilemap_plants.get()) capa->clearAll();
}

void TileMap_plant_controler::CargarSemilla(ParcelaMap::Entrada& entrada) {
  const Parcela& parcela = entrada.parcela;
  // Comes before the test for a free plot, because land without a crop can carry fertilizer too.
  CargarParticulaFertilizante(parcela, parcela.FertilizanteId);
  if (parcela.Libre) return;
  Semilla semilla;
  if (!LeerSemilla(entrada, semilla)) return;
  // CultivoDe cannot give null here: LeerSemilla returns true only for a crop that is in the
  // catalogue.
  const Cultivo& cultivo = *CultivoDe(semilla.ID);
  const host::Tile tile = semilla.Marchito ? cultivo.tileMarchito : ObtenerTilePorFase(semilla.ID, semilla.Fase);
  // The tile has to be placed before the sign, since the sign methods do nothing on a cell without
  // a crop tile.
  if (tile) PonerTileCultivo(entrada.celda, tile);

  // Withered is tested first. Such a seed has phase -1 and a time past its wait, so the later
  // tests would take it for a thirsty crop and show the water sign.
  if (semilla.Marchito)
    SeñalMarchito(entrada.celda);
  else if (semilla.Fase >= cultivo.numFases)
    SeñalCosechar(entrada.celda);
  else if (semilla.TiempoPasado >= cultivo.tiempoDeEspera)
    SeñalRegar(entrada.celda);
}

// --- the frame step ---------------------------------------------------------------------------

void TileMap_plant_controler::GuardarCrecimientoSemillas() {
  if (!parcelaRepository) return;
  // Copy-assigning into the kept list reuses the records' text buffers between saves.
  std::size_t n = 0;
  for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
    const ParcelaMap::Entrada& e = parcelas.slot(i);
    // Writing an unread plot would replace the stored record with the default one it plays on
    // with.
    if (!e.presente || !e.leida) continue;
    const Parcela& p = e.parcela;
    // Planted plots, withered and ripe ones included, and plots under construction are saved.
    if (!((!p.Libre && TieneTextoSemilla(p)) || p.Construyendo)) continue;
    if (n < loteGuardado_.size())
      loteGuardado_[n] = p;
    else
      loteGuardado_.push_back(p);
    ++n;
  }
  // Cuts off what is left of a longer earlier save. With 10 plots last time and 7 now, the last 3
  // would otherwise be written again with old contents.
  loteGuardado_.resize(n);
  parcelaRepository->SaveParcelas(loteGuardado_);
}

void TileMap_plant_controler::ActualizarParcelasFertilizante(float paso) {
  for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
    ParcelaMap::Entrada& e = parcelas.slot(i);
    if (!e.presente) continue;
    Parcela& p = e.parcela;
    if (p.Construyendo) {
      // The remaining time lives in the record itself, so the periodic save carries it over a
      // restart.
      p.TiempoDesbloqueo -= paso;
      if (p.TiempoDesbloqueo <= 0) {
        host::log::info("Desbloqueando parcela: " + p.PosicionSerializada);
        p.Desbloquear();
        // Saved at once instead of waiting for the next periodic save, and before the ground is
        // changed.
        GuardarParcela(e);
        if (TilemapGroupCreator* creador = tilemapGroupCreator.get())
          creador->UnlockTile(e.celda);
        else
          host::log::warning("TileMap_plant_controler: falta el TilemapGroupCreator; la parcela " +
                             p.PosicionSerializada + " no cambia su suelo.");
      }
    }
    // A separate test, not an alternative to construction: both countdowns can run on one plot in
    // the same frame.
    if (p.FertilizanteId != 0) {
      p.FertilizanteTimeRemain -= paso;
      if (p.FertilizanteTimeRemain <= 0) {
        p.QuitarFertilizar();
        // This save matters most for a plot without a crop: the periodic save passes it over, so
        // the store would keep the fertilizer after it had ended.
        GuardarParcela(e);
        quitarparticula(e.celda);
      }
    }
  }
}

void TileMap_plant_controler::ActualizarCrecimientoSemillas(float paso) {
  Semilla semilla;
  for (std::size_t i = 0; i < ParcelaMap::kCapacity; ++i) {
    ParcelaMap::Entrada& e = parcelas.slot(i);
    // Cheap tests first, so that no text is decoded for empty, free or damaged plots. A damaged
    // seed stays out of growth until EscribirSemilla clears its mark.
    if (!e.presente || e.semillaDañada || e.parcela.Libre || !TieneTextoSemilla(e.parcela)) continue;
    if (!LeerSemilla(e, semilla)) continue;
    const Cultivo& cultivo = *CultivoDe(semilla.ID);

    // The flag is written into the seed's text, so the harvest sign is raised once and later
    // frames go past this branch.
    if (semilla.Fase == cultivo.numFases && !semilla.SeñalCosecharActiva) {
      semilla.SeñalCosecharActiva = true;
      host::log::info("www");
      SeñalCosechar(e.celda);
      EscribirSemilla(e, semilla);
      continue;
    }
    // Ripe and withered crops gather no more time, so a ripe crop waits for its harvest without
    // withering.
    if (semilla.Fase >= cultivo.numFases || semilla.Marchito) continue;

    // With a multiplier of 2, a step of 1 game second adds 2 to the crop's time.
    semilla.TiempoPasado += paso * e.parcela.MultiplicadorCrecimiento;
    if (semilla.TiempoPasado >= cultivo.tiempoDeEspera && !semilla.Regada) {
      // The flag keeps the sign and OnPideAgua to one time per thirst, although this branch runs
      // on every frame until the crop is watered. SeñalRegar also sets the `aviso` that is used
      // further down.
      if (!semilla.SeñalAguaActiva) {
        semilla.SeñalAguaActiva = true;
        SeñalRegar(e.celda);
        OnPideAgua.invoke("TileMap_plant_controler.OnPideAgua", e.celda);
      }
      // The grace is counted on the same multiplied time, so a fertilized crop withers sooner.
      if (semilla.TiempoPasado - cultivo.tiempoDeEspera >= kGraciaMarchitar) {
        // For a wait of 600 the crop withers when its time reaches 1600. At multiplier 2 the 1000
        // of grace lasts only 500 game seconds.
        semilla.Marchito = true;
        // Phase -1 lies outside the catalogue's phases, so ObtenerTilePorFase gives no growth tile
        // for it.
        semilla.Fase = -1;
        if (cultivo.tileMarchito) PonerTileCultivo(e.celda, cultivo.tileMarchito);
        // Needs a crop tile on the cell. If the catalogue has no withered tile, the growing one
        // stays in place and still carries the sign.
        SeñalMarchito(e.celda);
      } else if (AvisoMarchitar* aviso = e.aviso.get()) {
        // The last seconds before withering, in game seconds (a fertilized crop runs faster).
        const float multiplicador = e.parcela.MultiplicadorCrecimiento > 0 ? e.parcela.MultiplicadorCrecimiento : 1.0f;
        // Turns the grace left back into game seconds. With a wait of 600, a time of 1500 and a
        // multiplier of 2, it is (1000 - 900) / 2 = 50.
        const float restante = (kGraciaMarchitar - (semilla.TiempoPasado - cultivo.tiempoDeEspera)) / multiplicador;
        if (restante <= AvisoMarchitar::kSegundosAviso) aviso->Avisar(restante);
      }
    }
    // Puts the new time and flags into the live record only; the store gets them with the next
    // save.
    EscribirSemilla(e, semilla);
  }
}

host::Tile TileMap_plant_controler::ObtenerTilePorFase(std::int32_t id, std::int32_t fase) const {
  const Cultivo* cultivo = CultivoDe(id);
  // Phases count from 1, so phase 1 is tiles[0]. Phase 0, -1 or one past the list gives an empty
  // tile, which the caller has to test for. The lower bound is checked before the cast, which
  // would turn a negative phase into a huge index.
  if (!cultivo || fase < 1 || static_cast<std::size_t>(fase) > cultivo->tiles.size()) return nullptr;
  return cultivo->tiles[static_cast<std::size_t>(fase - 1)];
}

// --- plot sequences and the picker --------------------------------------------------------------

SecuenciaParcelas TileMap_plant_controler::GetParcelasSinSemilla() {
  return SecuenciaParcelas(parcelas, SecuenciaParcelas::Filtro::SinSemilla);
}

SecuenciaParcelas TileMap_plant_controler::GetParcelasConSemilla() {
  return SecuenciaParcelas(parcelas, SecuenciaParcelas::Filtro::ConSemilla);
}

void TileMap_plant_controler::CambiarSemilla(std::int32_t nuevoValor) { planta = nuevoValor; }

bool TileMap_plant_controler::ParcelaSinLeer(const CellPos& cell) const {
  // Indice is only asked about cells inside the grid; a cell outside it has no entry and counts as
  // not unread.
  if (!ParcelaMap::EnRejilla(cell)) return false;
  const ParcelaMap::Entrada& e = parcelas.slot(ParcelaMap::Indice(cell));
  return e.presente && !e.leida;
}

// --- signs and effects --------------------------------------------------------------------------

void TileMap_plant_controler::SeñalRegar(const CellPos& tilePos) {
  // Null when the layer, the crop tile or the template is missing; the plot then keeps the `aviso`
  // it had.
  host::GameObject* copia = MostrarSeñal(señalagua, tilePos, "señalagua");
  // Kept with the plot, so the growth step reaches the warning without searching the sign.
  if (copia && ParcelaMap::EnRejilla(tilePos))
    parcelas.slot(ParcelaMap::Indice(tilePos)).aviso = copia->getComponentInChildren<AvisoMarchitar>(true);
}

void TileMap_plant_controler::SeñalCosechar(const CellPos& tilePos) {
  MostrarSeñal(señalcosechar, tilePos, "señalcosechar");
}

void TileMap_plant_controler::SeñalMarchito(const CellPos& tilePos) {
  const host::Tilemap* capa = tilemap_plants.get();
  if (!capa || !capa->hasTile(Celdas::AHost(tilePos))) return;
  // The water sign of the thirst that led here is taken away first, so the two do not stand on the
  // same crop.
  quitarseñal(tilePos);
  MostrarSeñal(señalmarchito, tilePos, "señalmarchito");
}

host::GameObject* TileMap_plant_controler::MostrarSeñal(const host::Template& plantilla, const CellPos& cell,
                                                       const char* nombre) {
  host::Tilemap* capa = tilemap_plants.get();
  if (!capa) {
    host::log::error("TileMap_plant_controler: falta la capa de cultivos (tilemap_plants).");
    return nullptr;
  }
  // No crop, no sign: callers place the tile first.
  if (!capa->hasTile(Celdas::AHost(cell))) return nullptr;
  if (!plantilla) {
    host::log::warning(std::string("TileMap_plant_controler: falta la plantilla de la señal ") + nombre + ".");
    return nullptr;
  }
  // Under the crop layer's object, so the signs hide with the farm when a minigame is shown.
  const host::Vec3 sitio = capa->cellCenter(Celdas::AHost(cell)) + host::Vec3(0, 1, 0);
  if (host::GameObject* copia = scene().spawn(plantilla, sitio, 0, &capa->object())) {
    // The tag lets PrepararRecarga find the copy by a scene search, whatever the plot's own list
    // holds.
    copia->setTag("Señal");
    if (ParcelaMap::EnRejilla(cell)) Recordar(parcelas.slot(ParcelaMap::Indice(cell)).señales, *copia);
    return copia;
  }
  return nullptr;
}

void TileMap_plant_controler::quitarseñal(const CellPos& cellPos) {
  if (ParcelaMap::EnRejilla(cellPos)) {
    // Plots of the grid keep references to their signs, which spares a search of the whole scene.
    DestruirTodos(parcelas.slot(ParcelaMap::Indice(cellPos)).señales);
    return;
  }
  // A sign stands one unit above its plot's centre, which the farm's grid puts in the cell
  // (x + 1, y + 1).
  DestruirEtiquetados("Señal", CellPos{cellPos.x + 1, cellPos.y + 1, cellPos.z});
}

void TileMap_plant_controler::CargarParticulaFertilizante(const Parcela& parcela, std::int32_t id) {
  (void)id;  // the plot's own fertilizer decides
  if (parcela.FertilizanteId == 0) return;
  host::log::info("Cargando feliciante");
  host::Tilemap* capa = tilemap_plants.get();
  if (!capa) {
    host::log::error("TileMap_plant_controler: falta la capa de cultivos (tilemap_plants).");
    return;
  }
  CellPos cell;
  try {
    // The position is taken from the record's text and can throw; a bad one costs the plot its
    // effect but does not stop the load.
    cell = parcela.GetPosicion();
  } catch (const std::exception& e) {
    host::log::error("TileMap_plant_controler: la parcela '" + parcela.PosicionSerializada +
                     "' no tiene una posición válida: " + e.what());
    return;
  }
  const host::Template* plantilla = parcela.FertilizanteId == 2   ? &particulasfertilizante2
                                    : parcela.FertilizanteId == 1 ? &particulasfertilizante
                                                                  : nullptr;
  // A fertilizer id other than 1 or 2 has no effect to show and is passed over without a log line.
  if (!plantilla) return;
  if (!*plantilla) {
    host::log::warning(fmt::format("TileMap_plant_controler: falta la plantilla del efecto del fertilizante {}.",
                                   parcela.FertilizanteId));
    return;
  }
  // The effect stands at the cell's centre, not one unit above it like a sign, so quitarparticula
  // searches the plot's own cell without an offset.
  if (host::GameObject* copia = scene().spawn(*plantilla, capa->cellCenter(Celdas::AHost(cell)), 0, &capa->object())) {
    copia->setTag("Particula");
    if (ParcelaMap::EnRejilla(cell)) Recordar(parcelas.slot(ParcelaMap::Indice(cell)).particulas, *copia);
  }
}

void TileMap_plant_controler::quitarparticula(const CellPos& cellPos) {
  if (ParcelaMap::EnRejilla(cellPos)) {
    DestruirTodos(parcelas.slot(ParcelaMap::Indice(cellPos)).particulas);
    return;
  }
  DestruirEtiquetados("Particula", cellPos);
}

void TileMap_plant_controler::Recordar(std::vector<host::ObjectRef>& lista, host::GameObject& copia) {
  // Without this, references to destroyed copies would pile up as signs come and go on the same
  // plot.
  std::erase_if(lista, [](const host::ObjectRef& r) { return !r; });  // those destroyed meanwhile
  lista.emplace_back(copia);
}

void TileMap_plant_controler::DestruirTodos(std::vector<host::ObjectRef>& lista) {
  for (const host::ObjectRef& r : lista)
    if (host::GameObject* o = r.get()) scene().destroy(*o);
  lista.clear();
}

void TileMap_plant_controler::DestruirEtiquetados(const char* tag, const CellPos& celda) {
  const host::Tilemap* capa = tilemap_plants.get();
  if (!capa) {
    host::log::error("TileMap_plant_controler: falta la capa de cultivos (tilemap_plants).");
    return;
  }
  etiquetados_.clear();
  scene().findAllWithTag(tag, etiquetados_);
  const host::Cell buscada = Celdas::AHost(celda);
  for (host::GameObject* o : etiquetados_)
    if (capa->worldToCell(o->position()) == buscada) scene().destroy(*o);
  etiquetados_.clear();
}

// --- helpers ----------------------------------------------------------------------------------

const Cultivo* TileMap_plant_controler::CultivoDe(std::int32_t id) const {
  // Crop ids start at 1: id 1 is the first element, and 0 or an id past the end gives null. The
  // pointer returned goes into `cultivos` and is lost if that list is resized.
  if (id < 1 || static_cast<std::size_t>(id) > cultivos.size()) return nullptr;
  return &cultivos[static_cast<std::size_t>(id - 1)];
}

bool TileMap_plant_controler::LeerSemilla(ParcelaMap::Entrada& entrada, Semilla& semilla) {
  if (entrada.semillaDañada || !TieneTextoSemilla(entrada.parcela)) return false;
  try {
    semilla = SemillaJson::Decode(*entrada.parcela.SemillaPlantadaJson);
  } catch (const std::exception& e) {
    // The mark stops the growth step from decoding and logging the same bad text on every frame.
    // The text itself is not changed, so later saves write it back as it was.
    entrada.semillaDañada = true;
    host::log::error("La semilla de la parcela " + entrada.parcela.PosicionSerializada +
                     " no se puede leer y se deja como está: " + e.what());
    return false;
  }
  // Checked here so that callers can use CultivoDe(semilla.ID) without testing for null after a
  // true result.
  if (!CultivoDe(semilla.ID)) {
    entrada.semillaDañada = true;
    host::log::error(fmt::format("La semilla de la parcela {} es del cultivo {}, que no está en el catálogo; se deja como está.",
                                 entrada.parcela.PosicionSerializada, semilla.ID));
    return false;
  }
  return true;
}

bool TileMap_plant_controler::EscribirSemilla(ParcelaMap::Entrada& entrada, const Semilla& semilla) {
  // Checked first: the codec refuses a time that JSON cannot hold, and the plot keeps its last
  // good text instead.
  if (!std::isfinite(semilla.TiempoPasado)) {
    // Takes the plot out of the growth step, which would otherwise go on from the last good text
    // and could fail again on each frame.
    entrada.semillaDañada = true;
    host::log::error("La semilla de la parcela " + entrada.parcela.PosicionSerializada +
                     " tiene un tiempo que no es un número; se deja como estaba.");
    return false;
  }
  // A plot that has never held a seed has no text yet, and the encoder needs a string to write
  // into.
  if (!entrada.parcela.SemillaPlantadaJson) entrada.parcela.SemillaPlantadaJson.emplace();
  SemillaJson::EncodeInto(semilla, *entrada.parcela.SemillaPlantadaJson);
  // A seed written whole replaces the damaged one, so the plot takes part in growth again.
  entrada.semillaDañada = false;
  return true;
}

void TileMap_plant_controler::GuardarParcela(const ParcelaMap::Entrada& entrada) {
  // Immediate saves keep the same rule as the periodic one: an entry that was not read never
  // reaches the store.
  if (!entrada.leida || !parcelaRepository) return;
  parcelaRepository->SaveParcela(entrada.parcela);
}

void TileMap_plant_controler::PonerTileCultivo(const CellPos& cell, const host::Tile& tile) {
  if (host::Tilemap* capa = tilemap_plants.get())
    capa->setTile(Celdas::AHost(cell), tile);
  else
    host::log::error("TileMap_plant_controler: falta la capa de cultivos (tilemap_plants).");
}

void TileMap_plant_controler::QuitarTileCultivo(const CellPos& cell) {
  if (host::Tilemap* capa = tilemap_plants.get())
    capa->clearTile(Celdas::AHost(cell));
  else
    host::log::error("TileMap_plant_controler: falta la capa de cultivos (tilemap_plants).");
}

bool TileMap_plant_controler::TileEsVerde(const CellPos& cell) const {
  const host::Tilemap* mapa = tilemap.get();
  // Without the map or greenTile every cell counts as locked, and InitializeParcelas gives its new
  // records that state.
  return mapa && greenTile && mapa->tile(Celdas::AHost(cell)) == greenTile;
}
