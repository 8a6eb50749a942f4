#include "progression/LevelSystem.h"

#include "host/Log.h"
#include "progression/LevelCurve.h"
#include "progression/LevelUpUI.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"

void LevelSystem::onCreate() {
  playerEntityRepository = &PlayerEntityRepository::Instance();
  ExperienceToNextLevel = LevelCurve::ThresholdAtLevel(Level);
  if (!ReadPlayer())
    host::log::warning(
        "LevelSystem: no se pudo leer el jugador; se volverá a leer antes de sumar experiencia.");
}

bool LevelSystem::ReadPlayer() {
  if (!playerEntityRepository) return false;
  const ReadResult<Player> read = playerEntityRepository->TryGetPlayer(PlayerEntityRepository::DefaultPlayerId);
  if (!read.found()) return false;
  Level = read.record->Level;
  Experience = read.record->Experience;
  // Must follow the assignment of Level, from which it is worked out; level 3 gives 144.
  ExperienceToNextLevel = LevelCurve::ThresholdAtLevel(Level);
  playerRead_ = true;
  return true;
}

bool LevelSystem::AddExperience(std::int32_t amount) {
  if (!playerRead_) ReadPlayer();
  // An action undone (its save failed) takes its experience back, and the level it raised.
  store::SaveScope::OnUndo([self = host::Handle<LevelSystem>(*this), level = Level, experience = Experience,
                            threshold = ExperienceToNextLevel] {
    ExperienceToNextLevel = threshold;
    if (LevelSystem* s = self.get()) {
      s->Level = level;
      s->Experience = experience;
      // The experience bar is drawn against the threshold: it hears the stored value again
      // now that the threshold is the old one.
      if (s->playerEntityRepository) s->playerEntityRepository->OnExperienciaChanged.Raise(experience);
    }
  });
  if (!LevelCurve::AddExperience(Level, Experience, ExperienceToNextLevel, amount)) return false;
  LevelUp();
  return true;
}

void LevelSystem::LevelUp() {
  // LevelCurve::AddExperience has already raised the level, taken the old threshold off the
  // experience and raised the threshold; what is left is the screen.
  const std::vector<UnlockableItem>* items = nullptr;
  // The first entry for the level wins; a second entry with the same level is not looked at.
  for (const LevelUnlocks& entry : unlocksPerLevel) {
    if (entry.level == Level) {
      items = &entry.unlockables;
      break;
    }
  }
  static const std::vector<UnlockableItem> kNone;
  if (!items) {
    host::log::info("WASAAAAAAAAAA");
    items = &kNone;
  }
  if (LevelUpUI* screen = LvlUpPanel.get())
    screen->ShowLevelUp(Level, *items);
  else
    host::log::warning("LevelSystem: falta la pantalla de subida de nivel.");
}
