#pragma once
// The store's connection text, "Filename=<path>;Connection=direct;Log=0": built from the store
// file's path and read back into the settings the SQLite connection is opened with.
#include <filesystem>
#include <string>
#include <string_view>

namespace store {

/// What a connection text says.
struct ConnectionSettings {
  /// The store file.
  std::filesystem::path file;
  /// "Connection=direct": this process uses the file alone (SQLite's exclusive locking mode,
  /// so no other program can read or write it while the game has it open).
  /// "Connection=shared" turns it off.
  bool exclusive = true;
  /// The "Log" setting, handed on unchanged: "0" keeps the store quiet; any other whole number
  /// makes the connection write each SQL statement it runs to the host log (a debugging aid).
  std::string log = "0";
};

/// "Filename=" + file + ";Connection=direct;Log=0", the text the game opens its store with.
/// A path holding ';', '=' or '"', or starting or ending with a space, is written in double
/// quotes with each '"' doubled (Filename="/a;b/GameData.db";...), so that no folder name can
/// add or change a setting; every other path is written as it is.
std::string BuildConnectionText(const std::filesystem::path& file);

/// Reads a connection text. Keys are matched without regard to case and may come in any order;
/// "Filename" is required. A file name in double quotes (first in the text) is read whole,
/// with "" standing for one quote. In an unquoted name, a ';' is kept when what follows it is
/// not another known key. Throws StoreException on an unknown key, a bad value, a missing file
/// or an unclosed quote.
ConnectionSettings ParseConnectionText(std::string_view text);

}  // namespace store
