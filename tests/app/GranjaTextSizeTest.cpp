// The text size and the turn-the-phone notice through the real program, as a player on a phone
// meets them: the pause screen's button cycles the size, the size is there at the next start,
// and a window held upright is covered by "Gira el teléfono".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChildProcess.h"
#include "support/TempDir.h"

namespace {

using layout_test::ProgramRun;
using layout_test::readFile;
using layout_test::runGranja;

class GranjaTextSize : public ::testing::Test {
 protected:
  // A start of the game; the first one of the day claims the daily reward, which opens it.
  ProgramRun start(const std::string& size, const std::string& steps) {
    const std::string reward = started_++ == 0 ? "press BotonRacha1\npress BotonCerrarRacha\nframes 2\n" : "";
    const std::string script = "frames 3\n" + reward + steps + "quit\n";
    return runGranja({"--headless", "--script", "-", "--data-dir", data().string(), "--seed", "3", "--date",
                      "2026-05-04", "--size", size},
                     script, dir.path());
  }
  std::filesystem::path data() const { return dir.path() / "data"; }
  testing_support::TempDir dir;
  int started_ = 0;
};

TEST_F(GranjaTextSize, ThePauseButtonCyclesTheSizeAndTheNextStartKeepsIt) {
  ProgramRun run = start("640x360",
                         "press BotonPausa\nprint TextoBotonTamanoTexto\n"
                         "press BotonTamanoTexto\nprint TextoBotonTamanoTexto\n"
                         "press BotonTamanoTexto\nprint TextoBotonTamanoTexto\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Texto: Normal\nTexto: Grande\nTexto: Pequeño\n");
  EXPECT_NE(readFile(data() / "settings.json").find("\"textScale\": \"small\""), std::string::npos)
      << readFile(data() / "settings.json");

  // The next start reads it; a damaged value is reported and reads as normal.
  run = start("640x360", "press BotonPausa\nprint TextoBotonTamanoTexto\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Texto: Pequeño\n");
  ASSERT_TRUE(layout_test::writeFile(data() / "settings.json", "{\"textScale\": \"enorme\", \"Volume\": 0.5}"));
  run = start("640x360", "press BotonPausa\nprint TextoBotonTamanoTexto\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Texto: Normal\n");
  EXPECT_NE(run.err.find("[warn] El ajuste 'textScale'"), std::string::npos) << run.err;
}

TEST_F(GranjaTextSize, AnUprightWindowShowsTheTurnThePhoneNotice) {
  const struct {
    const char* size;
    const char* out;
  } windows[] = {{"720x1280", "shown\nGira el teléfono\n"}, {"1280x720", "hidden\nGira el teléfono\n"},
                 {"640x360", "hidden\nGira el teléfono\n"}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.size);
    const ProgramRun run = start(w.size, "print AvisoGirar\nprint TituloGirar\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, w.out);
  }
}

}  // namespace
