#pragma once
// What one frame hands to every component: how much game and real time passed.
#include <cstdint>

namespace host {

/// The time of one frame. Game seconds are real seconds times the time scale in force when
/// the frame began; at scale 0 the game step is 0.
struct FrameStep {
  float step = 0;          ///< game seconds since the previous frame
  double clock = 0;        ///< game seconds since the engine started (sum of steps)
  float realStep = 0;      ///< real seconds since the previous frame (capped after a stall)
  double realClock = 0;    ///< real seconds since the engine started (sum of real steps)
  float scale = 1;         ///< the time scale used for this frame
  std::uint64_t frame = 0; ///< frame number, 1 for the first frame
};

}  // namespace host
