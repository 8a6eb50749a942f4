#pragma once
// The pause screen's shade, kept to one shade's darkness over the HUD: when the pause screen
// opens over another screen, the HUD blocker already dims the farm and the counters, so the
// pause shade adds only what brings the two to its own darkness. (While paused the blocker
// stays as it was: the screen flags clear on game time, which stands still.)
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class ImageWidget;
}

namespace layout::farm {

class ShadeOverScreens : public host::Component {
 public:
  /// The screen's shade and the HUD blocker's image.
  host::Handle<host::ImageWidget> shade, blocker;
  /// The darkness (alpha) of the shade alone.
  int alpha = 150;

  /// Sets the shade's alpha for what lies under it now.
  void Refresh();

 protected:
  void onShow() override { Refresh(); }
};

}  // namespace layout::farm
