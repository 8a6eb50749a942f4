#pragma once
// A screen panel that closes when the player presses anywhere outside it. Closing it that way
// also clears both screen flags at once, whoever had set them.
#include "host/core/Vec.h"
#include "host/scene/Component.h"

namespace host {
class RectLayout;
}

class DesactivablePanel : public host::Component {
 public:
  /// The panel's own screen rectangle, taken from its object when it first becomes active.
  host::RectLayout* rectTransform = nullptr;

  /// Shows the panel's own object (bound to a button) and logs "Panel activado".
  void ActivarPanel();
  /// Hides the panel's own object and logs "Panel desactivado".
  void DesactivarPanel();
  /// True when the primary pointer lies in the panel: the left and bottom edges count as
  /// inside, the right and top edges as outside. False without a rectangle.
  bool IsClickInsidePanel() const;

 protected:
  void onStart() override;
  /// Each frame while shown: a press outside closes the panel and clears both flags (nothing
  /// happens without a rectangle).
  void onFrame(const host::FrameStep& step) override;
};
