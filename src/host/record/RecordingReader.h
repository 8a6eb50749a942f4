#pragma once
// Reads a recording (see RecordingFormat.h) and checks every line of it before anything is
// replayed: the first line, the version that wrote it, the copies of the data folder's files,
// every command, every checksum, and the closing `end` line. What cannot be replayed exactly is
// refused with one message naming the line:
//   recording line 7: the copy of GameData.db is damaged (its checksum does not match) (in "file ...")
// Only the commands a recording holds are accepted: a recording can inject input and set steps,
// nothing else (no screenshots, presses or prints that could write files or skip the input).
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/Date.h"
#include "host/input/PointerEvent.h"
#include "host/render/Geometry.h"

namespace host::record {

/// The first line.
struct RecordingHeader {
  std::string version;  ///< the program version that recorded it
  std::uint64_t seed = 0;
  Date date;
  SizeI size;
  /// Further words of the first line as name and value (the program's own, e.g. "scene").
  std::map<std::string, std::string, std::less<>> extra;
};

/// A file of the data folder as it was when the game started.
struct RecordedFile {
  std::string name;   ///< kSaveFileName or kSettingsFileName
  std::string bytes;
};

/// One thing that happens during the replay, in order.
struct ReplayItem {
  enum class Kind : std::uint8_t { Frame, Pointer, Key, Resize, Close };
  Kind kind = Kind::Frame;
  std::int64_t micros = 0;  ///< Frame: the real step
  PointerEvent pointer;     ///< Pointer
  Key key = Key::Back;      ///< Key
  SizeI size;               ///< Resize
  int line = 0;             ///< where it was written
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedFile> files;  ///< the save copy always among them
  std::vector<ReplayItem> items;
  std::int64_t frames = 0;          ///< frames of the whole recording
  /// Frame counts of the `end` lines: where the player saved the recording, the last is the end.
  std::vector<std::int64_t> ends;
};

struct RecordingReadResult {
  Recording recording;
  std::string error;  ///< "recording line N: ..." when the file cannot be replayed
  int line = 0;       ///< the line named in the error
  bool ok() const { return error.empty(); }
};

/// Reads and checks a whole recording. `programVersion` is the version of the program that
/// is to replay it: a recording of any other version is refused.
RecordingReadResult readRecording(std::string_view text, std::string_view programVersion);

}  // namespace host::record
