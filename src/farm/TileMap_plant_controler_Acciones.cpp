// The farm controller's taps on plots and the actions they (and the pickers and world events)
// lead to: clearing, harvesting, watering, planting, fertilizing and the coin of a harvest.
// Coins and water go through the player repository, missions through their repository; a
// store failure is logged there and the action goes on with the live records. Each action
// opens a store::SaveScope, so its writes reach the save together or not at all.
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "farm/Celdas.h"
#include "farm/Fertilizante.h"
#include "farm/SignAtPoint.h"
#include "farm/TileMap_plant_controler.h"
#include "farm/ToqueMapa.h"
#include "host/Log.h"
#include "host/animation/Animator.h"
#include "host/audio/SoundSource.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/tilemap/Tilemap.h"
#include "host/time/Time.h"
#include "progression/AnimSumOro.h"
#include "progression/LevelSystem.h"
#include "progression/SaturatingInt.h"
#include "shell/UIManager.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"
#include "world/Lluvia.h"
#include "world/Sequia.h"

namespace {

constexpr std::int32_t kJugador = PlayerEntityRepository::DefaultPlayerId;

bool Mostrado(const host::ObjectRef& o) { return o && o->activeInHierarchy(); }

void SonarPlantar(const host::Handle<host::SoundSource>& sonido) {
  if (host::SoundSource* s = sonido.get())
    s->play();
  else
    host::log::warning("TileMap_plant_controler: falta el sonido de plantar (audioSource).");
}

// A time with one decimal, a midpoint rounded away from zero (0.25 gives "0.3", as a figure
// with one decimal is read), not to the even digit.
std::string UnDecimal(float valor) {
  const double decimas = static_cast<double>(valor) * 10.0;  // exact: a float has 24 bits
  if (std::isfinite(decimas) && decimas - std::floor(decimas) == 0.5)
    return fmt::format("{:.1f}", std::round(decimas) / 10.0);
  return fmt::format("{:.1f}", valor);
}

AnimSumOro* Animacion(const host::Handle<AnimSumOro>& handle, const char* nombre) {
  AnimSumOro* a = handle.get();
  if (!a) host::log::warning(std::string("TileMap_plant_controler: falta la animación ") + nombre + ".");
  return a;
}

}  // namespace

// --- taps ---------------------------------------------------------------------------------------

void TileMap_plant_controler::GestionarInteracciones() {
  const host::Input& input = engine().input();
  const float reloj = static_cast<float>(engine().time().clock());
  const bool pantallaDeGranja =
      Mostrado(seleccionadorsemilla) || Mostrado(seleccionadorfertilizante) || Mostrado(UIPlantarOFertilizar);
  // A drag that began on a crop tends the plots it crosses (and marks itself a drag, no tap).
  if (input.touchCount() == 1 && !input.touch(0).overUI && !UIManager::BlockMovement)
    FollowTendingDrag(input.touch(0));
  else
    drag_.active = false;
  // A touch that went down on a screen widget belongs to the UI, never to the plot under it; one
  // that panned the camera (or tended crops) was a drag, not a tap on the plot it ends over.
  const bool unToqueDelMapa = input.touchCount() == 1 && !input.touch(0).overUI && !input.touch(0).dragged;
  if (unToqueDelMapa && (!UIManager::BlockMovement || pantallaDeGranja)) {
    ToqueMapa::Seguir(input.touch(0).phase, reloj, MAX_TOUCH_DURATION, isTouching, entrar, touchStartTime);
  } else {
    isTouching = false;
    entrar = false;
  }
  if (!entrar) return;
  entrar = false;

  host::Tilemap* mapa = tilemap.get();
  const std::optional<CellPos> vista = CeldaVista(input.touch(0).position);
  if (!vista || !mapa) {
    host::log::warning("TileMap_plant_controler: sin cámara principal o sin mapa de parcelas no se leen los toques.");
    return;
  }
  const CellPos cell = *vista;
  const host::Tile tile = mapa->tile(Celdas::AHost(cell));
  ParcelaMap::Entrada* e = parcelas.entrada(cell);
  if (!e || UIManager::BlockMovement) return;

  Parcela& parcela = e->parcela;
  if (!parcela.Libre) {
    Semilla semilla;
    if (!LeerSemilla(*e, semilla)) return;  // no seed (or one that cannot be used): nothing
    RegistrarAccion(cell, semilla);
    if (semilla.Marchito)
      LimpiarMarchito(*e);
    else if (semilla.Fase >= CultivoDe(semilla.ID)->numFases)
      Cosechar(*e, semilla);
    else
      RegarTocado(*e, semilla);
    return;
  }
  if (!greenTile || tile != greenTile) return;
  celdaseleccionada = cell;
  if (planta != 0) {
    PlantarSemilla();
    return;
  }
  UIManager::IsUIOpen = true;
  UIManager::BlockMovement = true;
  if (host::GameObject* panel = UIPlantarOFertilizar.get())
    panel->setActive(true);
  else
    host::log::warning("TileMap_plant_controler: falta el panel UIPlantarOFertilizar.");
}

std::optional<CellPos> TileMap_plant_controler::CeldaVista(host::Vec2 screen) const {
  const host::Camera* camara = engine().mainCamera();
  const host::Tilemap* mapa = tilemap.get();
  if (!camara || !mapa) return std::nullopt;
  host::Vec3 mundo = camara->screenToWorld(screen);
  mundo.z = 0;
  if (const std::optional<CellPos> señal = PlotOfSignAt(parcelas, mundo.xy())) return señal;
  return Celdas::DeHost(mapa->worldToCell(mundo));
}

bool TileMap_plant_controler::PideAgua(const CellPos& cell) const {
  if (!ParcelaMap::EnRejilla(cell)) return false;
  const ParcelaMap::Entrada& e = parcelas.slot(ParcelaMap::Indice(cell));
  if (!e.presente || e.parcela.Libre || e.semillaDañada) return false;
  const std::optional<Semilla> semilla = e.parcela.GetSemillaPlantada();
  const Cultivo* cultivo = semilla ? CultivoDe(semilla->ID) : nullptr;
  return cultivo && !semilla->Marchito && semilla->Fase < cultivo->numFases &&
         semilla->TiempoPasado >= cultivo->tiempoDeEspera;
}

void TileMap_plant_controler::RegistrarAccion(const CellPos& cell, const Semilla& semilla) {
  host::log::info(fmt::format("Semilla plantada en posición {}: Tipo = {}, Fase = {}, TiempoPasado = {}, Marchito = {}",
                              Celdas::Texto(cell), semilla.Tipo.value_or(""), semilla.Fase, semilla.TiempoPasado,
                              semilla.Marchito));
}

void TileMap_plant_controler::LimpiarMarchito(ParcelaMap::Entrada& e) {
  store::SaveScope accion;
  const std::optional<Player> player = LeerJugador();
  if (!player) return;
  RecordarParcela(e);
  playerEntityRepository->SavePlayerCoins(SumarSaturado(player->Monedas, kMonedasLimpiar), kJugador);
  if (AnimSumOro* a = Animacion(AnimaO, "AnimaO")) a->animacionSumarO(kMonedasLimpiar);
  QuitarTileCultivo(e.celda);
  e.parcela.Libre = true;
  e.parcela.SetSemillaPlantada(std::nullopt);
  GuardarParcela(e);
  quitarseñal(e.celda);
}

void TileMap_plant_controler::Cosechar(ParcelaMap::Entrada& e, const Semilla& semilla) {
  store::SaveScope accion;
  const Cultivo& cultivo = *CultivoDe(semilla.ID);
  const std::optional<Player> player = LeerJugador();
  if (!player) return;
  const std::int32_t ganancia = Sequia::sequia ? SumarSaturado(cultivo.ganancia, cultivo.ganancia) : cultivo.ganancia;
  RecordarParcela(e);
  playerEntityRepository->SavePlayerCoins(SumarSaturado(player->Monedas, ganancia), kJugador);
  if (AnimSumOro* a = Animacion(AnimaO, "AnimaO")) a->animacionSumarO(ganancia);
  if (LevelSystem* niveles = levelSystem.get()) {
    const bool subio = niveles->AddExperience(semilla.ExperienciaPorCosecha);
    // The level system holds the authoritative values; the store follows them, experience
    // first so that the bar already sees the raised threshold.
    playerEntityRepository->SavePlayerExperience(niveles->Experience, kJugador);
    if (subio) playerEntityRepository->SavePlayerLevel(niveles->Level, kJugador);
  } else {
    host::log::warning("TileMap_plant_controler: falta el LevelSystem; la cosecha no suma experiencia.");
  }
  QuitarTileCultivo(e.celda);
  e.parcela.Libre = true;
  e.parcela.SetSemillaPlantada(std::nullopt);
  GuardarParcela(e);
  quitarseñal(e.celda);
  host::log::info("Semilla cosechada en posición: " + Celdas::Texto(e.celda));
  misionRepository->IncrementarProgresoMision(kMisionCosechas, 1);
  if (const host::Tilemap* mapa = tilemap.get()) GenerarMoneda(mapa->cellCenter(Celdas::AHost(e.celda)));
  OnCosechada.invoke("TileMap_plant_controler::OnCosechada", e.celda);
}

void TileMap_plant_controler::RegarTocado(ParcelaMap::Entrada& e, const Semilla& semilla) {
  // Read before watering: a watering resets the time, and the rain's waterings never get here.
  const Cultivo& cultivo = *CultivoDe(semilla.ID);
  const float falta = cultivo.tiempoDeEspera - semilla.TiempoPasado;
  const float multiplicador = e.parcela.MultiplicadorCrecimiento;
  const CellPos celda = e.celda;
  RegarCultivo(celda);
  if (falta > 0) OnAunNoPideAgua.invoke("TileMap_plant_controler.OnAunNoPideAgua", celda, falta, multiplicador);
}

// --- the player ------------------------------------------------------------------------------

std::optional<Player> TileMap_plant_controler::LeerJugador() {
  const ReadResult<Player> leido = playerEntityRepository->TryGetPlayer(kJugador);
  if (leido.found()) return leido.record;
  if (leido.failed()) {
    // Counting from the starting values of a player that could not be read would save them
    // over the real coins and water: the action waits for a store that answers.
    host::log::warning("TileMap_plant_controler: no se pudo leer el jugador; la acción no se hace para no perder sus datos.");
    return std::nullopt;
  }
  return playerEntityRepository->GetOrCreatePlayer();  // the very first start: create it
}

// --- watering -----------------------------------------------------------------------------------

void TileMap_plant_controler::RegarCultivo(const CellPos& cellPos) {
  store::SaveScope accion;  // the water paid and the grown plot
  ParcelaMap::Entrada* e = parcelas.entrada(cellPos);
  if (!e) return;
  Semilla semilla;
  if (!LeerSemilla(*e, semilla) || semilla.Marchito) return;  // a withered crop is only cleared
  const Cultivo& cultivo = *CultivoDe(semilla.ID);
  if (semilla.TiempoPasado < cultivo.tiempoDeEspera) {
    host::log::info(fmt::format("El cultivo en {} aún no requiere riego. Falta {}s.", Celdas::Texto(cellPos),
                                UnDecimal(cultivo.tiempoDeEspera - semilla.TiempoPasado)));
    return;
  }
  if (!Lluvia::lloviendo) {
    const std::optional<Player> player = LeerJugador();
    if (!player) return;
    // Only an empty stock is refused: a stock of 1 to 9 still pays the full cost.
    if (player->Agua <= 0) {
      if (AnimSumOro* a = Animacion(ContadorAgua, "ContadorAgua")) a->animacionNoHay();
      return;
    }
    const std::int32_t coste = Sequia::sequia ? kCosteRiegoSequia : kCosteRiego;
    RecordarParcela(*e);
    playerEntityRepository->SavePlayerAgua(RestarSaturado(player->Agua, coste), kJugador);
    if (AnimSumOro* a = Animacion(AnimaA, "AnimaA")) a->animacionRestarA(coste);
  }
  if (Lluvia::lloviendo) RecordarParcela(*e);  // the rain pays nothing: the plot is the first change
  semilla.Regada = true;
  semilla.SeñalAguaActiva = false;
  quitarseñal(cellPos);
  semilla.TiempoPasado = 0;
  semilla.Fase = SumarSaturado(semilla.Fase, 1);
  semilla.Regada = false;
  if (const host::Tile tile = ObtenerTilePorFase(semilla.ID, semilla.Fase)) PonerTileCultivo(cellPos, tile);
  EscribirSemilla(*e, semilla);
  GuardarParcela(*e);
}

// --- planting -----------------------------------------------------------------------------------

void TileMap_plant_controler::PlantarSemilla() {
  store::SaveScope accion;
  if (planta == 0) return;
  const Cultivo* cultivo = CultivoDe(planta);
  if (!cultivo) {
    host::log::error(fmt::format("TileMap_plant_controler: el cultivo {} no está en el catálogo.", planta));
    return;
  }
  if (!parcelas.find(celdaseleccionada)) {
    host::log::warning("TileMap_plant_controler: no hay parcela en " + Celdas::Texto(celdaseleccionada) + ".");
    return;
  }
  const std::optional<Player> player = LeerJugador();
  if (!player) return;
  if (player->Monedas < cultivo->precio) {
    if (AnimSumOro* a = Animacion(ContadorOro, "ContadorOro")) a->animacionNoHay();
    return;
  }
  playerEntityRepository->SavePlayerCoins(RestarSaturado(player->Monedas, cultivo->precio), kJugador);
  if (AnimSumOro* a = Animacion(AnimaO, "AnimaO")) a->animacionRestarO(cultivo->precio);
  SonarPlantar(audioSource);
  PlantarEn(celdaseleccionada, planta);
}

void TileMap_plant_controler::PlantarSemillaAutomatica(const CellPos& pos, std::int32_t idSemilla) {
  store::SaveScope accion;
  if (!CultivoDe(idSemilla)) {
    host::log::error(fmt::format("TileMap_plant_controler: el cultivo {} no está en el catálogo.", idSemilla));
    return;
  }
  if (!parcelas.find(pos)) {
    host::log::warning("TileMap_plant_controler: no hay parcela en " + Celdas::Texto(pos) + ".");
    return;
  }
  PlantarEn(pos, idSemilla);
  SonarPlantar(audioSource);
}

void TileMap_plant_controler::PlantarEn(const CellPos& cell, std::int32_t idSemilla) {
  const Semilla semilla(idSemilla, "Default");
  const Cultivo& cultivo = *CultivoDe(idSemilla);
  if (!cultivo.tiles.empty() && cultivo.tiles.front()) PonerTileCultivo(cell, cultivo.tiles.front());
  ParcelaMap::Entrada& e = *parcelas.entrada(cell);
  RecordarParcela(e);
  EscribirSemilla(e, semilla);
  e.parcela.Desbloqueado = true;
  e.parcela.Libre = false;
  misionRepository->IncrementarProgresoMision(kMisionPlantaciones, 1);
  if (e.leida) parcelaRepository->PlantarSemilla(cell, semilla);
}

// --- fertilizing --------------------------------------------------------------------------------

void TileMap_plant_controler::FertilizarParcela(std::int32_t id) {
  store::SaveScope accion;
  const std::optional<Fertilizante> fertilizante = Fertilizante::Buscar(id);
  if (!fertilizante) {
    host::log::warning(fmt::format("TileMap_plant_controler: no existe el fertilizante {}.", id));
    return;
  }
  ParcelaMap::Entrada* e = parcelas.entrada(celdaseleccionada);
  if (!e) {
    host::log::warning("TileMap_plant_controler: no hay parcela en " + Celdas::Texto(celdaseleccionada) + ".");
    return;
  }
  const std::optional<Player> player = LeerJugador();
  if (!player) return;
  if (player->Monedas < fertilizante->precio) {
    if (AnimSumOro* a = Animacion(ContadorOro, "ContadorOro")) a->animacionNoHay();
    return;
  }
  RecordarParcela(*e);
  playerEntityRepository->SavePlayerCoins(RestarSaturado(player->Monedas, fertilizante->precio), kJugador);
  if (AnimSumOro* a = Animacion(AnimaO, "AnimaO")) a->animacionRestarO(fertilizante->precio);
  e->parcela.Fertilizar(fertilizante->id, fertilizante->multiplicador, fertilizante->duracion);
  CargarParticulaFertilizante(e->parcela, id);
  GuardarParcela(*e);
  host::log::info("bien");
}

// --- undoing an action ---------------------------------------------------------------------------

void TileMap_plant_controler::RecordarParcela(const ParcelaMap::Entrada& entrada) {
  store::SaveScope::OnUndo([self = host::Handle<TileMap_plant_controler>(*this), celda = entrada.celda,
                            antes = entrada.parcela, leida = entrada.leida, semillaDañada = entrada.semillaDañada] {
    TileMap_plant_controler* farm = self.get();
    ParcelaMap::Entrada* e = farm ? farm->parcelas.entrada(celda) : nullptr;
    if (!e) return;
    e->parcela = antes;
    e->leida = leida;
    e->semillaDañada = semillaDañada;
    farm->RedibujarParcela(*e);
  });
}

void TileMap_plant_controler::RedibujarParcela(ParcelaMap::Entrada& entrada) {
  QuitarTileCultivo(entrada.celda);
  quitarseñal(entrada.celda);
  quitarparticula(entrada.celda);
  CargarSemilla(entrada);
}

// --- the coin of a harvest ------------------------------------------------------------------------

void TileMap_plant_controler::GenerarMoneda(host::Vec3 worldPos) {
  host::log::info(fmt::format("Generando moneda en worldPos: ({:.2f}, {:.2f}, {:.2f})", worldPos.x, worldPos.y, worldPos.z));
  if (!moneda) {
    host::log::warning("TileMap_plant_controler: falta la plantilla de la moneda.");
    return;
  }
  host::Tilemap* mapa = tilemap.get();
  host::GameObject* copia =
      scene().spawn(moneda, worldPos + host::Vec3(0, 0.6f, 0), 0, mapa ? &mapa->object() : nullptr);
  if (!copia) return;  // the spawn wrote why
  host::Animator* animator = copia->getComponentInChildren<host::Animator>(true);
  if (!animator) {
    host::log::error("TileMap_plant_controler: la moneda no tiene controlador de animación.");
    return;
  }
  animator->setInteger("AnimacionSelector", engine().random().range(0, 4));
  // Real-time speed: the game step is scaled, so the coin undoes the scale. At scale 0 (a tap
  // while paused) 1 / 0 would hold the coin still for good, so it plays on the real clock.
  const float escala = host::Time::scale();
  if (escala > 0) {
    animator->speed = 1.0f / escala;
  } else {
    animator->useRealTime = true;
    animator->speed = 1.0f;
  }
}
