#pragma once
// Pan and zoom of the farm map's orthographic camera. One finger pans it so that the map point
// under the finger when it went down stays under it; two fingers zoom it by how much they
// spread or pinch in the frame; on a desktop the mouse drag is the finger, the wheel and
// Ctrl + drag arrive as a pinch, and the zoom keys (+ and -) step the zoom. Every move is held
// within the pan bounds (camera x and y) and the zoom bounds (the camera's half-height); while
// UIManager::BlockMovement is set nothing moves, and with three or more fingers nothing happens.
//
// At a pan bound the finger takes hold of the map point under it there, so that dragging back
// moves the camera at once.
//
// Fingers that went down on a screen widget (a button, the volume slider) belong to the screen
// and move nothing, and so do fingers a map component claimed as its own gesture (a drag that
// starts on a crop tends the crops it crosses: Touch::claimed).
//
// A finger that has carried the camera farther than `dragThreshold` screen pixels is marked as
// a drag (Touch::dragged), so the map's tap handlers do not also take it for a tap on a plot.
#include "host/core/Vec.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Camera;
struct Touch;
}  // namespace host

class ControladorCamara : public host::Component {
 public:
  /// The camera moved and zoomed (layout); the camera on the same object when not set.
  host::Handle<host::Camera> mainCamera;
  /// Bounds of the camera's position, in world units (0 without the layout's values).
  float minX = 0, maxX = 0;
  float minY = 0, maxY = 0;
  /// Zoom per pixel of finger spread, per second of game time.
  float zoomSpeed = 0.5f;
  /// Bounds of the camera's half-height, in world units (smaller is closer).
  float minZoom = 2, maxZoom = 10;
  /// How much one press of a zoom key changes the half-height, in world units.
  float keyZoomStep = 1;
  /// Screen pixels, at a 720-pixel high screen (scaled with the screen's height), that a finger
  /// must travel from where it went down before it counts as a drag rather than a tap.
  float dragThreshold = 12;
  /// The map point under the finger when the single touch began.
  host::Vec3 touchStart;

  /// Reads this frame's single touch: records the start, follows a move.
  void HandleDrag();
  /// Reads this frame's two touches: zooms by the change of their distance.
  void HandleZoom();
  /// Moves the camera by a world vector, held within the pan bounds.
  void MoveCamera(host::Vec3 direction);
  /// Shrinks the camera's half-height by `increment`, held within the zoom bounds.
  void ZoomCamera(float increment);

 protected:
  void onStart() override;
  void onFrame(const host::FrameStep& step) override;

 private:
  host::Camera* Camara();
  void MarcarArrastre(const host::Touch& touch);
  float step_ = 0;
};
