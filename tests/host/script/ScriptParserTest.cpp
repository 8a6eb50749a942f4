/*
 * Checks the script parser at two levels: single lines through parseScriptLine and whole texts
 * through parseScript. Two tables drive the line tests. A good line carries a function that
 * inspects the command it yields, while a bad line carries the exact message it must give. The
 * whole-text tests then cover what a single line can't show: line counting, line endings and what
 * is left after a mistake.
 */
#include "host/script/ScriptParser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include "support/CaseNames.h"

namespace {

using host::ParsedScriptLine;
using host::ScriptCommand;
using host::ScriptCommandKind;
using host::ScriptTouchPhase;

// One row of the good table. The check looks just at the fields its row is about, so several rows
// for one command can each test a different detail without repeating the rest.
struct GoodLine {
  const char* line;
  std::function<void(const ScriptCommand&)> check;
};

// Goes through std::string because a bare const char* would print with its address, which changes
// from run to run. The string form is also quoted and escaped, so the tab and the carriage return
// in some rows stay visible.
void PrintTo(const GoodLine& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.line)); }

class GoodScriptLines : public testing::TestWithParam<GoodLine> {};

TEST_P(GoodScriptLines, Parse) {
  // The 7 is an arbitrary line number: the parser can't know it from one line and must copy it
  // into the command.
  const ParsedScriptLine p = host::parseScriptLine(GetParam().line, 7);
  // Stops here on a refused line and shows the parser's message, so the row's check never looks at
  // a command that was not parsed.
  ASSERT_EQ(p.kind, ParsedScriptLine::Kind::Command) << p.error;
  EXPECT_EQ(p.command.line, 7);
  GetParam().check(p.command);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, GoodScriptLines,
    testing::Values(
        GoodLine{"frames 60",
                 [](const ScriptCommand& c) {
                   EXPECT_EQ(c.kind, ScriptCommandKind::Frames);
                   // The accepted range includes both ends: the next two rows take 0 and
                   // 1000000000, and the bad table refuses 1000000001. The tab, the run of spaces
                   // and the trailing blanks in the upper row must not matter.
                   EXPECT_EQ(c.frames, 60);
                 }},
        GoodLine{"frames 0", [](const ScriptCommand& c) { EXPECT_EQ(c.frames, 0); }},
        GoodLine{"\tframes   1000000000  ", [](const ScriptCommand& c) { EXPECT_EQ(c.frames, 1000000000); }},
        GoodLine{"seconds 2.5",
                 [](const ScriptCommand& c) {
                   EXPECT_EQ(c.kind, ScriptCommandKind::Seconds);
                   EXPECT_DOUBLE_EQ(c.seconds, 2.5);
                 }},
        GoodLine{"game-seconds 1080",
                 [](const ScriptCommand& c) {
                   // A kind of its own, though the value lands in the same seconds field as for
                   // 'seconds'. Code that reads seconds has to look at the kind to tell the two
                   // apart.
                   EXPECT_EQ(c.kind, ScriptCommandKind::GameSeconds);
                   EXPECT_DOUBLE_EQ(c.seconds, 1080);
                 }},
        GoodLine{"tap 640 360.5",
                 [](const ScriptCommand& c) {
                   EXPECT_EQ(c.kind, ScriptCommandKind::Tap);
                   EXPECT_FLOAT_EQ(c.x, 640);
                   EXPECT_FLOAT_EQ(c.y, 360.5f);
                 }},
        GoodLine{"tap -5 +7",
                 [](const ScriptCommand& c) {
                   // Both signs are accepted, and a negative coordinate is not an error for the
                   // parser.
                   EXPECT_FLOAT_EQ(c.x, -5);
                   EXPECT_FLOAT_EQ(c.y, 7);
                 }},
        GoodLine{"tap-cell Tilemap 3 -2",
                 [](const ScriptCommand& c) {
                   EXPECT_EQ(c.kind, ScriptCommandKind::TapCell);
                   // The last two words are the cell and everything between the command and them
                   // is the name. In the next row "Mapa de  cultivos 0 0" therefore gives "Mapa de
                   // cultivos", with its double space kept.
                   EXPECT_EQ(c.name, "Tilemap");
                   EXPECT_EQ(c.cellX, 3);
                   EXPECT_EQ(c.cellY, -2);
                 }},
        GoodLine{"tap-cell Mapa de  cultivos 0 0",
                 [](const ScriptCommand& c) { EXPECT_EQ(c.name, "Mapa de  cultivos"); }},
        GoodLine{"touch 2 began 100 200",
                 [](const ScriptCommand& c) {
                   EXPECT_EQ(c.kind, ScriptCommandKind::Touch);
                   // The ID comes before the phase and the position after it. The rows that follow
                   // go through the other four phase words.
                   EXPECT_EQ(c.touchId, 2);
                   EXPECT_EQ(c.phase, ScriptTouchPhase::Began);
                   EXPECT_FLOAT_EQ(c.x, 100);
                   EXPECT_FLOAT_EQ(c.y, 200);
                 }},
        GoodLine{"touch 2 moved 1 1", [](const ScriptCommand& c) { EXPECT_EQ(c.phase, ScriptTouchPhase::Moved); }},
        GoodLine{"touch 2 stationary 1 1",
                 [](const ScriptCommand& c) { EXPECT_EQ(c.phase, ScriptTouchPhase::Stationary); }},
        GoodLine{"touch 2 ended 1 1", [](const ScriptCommand& c) { EXPECT_EQ(c.phase, ScriptTouchPhase::Ended); }},
        GoodLine{"touch -9 cancelled 1 1",
                 [](const ScriptCommand& c) {
                   EXPECT_EQ(c.phase, ScriptTouchPhase::Cancelled);
                   // Touch IDs may be negative: any sign is kept as written.
                   EXPECT_EQ(c.touchId, -9);
                 }},
        GoodLine{"press BotonesRecompensas",
                 [](const ScriptCommand& c) {
                   EXPECT_EQ(c.kind, ScriptCommandKind::Press);
                   // The name runs to the end of the line, so it may hold spaces and accented
                   // letters. The next row shows that the blanks around it and a trailing #
                   // comment are cut off: "Botón de cerrar" is left.
                   EXPECT_EQ(c.name, "BotonesRecompensas");
                 }},
        GoodLine{"press  Botón de cerrar   # the close button",
                 [](const ScriptCommand& c) { EXPECT_EQ(c.name, "Botón de cerrar"); }},
        GoodLine{"print TextLevel",
                 [](const ScriptCommand& c) {
                   EXPECT_EQ(c.kind, ScriptCommandKind::Print);
                   EXPECT_EQ(c.name, "TextLevel");
                 }},
        GoodLine{"screenshot out/granja día 1.PNG",
                 [](const ScriptCommand& c) {
                   EXPECT_EQ(c.kind, ScriptCommandKind::Screenshot);
                   // Spaces and accents stay in the file name, and the .png ending is matched
                   // without regard to case but kept as typed.
                   EXPECT_EQ(c.name, "out/granja día 1.PNG");
                 }},
        GoodLine{"quit\r", [](const ScriptCommand& c) { EXPECT_EQ(c.kind, ScriptCommandKind::Quit); }},
        GoodLine{"quit # done", [](const ScriptCommand& c) { EXPECT_EQ(c.kind, ScriptCommandKind::Quit); }}),
    testing_support::ByPrint());

// These lines are Empty, which is neither a command nor an error. A lone "\r" is what a blank line
// of a CRLF text leaves once it is split at "\n".
TEST(ScriptLines, BlankAndCommentLinesHoldNothing) {
  for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"})
    EXPECT_EQ(host::parseScriptLine(line, 1).kind, ParsedScriptLine::Kind::Empty) << "'" << line << "'";
}

// The message is compared whole, so any change of wording in the parser has to be made here too.
struct BadLine {
  const char* line;
  const char* message;
};

void PrintTo(const BadLine& c, std::ostream* os) { *os << testing::PrintToString(std::string(c.line)); }

class BadScriptLines : public testing::TestWithParam<BadLine> {};

TEST_P(BadScriptLines, NameTheLineAndWhatIsWrong) {
  const ParsedScriptLine p = host::parseScriptLine(GetParam().line, 3);
  ASSERT_EQ(p.kind, ParsedScriptLine::Kind::Error);
  EXPECT_EQ(p.error, GetParam().message);
}

// Command names are case-sensitive, and a count too long for 64 bits gets the same message as one
// just over the limit. nan and inf are refused although C++ number parsing can accept them. In
// "tap-cell 3 4" the two numbers use up both words and leave no name. Comments are cut before
// parsing, yet the message quotes the line whole, as "print   # nothing" shows.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadScriptLines,
    testing::Values(
        BadLine{"jump 3 4", "script line 3: unknown command 'jump' (in \"jump 3 4\")"},
        BadLine{"Frames 3", "script line 3: unknown command 'Frames' (in \"Frames 3\")"},
        BadLine{"frames", "script line 3: 'frames' needs one whole number from 0 to 1000000000, e.g. 'frames 60' (in \"frames\")"},
        BadLine{"frames 2.5", "script line 3: 'frames' needs one whole number from 0 to 1000000000, e.g. 'frames 60' (in \"frames 2.5\")"},
        BadLine{"frames -1", "script line 3: 'frames' needs one whole number from 0 to 1000000000, e.g. 'frames 60' (in \"frames -1\")"},
        BadLine{"frames 1000000001", "script line 3: 'frames' needs one whole number from 0 to 1000000000, e.g. 'frames 60' (in \"frames 1000000001\")"},
        BadLine{"frames 99999999999999999999", "script line 3: 'frames' needs one whole number from 0 to 1000000000, e.g. 'frames 60' (in \"frames 99999999999999999999\")"},
        BadLine{"frames 5 6", "script line 3: 'frames' needs one whole number from 0 to 1000000000, e.g. 'frames 60' (in \"frames 5 6\")"},
        BadLine{"seconds nan", "script line 3: 'seconds' needs one number of seconds from 0 to 10000000, e.g. 'seconds 2.5' (in \"seconds nan\")"},
        BadLine{"seconds -1", "script line 3: 'seconds' needs one number of seconds from 0 to 10000000, e.g. 'seconds 2.5' (in \"seconds -1\")"},
        BadLine{"game-seconds inf", "script line 3: 'game-seconds' needs one number of seconds from 0 to 10000000, e.g. 'game-seconds 2.5' (in \"game-seconds inf\")"},
        BadLine{"tap 10", "script line 3: 'tap' needs two numbers X Y in screen pixels, e.g. 'tap 640 360' (in \"tap 10\")"},
        BadLine{"tap 10 abc", "script line 3: 'tap' needs two numbers X Y in screen pixels, e.g. 'tap 640 360' (in \"tap 10 abc\")"},
        BadLine{"tap-cell 3 4", "script line 3: 'tap-cell' needs a map name and two whole numbers X Y, e.g. 'tap-cell MAP 3 -2' (in \"tap-cell 3 4\")"},
        BadLine{"tap-cell Mapa 1.5 2", "script line 3: 'tap-cell' needs a map name and two whole numbers X Y, e.g. 'tap-cell MAP 3 -2' (in \"tap-cell Mapa 1.5 2\")"},
        BadLine{"touch 1 pressed 5 5", "script line 3: 'touch' phase 'pressed' is not one of began, moved, stationary, ended, cancelled (in \"touch 1 pressed 5 5\")"},
        BadLine{"touch one began 5 5", "script line 3: 'touch' needs a whole number as its ID, not 'one' (in \"touch one began 5 5\")"},
        BadLine{"touch 1 began 5", "script line 3: 'touch' needs ID began|moved|stationary|ended|cancelled X Y, e.g. 'touch 1 began 100 200' (in \"touch 1 began 5\")"},
        BadLine{"press", "script line 3: 'press' needs the name of an object, e.g. 'press NAME' (in \"press\")"},
        BadLine{"print   # nothing", "script line 3: 'print' needs the name of an object, e.g. 'print NAME' (in \"print   # nothing\")"},
        BadLine{"screenshot shot.jpg", "script line 3: 'screenshot' needs a file name ending in .png, e.g. 'screenshot farm.png' (in \"screenshot shot.jpg\")"},
        BadLine{"screenshot .png", "script line 3: 'screenshot' needs a file name ending in .png, e.g. 'screenshot farm.png' (in \"screenshot .png\")"},
        BadLine{"quit now", "script line 3: 'quit' takes no values (in \"quit now\")"}),
    testing_support::ByPrint());

// The text mixes a UTF-8 byte order mark, CRLF and LF endings, and a last line without a newline.
// The mark must be dropped, or the opening comment would not start with #.
TEST(Scripts, KeepOrderAndLineNumbersAcrossCommentsAndBlankLines) {
  const auto script = host::parseScript(
      "\xEF\xBB\xBF# a morning on the farm\r\n"
      "frames 2\r\n"
      "\r\n"
      "tap 10 20  # the well\n"
      "   \n"
      "quit");
  ASSERT_TRUE(script.ok()) << script.error;
  // An assertion, because the indexing below would run past the end of a shorter list.
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.commands[0].kind, ScriptCommandKind::Frames);
  EXPECT_EQ(script.commands[0].line, 2);
  EXPECT_EQ(script.commands[1].kind, ScriptCommandKind::Tap);
  EXPECT_EQ(script.commands[1].line, 4);
  EXPECT_EQ(script.commands[2].kind, ScriptCommandKind::Quit);
  EXPECT_EQ(script.commands[2].line, 6);
}

TEST(Scripts, StopAtTheFirstBadLineWithNothingToRun) {
  const auto script = host::parseScript("frames 1\n\nfly away\nquit\nbad too\n");
  EXPECT_FALSE(script.ok());
  EXPECT_EQ(script.errorLine, 3);
  EXPECT_EQ(script.error, "script line 3: unknown command 'fly' (in \"fly away\")");
  // The valid "frames 1" before the mistake is dropped as well, so a script never runs halfway.
  EXPECT_TRUE(script.commands.empty());
}

// No commands is a valid result, not an error, so callers must expect an empty list with ok()
// true.
TEST(Scripts, AnEmptyScriptHasNoCommands) {
  const auto script = host::parseScript("");
  EXPECT_TRUE(script.ok());
  EXPECT_TRUE(script.commands.empty());
}

}  // namespace
