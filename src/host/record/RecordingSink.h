#pragma once
// Where a recording's frames go as the game is played: a file on disk (RecordingWriter, with a
// thread of its own) or memory (MemoryRecording, for the browser, which has one thread and no
// disk). The recording platform knows only this.
#include <cstdint>
#include <optional>

#include "host/platform/Platform.h"
#include "host/render/Image.h"

namespace host::record {

class RecordingSink {
 public:
  virtual ~RecordingSink() = default;
  /// One frame: what the platform handed the engine and its real step in microseconds.
  virtual void frame(std::int64_t micros, const FrameInput& input) = 0;
  /// Makes the recording complete up to the last frame (an `end` line); the game goes on and
  /// so does the recording. `picture`, when given, becomes the picture beside it.
  virtual void markEnd(std::optional<Image> picture) = 0;
  /// The last `end` line and the picture. Once.
  virtual void finish(std::optional<Image> picture) = 0;
  virtual std::int64_t frames() const = 0;
  /// False once the recording can no longer be kept (a write failed).
  virtual bool healthy() const = 0;
};

}  // namespace host::record
