/*
 * Turns a recording into text: a head with the header and the copied files, then the frames in
 * blocks, each closed by a mark. A frame's input lines go before its time step, and frames without
 * input share one steps line, which has to be closed before a line of another kind. frame() fills
 * the buffer and tells when the block is due; closeBlock() hands that buffer over, and the caller
 * must empty or swap it before the next frame.
 */
#include "host/record/FrameLines.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <type_traits>

#include "host/core/FloatText.h"
#include "host/input/KeyNames.h"
#include "host/record/RecordingFormat.h"

namespace host::record {
namespace {

// 32 characters hold any 64-bit integer, which takes at most 20 with its sign. A failed conversion
// appends nothing.
template <typename T>
void appendNumber(std::string& out, T value) {
  char digits[32];
  std::to_chars_result written;
  if constexpr (std::is_floating_point_v<T>)
    written = floatToChars(digits, digits + sizeof digits, value);
  else
    written = std::to_chars(digits, digits + sizeof digits, value);
  if (written.ec == std::errc()) out.append(digits, written.ptr);
}

const char* phaseWord(PointerEvent::Type type) {
  switch (type) {
    case PointerEvent::Type::Down: return "began";
    case PointerEvent::Type::Move: return "moved";
    case PointerEvent::Type::Up: return "ended";
    case PointerEvent::Type::Cancel: return "cancelled";
  }
  return "moved";
}

std::string headerLine(const RecordingHeader& h) {
  std::string line =
      fmt::format("{} {} {} format {} seed {} date {} size {}x{}", kRecordingWord, kProgramName,
                  h.version, kFormatVersion, h.seed, h.date.format(), h.size.w, h.size.h);
  for (const auto& [name, value] : h.extra) line += fmt::format(" {} {}", name, value);
  return line + "\n";
}

// Size and checksum are those of the raw bytes, not of the base64 text; the last data line may be
// shorter than the others.
std::string fileLines(const RecordedFile& f) {
  std::string out = fmt::format("file {} {} {}\n", f.name, f.bytes.size(), checksumHex(f.bytes));
  const std::string encoded = base64Encode(f.bytes);
  for (std::size_t i = 0; i < encoded.size(); i += kDataLineChars) {
    out += "data ";
    out.append(encoded, i, kDataLineChars);
    out += '\n';
  }
  return out;
}

}  // namespace

std::string recordingHead(const RecordingHeader& header, const std::vector<RecordedFile>& files) {
  std::string head = headerLine(header);
  for (const RecordedFile& f : files) head += fileLines(f);
  return head;
}

std::string_view blockMark(BlockMarkBuffer& line, bool end, std::int64_t frames,
                           std::uint64_t checksum) {
  // format_to_n returns the length the whole line needs, even when it was cut, hence the clamp.
  // The longest line takes 44 of the 64 characters, with a 20-character count.
  const auto written = fmt::format_to_n(line, sizeof line, "{} {} {:016x}\n", end ? "end" : "check",
                                        frames, checksum);
  return std::string_view(line, std::min(written.size, sizeof line));
}

void FrameLines::closeStepsLine() {
  if (!inStepsLine_) return;
  buffer_ += '\n';
  inStepsLine_ = false;
}

void FrameLines::appendPointer(const PointerEvent& e) {
  buffer_ += "touch ";
  appendNumber(buffer_, e.id);
  buffer_ += ' ';
  buffer_ += phaseWord(e.type);
  buffer_ += ' ';
  appendNumber(buffer_, e.x);  // shortest form that reads back as the same float
  buffer_ += ' ';
  appendNumber(buffer_, e.y);
  buffer_ += '\n';
}

bool FrameLines::frame(std::int64_t micros, const FrameInput& input) {
  // A finger going down or up, a key, a resize, the window closing: what a crash must not lose and
  // a watcher waits for. Moves alone (a drag) go with the ordinary blocks.
  const bool resized = input.screen.w > 0 && input.screen.h > 0 && input.screen != screen_;
  bool urgent = !input.keys.empty() || input.quitRequested || resized;
  for (const PointerEvent& e : input.pointers)
    urgent = urgent || e.type != PointerEvent::Type::Move;
  if (resized) {
    closeStepsLine();
    screen_ = input.screen;
    buffer_ += "resize ";
    appendNumber(buffer_, screen_.w);
    buffer_ += 'x';
    appendNumber(buffer_, screen_.h);
    buffer_ += '\n';
  }
  for (const PointerEvent& e : input.pointers) {
    closeStepsLine();
    appendPointer(e);
  }
  for (const Key key : input.keys) {
    closeStepsLine();
    buffer_ += "key ";
    buffer_ += keyName(key);
    buffer_ += '\n';
  }
  if (input.quitRequested) {
    closeStepsLine();
    buffer_ += "close\n";
  }
  // Two quiet frames of 16667 and then one with the Back key give the lines "steps 16667 16667",
  // "key back" and "steps 16667".
  buffer_ += inStepsLine_ ? " " : "steps ";
  inStepsLine_ = true;
  appendNumber(buffer_, micros);
  ++frames_;
  ++framesInBlock_;
  inputInBlock_ = inputInBlock_ || urgent;
  // With a minimum of 1, an urgent frame makes its block due at once; quiet frames and moves wait
  // for the 30th.
  return framesInBlock_ >= kFramesPerBlock ||
         (inputInBlock_ && framesInBlock_ >= kMinFramesPerInputBlock);
}

std::string& FrameLines::closeBlock() {
  closeStepsLine();
  // frames_ is not reset: the closing mark gives the frames of the whole recording so far.
  framesInBlock_ = 0;
  inputInBlock_ = false;
  return buffer_;
}

}  // namespace host::record
