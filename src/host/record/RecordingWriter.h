#pragma once
// Writes a recording (RecordingFormat.h) while the game is played. The frame thread only
// appends a few characters to a buffer in memory (frame()); every kFramesPerBlock frames the
// buffer is handed to a writer thread, which adds the block's `check` line and puts it on disk;
// a frame where a finger goes down or up, a key or the close is handed over at once.
// The frame thread only ever tries the lock: when the writer thread is busy the block grows.
// So a frame never waits for the disk, and a steady recording allocates nothing: the buffers go
// back and forth between the two threads.
//
// A failure to write (a full disk, a removed folder) is one error line; the recording stops
// there and the game plays on.
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/core/Date.h"
#include "host/platform/Platform.h"
#include "host/record/FrameLines.h"
#include "host/record/RecordingFormat.h"
#include "host/record/RecordingReader.h"
#include "host/record/RecordingSink.h"
#include "host/render/Image.h"

namespace host::record {

class RecordingWriter final : public RecordingSink {
 public:
  /// Frames per block handed to the writer thread (FrameLines.h).
  static constexpr int kFramesPerBlock = record::kFramesPerBlock;
  /// Saves a picture as a file (the backend's PNG writer); run on the writer thread.
  using PictureSaver = std::function<bool(const Image&, const std::filesystem::path&)>;

  struct Start {
    std::filesystem::path file;
    RecordingHeader header;           ///< version, seed, date, size and the program's extras
    std::vector<RecordedFile> files;  ///< the save copy (and settings) at the start
    PictureSaver savePicture;         ///< may be empty: no pictures
  };

  /// Creates the file and writes the first line and the file copies at once (before the first
  /// frame, so a problem is known before the game starts); nullptr and `error` on failure.
  static std::unique_ptr<RecordingWriter> open(Start start, std::string& error);
  /// finish() with no picture, when not called before.
  ~RecordingWriter() override;
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  /// One frame: what the platform handed the engine and its real step in microseconds.
  void frame(std::int64_t micros, const FrameInput& input) override;
  /// Makes the recording complete up to the last frame (an `end` line); the game goes on and
  /// so does the recording. `picture`, when given, becomes the picture beside the file.
  void markEnd(std::optional<Image> picture) override;
  /// The last `end` line and the picture, then waits until everything is on disk. Once.
  void finish(std::optional<Image> picture) override;

  const std::filesystem::path& file() const { return file_; }
  /// The picture kept beside the recording: the file's name with ".png" added.
  std::filesystem::path pictureFile() const;
  std::int64_t frames() const override { return lines_.frames(); }
  /// False once a write failed (the recording stopped there).
  bool healthy() const override;

 private:
  struct Block {
    std::string text;
    std::int64_t frames = 0;
    bool end = false;
    std::optional<Image> picture;
  };

  RecordingWriter(std::FILE* out, std::filesystem::path file, PictureSaver savePicture);
  void handOver(bool end, std::optional<Image> picture);
  void writerLoop();
  bool writeBlock(Block& block);

  std::FILE* out_;
  std::filesystem::path file_;
  PictureSaver savePicture_;
  Checksum checksum_;  // writer thread (and open(), before it starts)

  // Frame thread only.
  FrameLines lines_{SizeI{}};
  bool finished_ = false;

  // Shared, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable drained_;
  std::vector<Block> queue_;
  std::vector<std::string> spares_;
  bool stopping_ = false;
  bool failed_ = false;
  bool busy_ = false;

  std::thread thread_;
};

}  // namespace host::record
