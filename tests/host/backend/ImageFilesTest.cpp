/*
 * Saves pictures as PNG files and loads them back, checking both the pixels and what is written to
 * the log. The success cases compare the loaded bytes with the saved ones, first for a hand-made
 * picture and then for a frame read from the offscreen renderer. The failure cases expect an empty
 * result or false, plus an error line that names the path. A parameterised suite runs one set of
 * write checks over several impossible destinations. The tests share a fixture that gives each its
 * own temporary folder and log capture.
 */
#include "host/backend/ImageFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "host/Log.h"
#include "host/backend/RenderTestSupport.h"
#include "host/backend/SdlRenderer.h"
#include "host/core/WholeFileWrite.h"
#include "support/TempDir.h"

namespace {

using namespace backend_test;
using host::Image;
using host::LogCapture;
using host::LogLevel;
using host::sdl::loadImageFile;
using host::sdl::saveImagePng;

class ImageFiles : public testing::Test {
 protected:
  testing_support::TempDir dir;
  LogCapture log;
};

TEST_F(ImageFiles, PngRoundTripKeepsEveryPixelAndAlpha) {
  Image image(5, 3);
  // Each channel follows a different rule, so swapped axes or channels would show: pixel (4, 2) is
  // (200, 200, 13, 15). The factors keep all values within a byte, and alpha stays above 0.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      image.set(x, y, host::Color{static_cast<std::uint8_t>(x * 50), static_cast<std::uint8_t>(y * 100),
                                  static_cast<std::uint8_t>(7 + x + y),
                                  static_cast<std::uint8_t>(255 - x * 60)});
  const auto file = dir.path() / "granja ñ.png";  // spaces and non-ASCII letters in the name
  ASSERT_TRUE(saveImagePng(image, file));
  const auto loaded = loadImageFile(file);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->width, 5);
  EXPECT_EQ(loaded->height, 3);
  EXPECT_EQ(loaded->rgba, image.rgba);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ImageFiles, AScreenshotOfTheOffscreenFrameReadsBackTheSame) {
  auto renderer = host::sdl::SdlRenderer::createOffscreen({32, 16});
  ASSERT_NE(renderer, nullptr);
  host::DrawList list;
  list.push(rect({4, 4, 8, 8}, kRed));
  renderer->render(list, kBlue);
  Image frame;
  ASSERT_TRUE(renderer->readPixels(frame));
  const auto file = dir.path() / "frame.png";
  ASSERT_TRUE(saveImagePng(frame, file));
  const auto loaded = loadImageFile(file);
  ASSERT_TRUE(loaded.has_value());
  EXPECT_EQ(loaded->rgba, frame.rgba);
  // The rectangle covers x and y from 4 to 11, so (5, 5) lies inside it and (20, 5) on the
  // background to its right.
  EXPECT_TRUE(colorNear(loaded->at(5, 5), kRed));
  EXPECT_TRUE(colorNear(loaded->at(20, 5), kBlue));
}

TEST_F(ImageFiles, MissingFileIsReportedByName) {
  const auto file = dir.path() / "no-existe.png";
  EXPECT_FALSE(loadImageFile(file).has_value());
  EXPECT_TRUE(log.has(LogLevel::Error,
                      "could not read picture '" + file.string() + "': file not found"));
}

TEST_F(ImageFiles, DamagedFileIsReportedByName) {
  const auto file = dir.path() / "roto.png";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(file) << "\x89PNG but not really";
  EXPECT_FALSE(loadImageFile(file).has_value());
  EXPECT_TRUE(log.hasPrefix(LogLevel::Error, "could not read picture '" + file.string() + "': "));
}

// Places no picture can be written to, even by root (the tests run as root in CI, where
// permission bits stop nothing): each must fail with the system's cause and leave no file.
struct UnwritablePlace {
  const char* name;
  // A function rather than a path, because the temporary folder exists only once a test runs. It
  // may also create the obstacle that makes the place unwritable.
  std::function<std::filesystem::path(const std::filesystem::path& dir)> file;
  const char* cause;  ///< the system's words for it
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// UnwritablePlace.
void PrintTo(const UnwritablePlace& p, std::ostream* os) { *os << p.name; }

class UnwritablePlaces : public ImageFiles, public testing::WithParamInterface<UnwritablePlace> {};

TEST_P(UnwritablePlaces, FailWithTheCauseAndLeaveNoFile) {
  const std::filesystem::path file = GetParam().file(dir.path());
  const std::string cause = host::sdl::writeImagePng(solid(2, 2, kRed), file);
  EXPECT_EQ(cause, GetParam().cause);
  std::error_code ec;
  // Only an empty regular file fails here. The folder case passes because is_regular_file is false
  // for it, and the error_code overloads keep odd paths from throwing.
  EXPECT_FALSE(std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0)
      << "an empty picture was left at " << file;
  EXPECT_FALSE(std::filesystem::exists(host::partialFileName(file), ec));
  // The first call returned the cause as text; this one meets the same obstacle and must return
  // false and log that cause.
  EXPECT_FALSE(saveImagePng(solid(2, 2, kRed), file));
  EXPECT_TRUE(log.has(LogLevel::Error, "could not write picture '" + file.string() + "': " + GetParam().cause));
}

// The long name comes to 304 characters with its extension. The last argument names each case
// after its place, so those names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Pictures, UnwritablePlaces,
    testing::Values(UnwritablePlace{"NoSuchFolder", [](const auto& dir) { return dir / "no-such-folder" / "shot.png"; },
                                    "No such file or directory"},
                    UnwritablePlace{"InsideARegularFile",
                                    [](const auto& dir) {
                                      std::ofstream(dir / "a-file") << "not a folder";
                                      return dir / "a-file" / "shot.png";
                                    },
                                    "Not a directory"},
                    UnwritablePlace{"ANameTooLong",
                                    [](const auto& dir) { return dir / (std::string(300, 'x') + ".png"); },
                                    "File name too long"},
                    UnwritablePlace{"AFolderOfTheKernel",
                                    [](const auto&) { return std::filesystem::path("/proc/shot.png"); },
                                    "No such file or directory"},
                    UnwritablePlace{"AFolderInItsPlace",
                                    [](const auto& dir) {
                                      std::filesystem::create_directories(dir / "shot.png");
                                      return dir / "shot.png";
                                    },
                                    "Is a directory"}),
    [](const testing::TestParamInfo<UnwritablePlace>& info) { return std::string(info.param.name); });

TEST_F(ImageFiles, AnEmptyPictureIsNotWritten) {
  const auto file = dir.path() / "empty.png";
  EXPECT_FALSE(saveImagePng(Image(), file));
  EXPECT_TRUE(log.has(LogLevel::Error,
                      "could not write picture '" + file.string() + "': the picture has no pixels"));
  // Refusing the picture must not create the file either.
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
