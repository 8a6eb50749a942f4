/*
 * Moves its object each frame by up axis times speed times step, keeping z.
 */
#include "minigames/fishing/FishMovement.h"

void FishMovement::onFrame(const host::FrameStep& step) {
  host::GameObject& fish = object();
  const host::Vec2 up = fish.up();
  host::Vec3 p = fish.position();
  p.x += up.x * speed * step.step;
  p.y += up.y * speed * step.step;
  fish.setPosition(p);
}
