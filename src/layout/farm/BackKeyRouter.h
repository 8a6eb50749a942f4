#pragma once
// The phone's back button (Escape on a desktop): it closes the screen on top, the way that
// screen's own close control would, and when no screen is open it opens the pause screen.
#include <functional>
#include <vector>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace layout::farm {

class BackKeyRouter : public host::Component {
 public:
  /// A screen the key can close, and how (the same callback as its close button).
  struct Screen {
    host::ObjectRef object;
    std::function<void()> close;
  };

  /// Screens from the topmost down; the first one shown is the one the key closes.
  std::vector<Screen> screens;
  /// What the key does when none of them is shown (open the pause screen).
  std::function<void()> whenNoneShown;

  /// Does what one press of the key does (onFrame calls it on a press).
  void Back();

 protected:
  void onFrame(const host::FrameStep& step) override;
};

}  // namespace layout::farm
