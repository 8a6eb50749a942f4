#include "progression/RachaLogica.h"

#include <fmt/format.h>

#include "host/Log.h"
#include "host/engine/Engine.h"
#include "host/ui/Button.h"
#include "host/ui/Label.h"
#include "progression/AnimSumOro.h"
#include "progression/SaturatingInt.h"
#include "shell/UIManager.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"

namespace {

constexpr std::int32_t kJugador = PlayerEntityRepository::DefaultPlayerId;
// Taken from the reward table, so the range checks and the wrap of the streak follow its size.
constexpr std::int32_t kDias = static_cast<std::int32_t>(RachaLogica::kRecompensas.size());

void Rotular(host::GameObject& boton, const char* texto) {
  if (host::Label* label = boton.getComponentInChildren<host::Label>(true)) label->setText(texto);
}

void Pulsable(host::GameObject& boton, bool pulsable) {
  if (host::Button* b = boton.getComponent<host::Button>()) b->setInteractable(pulsable);
}

}  // namespace

std::int32_t RachaLogica::Recompensa(std::int32_t day) {
  // Days count from 1 and the table from 0, so day 3 reads index 2. A day outside the table gives
  // 0, which claimReward treats as nothing to pay.
  return day >= 1 && day <= kDias ? kRecompensas[static_cast<std::size_t>(day - 1)] : 0;
}

void RachaLogica::onCreate() { playerEntityRepository = &PlayerEntityRepository::Instance(); }

void RachaLogica::onStart() { CheckLogin(); }

std::optional<Player> RachaLogica::LeerJugador() {
  const ReadResult<Player> leido = playerEntityRepository->TryGetPlayer(kJugador);
  if (leido.found()) return leido.record;
  // None, not a new player: the claim adds to these coins and saves the sum, which would replace
  // the real total with one built on starting values.
  if (leido.failed()) return std::nullopt;
  return playerEntityRepository->GetOrCreatePlayer();
}

void RachaLogica::CheckLogin() {
  const host::Date hoy = engine().calendar().today();
  const std::optional<Player> player = LeerJugador();
  if (!player) {
    host::log::warning("Player not found or could not be created.");
    return;
  }
  const std::int32_t d = player->DiaActualRacha;
  // These defaults, day 1 and an offer, stand for a player with no last date, for a date that
  // cannot be parsed and for a gap of two days or more.
  std::int32_t day = 1;
  bool ofrecer = true;
  if (player->UltimaConexion && !player->UltimaConexion->empty()) {
    const std::optional<host::Date> ultima = host::Date::parse(*player->UltimaConexion);
    if (!ultima) {
      // A damaged date cannot tell a streak: it starts again, and the claim writes a good one.
      host::log::warning("RachaLogica: la fecha de la última conexión no se entiende ('" + *player->UltimaConexion +
                         "'); la racha empieza de nuevo.");
    } else {
      const long long dias = hoy.daysSince(*ultima);
      if (dias == 0) return;  // today's reward was claimed already: nothing shown, nothing kept
      // Claimed yesterday: a stored day 3 offers day 4, while a stored day 7 is no longer below
      // kDias and offers day 1.
      if (dias == 1) {
        // After day 7 the streak starts again; so does a stored day outside 0 to 6.
        day = d >= 0 && d < kDias ? d + 1 : 1;
      } else if (dias < 0) {
        ofrecer = false;  // the last claim lies in the future: no screen, the day stays
        day = d;
      }
    }
  }
  if (ofrecer) GiveReward(day);
  // Kept for the claim, which saves this date even if midnight passes while the menu is open.
  Today = hoy;
  CurrentStreakDay = day;
}

// Day n is the n-th child of the button row, and its button is the second child of that slot. A
// missing menu, row, slot or button gives null, and the callers then skip that day.
host::GameObject* RachaLogica::Boton(std::int32_t day) const {
  host::GameObject* menu = menuRacha.get();
  host::GameObject* botones = menu ? menu->findInDescendants("BotonesRecompensas") : nullptr;
  if (!botones || day < 1 || static_cast<std::size_t>(day) > botones->childCount()) return nullptr;
  host::GameObject& slot = botones->child(static_cast<std::size_t>(day - 1));
  return slot.childCount() >= 2 ? &slot.child(1) : nullptr;
}

// Pays nothing, whatever the log line says: it opens the menu, blocks the map and marks the offer
// as pending. The coins move only in claimReward.
void RachaLogica::GiveReward(std::int32_t day) {
  host::log::info(fmt::format("¡Recompensa del día {} otorgada!", day));
  host::GameObject* menu = menuRacha.get();
  if (!menu) {
    host::log::warning("RachaLogica: falta la pantalla de la racha (menuRacha).");
    return;
  }
  menu->setActive(true);
  UIManager::IsUIOpen = true;
  UIManager::BlockMovement = true;
  pendiente_ = day >= 1 && day <= kDias;

  host::GameObject* botones = menu->findInDescendants("BotonesRecompensas");
  if (!botones) {
    host::log::warning("No se encontró el objeto 'BotonesRecompensas' dentro de menuRacha.");
    return;
  }
  // For day 3, slots 1 and 2 become claimed and slot 3 claimable; the loop stops there, so slots 4
  // to 7 keep the state they had.
  for (std::int32_t i = 1; i <= kDias && static_cast<std::size_t>(i) <= botones->childCount(); ++i) {
    host::GameObject* boton = Boton(i);
    if (!boton) continue;
    if (i < day) {
      Rotular(*boton, "reclamado");
      Pulsable(*boton, false);
    } else if (i == day) {
      Rotular(*boton, "reclamar");
      Pulsable(*boton, true);
      break;
    }
  }
}

void RachaLogica::claimReward(std::int32_t day) {
  // One claim per offer, of the day on offer: a second press or another day's button would
  // otherwise pay again (or pay another day's reward) and save the same streak again.
  if (!pendiente_ || day != CurrentStreakDay) return;
  const std::optional<Player> player = LeerJugador();
  if (!player) {
    host::log::warning("Player not found or could not be created.");
    return;
  }
  store::SaveScope reclamo;  // the coins, the streak and the screen: undone together when the save fails
  pendiente_ = false;
  store::SaveScope::OnUndo(
      [self = host::Handle<RachaLogica>(*this), day, uiOpen = UIManager::IsUIOpen, blocked = UIManager::BlockMovement] {
        RachaLogica* racha = self.get();
        if (!racha) return;
        racha->pendiente_ = true;  // the reward is still on offer
        if (host::GameObject* boton = racha->Boton(day)) {
          Rotular(*boton, "reclamar");
          Pulsable(*boton, true);
        }
        UIManager::IsUIOpen = uiOpen;
        UIManager::BlockMovement = blocked;
      });
  const std::int32_t recompensa = Recompensa(day);
  GuardarReclamo(recompensa > 0 ? std::optional<std::int32_t>(SumarSaturado(player->Monedas, recompensa)) : std::nullopt);
  if (recompensa > 0) claimAnimation(recompensa);
  if (host::GameObject* boton = Boton(day)) {
    Rotular(*boton, "reclamado");
    Pulsable(*boton, false);
  }
  UIManager::IsUIOpen = false;
  UIManager::BlockMovement = false;
}

void RachaLogica::GuardarReclamo(std::optional<std::int32_t> monedasNuevas) {
  // Lives until the end of the function, so both saves below fall inside it.
  store::SaveScope reclamo;  // the coins and the streak, together or not at all
  if (monedasNuevas) playerEntityRepository->SavePlayerCoins(*monedasNuevas, kJugador);
  playerEntityRepository->SaveStreak(Today.format(), CurrentStreakDay, kJugador);
}

void RachaLogica::claimAnimation(std::int32_t dinero) {
  // Only the visual effect: the coins were saved before this call, so a missing animation does not
  // change what was paid.
  if (AnimSumOro* a = AnimaO.get())
    a->animacionSumarO(dinero);
  else
    host::log::warning("RachaLogica: falta la animación AnimaO.");
}
