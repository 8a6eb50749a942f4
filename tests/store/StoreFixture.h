#pragma once
// A fresh store per test: a temporary data folder, the store's class-wide state reset before
// and after, and the log captured. RawStore reads and writes the file directly (through the
// same log-file layer), once the game's connection is closed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/Log.h"
#include "store/DBConnection.h"
#include "store/RecordRules.h"
#include "store/StoreTestAccess.h"
#include "support/TempDir.h"

namespace store_test {

std::string readFile(const std::filesystem::path& file);

/// Catalogues the size of the farm's (six crops of four phases; the chicken, the pig and the
/// cow of 3, 4 and 5; two fertilizers): the store's tests cannot reach the farm's own.
inline store::RecordLimits farmSizedLimits() { return {{4, 4, 4, 4, 4, 4}, {3, 4, 5}, 2}; }
void writeFile(const std::filesystem::path& file, const std::string& bytes);

/// Direct access to a store file for checks; opens exclusively like the game, so the game's
/// connection must be closed while it lives.
class RawStore {
 public:
  explicit RawStore(const std::filesystem::path& file);
  ~RawStore();
  RawStore(const RawStore&) = delete;
  RawStore& operator=(const RawStore&) = delete;

  /// The doc column of a row, or none.
  std::optional<std::string> Doc(const std::string& table, const std::string& key);
  /// Writes a row as given (for damaged-document cases).
  void Put(const std::string& table, const std::string& key, const std::string& doc);
  /// Number of rows of a table.
  int Count(const std::string& table);
  /// PRAGMA integrity_check's first line ("ok" for a sound file).
  std::string IntegrityCheck();

 private:
  sqlite3* db_ = nullptr;
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StoreTestAccess::ResetClassState();
    log_.clear();
  }
  void TearDown() override { StoreTestAccess::ResetClassState(); }

  std::filesystem::path storeFile() const { return folder_.path() / "GameData.db"; }
  std::filesystem::path logFile() const { return folder_.path() / "GameData-log.db"; }
  const std::filesystem::path& folder() const { return folder_.path(); }

  /// Closes the game's connection quietly, so RawStore can open the file.
  void closeStore() { StoreTestAccess::ResetClassState(); }

  std::vector<std::string> infos() const { return log_.texts(host::LogLevel::Info); }
  std::vector<std::string> errors() const { return log_.texts(host::LogLevel::Error); }
  int countInfo(const std::string& text) const;

  testing_support::TempDataFolder folder_;
  host::LogCapture log_;
};

/// A repository's fixture: the store is already open and the log empty when the case starts.
class OpenStoreTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    ASSERT_TRUE(StoreTestAccess::OpenStore());
  }
};

}  // namespace store_test
