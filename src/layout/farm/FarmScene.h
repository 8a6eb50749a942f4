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
#include "layout/farm/FarmCameraBounds.h"

namespace layout::farm {

/// The camera: half-height in world units (48 screen pixels per world unit on a 720-pixel high
/// screen: each art pixel of the 2x art shows as a 3 x 3 block) and the point it looks at.
inline constexpr float kCameraHalfHeight = 7.5f;
inline constexpr host::Vec3 kCameraAt{-1.0f, -0.35f, 0};
/// The box the camera keeps in view: the grid's diamonds (22 world units of land that can be
/// bought across, with a unit of meadow each side), the pens and the barn beyond them on the
/// right, and above them the room the HUD covers. At the farthest zoom its whole width fits
/// (FarmCameraBounds widens the view for narrow windows).
inline constexpr layout::farm::WorldBox kFarmLand{-14.0f, 12.0f, -7.5f, 6.5f};
/// The closest zoom: 120 screen pixels per world unit on a 720-pixel high screen.
inline constexpr float kClosestHalfHeight = 3.0f;
/// Zoom per pixel of finger spread per game second: at the farm's time scale of 60 and the 120
/// frames a second the game asks for, a finger spread of 100 pixels zooms by 2.5 world units,
/// and one step of a mouse wheel by 0.3.
inline constexpr float kZoomSpeed = 0.05f;
/// One press of + or - on a keyboard, in world units of half-height.
inline constexpr float kZoomKeyStep = 0.75f;
/// The grass round the farm (the meadow's own green).
inline constexpr host::Color kMeadowGreen{79, 174, 69, 255};

}  // namespace layout::farm
