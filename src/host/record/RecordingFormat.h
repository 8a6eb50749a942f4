#pragma once
// The recording file: a played game written down so that the headless driver can play it again
// frame for frame. It is text in the script language, with a few lines of its own:
//
//   recording granja 0.1.0 format 1 seed 77 date 2026-12-24 size 640x360 scene farm
//   file GameData.db 24576 9c1f0e5a2b7d4c31     a copy of a file of the data folder at the start:
//   data U1FMaXRlIGZvcm1hdCAz...                 its size, checksum, then its bytes in base64
//   steps 16667 16702 16650                       one frame per number: its real step, microseconds
//   touch 0 began 320 180                         a pointer event for the next frame
//   key back                                      the back key for the next frame
//   resize 800x450                                the next frame's drawing surface size
//   close                                         the next frame reports the window closed
//   check 90 5be1c0f4a9d3e217                     frames so far; checksum of every byte above
//   end 240 0d9a61c2f7e3b845                      the same, and the recording is complete here
//
// The first line says what the file is, which program and version wrote it, and how the game was
// started. `check` lines come with every block the writer puts on disk, `end` when the game
// ends or the player saves the recording; a file whose last line is not a matching `end` was cut
// short. Any change to a byte above a check line breaks its checksum (FNV-1a, 64 bits: it finds
// damage and hand edits, it is no protection against someone forging a file on purpose).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::record {

/// The first word of a recording.
inline constexpr std::string_view kRecordingWord = "recording";
/// The program name after it.
inline constexpr std::string_view kProgramName = "granja";
/// The layout of the file; a reader refuses any other.
inline constexpr int kFormatVersion = 1;
/// The files of the data folder a recording may carry, and the only names a replay writes.
inline constexpr std::string_view kSaveFileName = "GameData.db";
inline constexpr std::string_view kSettingsFileName = "settings.json";
/// Base64 characters per `data` line.
inline constexpr std::size_t kDataLineChars = 96;

/// FNV-1a over 64 bits, fed in pieces: the running checksum of a recording.
class Checksum {
 public:
  void add(std::string_view bytes) {
    for (const char c : bytes) {
      value_ ^= static_cast<unsigned char>(c);
      value_ *= 0x100000001b3ull;
    }
  }
  std::uint64_t value() const { return value_; }
  /// 16 lower-case hex digits.
  std::string hex() const;

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

/// The checksum of one piece of bytes, as 16 hex digits.
std::string checksumHex(std::string_view bytes);

/// Standard base64 with padding.
std::string base64Encode(std::string_view bytes);
/// Decodes standard base64 (padding required); std::nullopt for anything else.
std::optional<std::string> base64Decode(std::string_view text);

/// A real step as the recording keeps it: whole microseconds (at least 0).
std::int64_t stepMicros(double seconds);
/// The seconds the game is given for a recorded step: the same double in window and replay.
inline double stepSeconds(std::int64_t micros) { return static_cast<double>(micros) / 1e6; }

}  // namespace host::record
