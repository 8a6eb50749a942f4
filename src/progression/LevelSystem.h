#pragma once
// The player's level and experience during a run. It reads them from the player record when
// created and is their authority from then on: the callers of AddExperience (the harvest, the
// animal release) save Experience and, after a level-up, Level. It never writes to the store.
//
// The player record must exist when the level system is created (it reads without creating):
// the layout creates a PlayerBootstrap first. Should the read still find nothing (a store that
// could not be read), the level system says so and reads again at its next AddExperience, so
// that a run never saves experience counted from zero over a stored player.
#include <cstdint>
#include <vector>

#include "host/core/ProcessState.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "progression/LevelUnlocks.h"

class LevelUpUI;
class PlayerEntityRepository;

class LevelSystem : public host::Component {
 public:
  /// The current level (1 until the player is read).
  std::int32_t Level = 1;
  /// Experience gathered towards the next level.
  std::int32_t Experience = 0;
  /// Experience needed for the next level; one value for the whole process, recomputed when a
  /// level system reads the player and raised by 1.2 at every level-up of any calculation.
  static inline std::int32_t ExperienceToNextLevel = 100;
  static inline host::ProcessReset resetThreshold_{[] { ExperienceToNextLevel = 100; }};

  /// The level-up screen (layout).
  host::Handle<LevelUpUI> LvlUpPanel;
  /// The unlock lists, looked through for the new level at each level-up (layout content).
  std::vector<LevelUnlocks> unlocksPerLevel;
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;

  /// Adds `amount` experience; on reaching the threshold raises the level by one (the excess
  /// stays), shows the level-up screen and returns true.
  bool AddExperience(std::int32_t amount);
  /// True once the player record has been read.
  bool playerRead() const { return playerRead_; }

 protected:
  /// Takes the player repository and reads player 1 (GetPlayer, never creating it).
  void onCreate() override;

 private:
  bool ReadPlayer();
  void LevelUp();

  bool playerRead_ = false;
};
