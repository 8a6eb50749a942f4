#include "minigames/mine/ScoreMinaManager.h"

#include <string>

#include "host/Log.h"
#include "host/scene/Scene.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"

void ScoreMinaManager::onCreate() {
  playerEntityRepository = &PlayerEntityRepository::Instance();
  if (Instance && Instance.get() != this) {
    scene().destroy(object());
    return;
  }
  Instance = host::Handle<ScoreMinaManager>(this);
}

void ScoreMinaManager::onShow() {
  score = 0;
  uploaded_ = 0;
}

void ScoreMinaManager::AddScore(int value) {
  score += value;
  host::log::info("Score: " + std::to_string(score));
}

void ScoreMinaManager::UploadScore() {
  const int owed = score - uploaded_;
  if (owed <= 0) return;  // already paid: pressing the button again must not pay twice
  store::SaveScope pago;  // a payment whose save fails is not counted: the button pays it again
  store::SaveScope::OnUndo([self = host::Handle<ScoreMinaManager>(*this), pagado = uploaded_] {
    if (ScoreMinaManager* m = self.get()) m->uploaded_ = pagado;
  });
  std::optional<Player> player = playerEntityRepository->GetPlayer(PlayerEntityRepository::DefaultPlayerId);
  if (!player) return;  // the repository has written the line; nothing is paid, nothing counted
  playerEntityRepository->SavePlayerCoins(player->Monedas + owed, PlayerEntityRepository::DefaultPlayerId);
  uploaded_ = score;
}
