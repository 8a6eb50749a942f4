/*
 * Polls the level system each frame and switches the pill from outside it, since the component
 * sits on the HUD's root. The line is fetched only when the level changes, while visibility is
 * worked out afresh each frame.
 */
#include "layout/farm/hud/NextLevelGoal.h"

#include "host/scene/GameObject.h"
#include "host/ui/Label.h"
#include "host/ui/RectLayout.h"
#include "layout/content/LevelGoals.h"
#include "layout/farm/FarmNames.h"
#include "layout/kit/NineSliceImage.h"
#include "layout/kit/UiBuilder.h"
#include "progression/LevelSystem.h"

namespace layout::farm {

void NextLevelGoal::onFrame(const host::FrameStep&) {
  const LevelSystem* l = levels.get();
  if (!l) return;
  // Starting at -1, shownLevel_ differs from a first level of 1, so the first frame fetches the
  // line; later frames at level 1 skip this.
  if (l->Level != shownLevel_) {
    shownLevel_ = l->Level;
    goal_ = goalOf ? goalOf(shownLevel_) : std::string();
    // An empty goal leaves the old text in the label, unseen because the pill is hidden below.
    if (host::Label* t = text.get(); t && !goal_.empty()) t->setText(goal_);
  }
  bool show = !goal_.empty();
  // One active object is enough to hide the line; a ref that yields nothing is passed over.
  for (const host::ObjectRef& other : givesWayTo)
    if (const host::GameObject* o = other.get(); o && o->activeInHierarchy()) show = false;
  if (host::GameObject* p = pill.get(); p && p->activeSelf() != show) p->setActive(show);
}

NextLevelGoal& buildNextLevelGoal(host::GameObject& hud, const UiBuilder& ui, LevelSystem& levels,
                                  host::GameObject& levelUpPanel) {
  // Under the level pill, left of the clock: where the world event's banner is told.
  host::GameObject& pill = ui.group(hud, names::kNextLevel, Place{{1, 1}, {1, 1}, {-304, -76}, {440, 48}});
  ui.frame(pill, "ui_contador", 8).raycastTarget = false;
  ui.picture(pill, "IconoNivelSiguiente", "icono_xp", Place{{0, 0.5f}, {0.5f, 0.5f}, {28, 0}, {36, 36}}).raycastTarget =
      false;
  host::Label& text =
      ui.label(pill, names::kNextLevelText, "", 20, Place{{0, 0}, {0, 0}, {54, 10}, {376, 36}}, host::TextAlign::Left);
  text.raycastTarget = false;
  // Hidden until the first onFrame has a line to show.
  pill.setActive(false);
  host::GameObject* weather = hud.findChild(names::kWeatherBanner);
  if (weather) pill.setSiblingIndex(weather->siblingIndex());

  auto& goal = hud.addComponent<NextLevelGoal>();
  goal.levels = host::Handle<LevelSystem>(levels);
  goal.pill = pill.ref();
  goal.text = host::Handle<host::Label>(text);
  goal.givesWayTo = {host::ObjectRef(weather), levelUpPanel.ref()};
  goal.goalOf = [](std::int32_t level) { return nextLevelGoal(level); };
  return goal;
}

}  // namespace layout::farm
