/*
 * Keeps a recording in memory as one text that opens with the head and grows by closed blocks,
 * until finish() or the size limit ends it.
 */
#include "host/record/MemoryRecording.h"

#include <fmt/format.h>

#include "host/Log.h"

namespace host::record {

MemoryRecording::MemoryRecording(const RecordingHeader& header,
                                 const std::vector<RecordedFile>& files, std::size_t maxBytes)
    : lines_(header.size), text_(recordingHead(header, files)), maxBytes_(maxBytes) {
  checksum_.add(text_);
}

void MemoryRecording::frame(std::int64_t micros, const FrameInput& input) {
  if (finished_ || full_) return;
  const bool due = lines_.frame(micros, input);
  // Room for the block and its closing line; past the limit the recording ends with the
  // frames it has (this block included: its closing `end` makes it complete).
  constexpr std::size_t kMarkRoom = sizeof(BlockMarkBuffer);
  // Two marks, because this block's check may still be followed by an end. With a limit of 1000
  // bytes the recording ends once text and buffer together pass 872.
  if (text_.size() + lines_.buffer().size() + 2 * kMarkRoom > maxBytes_) {
    closeBlock(true);
    full_ = true;
    log::warning(
        fmt::format("the recording is full ({} bytes, {} frames): it ends here, the game goes on",
                    text_.size(), lines_.frames()));
    return;
  }
  if (due) closeBlock(false);
}

void MemoryRecording::markEnd(std::optional<Image>) {
  // A full recording already has its end line.
  if (finished_ || full_) return;
  closeBlock(true);
}

void MemoryRecording::finish(std::optional<Image> picture) {
  if (finished_) return;
  markEnd(std::move(picture));
  finished_ = true;
}

void MemoryRecording::closeBlock(bool end) {
  const std::string& block = lines_.closeBlock();
  checksum_.add(block);
  text_ += block;
  BlockMarkBuffer line;
  // The mark holds the checksum of every byte above it and is added to the sum only afterwards, so
  // the next mark covers it too.
  const std::string_view mark = blockMark(line, end, lines_.frames(), checksum_.value());
  checksum_.add(mark);
  text_ += mark;
  // Cleared last, because block refers to this same buffer.
  lines_.buffer().clear();
}

}  // namespace host::record
