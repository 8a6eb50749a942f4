#pragma once
// The farm is played in landscape. A window clearly taller than it is wide (more than 5:4, as
// a phone held upright is) is covered by "Gira el teléfono" / "La granja se juega en horizontal.", the notice the
// browser page shows in the same case; it takes every touch, so nothing under it is tapped by
// accident, and goes as soon as the window is wider than tall again. Where the page already
// shows its own notice (Platform::showsPortraitNotice) the game draws none.
//   LienzoGirar   its canvas, over every other screen
//   AvisoGirar    the shade and panel, shown only in portrait
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class GameObject;
class Scene;
}  // namespace host

namespace layout::farm {

class UiBuilder;

class PortraitNotice : public host::Component {
 public:
  /// The notice shown in portrait.
  host::ObjectRef notice;

 protected:
  void onStart() override { Follow(); }
  void onFrame(const host::FrameStep&) override { Follow(); }

 private:
  void Follow();
};

/// The notice's canvas and the notice itself (hidden until the window is portrait).
host::GameObject& buildPortraitNotice(host::Scene& scene, const UiBuilder& ui);

}  // namespace layout::farm
