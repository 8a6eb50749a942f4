/*
 * Turns a tap on the map into a picked cell. onTap converts the world point to a cell, drops it if
 * no tile lies there, then remembers the pick, moves the highlight and reports the ground's name
 * in the label and the log.
 */
#include "layout/demo/DemoCellPicker.h"

#include <fmt/format.h>

#include "host/Log.h"
#include "host/areas/PressEvent.h"
#include "host/tilemap/Tilemap.h"
#include "host/ui/Label.h"

namespace layout::demo {

DemoCellPicker::DemoCellPicker(host::ObjectRef selection, host::Handle<host::Label> label,
                               TileNames names)
    : selection_(std::move(selection)), label_(std::move(label)), names_(std::move(names)) {}

std::string DemoCellPicker::textFor(host::Cell cell, const std::string& ground) {
  return fmt::format("Casilla ({}, {}): {}", cell.x, cell.y, ground);
}

const std::string& DemoCellPicker::nameOf(const host::Tile& tile) const {
  static const std::string kUnknown = "suelo";
  // The first matching entry wins; a tile not in the list gets the general name.
  for (const auto& [t, name] : names_)
    if (t == tile) return name;
  return kUnknown;
}

void DemoCellPicker::onTap(const host::PressEvent& press) {
  const host::Tilemap* map = getComponent<host::Tilemap>();
  if (!map) return;
  const host::Cell cell = map->worldToCell(press.world);
  // Tiles are looked up on layer 0, whatever layer the conversion gave.
  const host::Tile tile = map->tile(host::Cell{cell.x, cell.y, 0});
  if (!tile) return;  // the area is a box; its corners lie beside the diamonds
  pick_ = host::Cell{cell.x, cell.y, 0};
  picked_ = true;
  if (host::GameObject* s = selection_.get()) {
    // Placed before it is shown, so it does not appear at the old cell.
    s->setPosition(map->cellCenter(pick_));
    s->setActive(true);
  }
  const std::string text = textFor(pick_, nameOf(tile));
  if (host::Label* label = label_.get()) label->setText(text);
  host::log::info(object().name() + ": " + text);
}

}  // namespace layout::demo
