#pragma once
// A recording kept in memory (RecordingFormat.h, the same lines as the file writer's), for the
// browser: it has one thread and no disk of its own, and the player takes the recording as a
// download. Each block is closed with its `check` line as it is complete, on the frame thread
// (a few dozen bytes of checksum; no thread to hand it to).
//
// It grows to about `maxBytes` and no further (past it by at most the frame that reaches it): a
// phone's memory is small and a tab may stay open for days. The frames cannot be dropped from the
// front instead, since a replay starts from the save copy at the head and the game's state then
// (the random sequence, open screens, running timers) is in no save. At the limit the recording
// gets its `end` line and stops; what it holds stays complete and can still be taken.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/record/FrameLines.h"
#include "host/record/RecordingFormat.h"
#include "host/record/RecordingReader.h"
#include "host/record/RecordingSink.h"

namespace host::record {

class MemoryRecording final : public RecordingSink {
 public:
  /// 8 MiB: some five hours of play at 60 frames a second (8 bytes a frame, touches included).
  static constexpr std::size_t kDefaultMaxBytes = std::size_t{8} << 20;

  MemoryRecording(const RecordingHeader& header, const std::vector<RecordedFile>& files,
                  std::size_t maxBytes = kDefaultMaxBytes);

  void frame(std::int64_t micros, const FrameInput& input) override;
  /// Pictures are not kept in memory: `picture` is passed over.
  void markEnd(std::optional<Image> picture) override;
  void finish(std::optional<Image> picture) override;
  std::int64_t frames() const override { return lines_.frames(); }
  /// Always true: a full recording stops, but what it holds can still be taken.
  bool healthy() const override { return true; }

  /// The whole recording so far, up to its last `check` or `end` line.
  const std::string& text() const { return text_; }
  /// True once the recording reached its limit and stopped.
  bool full() const { return full_; }

 private:
  void closeBlock(bool end);

  FrameLines lines_;
  std::string text_;
  Checksum checksum_;
  std::size_t maxBytes_;
  bool full_ = false;
  bool finished_ = false;
};

}  // namespace host::record
