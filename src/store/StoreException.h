#pragma once
// The one failure kind of the game store. Every failure the store itself reports (the SQLite
// library, a damaged file, a damaged document, a failure injected by a test) is thrown as a
// StoreException, so a repository can tell "the store failed" apart from every other failure.
#include <stdexcept>
#include <string>

class StoreException : public std::runtime_error {
 public:
  /// A store failure with its message and, when SQLite reported it, SQLite's extended result
  /// code (0 when the failure did not come from SQLite).
  explicit StoreException(const std::string& message, int sqliteCode = 0)
      : std::runtime_error(message), sqliteCode_(sqliteCode) {}

  /// SQLite's extended result code, or 0.
  int sqliteCode() const noexcept { return sqliteCode_; }

 private:
  int sqliteCode_;
};
