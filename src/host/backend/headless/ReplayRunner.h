#pragma once
// Plays a recording (host/record/RecordingReader.h) back on the HeadlessPlatform: each recorded
// frame gets its recorded real step, and the pointer events, back keys, resizes and the closed
// window arrive before the frame they arrived in, as the window handed them over. Screenshots
// are taken after given frames, and the replay may stop at a frame. Nothing here is about farming.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/record/RecordingReader.h"

namespace host {
class Engine;
}
namespace host::sdl {
class HeadlessPlatform;
}

namespace host::headless {

struct ReplayOptions {
  struct Shot {
    std::int64_t frame = 0;  ///< taken once this frame (1-based) has run
    std::filesystem::path file;
  };
  std::vector<Shot> screenshots;
  /// Stop once this frame has run (std::nullopt: play to the end).
  std::optional<std::int64_t> stopAt;
  /// Checked before every frame: raised, the replay ends as interrupted.
  const std::atomic<bool>* stop = nullptr;
};

struct ReplayOutcome {
  bool ok = false;
  bool interrupted = false;
  std::string error;        ///< why it failed (also written as an error line)
  std::int64_t frames = 0;  ///< frames run
};

class ReplayRunner {
 public:
  /// A runner for `engine`, which must run on `platform`.
  ReplayRunner(Engine& engine, sdl::HeadlessPlatform& platform);

  /// Checks the options against the recording (a frame it does not have is refused before
  /// anything runs), then plays it.
  ReplayOutcome run(const record::Recording& recording, const ReplayOptions& options);

 private:
  bool afterFrame(std::int64_t frame, const ReplayOptions& options, ReplayOutcome& outcome);

  Engine* engine_;
  sdl::HeadlessPlatform* platform_;
};

}  // namespace host::headless
