#pragma once
// An orthographic 2D camera. It looks at the world from its object's position (rotation is
// not used); its half-height (orthographic size) says how many world units lie between the
// centre and the top of the screen, so a smaller size is closer. The aspect comes from the
// screen, which the engine hands to every camera at the start of each frame.
#include "host/camera/ScreenMapping.h"
#include "host/core/Vec.h"
#include "host/render/Color.h"
#include "host/render/Geometry.h"
#include "host/scene/Component.h"

namespace host {

class Camera : public Component {
 public:
  /// A camera showing `halfHeight` world units above and below its centre.
  explicit Camera(float halfHeight = 5.0f) { setOrthographicSize(halfHeight); }

  /// Half the height of the view in world units.
  float orthographicSize() const { return halfHeight_; }
  /// Sets the half-height; values below 0.001 (and NaN) become 0.001.
  void setOrthographicSize(float halfHeight);

  /// The screen the camera draws on, in pixels (1280 x 720 until the first frame).
  SizeI screenSize() const { return screen_; }
  /// Screen width over height.
  float aspect() const { return screen_.h > 0 ? float(screen_.w) / float(screen_.h) : 1.0f; }
  /// Screen pixels per world unit.
  float pixelsPerUnit() const { return screen_.h > 0 ? screen_.h / (2 * halfHeight_) : 1.0f; }

  /// The world point under a screen pixel position; z is the camera's own depth.
  Vec3 screenToWorld(Vec2 screen) const;
  /// The screen pixel position of a world point (z is ignored).
  Vec2 worldToScreen(Vec3 world) const;
  /// The world point at a viewport position: (0, 0) lower-left corner, (1, 1) upper-right.
  Vec3 viewportToWorld(Vec2 viewport) const;
  /// World corner of the view: lower-left.
  Vec2 viewMin() const { return viewportToWorld({0, 0}).xy(); }
  /// World corner of the view: upper-right.
  Vec2 viewMax() const { return viewportToWorld({1, 1}).xy(); }
  /// The world-to-screen mapping for this frame.
  ScreenMapping mapping() const;

  /// The colour the frame is cleared with when this is the main camera.
  Color background{40, 44, 52, 255};

  /// The engine calls it at the start of each frame.
  void setScreenSize(SizeI screen) { screen_ = screen; }

 protected:
  void onAttach() override;
  void onDetach() override;

 private:
  float halfHeight_ = 5.0f;
  SizeI screen_{1280, 720};
};

}  // namespace host
