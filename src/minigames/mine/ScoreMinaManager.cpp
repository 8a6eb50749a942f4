#include "minigames/mine/ScoreMinaManager.h"

#include <string>

#include "host/Log.h"
#include "host/scene/Scene.h"
#include "store/PlayerEntityRepository.h"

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
  std::optional<Player> player = playerEntityRepository->GetPlayer(PlayerEntityRepository::DefaultPlayerId);
  if (!player) return;  // the repository has written the line; nothing is paid, nothing counted
  playerEntityRepository->SavePlayerCoins(player->Monedas + owed, PlayerEntityRepository::DefaultPlayerId);
  uploaded_ = score;
}
