#pragma once
// Raw pointer input as a backend sees it. The host's input state turns these into touches with
// phases and per-frame movement. Mouse = pointer id 0; real touches keep their own ids.
#include <cstdint>

namespace host {

struct PointerEvent {
  enum class Type : std::uint8_t { Down, Move, Up, Cancel };
  std::int64_t id = 0;
  Type type = Type::Down;
  float x = 0, y = 0;  ///< screen pixels, origin top-left, y down
};

/// Keys the game cares about. Back is Escape on a desktop and the back button on a phone;
/// ZoomIn and ZoomOut are + and - (either row); FrameCounter is F3; the arrows and space stand
/// in for the minigames' taps on a keyboard. New keys go at the end: recordings name them.
enum class Key : std::uint8_t { Back, ZoomIn, ZoomOut, FrameCounter, Left, Right, Space };

}  // namespace host
