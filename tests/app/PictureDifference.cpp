/*
 * Decides whether two frames are close enough to count as the same picture. The entry point is
 * `pictureMismatch`: it rejects unequal sizes first, because `comparePictures` reads both images
 * at the frame's coordinates, and then lets the count of differing pixels decide. An empty string
 * means a match and leaves nothing on disk; PNG files are written only on a mismatch.
 */
#include "PictureDifference.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "host/backend/ImageFiles.h"

namespace layout_test {

PictureDifference comparePictures(const host::Image& frame, const host::Image& reference) {
  PictureDifference d;
  d.picture = frame;
  // The cast rounds down: a 30x30 frame gives 4.5 and allows 4 differing pixels.
  d.allowed = static_cast<long long>(kMaxDifferentShare * frame.width * frame.height);
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const host::Color a = frame.at(x, y), b = reference.at(x, y);
      // The worst channel decides, not the sum: four channels off by 48 each still pass, one off
      // by 49 counts.
      const int off = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
      if (off > kChannelTolerance) {
        ++d.pixels;
        d.picture.set(x, y, host::Color{255, 0, 0, 255});
      } else {
        d.picture.set(x, y, host::Color{static_cast<std::uint8_t>(a.r / 3), static_cast<std::uint8_t>(a.g / 3),
                                        static_cast<std::uint8_t>(a.b / 3), 255});
      }
    }
  return d;
}

std::string pictureMismatch(const host::Image& frame, const host::Image& reference, const std::string& keepFolder) {
  std::ostringstream why;
  if (frame.width != reference.width || frame.height != reference.height) {
    why << "the pictures are " << frame.width << "x" << frame.height << " and " << reference.width << "x"
        << reference.height;
    return why.str();
  }
  const PictureDifference d = comparePictures(frame, reference);
  if (d.close()) return {};
  const std::filesystem::path keep = std::filesystem::temp_directory_path() / keepFolder;
  std::filesystem::create_directories(keep);
  host::sdl::saveImagePng(frame, keep / "actual.png");
  host::sdl::saveImagePng(reference, keep / "expected.png");
  host::sdl::saveImagePng(d.picture, keep / "difference.png");
  why << d.pixels << " pixels differ (at most " << d.allowed << " may); the frames and the differences in red are in "
      << keep.string();
  return why.str();
}

}  // namespace layout_test
