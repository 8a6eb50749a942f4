// The `granja` program itself, run as a child process: a script driven end to end, bad script
// lines and bad command lines, and a start without its assets.
#include <gtest/gtest.h>

#include <cctype>

#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "host/backend/ImageFiles.h"
#include "support/TempDir.h"
#include "support/CaseNames.h"

namespace {

using layout_test::ProgramRun;
using layout_test::runGranja;

// Each case starts the program as a child in a temporary folder and judges it from outside, by
// exit code, standard output and standard error. Script cases go through `headless`, which
// supplies the demo's usual arguments, while the option cases call runGranja directly so that
// their arguments stand alone. The cases expect 0 for a normal end, 1 for a script line that fails
// and 2 for a command line that is refused. Both parameterized suites derive from this fixture and
// so share its skip and its folder.
class Granja : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so a build without the program reports
    // skipped cases, not failed ones.
    if (layout_test::granjaBinary().empty()) GTEST_SKIP() << "built without the granja program";
  }
  // Headless with the script on standard input, the data folder in the temporary folder.
  ProgramRun headless(const std::string& script, std::vector<std::string> extraArgs = {},
                      const std::vector<std::string>& env = {}) {
    std::vector<std::string> args = {"--demo", "--headless", "--script", "-", "--data-dir",
                                     (dir.path() / "data").string()};
    // Added after the defaults, so a case names just what it needs on top of them, such as `--size
    // 640x360`.
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return runGranja(args, script, dir.path(), env);
  }
  // Only joins the path; a test that needs the file to exist has to write it first.
  std::string file(const char* name) const { return (dir.path() / name).string(); }

  // GoogleTest builds a new fixture object for each test, so no case starts with a save left by
  // another.
  testing_support::TempDir dir;
};

TEST_F(Granja, AScriptDrivesTheDemoEndToEnd) {
  const ProgramRun run = headless(
      "# the demo, as a person would try it\n"
      "frames 2\n"
      "print FechaDemo\n"
      "press BotonDemo\n"
      "print TextoDemo\n"
      "tap-cell MapaDemo 1 0\n"
      "print CeldaDemo\n"
      "game-seconds 1.5\n"
      "print ContactoDemo\n"
      "game-seconds 0.5\n"
      "print SenalDemo\n"
      "screenshot " + file("demo.png") + "\n"
      "quit\n"
      "print TextoDemo\n",
      {"--size", "640x360", "--seed", "7", "--date", "2024-02-29"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // The five prints before `quit` give these five lines. The comparison is exact, so if the script
  // ran on past `quit`, its last print would add a sixth and fail here.
  EXPECT_EQ(run.out,
            "Hoy es 29/02/2024\n"
            "¡Has pulsado el botón 1 vez!\n"
            "Casilla (1, 0): tierra labrada\n"
            "El visitante está en la obra\n"
            "hidden\n");
  EXPECT_NE(run.err.find("[info] BotonDemo pulsado (1)\n"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("[info] Conexión a la base de datos cerrada.\n"), std::string::npos)
      << "a normal end closes the store";
  // Decoding the file shows that it is a real picture, and its size must follow the `--size`
  // argument. The ASSERT guards the dereferences below.
  const auto picture = host::sdl::loadImageFile(file("demo.png"));
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 640);
  EXPECT_EQ(picture->height, 360);
}

TEST_F(Granja, AScriptFileWithoutQuitEndsNormally) {
  // The last line has no newline and must still run; reaching the end of the file must then end
  // the program with 0, as `quit` does.
  ASSERT_TRUE(layout_test::writeFile(file("script.txt"), "frames 3\nprint TituloDemo"));
  const ProgramRun run = runGranja({"--demo", "--headless", "--script", file("script.txt"), "--data-dir",
                                    file("data")},
                                   "", dir.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "Granja · pequeña escena de demostración\n");
}

struct BadScript {
  const char* script;
  int line;
  const char* text;     // the line as the message quotes it
  const char* problem;  // part of the message
  const char* printed;  // what the prints before the bad line wrote
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadScript.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.text; }

class GranjaBadScript : public Granja, public ::testing::WithParamInterface<BadScript> {};

TEST_P(GranjaBadScript, ExitsWithOneAndNamesTheLine) {
  const BadScript& bad = GetParam();
  const ProgramRun run = headless(bad.script);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  const std::string message = "[error] script line " + std::to_string(bad.line) + ": ";
  const std::size_t at = run.err.find(message);
  // Must stop the test here: substr throws when its start is npos.
  ASSERT_NE(at, std::string::npos) << run.err;
  // Cuts out the one message line. If no newline follows, the count is still larger than what is
  // left, and substr stops at the end of the text.
  const std::string line = run.err.substr(at, run.err.find('\n', at) - at);
  EXPECT_NE(line.find(bad.problem), std::string::npos) << line;
  // The quoted script line has to close the message, as in `(in "fly away")`.
  EXPECT_TRUE(line.ends_with(std::string("(in \"") + bad.text + "\")")) << line;
  EXPECT_EQ(run.out, bad.printed);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GranjaBadScript,
    ::testing::Values(
        BadScript{"print TextoBotonDemo\nfly away\nprint TextoBotonDemo\n", 2, "fly away", "unknown command 'fly'", ""},
        BadScript{"print TextoBotonDemo\nframes 10x\n", 2, "frames 10x", "'frames' needs one whole number", ""},
        BadScript{"print TextoBotonDemo\nframes 1\npress SeleccionDemo\nprint TextoBotonDemo\n", 3,
                  "press SeleccionDemo", "'SeleccionDemo' is hidden", "¡Púlsame!\n"},
        BadScript{"print TextoBotonDemo\n\n# the next name is wrong\npress BotonDemos\n", 4, "press BotonDemos",
                  "no object named 'BotonDemos'", "¡Púlsame!\n"},
        BadScript{"print TextoBotonDemo\ntap 640 720\nprint TextoBotonDemo\n", 2, "tap 640 720",
                  "the tap at (640, 720), which is outside the screen of 1280x720 pixels", "¡Púlsame!\n"},
        // Refused for root too (the tests run as root in CI, where permission bits stop nothing).
        BadScript{"print TextoBotonDemo\nscreenshot /proc/granja.png\nprint TextoBotonDemo\n", 2,
                  "screenshot /proc/granja.png",
                  "could not write the screenshot '/proc/granja.png': No such file or directory", "¡Púlsame!\n"},
        BadScript{"tap-cell MapaDemo 99 0\n", 1, "tap-cell MapaDemo 99 0",
                  "cell (99, 0) is outside the map 'MapaDemo' (x 0 to 4, y 0 to 4)", ""},
        BadScript{"tap-cell MapaDemo 2147483647 -2147483648\n", 1, "tap-cell MapaDemo 2147483647 -2147483648",
                  "cell (2147483647, -2147483648) is outside the map 'MapaDemo'", ""}),
    testing_support::ByPrint());

struct BadCommandLine {
  std::vector<std::string> args;
  const char* message;
};

void PrintTo(const BadCommandLine& c, std::ostream* os) {
  // A space goes before every argument but the first, giving `--headless --script - --size 0x0`.
  for (std::size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class GranjaBadCommandLine : public Granja,
                             public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(GranjaBadCommandLine, ExitsWithTwoAndSaysWhy) {
  // Not through `headless`, whose defaults would complete a case such as `--headless` without
  // `--script`.
  const ProgramRun run = runGranja(GetParam().args, "", dir.path());
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

// Some values have the right form and are still refused: 0x0 is an empty size, and 2023 has no 29
// February. A script file that cannot be read counts as a bad command line, with code 2, not as a
// failing script line.
INSTANTIATE_TEST_SUITE_P(
    Options, GranjaBadCommandLine,
    ::testing::Values(
        BadCommandLine{{"--bogus"}, "granja: unknown option '--bogus'"},
        BadCommandLine{{"--headless", "--script", "-", "--size", "0x0"}, "--size needs WIDTHxHEIGHT"},
        BadCommandLine{{"--headless", "--script", "-", "--seed", "-3"}, "--seed needs a whole number"},
        BadCommandLine{{"--headless", "--script", "-", "--date", "2023-02-29"},
                       "--date needs a calendar date"},
        BadCommandLine{{"--headless"}, "--headless needs --script"},
        BadCommandLine{{"--demo=yes"}, "option --demo takes no value"},
        BadCommandLine{{"--headless", "--script", "/nonexistent/script.txt"},
                       "[error] could not read the script '/nonexistent/script.txt'"}),
    testing_support::ByPrint());

TEST_F(Granja, HelpListsTheOptionsAndTheScenes) {
  // The help is expected on standard output with code 0, unlike the refusals, which write to
  // standard error.
  const ProgramRun run = runGranja({"--help"}, "", dir.path());
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option : {"--headless", "--script", "--data-dir", "--seed", "--date", "--size",
                             "--fullscreen", "--demo"})
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST_F(Granja, StartsWithoutItsAssetsAndNamesWhatIsMissing) {
  // The folder exists but holds nothing, so it is the files inside it that cannot be found.
  std::filesystem::create_directories(dir.path() / "empty");
  const ProgramRun run =
      headless("press BotonDemo\nprint TextoDemo\nscreenshot " + file("bare.png") + "\n", {},
               {"GRANJA_ASSETS=" + file("empty")});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "¡Has pulsado el botón 1 vez!\n") << "the game works without its pictures";
  // The full path in the message also proves that the program took its asset folder from
  // GRANJA_ASSETS.
  EXPECT_NE(run.err.find("could not load font '" + file("empty") + "/fonts/DejaVuSans.ttf'"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find(file("empty") + "/art"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("asset problem(s)"), std::string::npos) << run.err;
  // Only the file's existence is checked, not how the scene looks without its font and art.
  EXPECT_TRUE(std::filesystem::exists(file("bare.png")));
}

}  // namespace
