#include "GameReplay.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "GameProgram.h"
#include "GameRecording.h"
#include "StopSignals.h"
#include "host/DataFolder.h"
#include "host/Log.h"
#include "host/backend/HeadlessPlatform.h"
#include "host/backend/headless/ReplayRunner.h"
#include "host/engine/Engine.h"
#include "host/record/RecordingFormat.h"
#include "host/record/RecordingReader.h"
#include "host/record/RecordingSession.h"
#include "host/record/ReplayedSaveTransfer.h"
#include "layout/content/RecordLimitsContent.h"
#include "store/DBConnection.h"
#include "store/OutsideSaveCheck.h"

namespace granja_app {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> readWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(text).str();
}

bool writeWhole(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the test, so that a failure to write out the last buffered bytes shows in the
  // result; a file that never opened gives false as well.
  out.close();
  return static_cast<bool>(out);
}

// The folder the replay plays in: its own, with nothing of a real game in it.
class ReplayFolder {
 public:
  ~ReplayFolder() {
    // Only a folder made by prepare() is deleted; one given by the user stays, also when it was
    // refused.
    if (temporary_ && !path_.empty()) {
      std::error_code ec;
      fs::remove_all(path_, ec);
    }
  }

  std::string prepare(const std::string& given) {
    std::error_code ec;
    if (given.empty()) {
      std::string pattern = (fs::temp_directory_path(ec) / "granja-replay-XXXXXX").string();
      // mkdtemp fills in the X's in place, so `pattern` holds the real name afterwards.
      if (!mkdtemp(pattern.data())) return "could not make a temporary folder for the replay";
      path_ = pattern;
      temporary_ = true;
      return {};
    }
    path_ = given;
    // A replay plays over nothing: a folder holding any game file is refused untouched.
    for (const char* name : {"GameData.db", "GameData-log.db", "settings.json"})
      if (fs::exists(path_ / name, ec))
        return fmt::format("--data-dir {} already holds {}; a replay writes only into a folder without a game",
                           path_.string(), name);
    fs::create_directories(path_, ec);
    if (ec) return fmt::format("could not make the folder {}: {}", path_.string(), ec.message());
    return {};
  }

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  bool temporary_ = false;
};

}  // namespace

// About sixty hours of play: more is not a recording of this game, and reading it whole (with
// its frames) would take gigabytes.
constexpr std::uintmax_t kMaxRecordingBytes = 128u << 20;

int runReplay(const CommandLine& line) {
  const std::string& file = line.options.replay;
  std::error_code sizeError;
  if (const std::uintmax_t bytes = fs::file_size(file, sizeError); !sizeError && bytes > kMaxRecordingBytes) {
    host::log::error(fmt::format("{}: {} bytes is more than a recording of this game can be ({} at most)", file,
                                 bytes, kMaxRecordingBytes));
    return kExitFailed;
  }
  const std::optional<std::string> text = readWhole(file);
  if (!text) {
    host::log::error(fmt::format("could not read the recording {}", file));
    return kExitFailed;
  }
  host::record::RecordingReadResult read = host::record::readRecording(*text, programVersion());
  if (!read.ok()) {
    host::log::error(fmt::format("{}: {}", file, read.error));
    return kExitFailed;
  }
  const host::record::Recording& recording = read.recording;
  CommandLine replayed = line;
  const auto scene = recording.header.extra.find("scene");
  if (scene == recording.header.extra.end() ||
      (scene->second != sceneWord(layout::SceneKind::Farm) && scene->second != sceneWord(layout::SceneKind::Demo))) {
    host::log::error(fmt::format("{}: recording line 1: it names no scene this program has", file));
    return kExitFailed;
  }
  // A game played in the browser had the page's save buttons on its pause screen: the replay
  // shows them too (stand-ins that move no file), so the recorded taps land on what they hit;
  // and it drew no notice of its own in portrait (the page covered it), nor does the replay.
  const auto platformWord = recording.header.extra.find("platform");
  const bool browser = platformWord != recording.header.extra.end() && platformWord->second == kBrowserPlatformWord;
  if (platformWord != recording.header.extra.end() && !browser) {
    host::log::error(
        fmt::format("{}: recording line 1: it was made on the platform \"{}\", which this program "
                    "cannot replay exactly",
                    file, platformWord->second));
    return kExitFailed;
  }
  replayed.scene = scene->second == sceneWord(layout::SceneKind::Demo) ? layout::SceneKind::Demo : layout::SceneKind::Farm;
  replayed.options.seed = recording.header.seed;
  replayed.options.date = recording.header.date;
  replayed.options.size = recording.header.size;

  ReplayFolder folder;
  if (std::string why = folder.prepare(line.options.dataDir); !why.empty()) {
    host::log::error(why);
    return kExitFailed;
  }
  for (const host::record::RecordedFile& f : recording.files) {
    if (!writeWhole(folder.path() / f.name, f.bytes)) {
      host::log::error(fmt::format("could not write the replay's copy of {} in {}", f.name, folder.path().string()));
      return kExitFailed;
    }
  }
  // The recording's save comes from outside: it gets the checks of an imported save, and one
  // that fails them is never played.
  if (fs::exists(folder.path() / host::record::kSaveFileName)) {
    const store::RecordLimits limits = layout::farm::recordLimits();
    if (const std::string why = store::CheckOutsideSave(folder.path() / host::record::kSaveFileName, &limits,
                                                        /*needsPlayer=*/false);
        !why.empty()) {
      host::log::error(fmt::format("{}: the recording's copy of the save is refused: {}", file, why));
      return kExitFailed;
    }
  }
  host::setDataFolder(folder.path());
  host::log::info(fmt::format("replaying {} ({} frames) from its copy of the save in {}", file, recording.frames,
                              folder.path().string()));

  const std::atomic<bool>& stop = installStopSignals();
  host::headless::ReplayOutcome outcome;
  {
    auto platform = host::sdl::HeadlessPlatform::create(replayed.options.size);
    if (!platform) {
      host::log::error("could not start the headless driver (see the line above)");
      return kExitFailed;
    }
    host::record::ReplayedSaveTransfer browserSaveButtons;
    if (browser) {
      platform->offerSaveTransfer(&browserSaveButtons);
      platform->setShowsPortraitNotice(true);  // the page's own covers an upright phone
    }
    host::Engine engine(*platform);
    layout::SceneAssets assets;
    host::record::RecordingSession::startReplaying();
    prepareGame(engine, replayed, assets);
    host::headless::ReplayOptions options;
    for (const auto& shot : line.options.screenshotsAt) options.screenshots.push_back({shot.frame, shot.file});
    options.stopAt = line.options.stopAt;
    options.stop = &stop;
    outcome = host::headless::ReplayRunner(engine, *platform).run(recording, options);
    host::record::RecordingSession::stop();
  }
  // The replay's save is complete before its folder is looked at or removed.
  DBConnection::CloseStore();
  return outcome.ok ? kExitOk : kExitFailed;
}

}  // namespace granja_app
