#include "farm/TilemapGroupCreator.h"

#include <cmath>

#include <fmt/format.h>

#include "farm/Celdas.h"
#include "farm/ParcelaMap.h"
#include "farm/ToqueMapa.h"
#include "host/Log.h"
#include "host/audio/SoundSource.h"
#include "host/camera/Camera.h"
#include "host/engine/Engine.h"
#include "host/scene/Scene.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Label.h"
#include "shell/UIManager.h"
#include "store/MisionRepository.h"
#include "store/ParcelaRepository.h"
#include "store/SaveScope.h"

namespace {

bool Mostrado(const host::ObjectRef& o) { return o && o->activeInHierarchy(); }

// The four neighbours that count as touching, in the order they are looked at.
constexpr CellPos kVecinos[] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}};

}  // namespace

// --- host calls --------------------------------------------------------------------------------

void TilemapGroupCreator::onCreate() {
  parcelaRepository = &ParcelaRepository::Instance();
  misionRepository = &MisionRepository::Instance();
  tileGroups.reserve(30);
}

void TilemapGroupCreator::onStart() { CreateTileGroups(); }

void TilemapGroupCreator::onFrame(const host::FrameStep&) { GestionarToque(); }

// --- the blocks --------------------------------------------------------------------------------

void TilemapGroupCreator::CreateTileGroups() {
  host::Tilemap* mapa = tilemap.get();
  if (!mapa) {
    host::log::error("TilemapGroupCreator: falta el mapa de parcelas (tilemap); no hay terreno que desbloquear.");
    return;
  }
  if (!parcelaRepository) parcelaRepository = &ParcelaRepository::Instance();
  tileGroups.clear();
  selectedGroup = nullptr;
  for (std::int32_t a = kPrimeraEsquinaX; a <= kUltimaEsquinaX; a += 2) {
    for (std::int32_t b = kPrimeraEsquinaY; b <= kUltimaEsquinaY; b += 2) {
      TileGroup bloque = TileGroup::Bloque(a, b);
      bool bloqueable = true;
      for (const CellPos& celda : bloque.tilePositions) {
        const host::Cell enMapa = Celdas::AHost(celda);
        ReadResult<Parcela> leida = parcelaRepository->TryGetParcela(celda);
        if (leida.found()) {
          const Parcela& p = *leida.record;
          if (p.Desbloqueado) {
            mapa->setTile(enMapa, greenTile);
            bloqueable = false;
          } else if (p.Construyendo) {
            mapa->setTile(enMapa, buildTile);
            bloqueable = false;
            if (celda == bloque.CeldaEtiqueta()) MostrarEtiqueta(celda, p.TiempoDesbloqueo, nullptr);
          } else if (greyTile && EsVerde(celda)) {
            // Saved as locked on ground this layout starts tilled (a save from another
            // version of the farm): the save wins, or the farm would let it be planted.
            mapa->setTile(enMapa, greyTile);
          }
        } else if (leida.absent()) {
          const bool verde = EsVerde(celda);
          Parcela nueva(celda);
          nueva.Desbloqueado = verde;
          parcelaRepository->SaveParcela(nueva);
          if (verde) bloqueable = false;
        } else {
          // The store may hold anything here, even a crop: never offer (or overwrite) it.
          host::log::warning("TilemapGroupCreator: la parcela " + Parcela::SerializarVector3Int(celda) +
                             " no se pudo leer; su bloque no se ofrece hasta que se pueda leer.");
          bloqueable = false;
        }
      }
      if (bloqueable) tileGroups.push_back(std::move(bloque));
    }
  }
}

bool TilemapGroupCreator::HasGreenAdjacentTiles(const TileGroup& groupi) const {
  for (const CellPos& celda : groupi.tilePositions)
    for (const CellPos& d : kVecinos)
      if (EsVerde(CellPos{celda.x + d.x, celda.y + d.y, celda.z + d.z})) return true;
  return false;
}

// --- taps --------------------------------------------------------------------------------------

void TilemapGroupCreator::GestionarToque() {
  if (UIManager::IsUIOpen) return;
  const host::Input& input = engine().input();
  // A touch that went down on a screen widget (a HUD button) belongs to the UI, never to the
  // land under it; one that panned the camera was a drag, not a tap; one the farm claimed went
  // down on a crop (or its sign, which may hang over locked land) and is that crop's.
  if (input.touchCount() != 1 || input.touch(0).overUI || input.touch(0).dragged || input.touch(0).claimed ||
      Mostrado(unlockPanel)) {
    isTouching = false;
    entrar = false;
  } else {
    ToqueMapa::Seguir(input.touch(0).phase, static_cast<float>(engine().time().clock()), MAX_TOUCH_DURATION,
                      isTouching, entrar, touchStartTime);
  }
  if (!entrar) return;
  entrar = false;

  const host::Camera* camara = engine().mainCamera();
  const host::Tilemap* mapa = tilemap.get();
  if (!camara || !mapa) {
    host::log::warning("TilemapGroupCreator: sin cámara principal o sin mapa de parcelas no se leen los toques.");
    return;
  }
  host::Vec3 mundo = camara->screenToWorld(input.touch(0).position);
  mundo.z = 0;
  const CellPos celda = Celdas::DeHost(mapa->worldToCell(mundo));
  for (TileGroup& grupo : tileGroups) {
    if (!grupo.Contiene(celda) || grupo.isUnlocked || !HasGreenAdjacentTiles(grupo)) continue;
    selectedGroup = &grupo;
    UIManager::IsUIOpen = true;
    UIManager::BlockMovement = true;
    if (host::GameObject* panel = unlockPanel.get())
      panel->setActive(true);
    else
      host::log::warning("TilemapGroupCreator: falta el panel de desbloqueo (unlockPanel).");
    return;
  }
  AvisarCerrado(celda);
}

void TilemapGroupCreator::AvisarCerrado(const CellPos& celda) {
  if (!ParcelaMap::EnRejilla(celda) || EsVerde(celda)) return;  // off the farm, or tilled land
  MotivoCerrado motivo = MotivoCerrado::NoSeVende;
  if (EsObra(celda)) {
    motivo = MotivoCerrado::EnObras;
  } else {
    for (const TileGroup& grupo : tileGroups) {
      if (!grupo.Contiene(celda)) continue;
      if (grupo.isUnlocked) {
        motivo = MotivoCerrado::EnObras;
        break;
      }
      // The tap found no block to open, so this one touches no tilled land.
      motivo = MotivoCerrado::LejosDeLaTierra;
      for (const CellPos& c : grupo.tilePositions)
        for (const CellPos& d : kVecinos)
          if (EsObra(CellPos{c.x + d.x, c.y + d.y, c.z + d.z})) motivo = MotivoCerrado::ObraAlLado;
      break;
    }
  }
  OnTerrenoCerrado.invoke("TilemapGroupCreator.OnTerrenoCerrado", celda, motivo);
}

// --- constructions -----------------------------------------------------------------------------

void TilemapGroupCreator::EmpezarUnlock() {
  if (!PuedeEmpezar()) return;
  store::SaveScope obra;  // the four plots and the farm's reload: one commit
  TileGroup& grupo = *selectedGroup;
  host::Tilemap* mapa = tilemap.get();
  if (!parcelaRepository) parcelaRepository = &ParcelaRepository::Instance();
  RecordarGrupo(grupo);
  for (const CellPos& celda : grupo.tilePositions) {
    if (mapa)
      mapa->setTile(Celdas::AHost(celda), buildTile);
    else
      host::log::error("TilemapGroupCreator: falta el mapa de parcelas (tilemap).");
    std::optional<Parcela> parcela = parcelaRepository->GetParcela(celda);
    if (!parcela) continue;
    parcela->Construyendo = true;
    parcela->TiempoDesbloqueo = kTiempoConstruccion;
    parcelaRepository->SaveParcela(*parcela);
    if (celda == grupo.CeldaEtiqueta()) MostrarEtiqueta(celda, parcela->TiempoDesbloqueo, &grupo);
  }
  reiniciarparcelas.invoke("TilemapGroupCreator.reiniciarparcelas");
  grupo.isUnlocked = true;
  if (host::GameObject* panel = unlockPanel.get()) panel->setActive(false);
}

void TilemapGroupCreator::UnlockTile(const CellPos& pos) {
  host::log::info("Desbloqueando baldosas");
  if (!misionRepository) misionRepository = &MisionRepository::Instance();
  misionRepository->IncrementarProgresoMision(kMisionParcelas, 1);
  if (host::Tilemap* mapa = tilemap.get())
    mapa->setTile(Celdas::AHost(pos), greenTile);
  else
    host::log::error("TilemapGroupCreator: falta el mapa de parcelas (tilemap).");
  TileGroup* terminado = nullptr;
  for (TileGroup& grupo : tileGroups) {
    if (!grupo.Contiene(pos)) continue;
    terminado = &grupo;
    for (const host::ObjectRef& etiqueta : grupo.textosInstanciados) scene().destroy(etiqueta);
    grupo.textosInstanciados.clear();
    break;
  }
  // Only the finished block's selection is dropped: a panel open over another block keeps its
  // block, so its confirm control still starts what the player chose.
  if (!selectedGroup || selectedGroup == terminado || selectedGroup->isUnlocked) selectedGroup = nullptr;
  // The four plots of a block end in the same frame: one sound for them.
  const std::uint64_t cuadro = engine().time().frameCount();
  if (cuadro != ultimoSonido_) {
    ultimoSonido_ = cuadro;
    if (host::SoundSource* sonido = sonidoTerminado.get()) sonido->play();
  }
}

// --- undoing a purchase ------------------------------------------------------------------------

void TilemapGroupCreator::RecordarGrupo(TileGroup& grupo) {
  std::vector<host::Tile> tiles;
  if (const host::Tilemap* mapa = tilemap.get())
    for (const CellPos& celda : grupo.tilePositions) tiles.push_back(mapa->tile(Celdas::AHost(celda)));
  const std::size_t i = static_cast<std::size_t>(&grupo - tileGroups.data());
  store::SaveScope::OnUndo([self = host::Handle<TilemapGroupCreator>(*this), i, tiles = std::move(tiles),
                            desbloqueado = grupo.isUnlocked, etiquetas = grupo.textosInstanciados.size()] {
    TilemapGroupCreator* c = self.get();
    if (!c || i >= c->tileGroups.size()) return;
    TileGroup& g = c->tileGroups[i];
    if (host::Tilemap* mapa = c->tilemap.get(); mapa && tiles.size() == g.tilePositions.size())
      for (std::size_t k = 0; k < tiles.size(); ++k) mapa->setTile(Celdas::AHost(g.tilePositions[k]), tiles[k]);
    while (g.textosInstanciados.size() > etiquetas) {
      c->scene().destroy(g.textosInstanciados.back());
      g.textosInstanciados.pop_back();
    }
    g.isUnlocked = desbloqueado;  // the farm's plots are put back by the farm's own undo
  });
}

// --- helpers -----------------------------------------------------------------------------------

void TilemapGroupCreator::MostrarEtiqueta(const CellPos& celda, float tiempoDesbloqueo, TileGroup* grupo) {
  host::Tilemap* mapa = tilemap.get();
  if (!mapa) return;
  if (!textoprefab) {
    host::log::warning("TilemapGroupCreator: falta la plantilla de la cuenta atrás (textoprefab).");
    return;
  }
  // Under the plot map's object, so the label hides with the farm when a minigame is shown.
  const host::Vec3 sitio = mapa->cellCorner(Celdas::AHost(celda)) + host::Vec3(0, 1, 0);
  host::GameObject* copia = scene().spawn(textoprefab, sitio, 0, &mapa->object());
  if (!copia) return;
  if (host::Label* texto = copia->getComponentInChildren<host::Label>(true))
    texto->format("{}s", static_cast<long long>(std::lround(tiempoDesbloqueo / 60.0f)));
  else
    host::log::warning("TilemapGroupCreator: la plantilla de la cuenta atrás no tiene texto.");
  if (grupo) grupo->textosInstanciados.push_back(copia->ref());
}

bool TilemapGroupCreator::EsObra(const CellPos& celda) const {
  const host::Tilemap* mapa = tilemap.get();
  return mapa && buildTile && mapa->tile(Celdas::AHost(celda)) == buildTile;
}

bool TilemapGroupCreator::EsVerde(const CellPos& celda) const {
  const host::Tilemap* mapa = tilemap.get();
  return mapa && greenTile && mapa->tile(Celdas::AHost(celda)) == greenTile;
}
