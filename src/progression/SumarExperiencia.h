#pragma once
// A second experience display, "XP: {experience}/{threshold}" and "Nivel: {level}", on the
// labels named "TextExperience" and "TextLevel". It reads the store when it refreshes (first
// activation and after its own AddExperience) and does not follow notifications.
#include <cstdint>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
}
class PlayerEntityRepository;

class SumarExperiencia : public host::Component {
 public:
  /// Taken at creation.
  PlayerEntityRepository* playerEntityRepository = nullptr;
  /// Found by name ("TextExperience", "TextLevel") when first active.
  host::Handle<host::Label> textExperience;
  host::Handle<host::Label> textLevel;

  /// Adds `amount` to the stored player's experience with the level rule (its own calculation
  /// from the stored level and experience; the shared threshold rises at a level-up), saves
  /// the experience and, after a level-up, the level, then refreshes. The farm's level system
  /// is not told. Nothing happens when the player cannot be read.
  void AddExperience(std::int32_t amount);

 protected:
  /// Takes the repository.
  void onCreate() override;
  /// Finds the two labels by object name and refreshes.
  void onStart() override;

 private:
  void UpdateUI();
};
