/*
 * Captures the state a replay must start from, then puts a recorder between the engine and the
 * real platform. Both ways of starting gather a seed, a date, the output size, the scene word and
 * copies of the save and settings; the desktop one records into a file, the browser one in memory
 * until a download is asked for. They must run before the scene is built, because the engine is
 * created on platform() and the save has to be copied before play changes it.
 */
#include "GameRecording.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "host/Log.h"
#include "host/backend/ImageFiles.h"
#include "host/core/Calendar.h"
#include "host/core/Random.h"
#include "host/record/MemoryRecording.h"
#include "host/record/RecordingFormat.h"
#include "host/record/RecordingSession.h"
#include "host/record/RecordingWriter.h"
#include "host/settings/Settings.h"
#include "store/DBConnection.h"

namespace granja_app {
namespace {

// An empty file gives an empty string, not nullopt: copying nothing sets the fail bit on `bytes`,
// while only `in` is checked.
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
  // Extends the file name rather than adding a folder level: partida.rec gives
  // partida.rec.save-copy beside it, so that folder must accept a new file.
  copy += ".save-copy";
  std::error_code ec;
  std::filesystem::remove(copy, ec);  // VACUUM INTO wants a new file
  std::string why;
  std::optional<std::string> bytes;
  if (DBConnection::CopyStoreTo(copy, why)) bytes = readBytes(copy);
  else error = fmt::format("the save could not be copied: {}", why);
  // Covers a copy that was made but not read; a failed copy has already set `error`. The test
  // relies on `error` coming in empty.
  if (!bytes && error.empty()) error = "the copy of the save could not be read back";
  std::filesystem::remove(copy, ec);
  return bytes;
}

// The save and the settings as they are now, for the head of a recording.
std::optional<std::vector<host::record::RecordedFile>> startFiles(const std::filesystem::path& recording,
                                                                  std::string& error) {
  std::optional<std::string> save = copyOfSave(recording, error);
  if (!save) return std::nullopt;
  std::vector<host::record::RecordedFile> files;
  files.push_back({std::string(host::record::kSaveFileName), std::move(*save)});
  // Settings are optional: without a readable file the recording carries none, whereas a missing
  // save copy fails the whole start.
  if (const auto settings = readBytes(host::Settings::defaultFile()))
    files.push_back({std::string(host::record::kSettingsFileName), *settings});
  return files;
}

bool writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, so a full disk may show only here; the state is tested
  // afterwards.
  out.close();
  return static_cast<bool>(out);
}

// "Guardar grabación" in the browser: the recording completed up to this frame, put in a file
// of the page's memory and offered as a download (which holds its own bytes; the file goes).
bool downloadRecording(host::record::MemoryRecording& recording, host::Platform& page) {
  host::SaveTransfer* transfer = page.saveTransfer();
  if (!transfer) return false;
  recording.markEnd(std::nullopt);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / kBrowserRecordingName;
  bool offered = false;
  if (!writeBytes(file, recording.text()))
    host::log::error("could not write the recording into " + file.string());
  else
    offered = transfer->offerDownload(file, kBrowserRecordingName);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  if (offered)
    host::log::info(fmt::format("Grabación guardada en {} ({} fotogramas)", kBrowserRecordingName, recording.frames()));
  return offered;
}

}  // namespace

const char* programVersion() { return GRANJA_VERSION; }

// Every kind but Demo gives "farm". runReplay compares a recording's word with these two, so
// changing one makes earlier recordings refused.
const char* sceneWord(layout::SceneKind kind) { return kind == layout::SceneKind::Demo ? "demo" : "farm"; }

// `line` keeps the filled-in seed and date even when a later step fails. runWindow passes its own
// copy and then hands that copy to prepareGame, which seeds the engine from it.
std::unique_ptr<GameRecording> GameRecording::start(CommandLine& line, host::Platform& window, std::string& error) {
  host::ProgramOptions& o = line.options;
  const std::filesystem::path file = o.record;
  // The same start for the replay: a seed and a date fixed now, whatever the clock says later.
  if (!o.seed) o.seed = host::Random().currentSeed();
  if (!o.date) o.date = host::Calendar().today();

  host::record::RecordingWriter::Start start;
  start.file = file;
  start.header.version = programVersion();
  start.header.seed = *o.seed;
  start.header.date = *o.date;
  start.header.size = window.renderer().outputSize();
  start.header.extra.emplace("scene", sceneWord(line.scene));
  std::string why;
  std::optional<std::vector<host::record::RecordedFile>> files = startFiles(file, why);
  if (!files) {
    error = fmt::format("cannot record into {}: {}", file.string(), why);
    return nullptr;
  }
  start.files = std::move(*files);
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
  // The bare pointer stays right when `recording` is returned, since the platform keeps its place
  // on the heap; it is good only while this GameRecording lives.
  host::record::RecordingSession::startRecording([p = recording->platform_.get()] { return p->save(); });
  return recording;
}

std::unique_ptr<GameRecording> GameRecording::startInBrowser(host::Platform& page, std::uint64_t seed, host::Date date,
                                                             std::string& error) {
  if (!page.saveTransfer()) {
    error = "this platform offers no downloads to take a recording with";
    return nullptr;
  }
  host::record::RecordingHeader header;
  header.version = programVersion();
  header.seed = seed;
  header.date = date;
  header.size = page.renderer().outputSize();
  header.extra.emplace("scene", sceneWord(layout::SceneKind::Farm));
  // runReplay shows the save buttons for this word, takes its absence as a desktop game and
  // refuses any other.
  header.extra.emplace("platform", kBrowserPlatformWord);
  std::string why;
  const std::optional<std::vector<host::record::RecordedFile>> files =
      startFiles(std::filesystem::temp_directory_path() / kBrowserRecordingName, why);
  if (!files) {
    error = fmt::format("cannot record the game: {}", why);
    return nullptr;
  }
  auto memory = std::make_unique<host::record::MemoryRecording>(header, *files);
  // Taken before the move below: ownership changes but the object keeps its address, so the
  // download callback can still reach it.
  host::record::MemoryRecording& kept = *memory;
  auto platform = std::make_unique<host::record::RecordingPlatform>(page, std::move(memory));
  std::unique_ptr<GameRecording> recording(new GameRecording(std::move(platform)));
  host::record::RecordingSession::startRecording([&kept, &page] { return downloadRecording(kept, page); });
  host::log::info(fmt::format("recording the game in memory (at most {} bytes) for \"Guardar grabación\"",
                              host::record::MemoryRecording::kDefaultMaxBytes));
  return recording;
}

GameRecording::GameRecording(std::unique_ptr<host::record::RecordingPlatform> platform)
    : platform_(std::move(platform)) {}

// After an explicit finish(), as in runWindow, this repeats both of its calls, so they must bear
// being run twice. The wrapped window or page must still exist here.
GameRecording::~GameRecording() { finish(); }

void GameRecording::finish() {
  // The session ends first because its save callback points into what platform_ holds.
  host::record::RecordingSession::stop();
  platform_->finish();
}

}  // namespace granja_app
