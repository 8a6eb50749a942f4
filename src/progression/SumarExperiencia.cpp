/*
 * Adds experience straight to the stored player and redraws two labels from the store. onCreate
 * takes the repository that onStart needs for its first drawing; AddExperience saves and then uses
 * the same redraw, so the labels show the repository's values and not local ones.
 */
#include "progression/SumarExperiencia.h"

#include "host/Log.h"
#include "host/scene/Scene.h"
#include "host/ui/Label.h"
#include "progression/JugadorParaGuardar.h"
#include "progression/LevelCurve.h"
#include "progression/LevelSystem.h"
#include "store/PlayerEntityRepository.h"
#include "store/SaveScope.h"

namespace {

// A missing object and an object without a Label end alike: a warning and an empty handle.
// UpdateUI tests each handle, so one missing label does not stop the other.
host::Handle<host::Label> FindLabel(host::Scene& scene, const char* name) {
  host::GameObject* o = scene.find(name);
  host::Label* label = o ? o->getComponent<host::Label>() : nullptr;
  if (!label) host::log::warning(std::string("SumarExperiencia: no se encontró el texto '") + name + "'.");
  return host::Handle<host::Label>(label);
}

}  // namespace

void SumarExperiencia::onCreate() { playerEntityRepository = &PlayerEntityRepository::Instance(); }

void SumarExperiencia::onStart() {
  textExperience = FindLabel(scene(), "TextExperience");
  textLevel = FindLabel(scene(), "TextLevel");
  UpdateUI();
}

void SumarExperiencia::UpdateUI() {
  const std::optional<Player> player = playerEntityRepository->GetOrCreatePlayer();
  if (!player) return;
  if (host::Label* text = textExperience.get())
    text->format("XP: {}/{}", player->Experience, LevelSystem::ExperienceToNextLevel);
  if (host::Label* text = textLevel.get()) text->format("Nivel: {}", player->Level);
}

void SumarExperiencia::AddExperience(std::int32_t amount) {
  store::SaveScope accion;  // the experience and the level it raised, together
  const std::optional<Player> player = JugadorParaGuardar(*playerEntityRepository, "SumarExperiencia");
  if (!player) return;
  std::int32_t level = player->Level;
  std::int32_t experience = player->Experience;
  // The call works on the two local copies, so the player record changes only through the saves
  // below.
  const bool leveledUp =
      LevelCurve::AddExperience(level, experience, LevelSystem::ExperienceToNextLevel, amount);
  playerEntityRepository->SavePlayerExperience(experience, PlayerEntityRepository::DefaultPlayerId);
  // The level is written only when it rose.
  if (leveledUp) playerEntityRepository->SavePlayerLevel(level, PlayerEntityRepository::DefaultPlayerId);
  UpdateUI();
}
