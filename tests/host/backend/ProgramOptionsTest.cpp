/*
 * Checks what the command line parser accepts, what it refuses and the exact words it refuses
 * with. Both groups are tables: a good line carries a function that inspects the parsed options, a
 * bad line carries the whole error message. Both go through the parse helper, which hands over the
 * arguments without a program name, and a separate test at the end covers the argc/argv form. A
 * new option usually needs a row in both tables, and a reworded message needs its rows changed
 * too.
 */
#include "host/backend/ProgramOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>
#include "support/CaseNames.h"
#include "host/HostPrinters.h"

namespace {

using host::ProgramOptions;
using host::ProgramOptionsResult;

// The span only points into the vector, which the caller keeps alive for the whole call. The views
// in the tables point at string literals, so they stay valid for the whole run.
ProgramOptionsResult parse(const std::vector<std::string_view>& args) {
  return host::parseProgramOptions(std::span<const std::string_view>(args));
}

struct GoodCase {
  const char* what;
  std::vector<std::string_view> args;
  // Looks only at the fields its row is about, so a row says nothing of the options it leaves out.
  std::function<void(const ProgramOptions&)> check;
};

// gtest finds this through the argument's type, so it has to stay in the same namespace as the
// struct.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.what; }

class GoodOptions : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodOptions, Parse) {
  const ProgramOptionsResult r = parse(GetParam().args);
  // Stops here when the line is refused, so the failure shows the parser's own message and not a
  // string of wrong fields.
  ASSERT_TRUE(r.ok()) << r.error;
  GetParam().check(r.options);
}

// The rows sit on the edges of what is allowed: the seed 18446744073709551615 is the largest
// 64-bit number, 2024-02-29 exists only because 2024 is a leap year, and sizes run from 1x1 to
// 4096x4096 with x or X between the numbers. A value may follow as the next argument or after '='.
// The help row leaves out a script on purpose: --headless alone is an error, and --help has to win
// over it.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, GoodOptions,
    testing::Values(
        GoodCase{"nothing: the window at its default size",
                 {},
                 [](const ProgramOptions& o) {
                   EXPECT_FALSE(o.headless);
                   EXPECT_EQ(o.size, (host::SizeI{1280, 720}));
                   EXPECT_FALSE(o.fullscreen);
                   EXPECT_FALSE(o.vsync);
                   // An absent seed is an empty optional and not 0, because 0 is a seed the user
                   // may ask for.
                   EXPECT_FALSE(o.seed.has_value());
                   EXPECT_FALSE(o.date.has_value());
                   EXPECT_TRUE(o.dataDir.empty());
                 }},
        GoodCase{"the window's options",
                 {"--data-dir", "/tmp/mi granja", "--size", "800x450", "--fullscreen", "--vsync"},
                 [](const ProgramOptions& o) {
                   EXPECT_EQ(o.dataDir, "/tmp/mi granja");
                   EXPECT_EQ(o.size, (host::SizeI{800, 450}));
                   EXPECT_TRUE(o.fullscreen);
                   EXPECT_TRUE(o.vsync);
                 }},
        GoodCase{"every headless option",
                 {"--headless", "--script", "run.txt", "--seed", "18446744073709551615", "--date",
                  "2024-02-29", "--size", "640X360", "--data-dir", "d"},
                 [](const ProgramOptions& o) {
                   EXPECT_TRUE(o.headless);
                   EXPECT_EQ(o.script, "run.txt");
                   EXPECT_EQ(o.seed, 18446744073709551615ull);
                   EXPECT_EQ(o.date, (host::Date{2024, 2, 29}));
                   EXPECT_EQ(o.size, (host::SizeI{640, 360}));
                   EXPECT_EQ(o.dataDir, "d");
                 }},
        GoodCase{"standard input and values after '='",
                 {"--headless", "--script=-", "--seed=0", "--size=1x1"},
                 [](const ProgramOptions& o) {
                   EXPECT_EQ(o.script, "-");
                   // An empty optional does not compare equal to 0, so this also proves that the
                   // seed was set.
                   EXPECT_EQ(o.seed, 0u);
                   EXPECT_EQ(o.size, (host::SizeI{1, 1}));
                 }},
        GoodCase{"'-' as the next argument", {"--headless", "--script", "-"},
                 [](const ProgramOptions& o) { EXPECT_EQ(o.script, "-"); }},
        GoodCase{"the largest size", {"--size", "4096x4096"},
                 [](const ProgramOptions& o) { EXPECT_EQ(o.size, (host::SizeI{4096, 4096})); }},
        GoodCase{"a recorded window game", {"--record", "partida.rec", "--seed", "7"},
                 [](const ProgramOptions& o) {
                   EXPECT_EQ(o.record, "partida.rec");
                   EXPECT_FALSE(o.headless);
                 }},
        GoodCase{"a replay with screenshots and a stop",
                 {"--headless", "--replay", "partida.rec", "--screenshot-at", "10", "a.png",
                  "--screenshot-at=200", "b.png", "--stop-at", "200", "--data-dir", "vacia"},
                 [](const ProgramOptions& o) {
                   EXPECT_EQ(o.replay, "partida.rec");
                   EXPECT_TRUE(o.script.empty());
                   // The option takes two values, a frame and a file. With '=' only the frame is
                   // attached and the file is still the next argument. Repeating it adds to the
                   // list in the order given, unlike --seed or --size, which may come only once.
                   EXPECT_EQ(o.screenshotsAt, (std::vector<ProgramOptions::Screenshot>{{10, "a.png"}, {200, "b.png"}}));
                   EXPECT_EQ(o.stopAt, 200);
                 }},
        GoodCase{"help wins over everything else", {"--help", "--headless"},
                 [](const ProgramOptions& o) { EXPECT_TRUE(o.help); }}),
    testing_support::ByPrint());

struct BadCase {
  std::vector<std::string_view> args;
  // Compared in full, including the quoted argument, so any change of wording shows up here.
  const char* message;
};

void PrintTo(const BadCase& c, std::ostream* os) {
  // Joins the arguments with single spaces, so a failing row reads like the command line it stands
  // for.
  for (std::size_t i = 0; i < c.args.size(); ++i) *os << (i ? " " : "") << c.args[i];
}

class BadOptions : public testing::TestWithParam<BadCase> {};

TEST_P(BadOptions, SayWhatIsWrong) {
  const ProgramOptionsResult r = parse(GetParam().args);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, GetParam().message);
}

// Some rows differ by one detail that decides the message. After --data-dir, an argument starting
// with -- counts as the next option, so the value is missing; after --seed, -3 is taken as the
// value and then refused as a number. 18446744073709551616 is one more than 64 bits hold, and 4097
// one more than the largest side. 24-04-01xx has the ten characters of a date but not its layout.
// Repeats are caught across both spellings, as in --data-dir=a --data-dir b. The later rows are
// about options that are valid alone but do not go together.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, BadOptions,
    testing::Values(
        BadCase{{"--jump"}, "unknown option '--jump' (see --help)"},
        BadCase{{"-h"}, "unexpected argument '-h' (options start with --; see --help)"},
        BadCase{{"script.txt"}, "unexpected argument 'script.txt' (options start with --; see --help)"},
        BadCase{{"--seed"}, "option --seed needs a value"},
        BadCase{{"--data-dir", "--headless"}, "option --data-dir needs a value"},
        BadCase{{"--size="}, "option --size needs a value"},
        BadCase{{"--fullscreen=yes"}, "option --fullscreen takes no value"},
        BadCase{{"--seed", "-3"},
                "--seed needs a whole number from 0 to 18446744073709551615, not '-3'"},
        BadCase{{"--seed", "18446744073709551616"},
                "--seed needs a whole number from 0 to 18446744073709551615, not "
                "'18446744073709551616'"},
        BadCase{{"--seed", "12abc"},
                "--seed needs a whole number from 0 to 18446744073709551615, not '12abc'"},
        BadCase{{"--date", "2023-02-29"}, "--date needs a calendar date as YYYY-MM-DD, not '2023-02-29'"},
        BadCase{{"--date", "2024-13-01"}, "--date needs a calendar date as YYYY-MM-DD, not '2024-13-01'"},
        BadCase{{"--date", "2024-4-1"}, "--date needs a calendar date as YYYY-MM-DD, not '2024-4-1'"},
        BadCase{{"--date", "24-04-01xx"}, "--date needs a calendar date as YYYY-MM-DD, not '24-04-01xx'"},
        BadCase{{"--size", "1280"},
                "--size needs WIDTHxHEIGHT in pixels (1 to 4096 each), e.g. 1280x720, not '1280'"},
        BadCase{{"--size", "0x720"},
                "--size needs WIDTHxHEIGHT in pixels (1 to 4096 each), e.g. 1280x720, not '0x720'"},
        BadCase{{"--size", "99999x10"},
                "--size needs WIDTHxHEIGHT in pixels (1 to 4096 each), e.g. 1280x720, not '99999x10'"},
        BadCase{{"--size", "16384x16384"},
                "--size needs WIDTHxHEIGHT in pixels (1 to 4096 each), e.g. 1280x720, not '16384x16384'"},
        BadCase{{"--size", "4097x10"},
                "--size needs WIDTHxHEIGHT in pixels (1 to 4096 each), e.g. 1280x720, not '4097x10'"},
        BadCase{{"--seed", "1", "--seed", "2"}, "option --seed is given twice"},
        BadCase{{"--headless", "--headless", "--script", "-"}, "option --headless is given twice"},
        BadCase{{"--data-dir=a", "--data-dir", "b"}, "option --data-dir is given twice"},
        BadCase{{"--size", "-5x10"},
                "--size needs WIDTHxHEIGHT in pixels (1 to 4096 each), e.g. 1280x720, not '-5x10'"},
        BadCase{{"--headless"},
                "--headless needs --script FILE (or --script - to read standard input) or --replay FILE"},
        BadCase{{"--script", "a.txt"}, "--script works only with --headless"},
        BadCase{{"--headless", "--script", "a", "--fullscreen"},
                "--fullscreen has no meaning with --headless"},
        BadCase{{"--headless", "--script", "a", "--vsync"}, "--vsync has no meaning with --headless"},
        BadCase{{"--replay", "a.rec"}, "--replay works only with --headless"},
        BadCase{{"--headless", "--replay", "a.rec", "--script", "b"}, "--replay and --script cannot be used together"},
        BadCase{{"--headless", "--replay", "a.rec", "--seed", "3"}, "--replay takes the seed and the date from the recording"},
        BadCase{{"--headless", "--script", "b", "--record", "a.rec"},
                "--record works only in the window, not with --headless"},
        BadCase{{"--headless", "--script", "b", "--stop-at", "3"}, "--stop-at works only with --replay"},
        BadCase{{"--headless", "--replay", "a.rec", "--screenshot-at", "0", "a.png"},
                "--screenshot-at needs a frame number from 1 on, not '0'"},
        BadCase{{"--headless", "--replay", "a.rec", "--screenshot-at", "5"},
                "--screenshot-at needs a frame number and a file, e.g. --screenshot-at 120 end.png"},
        BadCase{{"--headless", "--replay", "a.rec", "--stop-at", "x"}, "--stop-at needs a frame number from 1 on, not 'x'"}),
    testing_support::ByPrint());

TEST(ProgramOptionsMain, SkipsTheProgramName) {
  const char* argv[] = {"granja", "--headless", "--script", "-"};
  // The count includes the program name. If it were not skipped, "granja" would be refused as an
  // unexpected argument. The array has no null at its end, so the parser has to stop by the count.
  const auto r = host::parseProgramOptions(4, argv);
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_NE(host::programUsage("granja").find("--script FILE|-"), std::string::npos);
}

}  // namespace
