/*
 * Answers what a clip shows at a given time: which sprite frame, and which transform between two
 * keys. Both lookups take seconds from the clip's start and leave the clip unchanged.
 */
#include "host/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace host {

float AnimationClip::length() const {
  float len = 0;
  // Six frames at 12 per second last 0.5 s; without a positive rate the frames add no length.
  if (!frames.empty() && frameRate > 0) len = frames.size() / frameRate;
  if (!keys.empty()) len = std::max(len, keys.back().time);
  for (const auto& e : events) len = std::max(len, e.time);
  return len;
}

const SpritePtr* AnimationClip::frameAt(float time) const {
  if (frames.empty()) return nullptr;
  // Written as a negation so that a NaN rate also ends up here.
  if (!(frameRate > 0)) return &frames.front();
  // With 4 frames at 10 per second, time 0.55 gives index 5: frame 1 when looping, frame 3 when
  // not.
  long index = static_cast<long>(std::floor(std::max(0.0f, time) * frameRate));
  const long n = static_cast<long>(frames.size());
  index = loop ? index % n : std::min(index, n - 1);
  return &frames[static_cast<std::size_t>(index)];
}

TransformKey AnimationClip::poseAt(float time) const {
  if (keys.empty()) return TransformKey{};
  if (time <= keys.front().time) return keys.front();
  if (time >= keys.back().time) return keys.back();
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const TransformKey& b = keys[i];
    if (time > b.time) continue;
    const TransformKey& a = keys[i - 1];
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    TransformKey k;
    k.time = time;
    k.offset = a.offset + (b.offset - a.offset) * t;
    k.scale = a.scale + (b.scale - a.scale) * t;
    k.alpha = a.alpha + (b.alpha - a.alpha) * t;
    return k;
  }
  return keys.back();
}

AnimationClip AnimationClip::spriteFrames(std::string name, std::vector<SpritePtr> frames,
                                          float fps, bool loop) {
  AnimationClip c;
  c.name = std::move(name);
  c.frames = std::move(frames);
  c.frameRate = fps;
  c.loop = loop;
  return c;
}

AnimationClip AnimationClip::riseAndFade(std::string name, float rise, float seconds) {
  AnimationClip c;
  c.name = std::move(name);
  // Alpha holds at 1 for the first half; at three quarters of the time the offset is 0.75 of the
  // rise and alpha is 0.5.
  c.keys = {TransformKey{0, {0, 0}, {1, 1}, 1}, TransformKey{seconds * 0.5f, {0, rise * 0.5f}, {1, 1}, 1},
            TransformKey{seconds, {0, rise}, {1, 1}, 0}};
  return c;
}

}  // namespace host
