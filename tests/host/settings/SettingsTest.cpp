/*
 * Checks that settings survive the trip through their JSON file, and what happens when that file
 * is absent, damaged, too big or cannot be written. Most tests write a file by hand, load it, and
 * look at the values, the damaged flag and the log. Where saving matters, a second Settings object
 * loads the same path, so the values must come from disk and not from memory.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "host/Log.h"
#include "host/settings/Settings.h"
#include "support/TempDir.h"

namespace {

// Gives an empty string when the file can't be opened.
std::string read(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before the next
// line loads it.
void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

class SettingsFile : public ::testing::Test {
 protected:
  // Must stay above file, whose initializer calls dir.path().
  testing_support::TempDataFolder dir;
  std::filesystem::path file = dir.path() / "settings.json";
};

TEST_F(SettingsFile, LivesInTheDataFolder) { EXPECT_EQ(host::Settings::defaultFile(), file); }

TEST_F(SettingsFile, ValuesSurviveASaveAndALoad) {
  host::Settings s(file);
  // Loading with no file present leaves everything at the defaults.
  s.load();
  EXPECT_FALSE(s.has("Volume"));
  EXPECT_EQ(s.getFloat("Volume", 0.75f), 0.75f);
  EXPECT_TRUE(s.setFloat("Volume", 0.3f));
  EXPECT_TRUE(s.setFloat("Brillo", -2));
  // NaN is refused and not stored, which the has("Roto") check after the reload confirms.
  EXPECT_FALSE(s.setFloat("Roto", std::nanf("")));
  EXPECT_FALSE(std::filesystem::exists(file));  // nothing is written until asked
  ASSERT_TRUE(s.save());
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "settings.json.tmp"));
  host::Settings again(file);
  again.load();
  // Exact equality on purpose: 0.3f must come back as the very same float.
  EXPECT_EQ(again.getFloat("Volume", 1), 0.3f);
  EXPECT_EQ(again.getFloat("Brillo", 1), -2);
  EXPECT_FALSE(again.has("Roto"));
}

TEST_F(SettingsFile, ADamagedFileIsReportedReadAsEmptyAndKeptUntilTheNextSave) {
  write(file, "{\"Volume\": 0.5,");
  host::LogCapture log;
  host::Settings s(file);
  s.load();
  EXPECT_TRUE(s.damaged());
  EXPECT_EQ(s.getFloat("Volume", 0.75f), 0.75f);
  EXPECT_TRUE(log.hasPrefix(host::LogLevel::Error, "The settings file"));
  EXPECT_EQ(read(file), "{\"Volume\": 0.5,");  // untouched by reading
  s.setFloat("Volume", 0.9f);
  ASSERT_TRUE(s.save());
  EXPECT_FALSE(s.damaged());
  // The save moves the unreadable text aside under this name, so the user's old content is not
  // lost when the new file replaces it.
  EXPECT_EQ(read(dir.path() / "settings.json.damaged"), "{\"Volume\": 0.5,");
  host::Settings again(file);
  again.load();
  EXPECT_EQ(again.getFloat("Volume", 0), 0.9f);
}

TEST_F(SettingsFile, EntriesThatAreNeitherNumbersNorTextsAreSkipped) {
  write(file, R"({"Volume": "alto", "Musica": 0.25, "Lista": [1], "Activo": true})");
  host::LogCapture log;
  host::Settings s(file);
  s.load();
  EXPECT_FALSE(s.damaged());
  EXPECT_EQ(s.getFloat("Musica", 0), 0.25f);
  // A text where a number belongs reads as the number's default.
  EXPECT_EQ(s.getFloat("Volume", 0.75f), 0.75f);
  EXPECT_EQ(s.getString("Volume", ""), "alto");
  EXPECT_FALSE(s.has("Lista"));
  EXPECT_FALSE(s.has("Activo"));
  // One warning each for Lista and Activo. The text in Volume is a valid entry and gives none.
  EXPECT_EQ(log.texts(host::LogLevel::Warning).size(), 2u);
}

TEST_F(SettingsFile, TextsSurviveASaveAndALoadBesideTheNumbers) {
  write(file, R"({"Volume": 0.5, "textScale": "large"})");
  host::Settings s(file);
  s.load();
  EXPECT_EQ(s.getString("textScale", "normal"), "large");
  EXPECT_EQ(s.getString("Volume", "ninguno"), "ninguno");  // a number is not a text
  EXPECT_EQ(s.getString("Falta", "normal"), "normal");
  s.setString("textScale", "small");
  s.setString("Idioma", "es");
  ASSERT_TRUE(s.save());
  host::Settings again(file);
  again.load();
  EXPECT_EQ(again.getString("textScale", ""), "small");
  EXPECT_EQ(again.getString("Idioma", ""), "es");
  EXPECT_EQ(again.getFloat("Volume", 0), 0.5f);
  // One value a key: a number replaces a text and a text a number.
  again.setFloat("Idioma", 2);
  again.setString("Volume", "alto");
  // The key now holds the number 2, so asking for a text gives the default.
  EXPECT_EQ(again.getString("Idioma", "-"), "-");
  EXPECT_EQ(again.getFloat("Volume", 0.75f), 0.75f);
  again.remove("textScale");
  EXPECT_FALSE(again.has("textScale"));
}

TEST_F(SettingsFile, AFileThatIsNotAnObjectCountsAsDamaged) {
  write(file, "[0.5]");
  host::LogCapture log;
  host::Settings s(file);
  s.load();
  EXPECT_TRUE(s.damaged());
}

TEST_F(SettingsFile, AFolderThatCannotBeWrittenIsReportedNotThrown) {
  host::LogCapture log;
  host::Settings s(dir.path() / "no-such" / "sub" / "settings.json");
  std::filesystem::create_directories(dir.path() / "no-such");
  // A plain file stands where the folder should be, so creating the folder fails whatever rights
  // the test runs with.
  write(dir.path() / "no-such" / "sub", "a file where a folder should be");
  s.setFloat("Volume", 1);
  EXPECT_FALSE(s.save());
  EXPECT_TRUE(log.hasPrefix(host::LogLevel::Error, "Cannot write the settings file"));
}

}  // namespace

namespace {

// A file far bigger than any settings file is not read into memory: the defaults hold and the
// message names the limit. A file at the limit is still read.
TEST_F(SettingsFile, AFileOverTheSizeLimitIsNotReadAndTheDefaultsHold) {
  const std::string head = "{\"Volume\": 0.5, \"Pad\": \"";
  const std::string tail = "\"}";
  {
    std::ofstream out(file);
    // The padding brings the file to exactly the limit: 24 bytes of head, 65510 of x and 2 of tail
    // make 65536.
    out << head << std::string(host::Settings::kMaxFileBytes - head.size() - tail.size(), 'x') << tail;
  }
  host::Settings atLimit(file);
  atLimit.load();
  EXPECT_FALSE(atLimit.damaged());
  EXPECT_EQ(atLimit.getFloat("Volume", 0.75f), 0.5f);

  // A trailing space is still valid JSON, so the size alone, now 65537, must cause the refusal.
  std::ofstream(file, std::ios::app) << ' ';
  host::LogCapture log;
  host::Settings over(file);
  over.load();
  EXPECT_TRUE(over.damaged());
  EXPECT_EQ(over.getFloat("Volume", 0.75f), 0.75f);
  EXPECT_TRUE(log.hasPrefix(host::LogLevel::Error, "The settings file " + file.string() + " has 65537 bytes, more than the 65536"));
}

}  // namespace
