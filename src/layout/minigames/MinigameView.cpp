/*
 * Swaps the screen between farm and minigame: onShow records what it changes, and onHide undoes
 * just that and empties the records for the next showing.
 */
#include "layout/minigames/MinigameView.h"

#include "host/camera/Camera.h"

namespace layout::minigames {

void MinigameView::onShow() {
  hidden_.clear();
  for (const host::ObjectRef& ref : hiddenWhileShown) {
    host::GameObject* o = ref.get();
    // Only active objects are recorded, so one that was already hidden stays hidden afterwards.
    if (o && o->activeSelf()) {
      o->setActive(false);
      hidden_.push_back(ref);
    }
  }
  paused_.clear();
  for (const host::Handle<host::Component>& c : pausedWhileShown) {
    if (c && c->enabled()) {
      c->setEnabled(false);
      paused_.push_back(c);
    }
  }
  host::Camera* cam = camera.get();
  // With no camera, saved_ stays false and onHide restores only the objects and components.
  if (!cam) return;
  host::GameObject& o = cam->object();
  before_ = {o.position(), cam->orthographicSize(), cam->background};
  saved_ = true;
  o.setPosition(lookAt);
  cam->setOrthographicSize(halfHeight);
  cam->background = background;
}

void MinigameView::onHide() {
  if (host::Camera* cam = camera.get(); cam && saved_) {
    cam->object().setPosition(before_.position);
    cam->setOrthographicSize(before_.halfHeight);
    cam->background = before_.background;
  }
  saved_ = false;
  for (const host::Handle<host::Component>& c : paused_)
    if (c) c->setEnabled(true);
  paused_.clear();
  for (const host::ObjectRef& ref : hidden_)
    if (host::GameObject* o = ref.get()) o->setActive(true);
  hidden_.clear();
}

}  // namespace layout::minigames
