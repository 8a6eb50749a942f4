// One headless frame of the demo, as `granja --headless` saves it, against the reference picture
// tests/data/demo_frame.png. Font rasterisers and blitters may shift an edge here and there, so a
// few pixels may differ; a wrong layout, a missing picture or a wrong colour differ in many.
//
// To accept a new look on purpose, regenerate the reference and look at it before keeping it:
//   GRANJA_UPDATE_REFERENCE=1 build/tests/layout_tests --gtest_filter='DemoFrame.*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "PictureDifference.h"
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
  const std::string mismatch = layout_test::pictureMismatch(*frame, *reference, "granja-demo-frame");
  EXPECT_EQ(mismatch, "");
}

}  // namespace
