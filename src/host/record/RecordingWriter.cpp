#include "host/record/RecordingWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <type_traits>
#include <utility>

#include "host/Log.h"
#include "host/core/FloatText.h"
#include "host/input/KeyNames.h"
#include "host/record/RecordingFormat.h"

namespace host::record {
namespace {

constexpr std::size_t kBufferBytes = 16 * 1024;

template <typename T>
void appendNumber(std::string& out, T value) {
  char digits[32];
  std::to_chars_result written;
  if constexpr (std::is_floating_point_v<T>) written = floatToChars(digits, digits + sizeof digits, value);
  else written = std::to_chars(digits, digits + sizeof digits, value);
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
  std::string line = fmt::format("{} {} {} format {} seed {} date {} size {}x{}", kRecordingWord, kProgramName,
                                 h.version, kFormatVersion, h.seed, h.date.format(), h.size.w, h.size.h);
  for (const auto& [name, value] : h.extra) line += fmt::format(" {} {}", name, value);
  return line + "\n";
}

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

std::unique_ptr<RecordingWriter> RecordingWriter::open(Start start, std::string& error) {
  std::FILE* out = std::fopen(start.file.string().c_str(), "wb");
  if (!out) {
    error = fmt::format("could not create the recording {}: {}", start.file.string(),
                        std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<RecordingWriter> w(new RecordingWriter(out, start.file, std::move(start.savePicture)));
  std::string head = headerLine(start.header);
  for (const RecordedFile& f : start.files) head += fileLines(f);
  w->checksum_.add(head);
  if (std::fwrite(head.data(), 1, head.size(), out) != head.size() || std::fflush(out) != 0) {
    error = fmt::format("could not write the recording {}: {}", start.file.string(),
                        std::strerror(errno));
    w->failed_ = true;
    return nullptr;  // the destructor stops the thread and closes the file
  }
  w->screen_ = start.header.size;
  return w;
}

RecordingWriter::RecordingWriter(std::FILE* out, std::filesystem::path file, PictureSaver savePicture)
    : out_(out), file_(std::move(file)), savePicture_(std::move(savePicture)) {
  buffer_.reserve(kBufferBytes);
  queue_.reserve(8);
  spares_.reserve(8);
  thread_ = std::thread([this] { writerLoop(); });
}

RecordingWriter::~RecordingWriter() {
  if (!finished_ && !failed_) finish(std::nullopt);
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  std::fclose(out_);
}

std::filesystem::path RecordingWriter::pictureFile() const {
  std::filesystem::path p = file_;
  p += ".png";
  return p;
}

bool RecordingWriter::healthy() const {
  std::lock_guard lock(mutex_);
  return !failed_;
}

void RecordingWriter::closeStepsLine() {
  if (!inStepsLine_) return;
  buffer_ += '\n';
  inStepsLine_ = false;
}

void RecordingWriter::appendPointer(const PointerEvent& e) {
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

void RecordingWriter::frame(std::int64_t micros, const FrameInput& input) {
  if (finished_) return;
  // A finger going down or up, a key, a resize, the window closing: what a crash must not lose and a
  // watcher waits for. Moves alone (a drag) go with the ordinary blocks.
  bool urgent = !input.keys.empty() || input.quitRequested ||
                (input.screen.w > 0 && input.screen.h > 0 && input.screen != screen_);
  for (const PointerEvent& e : input.pointers) urgent = urgent || e.type != PointerEvent::Type::Move;
  if (input.screen.w > 0 && input.screen.h > 0 && input.screen != screen_) {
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
  buffer_ += inStepsLine_ ? " " : "steps ";
  inStepsLine_ = true;
  appendNumber(buffer_, micros);
  ++frames_;
  ++framesInBlock_;
  inputInBlock_ = inputInBlock_ || urgent;
  if (framesInBlock_ >= kFramesPerBlock || (inputInBlock_ && framesInBlock_ >= kMinFramesPerInputBlock))
    handOver(false, std::nullopt);
}

void RecordingWriter::markEnd(std::optional<Image> picture) {
  if (finished_) return;
  handOver(true, std::move(picture));
}

void RecordingWriter::finish(std::optional<Image> picture) {
  if (finished_) return;
  handOver(true, std::move(picture));
  finished_ = true;
  std::unique_lock lock(mutex_);
  drained_.wait(lock, [this] { return (queue_.empty() && !busy_) || failed_; });
}

void RecordingWriter::handOver(bool end, std::optional<Image> picture) {
  {
    std::unique_lock lock(mutex_, std::defer_lock);
    if (end) {
      lock.lock();
    } else if (!lock.try_lock() || (spares_.empty() && !queue_.empty())) {
      // The frame never waits for the writer thread: while it holds the lock, or is still
      // writing every buffer there is, the block grows and goes with a later frame.
      return;
    }
    closeStepsLine();
    framesInBlock_ = 0;
    inputInBlock_ = false;
    if (failed_) {
      buffer_.clear();
      return;
    }
    queue_.push_back(Block{std::move(buffer_), frames_, end, std::move(picture)});
    if (!spares_.empty()) {
      buffer_ = std::move(spares_.back());
      spares_.pop_back();
    } else {
      buffer_ = std::string();
      buffer_.reserve(kBufferBytes);
    }
  }
  wake_.notify_one();
}

void RecordingWriter::writerLoop() {
  std::vector<Block> taken;
  taken.reserve(8);
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty() && stopping_) return;
    taken.swap(queue_);
    busy_ = true;
    lock.unlock();
    bool ok = true;
    int writeError = 0;  // errno of the write that failed, read at once
    for (Block& b : taken) {
      if (ok && !(ok = writeBlock(b))) writeError = errno;
      b.text.clear();
    }
    lock.lock();
    for (Block& b : taken) spares_.push_back(std::move(b.text));
    taken.clear();
    busy_ = false;
    if (!ok && !failed_) {
      failed_ = true;
      log::error(fmt::format(
          "could not write the recording {}: {}; the recording stops here", file_.string(),
          writeError != 0 ? std::strerror(writeError) : "the system gave no reason"));
    }
    drained_.notify_all();
  }
}

bool RecordingWriter::writeBlock(Block& block) {
  checksum_.add(block.text);
  // A stack buffer: the writer thread allocates nothing per block either.
  char line[64];
  const auto written = fmt::format_to_n(line, sizeof line, "{} {} {:016x}\n", block.end ? "end" : "check",
                                        block.frames, checksum_.value());
  const std::string_view mark(line, std::min(written.size, sizeof line));
  checksum_.add(mark);
  const bool ok = std::fwrite(block.text.data(), 1, block.text.size(), out_) == block.text.size() &&
                  std::fwrite(mark.data(), 1, mark.size(), out_) == mark.size() && std::fflush(out_) == 0;
  if (ok && block.end && block.picture && savePicture_) savePicture_(*block.picture, pictureFile());
  if (ok && block.end) log::info(fmt::format("Grabación guardada en {} ({} fotogramas)", file_.string(), block.frames));
  return ok;
}

}  // namespace host::record
