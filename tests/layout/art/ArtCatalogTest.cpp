/*
 * Loads picture files into an ArtCatalog and checks the result against the art manifest, first
 * with the game's own folder and then with copies damaged in one known way. For the damaged cases
 * a fixture copies the folder, the test edits or removes a file there, and only then is the copy
 * loaded. The checks look at both sides of a load: the problems it reports and the pictures that
 * can still be found. A log capture has to exist before the load whose lines it is to see.
 */
#include "layout/art/ArtCatalog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "host/Log.h"
#include "layout/art/ArtManifest.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using host::LogLevel;
using layout::ArtCatalog;
using layout::ArtPicture;

// True at the first pixel in the region that is not fully transparent. The right and bottom edges
// are exclusive, and an empty region gives false. The region must lie inside the atlas, which the
// caller asserts beforehand.
bool drawsSomething(const host::Image& atlas, const host::RectI& r) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (atlas.at(x, y).a != 0) return true;
  return false;
}

TEST(ArtCatalog, LoadsTheGamesArtWithoutAProblem) {
  host::LogCapture capture;
  ArtCatalog art;
  EXPECT_EQ(art.load(ArtCatalog::defaultFolder()), 0u);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(capture.texts(LogLevel::Error).empty()) << capture.texts(LogLevel::Error).front();
  EXPECT_TRUE(capture.texts(LogLevel::Warning).empty());
  ASSERT_FALSE(art.atlas().empty());
  EXPECT_LE(art.atlas().width, 1024);
  for (const layout::PictureNeed& need : layout::artManifest()) {
    const ArtPicture* p = art.find(need.name);
    ASSERT_NE(p, nullptr) << need.name;
    EXPECT_FALSE(p->placeholder) << need.name;
    EXPECT_EQ(p->region.w, need.width) << need.name;
    EXPECT_EQ(p->region.h, need.height) << need.name;
    EXPECT_EQ(p->pivotX, need.pivotX) << need.name;
    EXPECT_EQ(p->pivotY, need.pivotY) << need.name;
    // These two are assertions because the blank check below reads every pixel position up to
    // these edges until it finds a visible one.
    ASSERT_LE(p->region.x + p->region.w, art.atlas().width) << need.name;
    ASSERT_LE(p->region.y + p->region.h, art.atlas().height) << need.name;
    EXPECT_TRUE(drawsSomething(art.atlas(), p->region)) << need.name << " is blank";
  }
}

TEST(ArtCatalog, TilesMatchTheFarmGrid) {
  ArtCatalog art;
  art.load(ArtCatalog::defaultFolder());
  // A farm cell is 2 x 1 world units; a crop tile stands on it and may rise one more unit.
  const ArtPicture* ground = art.find("suelo_tierra");
  ASSERT_NE(ground, nullptr);
  // The ground picture is 32 pixels high, as the duplicate-name test expects, so one world unit in
  // height is 32 pixels.
  EXPECT_FLOAT_EQ(ground->worldWidth(), 2.0f);
  EXPECT_FLOAT_EQ(ground->worldHeight(), 1.0f);
  const ArtPicture* crop = art.find("maiz_4");
  ASSERT_NE(crop, nullptr);
  EXPECT_FLOAT_EQ(crop->worldWidth(), 2.0f);
  // Height minus pivotY is the distance from the pivot down to the bottom edge. If a 32-pixel
  // ground had its pivot at 16, a 64-pixel crop would need 48, since 64 - 48 = 32 - 16.
  EXPECT_EQ(crop->region.h - crop->pivotY, ground->region.h - ground->pivotY)
      << "a crop's pivot sits as high above its bottom edge as the cell centre does";
}

TEST(ArtCatalog, AnimationFramesAreNumberedFromZero) {
  ArtCatalog art;
  art.load(ArtCatalog::defaultFolder());
  EXPECT_EQ(art.frames("moneda").size(), 6u);
  EXPECT_EQ(art.frames("fertilizante1").size(), 4u);
  EXPECT_EQ(art.frames("fertilizante2").size(), 4u);
  // An unknown animation name gives an empty list.
  EXPECT_TRUE(art.frames("nada").empty());
}

/// A copy of the game's art in a temporary folder, to be damaged by a test.
class BrokenArt : public ::testing::Test {
 public:  // the damage table below works on the copy through these
  // Copies the folder's entries without descending into subfolders, and keeps the file names
  // because the tests address files by them.
  void SetUp() override {
    for (const auto& entry : fs::directory_iterator(ArtCatalog::defaultFolder()))
      fs::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
  std::string read(const std::string& file) {
    std::ifstream in(dir.path() / file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void write(const std::string& file, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the new content is on disk
    // before a later load reads it.
    std::ofstream(dir.path() / file, std::ios::trunc) << text;
  }
  /// The 1-based line of the first line of `file` that starts with `start`.
  int lineOf(const std::string& file, const std::string& start) {
    // Reads the file afresh, so the number fits the copy as it stands now. Callers end `start`
    // with a space so that "picture trigo_2 " cannot match a name that merely begins with trigo_2.
    // Zero means not found, as lines count from 1.
    std::istringstream in(read(file));
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      if (line.rfind(start, 0) == 0) return n;
    return 0;
  }
  testing_support::TempDir dir;
};

struct Damage {
  const char* label;
  // A function and not a fixed text, because the expected message can hold the temporary folder's
  // path and a line number looked up in the copy.
  std::function<std::string(BrokenArt&)> apply;  ///< damages the copy; returns the expected problem
  const char* brokenPicture;                     ///< now shown as a placeholder
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.label; }

class BrokenArtCases : public BrokenArt, public ::testing::WithParamInterface<Damage> {};

TEST_P(BrokenArtCases, ReportsTheFileAndLineAndStartsAnyway) {
  // The damage has to be done before the load below, and it also yields the text to look for.
  const std::string expected = GetParam().apply(*this);
  host::LogCapture capture;
  ArtCatalog art;
  // At least one and not exactly one, because a removed file can take several pictures with it.
  EXPECT_GE(art.load(dir.path()), 1u);
  const auto errors = capture.texts(LogLevel::Error);
  bool found = false;
  for (const std::string& e : errors) found = found || e.find(expected) != std::string::npos;
  EXPECT_TRUE(found) << "no error line holds \"" << expected << "\"; first: "
                     << (errors.empty() ? "(none)" : errors.front());
  // The log and problems() must hold the same lines in the same order.
  EXPECT_EQ(errors, art.problems());

  const ArtPicture* broken = art.find(GetParam().brokenPicture);
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(broken->placeholder);
  EXPECT_EQ(broken->region.w, 64);
  EXPECT_EQ(broken->region.h, 64);
  // The placeholder is a magenta and black pattern: its top-left pixel is magenta and the one 4
  // pixels to the right is already black.
  EXPECT_EQ(art.atlas().at(broken->region.x, broken->region.y), (host::Color{255, 0, 255, 255}));
  EXPECT_EQ(art.atlas().at(broken->region.x + 4, broken->region.y), (host::Color{0, 0, 0, 255}));
  const ArtPicture* healthy = art.find("suelo_tierra");
  ASSERT_NE(healthy, nullptr);
  EXPECT_FALSE(healthy->placeholder) << "the rest of the art still loads";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenArtCases,
    ::testing::Values(
        Damage{"unknown_colour",
               [](BrokenArt& t) {
                 std::string text = t.read("cultivo_trigo.px");
                 const int header = t.lineOf("cultivo_trigo.px", "picture trigo_2 ");
                 std::size_t at = text.find("picture trigo_2 ");
                 at = text.find('\n', at) + 1;  // the first row
                 // Offset 3 from the start of the row is column 4 counted from 1, and the first
                 // row lies one line below the header, hence header + 1 in the message.
                 text[at + 3] = '?';
                 t.write("cultivo_trigo.px", text);
                 return (t.dir.path() / "cultivo_trigo.px").string() + ":" + std::to_string(header + 1) +
                        ": unknown colour '?' at column 4 in row 1 of picture 'trigo_2'";
               },
               "trigo_2"},
        Damage{"ragged_row",
               [](BrokenArt& t) {
                 std::string text = t.read("cultivo_fresa.px");
                 const int header = t.lineOf("cultivo_fresa.px", "picture fresa_4 ");
                 std::size_t at = text.find("picture fresa_4 ");
                 at = text.find('\n', at) + 1;
                 at = text.find('\n', at) + 1;  // the second row loses a pixel
                 // Dropping one character turns a row of 32 into the reported 31. Row 2 is two
                 // lines below the header, hence header + 2.
                 text.erase(at, 1);
                 t.write("cultivo_fresa.px", text);
                 return "cultivo_fresa.px:" + std::to_string(header + 2) + ": row 2 of picture 'fresa_4' is 31 wide";
               },
               "fresa_4"},
        Damage{"missing_file",
               [](BrokenArt& t) {
                 fs::remove(t.dir.path() / "cultivo_maiz.px");
                 // With the file gone there is no line to point at, so the message names the
                 // picture and the folder.
                 return std::string("picture 'maiz_marchito' is missing from ") + t.dir.path().string();
               },
               "maiz_marchito"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BrokenArt, AMissingFolderGivesPlaceholdersForEverything) {
  host::LogCapture capture;
  ArtCatalog art;
  const fs::path nowhere = dir.path() / "no-such-folder";
  // One problem for the folder itself and one for each picture in the manifest.
  EXPECT_EQ(art.load(nowhere), layout::artManifest().size() + 1);
  EXPECT_TRUE(capture.hasPrefix(LogLevel::Error, "Art: " + nowhere.string() + ": no such"));
  for (const layout::PictureNeed& need : layout::artManifest()) {
    const ArtPicture* p = art.find(need.name);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->placeholder);
    EXPECT_EQ(p->region.w, need.width);
    EXPECT_EQ(p->region.h, need.height);
    EXPECT_EQ(p->pivotX, need.pivotX);
  }
}

TEST_F(BrokenArt, APictureOfTheWrongSizeIsReportedButStillShown) {
  std::string text = read("cultivo_tomate.px");
  const std::string header = "picture tomate_1 scale=2";
  // Going from scale 2 to scale 1 halves the drawn size from 64x64 to 32x32 and leaves the rows
  // valid. If the header text were not in the file, find would return npos and replace would
  // throw.
  text.replace(text.find(header), header.size(), "picture tomate_1 scale=1");
  write("cultivo_tomate.px", text);
  ArtCatalog art;
  host::LogCapture capture;
  EXPECT_EQ(art.load(dir.path()), 1u);
  ASSERT_EQ(art.problems().size(), 1u);
  EXPECT_NE(art.problems()[0].find("cultivo_tomate.px:" +
                                   std::to_string(lineOf("cultivo_tomate.px", "picture tomate_1 ")) +
                                   ": picture 'tomate_1' is 32x32, the game expects 64x64"),
            std::string::npos)
      << art.problems()[0];
  EXPECT_FALSE(art.find("tomate_1")->placeholder);
}

TEST_F(BrokenArt, ADuplicateNameIsReportedAndTheFirstKept) {
  // One row of 32 pixels at scale 2 would be only 2 pixels high, so the height of 32 checked at
  // the end proves that the first definition was kept. The report must name zz_extra.px, so that
  // file has to be read after the one with the original picture.
  write("zz_extra.px", "picture suelo_tierra scale=2\n" + std::string(32, 'K') + "\n");
  host::LogCapture capture;
  ArtCatalog art;
  EXPECT_EQ(art.load(dir.path()), 1u);
  ASSERT_EQ(art.problems().size(), 1u);
  EXPECT_NE(art.problems()[0].find("zz_extra.px:1: picture 'suelo_tierra' is already defined at "),
            std::string::npos)
      << art.problems()[0];
  EXPECT_EQ(art.find("suelo_tierra")->region.h, 32);
}

}  // namespace
