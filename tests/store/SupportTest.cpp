// Small pieces of the store: change notifications, the connection text, the log's file name.
#include <gtest/gtest.h>

#include <ostream>

#include "store/ChangeNotification.h"
#include "store/ConnectionText.h"
#include "store/LogFileVfs.h"
#include "store/StoreException.h"

namespace {

// Each call appends the receiver's name and the value to one borrowed list, so a single comparison
// checks both who was called and in what order. Other adds "other" to keep two handlers on one
// receiver apart: "aother7" against "a7".
struct Counter {
  std::vector<std::string>* calls;
  std::string name;
  void Show(std::int32_t value) { calls->push_back(name + std::to_string(value)); }
  void Other(std::int32_t value) { calls->push_back(name + "other" + std::to_string(value)); }
};

TEST(ChangeNotification, CallsInOrderAndRemovesAnEqualListener) {
  std::vector<std::string> calls;
  Counter a{&calls, "a"};
  Counter b{&calls, "b"};
  ChangeNotification n;
  n.Raise(1);  // nobody listens: nothing happens
  n.Subscribe<&Counter::Show>(&a);
  n.Subscribe<&Counter::Show>(&b);
  n.Subscribe<&Counter::Other>(&a);
  n.Raise(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7", "aother7"}));
  calls.clear();
  n.Unsubscribe<&Counter::Show>(&a);   // same receiver, same handler
  n.Unsubscribe<&Counter::Show>(&a);   // no longer there: nothing
  n.Unsubscribe<&Counter::Other>(&b);  // never subscribed
  // Only the pair of a and Show was removed, so b's Show and a's Other keep their relative order
  // and 8 gives "b8", then "aother8".
  n.Raise(8);
  EXPECT_EQ(calls, (std::vector<std::string>{"b8", "aother8"}));
}

TEST(ChangeNotification, TwiceSubscribedIsTwiceCalledUntilTwiceRemoved) {
  std::vector<std::string> calls;
  Counter a{&calls, "a"};
  ChangeNotification n;
  n.Subscribe<&Counter::Show>(&a);
  n.Subscribe<&Counter::Show>(&a);
  n.Raise(1);
  n.Unsubscribe<&Counter::Show>(&a);
  n.Raise(2);
  n.Unsubscribe<&Counter::Show>(&a);
  n.Raise(3);
  // Two subscriptions give "a1" twice, the first removal leaves one call for 2, and the second
  // leaves none for 3.
  EXPECT_EQ(calls, (std::vector<std::string>{"a1", "a1", "a2"}));
  EXPECT_TRUE(n.empty());
}

TEST(ChangeNotification, TokensAndChangesDuringARaise) {
  ChangeNotification n;
  std::vector<int> seen;
  // Declared before the first listener because that lambda captures it by reference; it reads the
  // value only when raised, after the real token has been stored.
  ChangeNotification::Token second = 0;
  ChangeNotification::Token first = n.Subscribe([&](int v) {
    seen.push_back(v);
    n.Unsubscribe(second);  // takes effect from the next raise
  });
  second = n.Subscribe([&](int v) { seen.push_back(-v); });
  n.Raise(5);
  n.Raise(6);
  n.Unsubscribe(first);
  n.Raise(7);
  // The raise of 5 still reaches the second listener (-5) although the first has just removed it.
  // The raise of 6 reaches the first alone, and 7 reaches nobody.
  EXPECT_EQ(seen, (std::vector<int>{5, -5, 6}));
}

TEST(ConnectionText, TheGamesTextReadsBack) {
  std::string text = store::BuildConnectionText("/data/granja/GameData.db");
  EXPECT_EQ(text, "Filename=/data/granja/GameData.db;Connection=direct;Log=0");
  store::ConnectionSettings s = store::ParseConnectionText(text);
  EXPECT_EQ(s.file, "/data/granja/GameData.db");
  EXPECT_TRUE(s.exclusive);
  EXPECT_EQ(s.log, "0");
}

TEST(ConnectionText, OrderCaseAndSemicolonsInTheFileName) {
  store::ConnectionSettings s =
      store::ParseConnectionText("log=2; connection=Shared ;FILENAME=/tmp/a;b/GameData.db;");
  // In this unquoted text the semicolon inside "/tmp/a;b" belongs to the name, while the one that
  // ends the text does not.
  EXPECT_EQ(s.file, "/tmp/a;b/GameData.db");
  EXPECT_FALSE(s.exclusive);
  EXPECT_EQ(s.log, "2");
}

struct PathCase {
  const char* name;
  const char* path;
  bool quoted;  // written in quotes in the text
};

// gtest finds this overload through the type's namespace and prints the name and path in a failure
// instead of the raw bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name << " (" << c.path << ")"; }

class ConnectionTextPath : public ::testing::TestWithParam<PathCase> {};

// Whatever a folder is called, the text gives back exactly its path and no other setting.
TEST_P(ConnectionTextPath, ReadsBackAsThePathAndNothingElse) {
  const PathCase& c = GetParam();
  const std::string text = store::BuildConnectionText(c.path);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // Comparing it with the flag also fails a path that is quoted without need.
  EXPECT_EQ(text.rfind("Filename=\"", 0) == 0, c.quoted) << text;
  EXPECT_TRUE(text.ends_with(";Connection=direct;Log=0")) << text;
  const store::ConnectionSettings s = store::ParseConnectionText(text);
  // Compared as strings, because path equality goes element by element and would let "a//b" pass
  // for "a/b".
  EXPECT_EQ(s.file.string(), c.path) << text;
  EXPECT_TRUE(s.exclusive);
  EXPECT_EQ(s.log, "0");
}

// Spaces need quotes only at the ends of a path. The rows with ";Filename=" and ";Log=1" hold text
// that looks like a setting, so a reader that split at every semicolon would change the file or
// the log value.
INSTANTIATE_TEST_SUITE_P(
    Paths, ConnectionTextPath,
    ::testing::Values(PathCase{"Plain", "/data/granja/GameData.db", false},
                      PathCase{"InnerSpaces", "/home/ana maria/granja/GameData.db", false},
                      PathCase{"Semicolon", "/tmp/a;b/GameData.db", true},
                      PathCase{"AnotherFilename", "/tmp/a;Filename=/tmp/b;x/GameData.db", true},
                      PathCase{"LogSetting", "/tmp/c;Log=1/GameData.db", true},
                      PathCase{"Equals", "/tmp/x=y/GameData.db", true},
                      PathCase{"Quotes", "/tmp/\"q\";\"\"/GameData.db", true},
                      PathCase{"EndsWithQuote", "/tmp/q\"", true},
                      PathCase{"LeadingSpace", " /tmp/GameData.db", true},
                      PathCase{"TrailingSpace", "/tmp/GameData.db ", true}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST(ConnectionText, AQuotedNameTakesItsSettingsAfterIt) {
  const store::ConnectionSettings s = store::ParseConnectionText("filename=\"/a;b\";connection=shared;log=3");
  EXPECT_EQ(s.file, "/a;b");
  EXPECT_FALSE(s.exclusive);
  EXPECT_EQ(s.log, "3");
}

// The rows cover a missing or empty file name, values and keys that are not accepted, a quote that
// is never closed, and text directly after the closing quote.
TEST(ConnectionText, BadTextsAreStoreFailures) {
  for (const char* text : {"", "Connection=direct", "Filename=", "Filename=x;Connection=remote",
                           "Filename=x;Log=yes", "Password=secret;Filename=x", "Filename=\"/a;b",
                           "Filename=\"\";Log=0", "Filename=\"/a\"x;Log=0"})
    EXPECT_THROW(store::ParseConnectionText(text), StoreException) << text;
}

// "-wal" is taken off and "-log" goes in before ".db", or at the end if there is no such
// extension. A name without "-wal" comes back unchanged.
TEST(LogFileVfs, TheLogIsNamedAfterTheStore) {
  EXPECT_EQ(store::LogFileNameFor("/d/GameData.db-wal"), "/d/GameData-log.db");
  EXPECT_EQ(store::LogFileNameFor("/d/other-wal"), "/d/other-log");
  EXPECT_EQ(store::LogFileNameFor("/d/GameData.db"), "/d/GameData.db");
}

}  // namespace
