// One headless frame of the demo, as `granja --headless` saves it, against the reference picture
// tests/data/demo_frame.png. Font rasterisers and blitters may shift an edge here and there, so a
// few pixels may differ; a wrong layout, a missing picture or a wrong colour differ in many.
//
// To accept a new look on purpose, regenerate the reference and look at it before keeping it:
//   GRANJA_UPDATE_REFERENCE=1 build/tests/app_tests --gtest_filter='DemoFrame.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "host/backend/ImageFiles.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kReference = fs::path(GRANJA_TEST_DATA_DIR) / "demo_frame.png";

// The frame: a cell picked, the button pressed once, the visitor inside the zone, the sign still
// up (1.3 s of game time from the start).
constexpr const char* kScript =
    "frames 2\n"
    "tap-cell MapaDemo 3 2\n"
    "press BotonDemo\n"
    "frames 74\n"
    "screenshot {}\n";

// A pixel counts as different when one of its channels is off by more than this.
constexpr int kChannelTolerance = 48;
// At most this share of the pixels may differ.
constexpr double kMaxDifferentShare = 0.005;

struct Difference {
  long long pixels = 0;
  host::Image picture;  // the differing pixels in red over a dimmed copy of the frame
};

Difference compare(const host::Image& frame, const host::Image& reference) {
  Difference d;
  d.picture = frame;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const host::Color a = frame.at(x, y), b = reference.at(x, y);
      const int off = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                std::abs(a.a - b.a)});
      if (off > kChannelTolerance) {
        ++d.pixels;
        d.picture.set(x, y, host::Color{255, 0, 0, 255});
      } else {
        d.picture.set(x, y, host::Color{static_cast<std::uint8_t>(a.r / 3),
                                        static_cast<std::uint8_t>(a.g / 3),
                                        static_cast<std::uint8_t>(a.b / 3), 255});
      }
    }
  return d;
}

TEST(DemoFrame, LooksLikeTheReferencePicture) {
  if (layout_test::granjaBinary().empty()) GTEST_SKIP() << "built without the granja program";
  testing_support::TempDir dir;
  const fs::path shot = dir.path() / "frame.png";
  std::string script = kScript;
  script.replace(script.find("{}"), 2, shot.string());
  const layout_test::ProgramRun run =
      layout_test::runGranja({"--demo", "--headless", "--script", "-", "--size", "1280x720", "--date",
                              "2024-02-29", "--data-dir", (dir.path() / "data").string()},
                             script, dir.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto frame = host::sdl::loadImageFile(shot);
  ASSERT_TRUE(frame);

  if (const char* update = std::getenv("GRANJA_UPDATE_REFERENCE"); update && *update == '1') {
    ASSERT_TRUE(host::sdl::saveImagePng(*frame, kReference));
    GTEST_SKIP() << "wrote the reference " << kReference << "; look at it before keeping it";
  }

  const auto reference = host::sdl::loadImageFile(kReference);
  ASSERT_TRUE(reference) << "no reference picture; see the top of this file to make one";
  ASSERT_EQ(frame->width, reference->width);
  ASSERT_EQ(frame->height, reference->height);
  const Difference d = compare(*frame, *reference);
  const long long allowed =
      static_cast<long long>(kMaxDifferentShare * frame->width * frame->height);
  if (d.pixels > allowed) {
    const fs::path keep = fs::temp_directory_path() / "granja-demo-frame";
    fs::create_directories(keep);
    host::sdl::saveImagePng(*frame, keep / "actual.png");
    host::sdl::saveImagePng(d.picture, keep / "difference.png");
    ADD_FAILURE() << d.pixels << " pixels differ (at most " << allowed << " may); the frame and "
                  << "the differences in red are in " << keep;
  }
}

}  // namespace
