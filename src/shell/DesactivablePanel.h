#pragma once
// A screen panel that closes when the player presses anywhere outside it. Closing it that way
// also clears both screen flags at once, whoever had set them.
//
// The press is heard the moment it goes down, before the screen's widgets and the map look at
// it (a widget that hears every press): the panel is then out of its way, and the same press
// goes on to what the player sees under it, a plot, the well, a HUD button. A tap beside the
// panel on another plot is a tap on that plot.
#include "host/core/Vec.h"
#include "host/ui/Widget.h"

namespace host {
class RectLayout;
}

class DesactivablePanel : public host::Widget {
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

  bool hearsEveryPress() const override { return true; }
  /// A press of the primary pointer outside the panel closes it and clears both flags, before
  /// anything else sees that press.
  void pressWentDown(const host::UiPointer& p) override;

 protected:
  void onStart() override;
  /// Each frame while shown: a press outside closes the panel and clears both flags (nothing
  /// happens without a rectangle).
  void onFrame(const host::FrameStep& step) override;

 private:
  bool Contiene(host::Vec2 screen) const;
  void CerrarPorFuera();
};
