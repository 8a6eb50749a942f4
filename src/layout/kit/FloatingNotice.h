#pragma once
// A short notice on a screen canvas: a pill with a text that stays readable for a moment, then
// rises a little and fades, and hides itself with its text emptied (so a script's `print` of
// the text tells whether it is still there). It either stays where the layout put it (beside a
// counter) or stands over a point of the world (a plot), following the camera while it shows.
// Its times are real seconds: the farm's game time runs sixty times faster. It takes no touch.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/Vec.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
}

namespace layout::farm {

class FloatingNotice : public host::Component {
 public:
  /// The text (a child of the pill this component is on).
  host::Handle<host::Label> text;
  /// Real seconds fully readable, then real seconds rising and fading out.
  float holdSeconds = 1.8f;
  float fadeSeconds = 0.6f;
  /// How far it rises while it fades, in canvas units.
  float riseUnits = 24;
  /// Over a world point: how far above that point's screen position the pill's foot stands,
  /// in canvas units, and the margin it keeps from the screen's edges.
  float liftUnits = 30;
  float edgeUnits = 8;
  /// With a line height (canvas units), the pill fits its text: as high as its lines and as
  /// wide as the widest, plus `paddingUnits` on each side, never wider than the layout made it.
  /// Without one it keeps the size the layout gave it.
  float lineUnits = 0;
  float paddingUnits = 12;
  /// Breaks a text into the pill's lines (none: as it is).
  std::function<std::string(std::string_view)> wrap;
  /// The notice hides at once when this object is hidden (the farm, while a minigame is shown).
  host::ObjectRef onlyWhileShown;
  /// The notice hides at once when this says so (a screen opened over what it speaks of).
  std::function<bool()> hideWhen;

  /// Shows `line` where the layout put the pill (again from the start if it was showing).
  void Show(std::string_view line);
  /// Shows `line` over the world point `world`.
  void ShowOver(host::Vec3 world, std::string_view line);
  /// Hides it now and empties the text.
  void Hide();

 protected:
  void onFrame(const host::FrameStep& step) override;

 private:
  void Start(std::string_view line);
  // Over the world point, kept inside the canvas.
  void FollowWorldPoint();
  void FitText(const std::string& lines);
  std::optional<host::Vec3> over_;
  float elapsed_ = 0;
  float widest_ = 0;  // the layout's width, taken at the first notice
};

}  // namespace layout::farm
