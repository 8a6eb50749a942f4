// The browser's recording in memory, read back by the reader: the same game as the file
// writer's (the desktop replays one as it replays the other), every save a complete recording
// whose text the later ones begin with, and a limit where it ends complete and takes no more.
#include "host/record/MemoryRecording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/record/RecordingReader.h"
#include "host/record/RecordingWriter.h"
#include "support/TempDir.h"

namespace {

using host::FrameInput;
using host::PointerEvent;
using host::record::MemoryRecording;
using host::record::ReplayItem;

// Goes both into the header and to the reader, which refuses a recording made by another version.
constexpr const char* kVersion = "1.2.3";

host::record::RecordingHeader header() {
  host::record::RecordingHeader h;
  h.version = kVersion;
  h.seed = 41;
  h.date = host::Date{2027, 1, 4};
  h.size = {1560, 720};
  h.extra.emplace("scene", "farm");
  h.extra.emplace("platform", "web");
  return h;
}
// The length is given because the bytes begin with a NUL, at which a plain literal would end and
// leave an empty string. The nine bytes are the NUL, the \1 and seven characters.
const std::vector<host::record::RecordedFile> kFiles = {{"GameData.db", std::string("\0\1 a save", 9)}};

// A short game with every kind of input, fed to a recording.
template <typename Recording>
void play(Recording& r) {
  FrameInput input;
  input.screen = {1560, 720};
  // Each step differs, 16600 to 16639, so a lost, doubled or swapped frame shows when the items
  // are compared.
  for (int i = 0; i < 40; ++i) r.frame(16600 + i, input);
  input.pointers.push_back({3, PointerEvent::Type::Down, 801.25f, 333.5f});
  r.frame(16700, input);
  // `input` lives on from frame to frame, so each new event replaces the list; adding to it would
  // send the earlier ones again.
  input.pointers.assign({{3, PointerEvent::Type::Move, 802.0f, 0.1f}});
  r.frame(16701, input);
  input.pointers.assign({{3, PointerEvent::Type::Up, 802.0f, 0.1f}});
  input.keys.push_back(host::Key::Back);
  input.screen = {1688, 780};
  r.frame(333333, input);
}

// Writes out every listed field of an item, also those its kind does not use, so that a mismatch
// prints readably. The item's line number is left out: the two recordings may break their lines
// differently and still hold the same game.
std::vector<std::string> itemsOf(const host::record::Recording& r) {
  std::vector<std::string> out;
  for (const ReplayItem& i : r.items) {
    std::ostringstream s;
    s << static_cast<int>(i.kind) << " " << i.micros << " " << i.pointer.id << " " << static_cast<int>(i.pointer.type)
      << " " << i.pointer.x << " " << i.pointer.y << " " << static_cast<int>(i.key) << " " << i.size.w << "x"
      << i.size.h;
    out.push_back(s.str());
  }
  return out;
}

TEST(MemoryRecording, GivesTheReaderTheSameGameAsTheFileWriter) {
  MemoryRecording memory(header(), kFiles);
  play(memory);
  memory.finish(std::nullopt);

  testing_support::TempDir dir;
  host::record::RecordingWriter::Start start;
  start.file = dir.path() / "partida.rec";
  start.header = header();
  start.files = kFiles;
  std::string error;
  auto writer = host::record::RecordingWriter::open(std::move(start), error);
  ASSERT_TRUE(writer) << error;
  play(*writer);
  // The file is opened only after this, because the reader accepts a recording only if its last
  // line is an 'end' line.
  writer->finish(std::nullopt);
  // The path is built anew since `start`, with its `file`, was moved into the writer.
  std::ifstream in(dir.path() / "partida.rec", std::ios::binary);
  std::ostringstream onDisk;
  onDisk << in.rdbuf();

  const auto fromMemory = host::record::readRecording(memory.text(), kVersion);
  const auto fromFile = host::record::readRecording(onDisk.str(), kVersion);
  ASSERT_TRUE(fromMemory.ok()) << fromMemory.error << "\n" << memory.text();
  ASSERT_TRUE(fromFile.ok()) << fromFile.error;
  EXPECT_EQ(fromMemory.recording.header.extra, fromFile.recording.header.extra);
  EXPECT_EQ(fromMemory.recording.files.at(0).bytes, kFiles[0].bytes);
  // 40 plain frames and the three with input.
  EXPECT_EQ(fromMemory.recording.frames, 43);
  EXPECT_EQ(itemsOf(fromMemory.recording), itemsOf(fromFile.recording));
  // The first line is the file writer's, word for word.
  EXPECT_EQ(memory.text().substr(0, memory.text().find('\n')), onDisk.str().substr(0, onDisk.str().find('\n')));
}

TEST(MemoryRecording, EachSaveIsCompleteAndTheLaterOnesBeginWithIt) {
  MemoryRecording memory(header(), kFiles);
  play(memory);
  memory.markEnd(std::nullopt);
  // A copy, because the recording goes on growing and this text is compared with it at the end.
  const std::string first = memory.text();
  play(memory);
  memory.markEnd(std::nullopt);

  const auto atFirst = host::record::readRecording(first, kVersion);
  ASSERT_TRUE(atFirst.ok()) << atFirst.error;
  EXPECT_EQ(atFirst.recording.ends, (std::vector<std::int64_t>{43}));
  const auto atSecond = host::record::readRecording(memory.text(), kVersion);
  ASSERT_TRUE(atSecond.ok()) << atSecond.error;
  // Ends count frames from the start of the recording, not from the previous save: 43, then 43 +
  // 43.
  EXPECT_EQ(atSecond.recording.ends, (std::vector<std::int64_t>{43, 86}));
  EXPECT_EQ(memory.text().compare(0, first.size(), first), 0) << "the second save rewrote the first";
}

TEST(MemoryRecording, AtItsLimitItEndsCompleteAndTakesNoMore) {
  // The size of a recording without frames. The limit covers the whole text, header and save copy
  // included, so 600 bytes remain for the game.
  const std::size_t head = MemoryRecording(header(), kFiles).text().size();
  const std::size_t limit = head + 600;
  MemoryRecording memory(header(), kFiles, limit);
  FrameInput input;
  input.screen = {1560, 720};
  // The bound of 1000 keeps the loop from running forever should the recording never fill up.
  for (int i = 0; i < 1000 && !memory.full(); ++i) memory.frame(16667, input);
  ASSERT_TRUE(memory.full()) << "a thousand frames fitted in 600 bytes";
  EXPECT_LE(memory.text().size(), limit);
  const std::string atTheLimit = memory.text();
  // Both calls must do nothing once the recording is full: neither a frame nor another end may be
  // added.
  memory.frame(16667, input);
  memory.markEnd(std::nullopt);
  EXPECT_EQ(memory.text(), atTheLimit) << "it grew past its limit";

  const auto read = host::record::readRecording(memory.text(), kVersion);
  ASSERT_TRUE(read.ok()) << read.error << "\n" << memory.text();
  // The last end stands at the last frame, so no frame trails after it.
  EXPECT_EQ(read.recording.ends.back(), read.recording.frames);
  // The recording's own count must leave out the frame refused above, or it would be one more than
  // the text holds.
  EXPECT_EQ(read.recording.frames, memory.frames());
  EXPECT_TRUE(memory.healthy()) << "what it holds can still be taken";
}

}  // namespace
