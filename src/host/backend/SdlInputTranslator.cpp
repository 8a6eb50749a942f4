/*
 * Translates SDL events into one frame's input: pointer events, key presses and a quit request.
 * handle is called for each event and finishFrame once after them, when the pinch emulator adds
 * its fingers behind the real pointers. The left mouse button acts as one finger, unless Ctrl is
 * held, when it drives a pinch instead. Window and app events update flags for visibility, focus
 * and the need to redraw. Cursor position, Ctrl state and the held button carry over between
 * frames.
 */
#include "host/backend/SdlInputTranslator.h"

namespace host::sdl {

// Takes the ratio of pixels to window units, 2560 / 1280 = 2 on a high-density screen. An unusable
// pixel size keeps the previous ratio, while an unusable window size changes nothing.
void SdlInputTranslator::setSurface(SizeI windowSize, SizeI pixelSize) {
  if (windowSize.w <= 0 || windowSize.h <= 0) return;
  windowSize_ = windowSize;
  if (pixelSize.w > 0 && pixelSize.h > 0) {
    scaleX_ = static_cast<float>(pixelSize.w) / windowSize.w;
    scaleY_ = static_cast<float>(pixelSize.h) / windowSize.h;
  }
}

void SdlInputTranslator::handle(const SDL_Event& event, FrameInput& input) {
  switch (event.type) {
    case SDL_QUIT:
      input.quitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window, input);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keycode sym = event.key.keysym.sym;
      const bool down = event.type == SDL_KEYDOWN;
      // A Ctrl key's own event sets the flag directly; any other key refreshes it from the
      // modifier bits, which catches up with a press or release that was missed.
      if (sym == SDLK_LCTRL || sym == SDLK_RCTRL) ctrlHeld_ = down;
      else ctrlHeld_ = (event.key.keysym.mod & KMOD_CTRL) != 0;
      // Stands after the Ctrl update because releases matter there; from here on only first
      // presses count, not auto-repeat.
      if (!down || event.key.repeat) break;
      if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) input.keys.push_back(Key::Back);
      // '+' is Shift + '=' on most keyboards: the key itself counts, shifted or not.
      else if (sym == SDLK_PLUS || sym == SDLK_EQUALS || sym == SDLK_KP_PLUS) input.keys.push_back(Key::ZoomIn);
      else if (sym == SDLK_MINUS || sym == SDLK_KP_MINUS) input.keys.push_back(Key::ZoomOut);
      else if (sym == SDLK_F3) input.keys.push_back(Key::FrameCounter);
      else if (sym == SDLK_LEFT) input.keys.push_back(Key::Left);
      else if (sym == SDLK_RIGHT) input.keys.push_back(Key::Right);
      else if (sym == SDLK_SPACE) input.keys.push_back(Key::Space);
      break;
    }
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      appInBackground_ = true;
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      appInBackground_ = false;
      exposed_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      exposed_ = true;  // the kept frame is gone with the textures
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      handleButton(event.button, event.type == SDL_MOUSEBUTTONDOWN, input);
      break;
    case SDL_MOUSEMOTION: {
      // SDL also reports touches as mouse events; those are dropped because the same touch already
      // arrives as a finger event.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // Remembered with no button held too, since a wheel pinch is centred on the last known
      // cursor.
      mouseX_ = toPixelsX(static_cast<float>(event.motion.x));
      mouseY_ = toPixelsY(static_cast<float>(event.motion.y));
      // A pinch drag takes the motion for itself, and a plain hover produces no pointer event.
      if (pinch_.dragging()) pinch_.dragTo(mouseX_, mouseY_);
      else if (mouseHeld_)
        input.pointers.push_back({kMousePointerId, PointerEvent::Type::Move, mouseX_, mouseY_});
      break;
    }
    case SDL_MOUSEWHEEL: {
      // A wheel pinch is not started while the mouse finger is down, which would put three fingers
      // on the screen.
      if (event.wheel.which == SDL_TOUCH_MOUSEID || mouseHeld_) break;
      // The precise value keeps the fractions of smooth wheels and touchpads; half a step gives
      // half the spread.
      float steps = event.wheel.preciseY;
      // Flipped means the system reverses scrolling, so the sign is turned back to make forward
      // positive.
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      pinch_.wheel(steps, mouseX_, mouseY_);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const auto type = event.type == SDL_FINGERDOWN   ? PointerEvent::Type::Down
                        : event.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                     : PointerEvent::Type::Move;
      // Unsigned arithmetic: any finger id SDL hands over stays defined.
      const auto id = static_cast<std::int64_t>(static_cast<std::uint64_t>(event.tfinger.fingerId) +
                                                static_cast<std::uint64_t>(kFingerIdBase));
      // Finger positions run from 0 to 1 across the window, so they are first scaled to window
      // units: 0.5 of 1280 is 640. From there they take the same conversion as the mouse.
      input.pointers.push_back({id, type, toPixelsX(event.tfinger.x * windowSize_.w),
                                toPixelsY(event.tfinger.y * windowSize_.h)});
      break;
    }
    default:
      break;
  }
}

void SdlInputTranslator::handleWindowEvent(const SDL_WindowEvent& e, FrameInput& input) {
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      input.quitRequested = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The pixel ratio of a window does not change with its size.
      if (e.data1 > 0 && e.data2 > 0) windowSize_ = {e.data1, e.data2};
      exposed_ = true;
      break;
    // Hidden and minimised are separate flags, so restoring a window does not mark a hidden one as
    // shown.
    case SDL_WINDOWEVENT_HIDDEN:
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    // An expose also proves the window visible, so it clears the hidden flag even without a SHOWN
    // event.
    case SDL_WINDOWEVENT_EXPOSED:
      hidden_ = false;
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      exposed_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      exposed_ = true;  // a window manager may have drawn over it while it was behind
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      // A release outside the window may never arrive: the finger is cancelled, not left down.
      if (mouseHeld_) {
        input.pointers.push_back({kMousePointerId, PointerEvent::Type::Cancel, mouseX_, mouseY_});
        // With the flag cleared, a release that does arrive later adds no Up after the Cancel.
        mouseHeld_ = false;
      }
      pinch_.cancel();
      // The Ctrl release may go to another window, and a stale flag would turn the next click into
      // a pinch.
      ctrlHeld_ = false;
      break;
    default:
      break;
  }
}

void SdlInputTranslator::handleButton(const SDL_MouseButtonEvent& e, bool down,
                                      FrameInput& input) {
  if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) return;
  // Taken from the button event itself, so a click with no motion before it still lands in the
  // right place.
  mouseX_ = toPixelsX(static_cast<float>(e.x));
  mouseY_ = toPixelsY(static_cast<float>(e.y));
  if (down) {
    // A second press without a release is ignored, so the mouse finger never goes down twice.
    if (mouseHeld_ || pinch_.dragging()) return;
    // SDL's own keyboard state also knows a Ctrl pressed before the window had the focus.
    if (ctrlHeld_ || (SDL_GetModState() & KMOD_CTRL) != 0) {
      // The held flag stays false here, so this press and its release reach the game only as the
      // two pinch fingers.
      pinch_.beginDrag(mouseX_, mouseY_);
      return;
    }
    mouseHeld_ = true;
    input.pointers.push_back({kMousePointerId, PointerEvent::Type::Down, mouseX_, mouseY_});
    return;
  }
  // The release follows what the press started, not the Ctrl key, so letting go of Ctrl first
  // still ends the drag.
  if (pinch_.dragging()) {
    pinch_.endDrag();
  } else if (mouseHeld_) {
    mouseHeld_ = false;
    input.pointers.push_back({kMousePointerId, PointerEvent::Type::Up, mouseX_, mouseY_});
  }
}

// Must run even in a frame without events, because a wheel pinch plays out over several frames.
void SdlInputTranslator::finishFrame(FrameInput& input) { pinch_.emit(input.pointers); }

}  // namespace host::sdl
