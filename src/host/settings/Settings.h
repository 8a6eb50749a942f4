#pragma once
// Named settings (numbers, and a few words such as the text size) in a small JSON file in the data folder (settings.json), apart from the
// game's store. Read once at start; written only when save() is called, atomically (a
// temporary file renamed over the old one), so a crash mid-write never leaves half a file.
// A damaged file is reported, counts as empty, and is left alone until the next explicit
// save, which first keeps a copy of it as settings.json.damaged.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace host {

class Settings {
 public:
  /// The largest settings file that is read (64 KiB); a bigger one counts as damaged.
  static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

  /// Settings kept in `file` (not read until load()).
  explicit Settings(std::filesystem::path file);
  /// host::dataFolder()/settings.json.
  static std::filesystem::path defaultFile();

  /// Reads the file. A missing file is an empty set; a damaged one is reported (an error line
  /// naming it) and counts as empty. Entries that are neither numbers nor texts are skipped
  /// with a warning.
  void load();
  /// Writes every value to the file; false (with an error line) when it cannot.
  bool save();

  /// The value stored under `key`, or `fallback`.
  float getFloat(std::string_view key, float fallback) const;
  /// Sets a value (in memory; save() writes it). Non-finite values are refused (false).
  bool setFloat(std::string_view key, float value);
  /// The text stored under `key`, or `fallback` (also when the key holds a number).
  std::string getString(std::string_view key, std::string_view fallback) const;
  /// Sets a text (in memory; save() writes it), replacing a number under the same key.
  void setString(std::string_view key, std::string_view value);
  /// True when `key` has a value.
  bool has(std::string_view key) const;
  /// Removes a value.
  void remove(std::string_view key);

  /// True when the last load() found the file damaged.
  bool damaged() const { return damaged_; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
  std::map<std::string, float, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> strings_;
  bool damaged_ = false;
};

}  // namespace host
