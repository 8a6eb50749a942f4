#pragma once
// The frames of a recording as text (RecordingFormat.h): what the platform handed the engine,
// frame by frame, appended to a buffer, and whether the block so far is due to be written out.
// Both the file writer and the in-memory recording write their frames through it, so the two
// give the very same lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/Platform.h"
#include "host/record/RecordingReader.h"

namespace host::record {

/// Frames per block (half a second at 60 frames a second).
inline constexpr int kFramesPerBlock = 30;
/// A frame where a finger goes down or up, a key is pressed or the window closes ends its block
/// at once (a crash then loses none of the player's last actions, and a watcher sees it); moves
/// alone wait for a full block, so a drag does not write a check line every frame.
inline constexpr int kMinFramesPerInputBlock = 1;

/// The first line and the copies of the data folder's files, as they open a recording.
std::string recordingHead(const RecordingHeader& header, const std::vector<RecordedFile>& files);
/// Room for a block's closing line.
using BlockMarkBuffer = char[64];
/// The line that closes a block: `check` (or `end`), the frames so far and the checksum of every
/// byte above it, written into `line` (so a block's writer allocates nothing for it).
std::string_view blockMark(BlockMarkBuffer& line, bool end, std::int64_t frames,
                           std::uint64_t checksum);

class FrameLines {
 public:
  explicit FrameLines(SizeI screen) : screen_(screen) {}

  /// Appends one frame; true when its block is due to be handed on.
  bool frame(std::int64_t micros, const FrameInput& input);
  /// The text of the block so far, its last steps line closed; the caller takes it from here
  /// (by swapping in another buffer) and the next block starts.
  std::string& closeBlock();
  /// The buffer the frames go into (to hand over a spare one).
  std::string& buffer() { return buffer_; }
  std::int64_t frames() const { return frames_; }
  int framesInBlock() const { return framesInBlock_; }

 private:
  void closeStepsLine();
  void appendPointer(const PointerEvent& e);

  std::string buffer_;
  std::int64_t frames_ = 0;
  int framesInBlock_ = 0;
  bool inputInBlock_ = false;  // a frame of this block had urgent input
  bool inStepsLine_ = false;
  SizeI screen_;
};

}  // namespace host::record
