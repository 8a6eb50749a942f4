// The recording writer, read back by the reader: everything handed over in frames comes back
// in order and exactly (float positions, finger ids, steps), blocks and ends carry sound
// checksums, a save of the recording makes a complete file while the game goes on, and a
// recording that cannot be created says so.
#include "host/record/RecordingWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/record/RecordingReader.h"
#include "support/TempDir.h"

namespace {

using host::FrameInput;
using host::PointerEvent;
using host::record::RecordingWriter;
using host::record::ReplayItem;

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class RecordingWriterTest : public testing::Test {
 protected:
  std::unique_ptr<RecordingWriter> open() {
    RecordingWriter::Start start;
    start.file = dir.path() / "partida.rec";
    start.header.version = "1.2.3";
    start.header.seed = 99;
    start.header.date = host::Date{2026, 12, 24};
    start.header.size = {640, 360};
    start.header.extra.emplace("scene", "farm");
    start.files.push_back({"GameData.db", std::string("\0\1\2 a save", 10)});
    start.savePicture = [this](const host::Image& picture, const std::filesystem::path& to) {
      pictures.push_back(to.filename().string() + " " + std::to_string(picture.width));
      return true;
    };
    std::string error;
    auto w = RecordingWriter::open(std::move(start), error);
    EXPECT_TRUE(w) << error;
    return w;
  }

  host::record::RecordingReadResult readBack() {
    return host::record::readRecording(readAll(dir.path() / "partida.rec"), "1.2.3");
  }

  testing_support::TempDir dir;
  std::vector<std::string> pictures;  // written on the writer thread, read after finish()
};

TEST_F(RecordingWriterTest, WritesWhatTheReaderGivesBackExactly) {
  auto w = open();
  ASSERT_TRUE(w);
  FrameInput input;
  input.screen = {640, 360};
  // Enough quiet frames for several blocks, then a frame with every kind of event.
  for (int i = 0; i < 70; ++i) w->frame(16000 + i, input);
  input.pointers.push_back({0, PointerEvent::Type::Down, 123.456f, 0.1f});
  input.pointers.push_back({(std::int64_t(1) << 40) + 3, PointerEvent::Type::Cancel, -5.5f, 1e-3f});
  input.keys.push_back(host::Key::Back);
  input.keys.push_back(host::Key::ZoomIn);  // every key by its own name, not as the back key
  input.keys.push_back(host::Key::Space);
  input.screen = {800, 450};
  w->frame(17000, input);
  input.clear();
  input.quitRequested = true;
  w->frame(333333, input);
  w->finish(host::Image(8, 4));

  const auto read = readBack();
  ASSERT_TRUE(read.ok()) << read.error;
  const auto& rec = read.recording;
  EXPECT_EQ(rec.header.seed, 99u);
  EXPECT_EQ(rec.header.date, (host::Date{2026, 12, 24}));
  EXPECT_EQ(rec.files.at(0).bytes, std::string("\0\1\2 a save", 10));
  EXPECT_EQ(rec.frames, 72);
  EXPECT_EQ(rec.ends, (std::vector<std::int64_t>{72}));

  std::vector<ReplayItem> events;
  std::vector<std::int64_t> steps;
  for (const ReplayItem& i : rec.items) {
    if (i.kind == ReplayItem::Kind::Frame) steps.push_back(i.micros);
    else events.push_back(i);
  }
  ASSERT_EQ(steps.size(), 72u);
  EXPECT_EQ(steps[0], 16000);
  EXPECT_EQ(steps[69], 16069);
  EXPECT_EQ(steps[71], 333333);
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0].kind, ReplayItem::Kind::Resize);
  EXPECT_EQ(events[0].size, (host::SizeI{800, 450}));
  EXPECT_EQ(events[1].pointer.x, 123.456f);
  EXPECT_EQ(events[1].pointer.y, 0.1f);
  EXPECT_EQ(events[2].pointer.id, (std::int64_t(1) << 40) + 3);
  EXPECT_EQ(events[2].pointer.type, PointerEvent::Type::Cancel);
  EXPECT_EQ(events[2].pointer.y, 1e-3f);
  EXPECT_EQ(events[3].kind, ReplayItem::Kind::Key);
  EXPECT_EQ(events[3].key, host::Key::Back);
  EXPECT_EQ(events[4].key, host::Key::ZoomIn);
  EXPECT_EQ(events[5].key, host::Key::Space);
  EXPECT_EQ(events[6].kind, ReplayItem::Kind::Close);
  EXPECT_EQ(pictures, (std::vector<std::string>{"partida.rec.png 8"}));
}

TEST_F(RecordingWriterTest, ASaveMidGameIsACompleteRecordingAndTheGameGoesOn) {
  auto w = open();
  ASSERT_TRUE(w);
  FrameInput input;
  input.screen = {640, 360};
  for (int i = 0; i < 5; ++i) w->frame(16667, input);
  w->markEnd(host::Image(2, 2));
  w->frame(16667, input);
  w->finish(std::nullopt);
  const auto read = readBack();
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(read.recording.ends, (std::vector<std::int64_t>{5, 6}));
  EXPECT_EQ(pictures, (std::vector<std::string>{"partida.rec.png 2"}));
}

TEST_F(RecordingWriterTest, AFingerGoingDownReachesTheDiskWithoutWaitingForAFullBlock) {
  auto w = open();
  ASSERT_TRUE(w);
  FrameInput input;
  input.screen = {640, 360};
  input.pointers.push_back({0, PointerEvent::Type::Move, 9, 9});  // a move alone waits
  w->frame(16667, input);
  input.pointers.assign({{0, PointerEvent::Type::Down, 10, 10}});
  w->frame(16667, input);
  // The game runs on while the writer thread puts the block on disk (a frame that finds the
  // writer busy leaves it to the next one). Wait for that sign, frame by frame, bounded.
  input.clear();
  input.screen = {640, 360};
  std::string text;
  int framesAfter = 0;
  for (; framesAfter < 2000; ++framesAfter) {
    text = readAll(dir.path() / "partida.rec");
    if (text.find("\ncheck ", text.find("touch 0 began 10 10\n")) != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    w->frame(16667, input);
  }
  EXPECT_NE(text.find("touch 0 moved 9 9\nsteps 16667\ntouch 0 began 10 10\nsteps 16667"), std::string::npos) << text;
  EXPECT_LT(framesAfter, RecordingWriter::kFramesPerBlock - 2) << "it waited for a whole block\n" << text;
  w->finish(std::nullopt);
}

TEST_F(RecordingWriterTest, ARecordingThatCannotBeCreatedSaysWhere) {
  RecordingWriter::Start start;
  start.file = dir.path() / "no-such-folder" / "partida.rec";
  std::string error;
  EXPECT_EQ(RecordingWriter::open(std::move(start), error), nullptr);
  EXPECT_NE(error.find("could not create the recording"), std::string::npos) << error;
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

}  // namespace
