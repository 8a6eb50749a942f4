#pragma once
// One animation: a sequence of sprite frames at a frame rate, and/or a transform track of
// keyframes (position offset, scale, alpha) interpolated linearly, with named events at given
// times. A floating "+ $ 60" label is a clip with a rising, fading track and no frames; a
// walking animal is a clip of frames.
#include <memory>
#include <string>
#include <vector>

#include "host/core/Vec.h"
#include "host/render/Sprite.h"

namespace host {

/// A keyframe of a transform track.
struct TransformKey {
  float time = 0;      ///< seconds from the clip's start
  Vec2 offset;         ///< added to the object's local position (its own units)
  Vec2 scale{1, 1};    ///< multiplies the object's local scale
  float alpha = 1;     ///< multiplies the alpha of the object's pictures and its children's
};

/// A named moment of a clip; Animator::onEvent hears it when playback passes it.
struct ClipEvent {
  float time = 0;
  std::string name;
};

struct AnimationClip {
  std::string name;
  std::vector<SpritePtr> frames;   ///< shown one after the other; none: the picture stays
  float frameRate = 12;            ///< frames per second
  std::vector<TransformKey> keys;  ///< in increasing time; none: the transform is untouched
  std::vector<ClipEvent> events;
  bool loop = false;               ///< start again at the end instead of holding the last pose

  /// Length in seconds: the longest of the frames, the last key and the last event.
  float length() const;
  /// The frame at `time` (clamped; wrapped when looping); nullptr without frames.
  const SpritePtr* frameAt(float time) const;
  /// The transform at `time`, interpolated between keys and held before the first and after
  /// the last.
  TransformKey poseAt(float time) const;

  /// A clip of sprite frames.
  static AnimationClip spriteFrames(std::string name, std::vector<SpritePtr> frames, float fps,
                                    bool loop);
  /// A clip that moves its object up by `rise` while fading it out over `seconds` (the
  /// floating labels).
  static AnimationClip riseAndFade(std::string name, float rise, float seconds);
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

/// Shares a clip.
inline ClipPtr share(AnimationClip clip) { return std::make_shared<const AnimationClip>(std::move(clip)); }

}  // namespace host
