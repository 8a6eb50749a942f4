// `granja --headless --replay` end to end on the farm session kept in tests/data/recordings/ (a
// window game played with real clicks: a harvest, a watering, a carrot planted through the
// picker, the pause screen with "Guardar grabación", Escape twice, a resize, the window closed). The
// replay must end in the store that game left and in its last picture. A recording that cannot
// be replayed exactly (cut short, edited by hand, of another version or an unknown platform,
// without or with a damaged save copy) is refused naming the line, with exit code 1, and no save anywhere is written.
//
// The kept recording is made again by the window test (see GranjaRecordingWindowTest.cpp) when
// the game changes what it does with the same clicks, or its version.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "ChildProcess.h"
#include "PictureDifference.h"
#include "ProgramFixture.h"
#include "RecordedGame.h"
#include "host/DataFolder.h"
#include "host/backend/ImageFiles.h"
#include "host/record/RecordingFormat.h"
#include "store/ParcelaRepository.h"
#include "store/PlayerEntityRepository.h"
#include "store/StoreTestAccess.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using layout_test::kFreePlot;
using layout_test::kRipePlot;
using layout_test::kThirstyPlot;

const fs::path kKept = fs::path(GRANJA_TEST_DATA_DIR) / "recordings" / "farm-session.rec";

class GranjaReplay : public layout_test::ProgramFixture {
 protected:
  // Runs a replay with the player's own data folder pointed into the test's folder, so a write
  // to it would show.
  layout_test::ProgramRun replay(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--headless"};
    all.insert(all.end(), args.begin(), args.end());
    return layout_test::runGranja(all, "", dir.path(), {"XDG_DATA_HOME=" + (dir.path() / "xdg").string()});
  }

  bool playersFolderUntouched() const { return !fs::exists(dir.path() / "xdg"); }

  testing_support::TempDir dir;
};

TEST_F(GranjaReplay, TheKeptFarmSessionEndsInTheStoreAndPictureItWasPlayedTo) {
  const std::string text = layout_test::readFile(kKept);
  const long long frames = layout_test::lastEndFrame(text);
  ASSERT_GT(frames, 0) << kKept;
  const fs::path replayed = dir.path() / "replayed";
  const fs::path shot = dir.path() / "end.png";
  const auto run = replay({"--replay", kKept.string(), "--data-dir", replayed.string(), "--screenshot-at",
                           std::to_string(frames), shot.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("[info] replay finished: " + std::to_string(frames) + " frames"), std::string::npos) << run.err;
  EXPECT_TRUE(playersFolderUntouched());

  // The game's rules for what was done: a carrot harvested (+$25, 10 experience), one watered
  // (5 water, phase 2), one planted for $10 on the free plot.
  host::setDataFolder(replayed);
  const ReadResult<Player> player = PlayerEntityRepository::Instance().TryGetPlayer(1);
  ASSERT_TRUE(player.found());
  EXPECT_EQ(player.record->Monedas, 500 + 25 - 10);
  EXPECT_EQ(player.record->Agua, 200 - 5);
  EXPECT_EQ(player.record->Experience, 10);
  auto seedOn = [](const int (&c)[2]) {
    const std::optional<Parcela> p = ParcelaRepository::Instance().GetParcela(CellPos{c[0], c[1], 0});
    return p ? p->GetSemillaPlantada() : std::nullopt;
  };
  EXPECT_FALSE(seedOn(kRipePlot)) << "the ripe carrot was harvested";
  ASSERT_TRUE(seedOn(kThirstyPlot));
  EXPECT_EQ(seedOn(kThirstyPlot)->Fase, 2);
  ASSERT_TRUE(seedOn(kFreePlot));
  EXPECT_EQ(seedOn(kFreePlot)->ID, 1);
  EXPECT_EQ(seedOn(kFreePlot)->Fase, 1);

  const auto seen = host::sdl::loadImageFile(kKept.string() + ".png");
  const auto shown = host::sdl::loadImageFile(shot);
  ASSERT_TRUE(seen && shown);
  EXPECT_EQ(layout_test::pictureMismatch(*shown, *seen, "granja-kept-recording"), "");
}

TEST_F(GranjaReplay, StopsAtAFrameWithItsPicture) {
  const fs::path shot = dir.path() / "ten.png";
  const auto run = replay({"--replay", kKept.string(), "--stop-at", "10", "--screenshot-at", "10", shot.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("[info] replay stopped at frame 10 of "), std::string::npos) << run.err;
  EXPECT_TRUE(fs::exists(shot));
  EXPECT_TRUE(playersFolderUntouched());
}

TEST_F(GranjaReplay, AScreenshotThatCannotBeWrittenFailsWithItsCause) {
  // A path under a regular file: refused for root too.
  ASSERT_TRUE(layout_test::writeFile(dir.path() / "a-file", "not a folder"));
  const fs::path shot = dir.path() / "a-file" / "ten.png";
  const auto run = replay({"--replay", kKept.string(), "--stop-at", "10", "--screenshot-at", "10", shot.string()});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("could not write the screenshot '" + shot.string() + "': Not a directory"), std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("replay stopped at frame 10"), std::string::npos) << run.err;
}

TEST_F(GranjaReplay, NeverPlaysOverAFolderThatHoldsAGame) {
  const fs::path data = dir.path() / "data";
  layout_test::arrangeRecordedSave(data);
  const std::string before = layout_test::readFile(data / "GameData.db");
  const auto run = replay({"--replay", kKept.string(), "--data-dir", data.string()});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("already holds GameData.db; a replay writes only into a folder without a game"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(layout_test::readFile(data / "GameData.db"), before);
}

struct Spoilt {
  const char* name;
  std::function<std::string(std::string)> spoil;
  const char* problem;  ///< a piece of the message, after "recording line N: "
  std::function<int(const std::string&)> line;  ///< the line the message names, from the kept text
};

void PrintTo(const Spoilt& s, std::ostream* os) { *os << s.name; }

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
int lineOf(const std::string& text, const std::string& what) {
  return static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(text.find(what)), '\n')) + 1;
}
int lineAfter(const std::string& text, const std::string& what, const std::string& next) {
  return lineOf(text.substr(0, text.find(next, text.find(what))) + next, next);
}

// The recording with `words` added to its first line and every checksum made good again: a
// file another program could have written whole, not a damaged one.
std::string withFirstLineWords(const std::string& text, const std::string& words) {
  const std::string edited = text.substr(0, text.find('\n')) + words + text.substr(text.find('\n'));
  std::string out;
  host::record::Checksum sum;
  for (std::size_t at = 0; at < edited.size();) {
    const std::size_t end = edited.find('\n', at) + 1;
    std::string line = edited.substr(at, end - at);
    if (line.rfind("check ", 0) == 0 || line.rfind("end ", 0) == 0)
      line = line.substr(0, line.rfind(' ') + 1) + sum.hex() + "\n";
    sum.add(line);
    out += line;
    at = end;
  }
  return out;
}

class SpoiltRecordings : public GranjaReplay, public testing::WithParamInterface<Spoilt> {};

TEST_P(SpoiltRecordings, AreRefusedNamingTheLineAndWriteNoSave) {
  const std::string kept = layout_test::readFile(kKept);
  ASSERT_FALSE(kept.empty()) << kKept;
  const fs::path file = dir.path() / "spoilt.rec";
  ASSERT_TRUE(layout_test::writeFile(file, GetParam().spoil(kept)));
  const fs::path data = dir.path() / "would-be-save";
  const auto run = replay({"--replay", file.string(), "--data-dir", data.string()});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  const std::string named = "recording line " + std::to_string(GetParam().line(kept)) + ": ";
  EXPECT_NE(run.err.find("[error] " + file.string() + ": " + named), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(GetParam().problem), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(data)) << "a refused recording made its folder";
  EXPECT_TRUE(playersFolderUntouched());
  EXPECT_EQ(run.err.find("Base de datos conectada"), std::string::npos) << "a store was opened\n" << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    FarmSession, SpoiltRecordings,
    testing::Values(
        Spoilt{"CutShortMidLine", [](std::string t) { return t.substr(0, t.size() - 40); },
               "the recording was cut short: it stops in the middle of this line",
               [](const std::string& t) { return lineCount(t.substr(0, t.size() - 40)) + 1; }},
        Spoilt{"CutShortAfterACheck",
               [](std::string t) { return t.substr(0, t.find('\n', t.rfind("\ncheck ") + 1) + 1); },
               "its last line is not an 'end' line",
               [](const std::string& t) { return lineOf(t, t.substr(t.rfind("\ncheck ") + 1)); }},
        Spoilt{"AStepEditedByHand",
               [](std::string t) {
                 const std::size_t at = t.find("\nsteps ") + 7;
                 t[at] = t[at] == '1' ? '2' : '1';
                 return t;
               },
               "the checksum does not match the lines above it",
               [](const std::string& t) { return lineAfter(t, "\nsteps ", "\ncheck ") + 1; }},
        Spoilt{"AnotherVersion",
               [](std::string t) {
                 return t.replace(t.find("granja ") + 7, t.find(" format") - t.find("granja ") - 7, "0.0.9");
               },
               "this recording was made by granja 0.0.9; this is granja", [](const std::string&) { return 1; }},
        Spoilt{"OfAnUnknownPlatform", [](std::string t) { return withFirstLineWords(t, " platform consola"); },
               "it was made on the platform \"consola\", which this program cannot replay exactly",
               [](const std::string&) { return 1; }},
        Spoilt{"NoSaveCopy",
               [](std::string t) {
                 const std::size_t from = t.find("\nfile GameData.db") + 1;
                 const std::size_t to = t.find("\nsteps ") + 1;
                 return t.erase(from, to - from);
               },
               "the recording has no copy of the save", [](const std::string&) { return 2; }},
        Spoilt{"ADamagedSaveCopy",
               [](std::string t) {
                 const std::size_t at = t.find("\ndata ") + 30;
                 t[at] = t[at] == 'A' ? 'B' : 'A';
                 return t;
               },
               "the copy of GameData.db is damaged (its checksum does not match)",
               [](const std::string& t) { return lineOf(t, "\nsteps "); }}),
    [](const testing::TestParamInfo<Spoilt>& info) { return std::string(info.param.name); });

}  // namespace
