#pragma once
// Lines up the children of a widget one after the other (a list of entries, a row of
// buttons). Runs just before each frame is drawn, so entries spawned during the frame are in
// place when it is shown. Hidden children take no room.
#include "host/scene/Component.h"

namespace host {

class StackLayout : public Component {
 public:
  enum class Direction : std::uint8_t {
    Down,   ///< from the top edge downwards (children anchored at the top centre)
    Right,  ///< from the left edge to the right (children anchored at the middle left)
  };
  explicit StackLayout(Direction d = Direction::Down, float gap = 8) : direction(d), spacing(gap) {}

  Direction direction;
  /// Canvas units between two children.
  float spacing;
  /// Canvas units before the first child.
  float padding = 0;
  /// Grows or shrinks the widget's own rectangle along the direction to hold its children.
  bool fitContent = false;

  /// Places the children now (the engine calls it before drawing).
  void arrange();

 protected:
  void onAttach() override;
  void onDetach() override;
};

}  // namespace host
