/*
 * Prepares a recording and closes it. start() settles the seed and date in the caller's command
 * line, gathers the save and settings, opens the writer with them and puts the recorder around the
 * window. It has to run before the engine is made, because the engine runs on platform() and the
 * game is set up from the values filled in.
 */
#include "GameRecording.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "host/Log.h"
#include "host/backend/ImageFiles.h"
#include "host/core/Calendar.h"
#include "host/core/Random.h"
#include "host/record/RecordingFormat.h"
#include "host/record/RecordingSession.h"
#include "host/settings/Settings.h"
#include "store/DBConnection.h"

namespace granja_app {
namespace {

// An empty file gives an empty string; nullopt means that it could not be opened or read.
std::optional<std::string> readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

// The save as it is now, copied by the store itself (its log merged in), read back as bytes.
std::optional<std::string> copyOfSave(const std::filesystem::path& recording, std::string& error) {
  std::filesystem::path copy = recording;
  copy += ".save-copy";
  std::error_code ec;
  std::filesystem::remove(copy, ec);  // VACUUM INTO wants a new file
  std::string why;
  std::optional<std::string> bytes;
  if (DBConnection::CopyStoreTo(copy, why)) bytes = readBytes(copy);
  else error = fmt::format("the save could not be copied: {}", why);
  // readBytes gives no reason of its own, so the text is set here unless the copying already left
  // one.
  if (!bytes && error.empty()) error = "the copy of the save could not be read back";
  std::filesystem::remove(copy, ec);
  return bytes;
}

}  // namespace

const char* programVersion() { return GRANJA_VERSION; }

// runReplay compares a recording's scene with these words, so changing one makes recordings with
// the old word unplayable.
const char* sceneWord(layout::SceneKind kind) { return kind == layout::SceneKind::Demo ? "demo" : "farm"; }

std::unique_ptr<GameRecording> GameRecording::start(CommandLine& line, host::Platform& window, std::string& error) {
  host::ProgramOptions& o = line.options;
  const std::filesystem::path file = o.record;
  // The same start for the replay: a seed and a date fixed now, whatever the clock says later.
  if (!o.seed) o.seed = host::Random().currentSeed();
  // Like the seed, the date is written back into `line` and not only into the header: prepareGame
  // reads both there, so game and recording agree.
  if (!o.date) {
    const host::Date today = host::Calendar().today();
    o.date = host::CalendarDate{today.year, today.month, today.day};
  }

  host::record::RecordingWriter::Start start;
  start.file = file;
  start.header.version = programVersion();
  start.header.seed = *o.seed;
  start.header.date = host::Date{o.date->year, o.date->month, o.date->day};
  start.header.size = window.renderer().outputSize();
  start.header.extra.emplace("scene", sceneWord(line.scene));
  std::string why;
  std::optional<std::string> save = copyOfSave(file, why);
  if (!save) {
    error = fmt::format("cannot record into {}: {}", file.string(), why);
    return nullptr;
  }
  start.files.push_back({std::string(host::record::kSaveFileName), std::move(*save)});
  // Missing settings are no error; the recording then carries none.
  if (const auto settings = readBytes(host::Settings::defaultFile()))
    start.files.push_back({std::string(host::record::kSettingsFileName), *settings});
  start.savePicture = [](const host::Image& picture, const std::filesystem::path& to) {
    return host::sdl::saveImagePng(picture, to);
  };

  auto writer = host::record::RecordingWriter::open(std::move(start), why);
  if (!writer) {
    error = fmt::format("cannot record: {}", why);
    return nullptr;
  }
  host::log::info(fmt::format("recording the game into {}", file.string()));
  auto platform = std::make_unique<host::record::RecordingPlatform>(window, std::move(writer));
  std::unique_ptr<GameRecording> recording(new GameRecording(std::move(platform)));
  // The callback holds a bare pointer to the platform, so the session must be stopped before this
  // recording goes; finish() sees to that.
  host::record::RecordingSession::startRecording([p = recording->platform_.get()] { return p->save(); });
  return recording;
}

GameRecording::GameRecording(std::unique_ptr<host::record::RecordingPlatform> platform)
    : platform_(std::move(platform)) {}

// runWindow normally calls finish() itself, so the calls in it have to bear a second run.
GameRecording::~GameRecording() { finish(); }

void GameRecording::finish() {
  host::record::RecordingSession::stop();
  platform_->finish();
}

}  // namespace granja_app
