#pragma once
// The moving pictures of the world events, drawn in real time (the farm's game time runs 60
// times faster, which would turn rain into streaks and birds into a blink):
//   RainCurtain     raindrops falling over the camera's view, wrapping round it, with a veil
//                   shown while the curtain is
//   BirdFlock       a flock in a V crossing the view from left to right, beating its wings
//   FallingFeathers a few feathers drifting down and fading, then gone (a planting's puff)
//   WeatherBanner   the HUD note that says which event runs and what it does
#include <vector>

#include "host/core/Vec.h"
#include "host/render/Sprite.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
class SpriteRenderer;
}  // namespace host

namespace layout::farm {

class RainCurtain : public host::Component {
 public:
  /// The drops, children of this object, placed by the curtain each frame.
  std::vector<host::SpriteRenderer*> drops;
  /// A veil (screen image) shown while the curtain is.
  host::ObjectRef veil;
  /// World units per real second, down and sideways.
  host::Vec2 velocity{-2.2f, -15.0f};

 protected:
  void onShow() override;
  void onHide() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  void Scatter();
  std::vector<host::Vec2> where_;  // each drop's place as a fraction of the view
  std::vector<float> speed_;
};

class BirdFlock : public host::Component {
 public:
  /// The birds, children of this object; the first leads the V.
  std::vector<host::SpriteRenderer*> birds;
  /// The two wing pictures.
  host::SpritePtr wingsUp, wingsDown;
  /// Seconds a crossing takes.
  float crossing = 7;

 protected:
  void onShow() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  float time_ = 0;
};

class FallingFeathers : public host::Component {
 public:
  /// Real seconds until the feathers are gone.
  float life = 1.4f;

 protected:
  void onFrame(const host::FrameStep& step) override;

 private:
  float time_ = 0;
};

class WeatherBanner : public host::Component {
 public:
  host::ObjectRef pill;
  host::Handle<host::Label> text;
  /// Icons shown with each event (children of the pill).
  host::ObjectRef rainIcon, droughtIcon, migrationIcon;

 protected:
  void onFrame(const host::FrameStep& step) override;

 private:
  int shown_ = -1;
};

}  // namespace layout::farm
