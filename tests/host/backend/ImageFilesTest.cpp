/*
 * Checks reading pictures from disk and writing them as PNG. Pictures are saved into a temporary
 * folder, loaded again and compared byte by byte, both for a made-up pattern and for a frame drawn
 * offscreen. The failing cases expect an empty or false result together with a logged error that
 * names the file.
 */
#include "host/backend/ImageFiles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/backend/RenderTestSupport.h"
#include "host/Log.h"
#include "host/backend/SdlRenderer.h"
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
  // Each test gets its own folder and its own log, so the names and messages of one cannot reach
  // another.
  testing_support::TempDir dir;
  LogCapture log;
};

TEST_F(ImageFiles, PngRoundTripKeepsEveryPixelAndAlpha) {
  // Unequal sides would reveal swapped axes. Alpha falls from 255 to 15 across a row, so it
  // differs in every column and never reaches zero.
  Image image(5, 3);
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
  // The rectangle covers 4 to 11 both ways, so (5, 5) lies inside it and (20, 5) on the
  // background.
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
  // The escape ends before P, which is no hex digit. The text starts like a PNG signature and then
  // goes wrong.
  std::ofstream(file) << "\x89PNG but not really";
  EXPECT_FALSE(loadImageFile(file).has_value());
  // Only the beginning is compared, as the reason after it is not fixed here.
  EXPECT_TRUE(log.hasPrefix(LogLevel::Error, "could not read picture '" + file.string() + "': "));
}

TEST_F(ImageFiles, WritingWhereNoFolderIsFailsWithTheName) {
  const auto file = dir.path() / "no-such-folder" / "shot.png";
  EXPECT_FALSE(saveImagePng(solid(2, 2, kRed), file));
  EXPECT_TRUE(log.hasPrefix(LogLevel::Error, "could not write picture '" + file.string() + "': "));
  // Saving does not create the missing folder and leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(ImageFiles, AnEmptyPictureIsNotWritten) {
  const auto file = dir.path() / "empty.png";
  // A default Image has no pixels, and it is refused before any file appears.
  EXPECT_FALSE(saveImagePng(Image(), file));
  EXPECT_TRUE(log.has(LogLevel::Error,
                      "could not write picture '" + file.string() + "': the picture has no pixels"));
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
