#pragma once
// Translucent rectangles for SDL's software renderer, the same pixels SDL's own blended fill
// makes, several times faster. SDL blends a filled rectangle one pixel at a time through a
// generic macro, 1.5 ms for a 1280x720 veil (a weather tint, a screen's dimming backdrop):
// two of them made a drawn frame of the farm take 6 ms. Here each channel is worked out with
// the same integer arithmetic, in a loop the compiler turns into vector instructions.
#include <SDL.h>

#include "host/render/Color.h"

namespace host::sdl {

/// Blends `color` over `rect` (clipped to the surface's clip rectangle) of a 32-bit surface
/// without per-pixel alpha (SDL_PIXELFORMAT_RGB888), as SDL_BlendFillRect with
/// SDL_BLENDMODE_BLEND does. False, with nothing drawn, for another pixel format; the surface
/// must not be locked by someone else.
bool blendFillRect(SDL_Surface* surface, const SDL_Rect& rect, Color color);

}  // namespace host::sdl
