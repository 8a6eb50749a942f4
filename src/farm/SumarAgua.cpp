/*
 * Runs a well: a press adds water according to the player's level and starts a wait, which the
 * frames count up until the well is ready again. `able` says which of the two states holds and
 * `timewait` how long the wait has lasted. That time is saved at intervals, so onStart can resume
 * a wait after a reload. Buying the upgrade is a separate path that leaves this state alone.
 */
#include "farm/SumarAgua.h"

#include "host/Log.h"
#include "progression/AnimSumOro.h"
#include "progression/CompraMejora.h"
#include "progression/JugadorParaGuardar.h"
#include "progression/SaturatingInt.h"
#include "progression/UpgradeType.h"
#include "shell/UIManager.h"
#include "store/PlayerEntityRepository.h"
#include "world/Lluvia.h"

namespace {
constexpr std::int32_t kJugador = PlayerEntityRepository::DefaultPlayerId;
}

// --- host calls --------------------------------------------------------------------------------

void SumarAgua::onCreate() {
  able = true;
  aguaAble = host::ObjectRef(object().findChild(kIndicador));
  if (!aguaAble) host::log::warning("SumarAgua: el pozo no tiene el indicador \"AguaAble\".");
  playerEntityRepository = &PlayerEntityRepository::Instance();
}

void SumarAgua::onStart() {
  const std::optional<Player> player = playerEntityRepository->GetOrCreatePlayer();
  if (!player) {
    host::log::warning("Player not found or could not be created.");
    return;
  }
  // The stored number is time already waited, not time left: a stored 30 resumes counting at 30.
  // Zero means that no wait is pending.
  if (player->CooldownPozo > 0) {
    MostrarIndicador(false);
    able = false;
    timewait = player->CooldownPozo;
  }
}

void SumarAgua::onFrame(const host::FrameStep& step) { PasoFrame(step.step); }

void SumarAgua::PasoFrame(float paso) {
  if (able) return;
  timewait += paso;
  Dbcountupdater += paso;
  // Saving once per interval spares the store a write in every frame of the wait.
  if (Dbcountupdater >= kIntervaloGuardado) {
    Dbcountupdater = 0;
    guardarcd(timewait);
  }
  // Checked after the periodic save, so when both fall in one frame the 0 is written last and the
  // next load finds the well ready.
  if (timewait >= cooldown) {
    MostrarIndicador(true);
    timewait = 0;
    guardarcd(0);
    able = true;
  }
}

void SumarAgua::onPress(const host::PressEvent&) {
  if (able && !UIManager::IsUIOpen) sumar();
}

// --- using the well ----------------------------------------------------------------------------

std::int32_t SumarAgua::GetWaterAmount(std::int32_t nivel) {
  const std::int32_t agua = RendimientoSinLluvia(nivel);
  // Level 2 gives 100, or 200 while it rains.
  return Lluvia::lloviendo ? agua * 2 : agua;
}

std::int32_t SumarAgua::RendimientoSinLluvia(std::int32_t nivel) {
  // Levels outside 1 to 3 keep this base amount.
  std::int32_t agua = 25;
  switch (nivel) {
    case 1: agua = 50; break;
    case 2: agua = 100; break;
    case 3: agua = 300; break;
    default: break;
  }
  return agua;
}

void SumarAgua::sumar() {
  if (!playerEntityRepository) playerEntityRepository = &PlayerEntityRepository::Instance();
  const std::optional<Player> player = JugadorParaGuardar(*playerEntityRepository, "SumarAgua");
  if (!player) return;  // the well stays ready: the press can simply be repeated
  // Computed once, so the animation and the saved stock use the same amount even if the rain
  // changes later.
  const std::int32_t cantidad = GetWaterAmount(player->NivelAgua);
  if (AnimSumOro* a = AnimaA.get())
    a->animacionSumarA(cantidad);
  else
    host::log::warning("SumarAgua: falta dónde mostrar el agua ganada (AnimaA).");
  // The water is saved whether or not there was an animation to show it.
  playerEntityRepository->SavePlayerAgua(SumarSaturado(player->Agua, cantidad), kJugador);
  MostrarIndicador(false);
  able = false;
  timewait = 0;
}

void SumarAgua::guardarcd(float cd) {
  if (!playerEntityRepository) playerEntityRepository = &PlayerEntityRepository::Instance();
  playerEntityRepository->SaveCooldownPozo(cd, kJugador);
}

// --- the upgrade -------------------------------------------------------------------------------

void SumarAgua::UpgradeWaterButton() { UpgradeWater(AnimSumO, ContadorOro); }

// The caller chooses the two counters to animate, while the upgrade display is always this
// component's own.
void SumarAgua::UpgradeWater(const host::Handle<AnimSumOro>& animSumO, const host::Handle<AnimSumOro>& contadorOro) {
  if (!playerEntityRepository) playerEntityRepository = &PlayerEntityRepository::Instance();
  BuyUpgrade(*playerEntityRepository, UpgradeType::Agua, "SumarAgua", animSumO, contadorOro, waterUpgradeDisplay);
}

void SumarAgua::MostrarIndicador(bool listo) {
  if (host::GameObject* o = aguaAble.get()) o->setActive(listo);
}
