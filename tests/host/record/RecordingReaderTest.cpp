// The recording reader: a sound recording gives its frames and events in order; every way a file
// can be unfit to replay (another program or version, no or a damaged save copy, a hand edit, a
// cut, a command a recording never holds) is refused with the line that shows it.
#include "host/record/RecordingReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "RecordingTextBuilder.h"

namespace {

using host::record::readRecording;
using host::record::ReplayItem;
using record_test::RecordingText;
using record_test::startedRecording;

// Lines 1 to 6 are the header and the save copy; the game starts at line 7.
constexpr int kFirstFrameLine = 7;

// The first `steps` line holds two frames, so `end(3)` follows the third, 17001, and `end(4)` the
// step of 0, which is a frame as well. The second touch id is 2^40, too large for 32 bits, and its
// negative x is accepted.
TEST(RecordingReader, GivesTheHeaderTheFilesAndEveryEventBeforeItsFrame) {
  RecordingText r = startedRecording();
  r.file("settings.json", "{\"volumen\": 0.5}")
      .line("steps 16667 15000")
      .line("resize 800x450")
      .line("touch 0 began 12.5 300")
      .line("touch 1099511627776 moved -3 7.25")
      .line("key back")
      .line("key space")
      .line("steps 17001")
      .end(3)
      .line("touch 0 ended 12.5 300")
      .line("close")
      .line("steps 0")
      .end(4);
  const auto read = readRecording(r.text(), record_test::kVersion);
  ASSERT_TRUE(read.ok()) << read.error;
  const auto& rec = read.recording;
  EXPECT_EQ(rec.header.version, "1.2.3");
  EXPECT_EQ(rec.header.seed, 7u);
  EXPECT_EQ(rec.header.date, (host::Date{2026, 5, 4}));
  EXPECT_EQ(rec.header.size, (host::SizeI{640, 360}));
  EXPECT_EQ(rec.header.extra.at("scene"), "farm");
  ASSERT_EQ(rec.files.size(), 2u);
  // The NUL inside makes the explicit length necessary. The 23 bytes are 15 characters, that NUL,
  // six more characters and the literal's own closing NUL.
  EXPECT_EQ(rec.files[0].bytes, std::string("SQLite format 3\0a save", 23));
  EXPECT_EQ(rec.files[1].name, "settings.json");
  EXPECT_EQ(rec.frames, 4);
  // Each entry is the number of frames recorded up to that end, counted from the start.
  EXPECT_EQ(rec.ends, (std::vector<std::int64_t>{3, 4}));

  using K = ReplayItem::Kind;
  // One item per frame, not per line: the first `steps` line gives two. Events come before the
  // frame that receives them, so the resize, both touches and both keys stand ahead of the third
  // frame. That makes four frames and seven events, eleven items, and the indexes below rely on
  // this order.
  std::vector<K> kinds;
  for (const ReplayItem& i : rec.items) kinds.push_back(i.kind);
  EXPECT_EQ(kinds, (std::vector<K>{K::Frame, K::Frame, K::Resize, K::Pointer, K::Pointer, K::Key, K::Key,
                                   K::Frame, K::Pointer, K::Close, K::Frame}));
  EXPECT_EQ(rec.items[1].micros, 15000);
  EXPECT_EQ(rec.items[2].size, (host::SizeI{800, 450}));
  // The file's words map to pointer types: "began" is Down here, and "ended" is Up at item 8.
  EXPECT_EQ(rec.items[3].pointer.type, host::PointerEvent::Type::Down);
  EXPECT_EQ(rec.items[3].pointer.x, 12.5f);
  // Fails if the id passes through a 32-bit integer anywhere on the way.
  EXPECT_EQ(rec.items[4].pointer.id, std::int64_t(1) << 40);
  EXPECT_EQ(rec.items[4].pointer.y, 7.25f);
  EXPECT_EQ(rec.items[5].key, host::Key::Back);
  EXPECT_EQ(rec.items[6].key, host::Key::Space);
  EXPECT_EQ(rec.items[8].pointer.type, host::PointerEvent::Type::Up);
  EXPECT_EQ(rec.items[3].line, kFirstFrameLine + 6);  // after the four lines of the settings copy, steps, resize
}

// One unfit recording and the refusal it must get. `text` is a function, so the recording is built
// when its test runs and not while the table is set up.
struct BadRecording {
  const char* name;
  std::function<std::string()> text;
  int line;                 ///< the line the message must name
  const char* problem;      ///< a piece of the message
};

// Without this GoogleTest would show the parameter as raw bytes, since it cannot print a struct
// that holds a function.
void PrintTo(const BadRecording& b, std::ostream* os) { *os << b.name; }

std::string sound() { return startedRecording().line("steps 16667 16667").check(2).line("steps 16667").end(3).text(); }

// Changes the first match only and leaves the checksums as they were, which is how an edit by hand
// looks to the reader. `from` must occur in the text: otherwise `find` gives npos and `replace`
// throws std::out_of_range.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

class BadRecordings : public testing::TestWithParam<BadRecording> {};

// The line is checked twice, as the number in `read.line` and in the words of the message, so the
// two cannot drift apart. `problem` is only searched for, so the rest of the wording may change
// without breaking a case.
TEST_P(BadRecordings, AreRefusedNamingTheLine) {
  const auto read = readRecording(GetParam().text(), record_test::kVersion);
  ASSERT_FALSE(read.ok());
  EXPECT_EQ(read.line, GetParam().line) << read.error;
  EXPECT_NE(read.error.find("recording line " + std::to_string(GetParam().line) + ": "), std::string::npos) << read.error;
  EXPECT_NE(read.error.find(GetParam().problem), std::string::npos) << read.error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadRecordings,
    testing::Values(
        BadRecording{"Empty", [] { return std::string(); }, 1, "the file is empty"},
        BadRecording{"AScript", [] { return std::string("frames 2\nquit\n"); }, 1, "this is not a recording of granja"},
        BadRecording{"AnotherVersion", [] { return replaced(sound(), "granja 1.2.3", "granja 1.3.0"); }, 1,
                     "made by granja 1.3.0; this is granja 1.2.3, which cannot replay it exactly"},
        BadRecording{"AnotherFormat", [] { return replaced(sound(), "format 1", "format 2"); }, 1, "format is not 1"},
        BadRecording{"NoSeed", [] { return replaced(sound(), " seed 7", ""); }, 1, "must give the seed"},
        BadRecording{"NoSaveCopy",
                     [] { return RecordingText().line(record_test::kHeader).line("steps 16667").end(1).text(); }, 2,
                     "no copy of the save"},
        BadRecording{"DamagedSaveCopy",
                     [] {
                       // One base64 character changed: still base64, no longer the save.
                       std::string t = sound();
                       // Steps over the five characters of "data " to the first character of the
                       // encoded bytes.
                       const std::size_t data = t.find("data ") + 5;
                       t[data] = t[data] == 'A' ? 'B' : 'A';
                       return t;
                     },
                     6, "the copy of GameData.db is damaged (its checksum does not match)"},
        BadRecording{"SaveCopyCutShort",
                     [] {
                       std::string t = sound();
                       // Takes out the last data line together with its line break, hence the + 1.
                       // What follows moves up by one line, so no empty line is left to be refused
                       // for another reason.
                       const std::size_t lastData = t.rfind("data ");
                       return t.erase(lastData, t.find('\n', lastData) + 1 - lastData);
                     },
                     6, "the copy of GameData.db stops here"},
        BadRecording{"AFileOutsideTheDataFolder",
                     [] { return RecordingText().line(record_test::kHeader).file("../../.bashrc", "x").end(0).text(); },
                     2, "is not a file a recording may carry"},
        BadRecording{"AStepEditedByHand", [] { return replaced(sound(), "steps 16667 16667", "steps 16667 16668"); },
                     kFirstFrameLine + 1, "the checksum does not match the lines above it (lines 1 to 7)"},
        BadRecording{"ALineAddedByHand",
                     [] { return replaced(sound(), "steps 16667\n", "steps 16667\ntouch 0 began 5 5\n"); },
                     kFirstFrameLine + 4, "the file was changed after it was recorded"},
        BadRecording{"CutInTheMiddleOfALine", [] { return sound().substr(0, sound().size() - 5); }, kFirstFrameLine + 3,
                     "cut short: it stops in the middle of this line (it has no complete part)"},
        BadRecording{"CutAfterACheckLine",
                     [] { return startedRecording().line("steps 16667").end(1).line("steps 16667").check(2).text(); },
                     kFirstFrameLine + 3, "its last line is not an 'end' line (its last complete part ends at line 8)"},
        BadRecording{"AScreenshotSlippedIn",
                     [] { return startedRecording().line("screenshot /home/someone/x.png").end(0).text(); },
                     kFirstFrameLine, "'screenshot' is not a command a recording holds"},
        BadRecording{"AWrongFrameCount", [] { return startedRecording().line("steps 1 2 3").end(4).text(); },
                     kFirstFrameLine + 1, "3 frames were recorded up to here, not 4"},
        BadRecording{"AStepOutOfRange", [] { return startedRecording().line("steps 16667 -1").end(2).text(); },
                     kFirstFrameLine, "'-1' is not a step in microseconds"},
        BadRecording{"ATouchWithoutItsPosition",
                     [] { return startedRecording().line("touch 0 began 5").end(0).text(); }, kFirstFrameLine,
                     "'touch' needs ID began"},
        BadRecording{"ABadSize", [] { return startedRecording().line("resize 0x450").end(0).text(); }, kFirstFrameLine,
                     "'resize' needs WIDTHxHEIGHT"},
        BadRecording{"AResizeLargerThanAnyWindow",
                     [] { return startedRecording().line("resize 16384x16384").end(0).text(); }, kFirstFrameLine,
                     "'resize' needs WIDTHxHEIGHT in pixels, 1 to 4096 each"},
        BadRecording{"AWindowLargerThanAnyScreen", [] { return replaced(sound(), "size 640x360", "size 16384x16384"); },
                     1, "'16384x16384' is not a size as WIDTHxHEIGHT, 1 to 4096 pixels each"},
        BadRecording{"AKeyTheGameHasNot", [] { return startedRecording().line("key jump").end(0).text(); },
                     kFirstFrameLine, "'key' needs one of back|zoom-in"}),
    [](const testing::TestParamInfo<BadRecording>& info) { return std::string(info.param.name); });

}  // namespace
