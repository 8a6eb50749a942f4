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
std::string BuildConnectionText(const std::filesystem::path& file);

/// Reads a connection text. Keys are matched without regard to case and may come in any order;
/// "Filename" is required. A ';' inside the file name is kept when what follows it is not
/// another known key. Throws StoreException on an unknown key, a bad value or a missing file.
ConnectionSettings ParseConnectionText(std::string_view text);

}  // namespace store
