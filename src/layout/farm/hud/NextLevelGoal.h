#pragma once
// The goal in sight: a line under the level pill that says what the next level opens ("Nivel
// 3: tomate y cerdo", LevelGoals.h). It follows the level system's level, and stands aside
// (hidden) while the world event's banner, which takes the same place, is told, and while the
// level-up banner lies over it; once no level
// ahead opens anything it is hidden for good.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class GameObject;
class Label;
}  // namespace host
class LevelSystem;

namespace layout::farm {

class NextLevelGoal : public host::Component {
 public:
  host::Handle<LevelSystem> levels;
  /// The line's pill (shown while there is a goal) and its text.
  host::ObjectRef pill;
  host::Handle<host::Label> text;
  /// Shown over the same place at times (the world event's banner, the level-up banner): the
  /// line gives way to them.
  std::vector<host::ObjectRef> givesWayTo;
  /// The line for a level (nextLevelGoal); empty: nothing to show.
  std::function<std::string(std::int32_t)> goalOf;

 protected:
  void onFrame(const host::FrameStep& step) override;

 private:
  std::int32_t shownLevel_ = -1;
  std::string goal_;
};

class UiBuilder;

/// Builds the line NivelSiguiente (its text TextoNivelSiguiente) on the HUD, in the place of the
/// world event's banner (built first), and the component that runs it, on the HUD's root; the
/// line also gives way to `levelUpPanel`, which lies over it.
NextLevelGoal& buildNextLevelGoal(host::GameObject& hud, const UiBuilder& ui, LevelSystem& levels,
                                  host::GameObject& levelUpPanel);

}  // namespace layout::farm
