/*
 * Plays the fishing screen in steps, each returning the frames to wait before the next. A step
 * looks for a result first, then the instructions, then a running round, where fish are recorded,
 * timed at a later step and tapped once. Screens with a button go through leave(), which also
 * empties the fish list.
 */
#include "NewcomerFishing.h"

#include <algorithm>
#include <cmath>

#include "host/scene/GameObject.h"
#include "layout/minigames/MinigameNames.h"

namespace balance {
namespace names = layout::minigames::names;
namespace {
constexpr std::int64_t kUnplanned = -1, kTapped = -2;
}  // namespace

bool NewcomerFishing::shown() const { return game_.shown(names::kFishingRoot); }

std::int64_t NewcomerFishing::leave(const char* button) {
  // A negative readUntil_ means no reading has begun; the first call sets the end, and resetting
  // it at the press gives the next screen its own delay.
  if (readUntil_ < 0) readUntil_ = game_.frame() + pace_.noticeFrames();
  if (game_.frame() < readUntil_) return readUntil_ - game_.frame();
  readUntil_ = -1;
  fish_.clear();
  const std::int64_t rest = hands_.press(button);
  return rest > 0 ? rest : 1;
}

std::int64_t NewcomerFishing::step() {
  hands_.liftThumbs();
  const std::int64_t now = game_.frame();
  if (game_.shown(names::kFishingVictory)) {
    // Clearing roundSeen_ counts the round once, though this branch runs again while the result is
    // read.
    if (roundSeen_) ++rounds_, ++wins_, roundSeen_ = false;
    return leave(names::kFishingVictoryBack);
  }
  if (game_.shown(names::kFishingDefeat)) {
    if (roundSeen_) ++rounds_, roundSeen_ = false;
    return leave(names::kFishingDefeatBack);
  }
  if (game_.shown(names::kFishingIntro)) return leave(names::kFishingStart);
  const host::GameObject* container = game_.object(names::kFishContainer);
  const host::GameObject* band = game_.object("PerfectoIzq");
  if (!container || !band || !game_.shown(names::kFishingRound)) return 1;
  roundSeen_ = true;
  const float bandY = band->position().y;
  // New fish are glimpsed; the next glimpse tells how fast they come, and so when to tap.
  for (std::size_t i = 0; i < container->childCount(); ++i) {
    host::GameObject& f = container->child(i);
    if (f.isDestroying()) continue;
    const bool known = std::any_of(fish_.begin(), fish_.end(), [&](const Fish& k) { return k.fish.get() == &f; });
    if (!known) fish_.push_back({f.ref(), f.position().y, now, -1, f.position().x < band->position().x + 1});
  }
  const host::Vec2 screen = game_.screenSize();
  for (Fish& k : fish_) {
    const host::GameObject* f = k.fish.get();
    if (!f) continue;
    if (k.tapFrame == kUnplanned && now > k.firstFrame) {
      const double perFrame = (f->position().y - k.firstY) / static_cast<double>(now - k.firstFrame);
      // A fish that has not risen stays unplanned for another try, which also avoids dividing by
      // zero.
      if (perFrame <= 0) continue;
      // A fish up 10 in 2 frames with 300 to go gets 60 frames, plus the slip.
      const double frames = (bandY - f->position().y) / perFrame + pace_.timingError() * kFramesPerSecond;
      k.tapFrame = now + std::max<std::int64_t>(0, static_cast<std::int64_t>(std::lround(frames)));
    }
    if (k.tapFrame >= 0 && k.tapFrame <= now) {
      const host::Vec2 at{screen.x * (k.left ? 0.25f : 0.75f), screen.y * 0.6f};
      if (hands_.thumbDown(k.left ? 1 : 2, at)) ++tapped_;
      k.tapFrame = kTapped;
    }
  }
  // Tapped fish stay listed until their object is gone, or they would be recorded as new.
  std::erase_if(fish_, [](const Fish& k) { return !k.fish.get(); });
  return 1;
}

}  // namespace balance
