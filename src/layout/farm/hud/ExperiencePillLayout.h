#pragma once
// The level pill at the top right of the HUD ("nivel: N", the star, "XP: E/T" and the bar)
// arranged for what it shows and the room it has: a longer level text ("nivel: 20",
// "nivel: 100") pushes the star and the experience text right instead of running under them,
// and on a narrow canvas (a phone at a large text size) the pill narrows so that it keeps
// clear of the counter to its left, the bar giving up its width first and leaving when it
// has too little; texts longer than even that room are drawn smaller. Laid out again only
// when a text or the room changes.
#include <string>

#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"

namespace host {
class Label;
class RectLayout;
}  // namespace host

namespace layout::farm {

class ExperiencePillLayout : public host::Component {
 public:
  /// Designed sizes and gaps, in canvas units (the pill as drawn at 1280 x 720).
  static constexpr float kWidth = 560;       ///< the pill's width when there is room
  static constexpr float kLevelLeft = 40;    ///< the level text's left edge, past the icon
  static constexpr float kLevelBox = 100;    ///< the level text's room before the star moves
  static constexpr float kStarSize = 48;
  static constexpr float kGap = 8;           ///< between texts, star and bar
  static constexpr float kXpBox = 184;       ///< the experience text's room before the bar shrinks
  static constexpr float kBarWidth = 160;    ///< the bar's width when there is room
  static constexpr float kBarMinimum = 48;   ///< narrower than this, the bar is hidden
  static constexpr float kRightMargin = 12;  ///< between the bar (or the text) and the pill's end
  static constexpr float kClearance = 44;    ///< kept free beside the counter on the left (the medal stands 28 out of the pill)

  host::Handle<host::RectLayout> pill;
  host::Handle<host::Label> level;
  host::Handle<host::RectLayout> star;
  host::Handle<host::Label> experience;
  host::Handle<host::RectLayout> bar;
  /// The counter left of the pill (the water counter), which the pill keeps clear of.
  host::Handle<host::RectLayout> leftNeighbour;

  /// Lays the pill out now.
  void Arrange();

 protected:
  void onStart() override { Arrange(); }
  void onFrame(const host::FrameStep&) override;

 private:
  float measure(const host::Label& label) const;
  std::string levelShown_, experienceShown_;
  float roomShown_ = -1;
};

}  // namespace layout::farm
