#pragma once
// The pictures the farm draws, with the size and pivot the layout relies on. The art files may
// hold more; these must be there (a missing one becomes a placeholder of this size).
#include <span>
#include <string_view>

namespace layout {

/// What the layout relies on for one picture: its name, size and pivot.
struct PictureNeed {
  std::string_view name;
  int width = 0, height = 0;   ///< pixels
  int pivotX = 0, pivotY = 0;  ///< pixels from the top-left corner
};

/// Every picture the game needs, grouped as docs/art.md lists them.
std::span<const PictureNeed> artManifest();

}  // namespace layout
