#pragma once
// The farm scene (layout::buildFarmScene in layout/Scenes.h): the plot map and crop layer, the
// farm controller with its crop catalogue and templates, the level system, the HUD and the
// screens (docs/layout.md, "La granja").
//
// Building it first checks the save (SaveFileCheck): an unreadable GameData.db is moved aside
// with its log and a new farm begins, and the player is told so in the message box
// AvisoPartida (also written as a warning line). Asset problems that loading met are told there
// too. So build it before anything has opened the store.
#include "host/core/Vec.h"
#include "host/render/Color.h"

namespace layout::farm {

/// The camera: half-height in world units (48 screen pixels per world unit on a 720-pixel high
/// screen: each art pixel of the 2x art shows as a 3 x 3 block) and the point it looks at.
inline constexpr float kCameraHalfHeight = 7.5f;
inline constexpr host::Vec3 kCameraAt{-1.0f, -0.35f, 0};
/// The land that can be bought spans 22 world units across; with a unit of meadow each side it
/// must always fit in the view (FarmCameraFit widens the view for narrow windows).
inline constexpr float kFarmWidth = 24.0f;
/// The grass round the farm (the meadow's own green).
inline constexpr host::Color kMeadowGreen{79, 174, 69, 255};

}  // namespace layout::farm
