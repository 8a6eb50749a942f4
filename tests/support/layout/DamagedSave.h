#pragma once
// Saves spoiled on purpose, for the tests of how the game meets them: SQL or a raw document
// written into a closed store file, and the farm fixture with the save's file and the notice
// the start shows about it.
#include <filesystem>
#include <string>

#include "layout/farm/FarmSceneFixture.h"

namespace testing_support {

/// Runs SQL on a closed store file through the game's log-name layer; "" or SQLite's words.
std::string runSqlOnSave(const std::filesystem::path& file, const std::string& sql);
/// Writes `doc` as it is, parsed or not, as the document of `key` in a table of a closed store
/// file (`textKey`: the table's keys are texts, else numbers); "" or SQLite's words.
std::string putDocument(const std::filesystem::path& file, const std::string& table, const std::string& key,
                        const std::string& doc, bool textKey);

}  // namespace testing_support

namespace layout_test {

class DamagedSaveFixture : public FarmSceneFixture {
 protected:
  std::filesystem::path storeFile() const { return data.path() / "GameData.db"; }
  /// The save's notice as one line (its breaks are the panel's wrapping).
  std::string notice() const;
};

}  // namespace layout_test
