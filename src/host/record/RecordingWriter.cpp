/*
 * Writes a recording to disk from a thread of its own, so that a frame need not wait for the disk.
 * frame() gathers lines into a block, handOver() moves the block into queue_ and takes an emptied
 * buffer from spares_, and writerLoop() swaps the queue out, writes it without the lock and gives
 * the buffers back. The two sides share queue_, spares_ and busy_ under mutex_. Once the first
 * block is queued, checksum_ is used by the writer thread alone.
 */
#include "host/record/RecordingWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "host/Log.h"
#include "host/record/RecordingFormat.h"

namespace host::record {
namespace {

// A starting capacity and not a limit: a block that cannot be handed over yet grows past it.
constexpr std::size_t kBufferBytes = 16 * 1024;

}  // namespace

std::unique_ptr<RecordingWriter> RecordingWriter::open(Start start, std::string& error) {
  std::FILE* out = std::fopen(start.file.string().c_str(), "wb");
  if (!out) {
    error = fmt::format("could not create the recording {}: {}", start.file.string(),
                        std::strerror(errno));
    return nullptr;
  }
  std::unique_ptr<RecordingWriter> w(new RecordingWriter(out, start.file, std::move(start.savePicture)));
  const std::string head = recordingHead(start.header, start.files);
  // The writer thread already runs but sleeps while the queue is empty, so the head can be summed
  // and written from here.
  w->checksum_.add(head);
  if (std::fwrite(head.data(), 1, head.size(), out) != head.size() || std::fflush(out) != 0) {
    error = fmt::format("could not write the recording {}: {}", start.file.string(),
                        std::strerror(errno));
    // Makes the destructor skip finish(), which would otherwise add an end line to a file without
    // a whole head.
    w->failed_ = true;
    return nullptr;  // the destructor stops the thread and closes the file
  }
  w->lines_ = FrameLines(start.header.size);
  w->lines_.buffer().reserve(kBufferBytes);
  return w;
}

RecordingWriter::RecordingWriter(std::FILE* out, std::filesystem::path file,
                                 PictureSaver savePicture)
    : out_(out), file_(std::move(file)), savePicture_(std::move(savePicture)) {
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
  // The thread writes whatever is still queued before it returns, and it uses out_, so the file is
  // closed only after the join.
  if (thread_.joinable()) thread_.join();
  std::fclose(out_);
}

std::filesystem::path RecordingWriter::pictureFile() const {
  std::filesystem::path p = file_;
  // Appended, not replaced: "game.txt" gives "game.txt.png".
  p += ".png";
  return p;
}

bool RecordingWriter::healthy() const {
  std::lock_guard lock(mutex_);
  return !failed_;
}

void RecordingWriter::frame(std::int64_t micros, const FrameInput& input) {
  if (finished_) return;
  if (lines_.frame(micros, input)) handOver(false, std::nullopt);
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
  // An empty queue is not enough, since writerLoop empties it before writing; busy_ covers the
  // blocks in its hands. A failure ends the wait too.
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
    std::string& text = lines_.closeBlock();
    if (failed_) {
      text.clear();
      return;
    }
    queue_.push_back(Block{std::move(text), lines_.frames(), end, std::move(picture)});
    // Cleared strings normally keep their capacity, so buffers go round between the threads and
    // new ones are needed only while no spare exists.
    if (!spares_.empty()) {
      text = std::move(spares_.back());
      spares_.pop_back();
    } else {
      text = std::string();
      text.reserve(kBufferBytes);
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
      // After a failed block the rest of the batch is skipped, as text after a gap would not match
      // its checksum.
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
  BlockMarkBuffer line;
  const std::string_view mark = blockMark(line, block.end, block.frames, checksum_.value());
  // The mark shows the sum of everything above it and is then summed itself, the same order in
  // which the reader checks it.
  checksum_.add(mark);
  const bool ok = std::fwrite(block.text.data(), 1, block.text.size(), out_) == block.text.size() &&
                  std::fwrite(mark.data(), 1, mark.size(), out_) == mark.size() && std::fflush(out_) == 0;
  if (ok && block.end && block.picture && savePicture_) savePicture_(*block.picture, pictureFile());
  if (ok && block.end) log::info(fmt::format("Grabación guardada en {} ({} fotogramas)", file_.string(), block.frames));
  return ok;
}

}  // namespace host::record
