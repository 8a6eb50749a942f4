#pragma once
// On the demo's tile map (with an area over the whole map): a tap on a cell that holds a tile
// moves the selection highlight onto it, shows it, and writes the cell and its kind of ground
// into a label ("Casilla (2, 1): tierra labrada"). Taps beside the diamonds are ignored.
#include <string>
#include <utility>
#include <vector>

#include "host/render/Sprite.h"
#include "host/scene/Component.h"
#include "host/scene/ObjectRef.h"
#include "host/tilemap/Cell.h"

namespace host {
class Label;
}

namespace layout::demo {

class DemoCellPicker : public host::Component {
 public:
  /// What a tile is called in the label.
  using TileNames = std::vector<std::pair<host::Tile, std::string>>;

  DemoCellPicker(host::ObjectRef selection, host::Handle<host::Label> label, TileNames names);

  /// The cell picked last, if any.
  bool hasPick() const { return picked_; }
  host::Cell pick() const { return pick_; }
  /// The label's text for a cell and its ground.
  static std::string textFor(host::Cell cell, const std::string& ground);

 protected:
  void onTap(const host::PressEvent& press) override;

 private:
  const std::string& nameOf(const host::Tile& tile) const;
  host::ObjectRef selection_;
  host::Handle<host::Label> label_;
  TileNames names_;
  host::Cell pick_;
  bool picked_ = false;
};

}  // namespace layout::demo
