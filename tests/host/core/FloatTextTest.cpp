// The float text functions behind the store's JSON, the synthesiser and the script parser. The
// portable form is what the browser build runs; here it is held to the exact values (and, where
// the library has them, to the standard functions) so a difference shows up in every build.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>

#include "host/core/FloatText.h"

namespace {

// Counts the digits of the mantissa only: "0.00125" gives 3, "43200" gives 5 and "1e+20" gives 1.
// A zero gives 0. The calls sit inside the `__cpp_lib_to_chars` blocks, so without that macro
// nothing uses the function.
[[maybe_unused]] size_t significantDigits(std::string_view text) {
  size_t count = 0;
  bool leading = true;
  for (char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    // Zeros before the first other digit only place the decimal point, on either side of it; later
    // zeros count, so "1.05" has three digits.
    if (leading && c == '0') continue;
    leading = false;
    ++count;
  }
  return count;
}

// The text is not taken to end in a NUL: its end is `result.ptr`, so the string is built from the
// two pointers.
template <typename T>
std::string portableText(T value) {
  char buffer[64];
  const auto result = host::portable::floatToChars(buffer, buffer + sizeof buffer, value);
  EXPECT_EQ(result.ec, std::errc());
  return std::string(buffer, result.ptr);
}

// Demands that the whole text is read. Without the pointer check, a reader that stopped early in
// "1e+20" would still report success, with the value 1.
template <typename T>
T readBack(const std::string& text) {
  T value{};
  const auto result = host::portable::floatFromChars(text.data(), text.data() + text.size(), value);
  EXPECT_EQ(result.ec, std::errc()) << text;
  EXPECT_EQ(result.ptr, text.data() + text.size()) << text;
  return value;
}

// Both zeros, the largest, the smallest normal and the smallest subnormal value are here beside
// everyday ones. 123456789 has no exact float, so the value tested is its neighbour 123456792.
const float kFloats[] = {0.0f,    -0.0f,  1.0f,         -2.5f,   0.1f,     1.0f / 3.0f,
                         0.0001f, 1e6f,   123456789.0f, FLT_MAX, FLT_MIN,  std::numeric_limits<float>::denorm_min(),
                         1.5e-7f, 42.42f, 43200.0f,     1e20f,   86400.0f, 1200.0f,
                         0.00125f};
// 1e15 and 1e16 lie on either side of 2^53, above which a double no longer holds every whole
// number.
const double kDoubles[] = {
    0.0,        1.0,   -0.1,    1.0 / 3.0, 1e300, DBL_MAX,        DBL_MIN, std::numeric_limits<double>::denorm_min(),
    2.0 / 60.0, 440.0, 43200.0, 1e15,      1e16,  123456789012.0, 1.5e-5};

TEST(FloatText, PortableWritingReadsBackExactlyWithNoMoreDigitsThanTheStandard) {
  for (float v : kFloats) {
    const std::string text = portableText(v);
    const float back = readBack<float>(text);
    EXPECT_EQ(back, v) << text;
    // -0.0f == 0.0f is true, so the comparison above cannot see a lost minus sign.
    EXPECT_EQ(std::signbit(back), std::signbit(v)) << text;
#if defined(__cpp_lib_to_chars)
    char buffer[64];
    const auto standard = std::to_chars(buffer, buffer + sizeof buffer, v);
    // Implied by the equality below, but when that fails this tells a text that is too long from
    // one that merely differs.
    EXPECT_LE(significantDigits(text), significantDigits(std::string_view(buffer, standard.ptr)))
        << text << " vs " << std::string_view(buffer, standard.ptr);
    EXPECT_EQ(text, std::string_view(buffer, standard.ptr));  // the browser's save text is the window's
#endif
  }
  for (double v : kDoubles) {
    const std::string text = portableText(v);
    EXPECT_EQ(readBack<double>(text), v) << text;
#if defined(__cpp_lib_to_chars)
    char buffer[64];
    const auto standard = std::to_chars(buffer, buffer + sizeof buffer, v);
    EXPECT_LE(significantDigits(text), significantDigits(std::string_view(buffer, standard.ptr)))
        << text;
    EXPECT_EQ(text, std::string_view(buffer, standard.ptr));
#endif
  }
  // These fixed texts are checked in builds without the standard functions too. 0.1f must be
  // shortened as a float: widened to double first, it would need 0.10000000149011612.
  EXPECT_EQ(portableText(0.1f), "0.1");
  EXPECT_EQ(portableText(25.0f), "25");
  EXPECT_EQ(portableText(43200.0f), "43200");  // as the standard writes it, not 4.32e+04
  EXPECT_EQ(portableText(1e20f), "1e+20");
  EXPECT_EQ(portableText(-2.5), "-2.5");
}

TEST(FloatText, WritingIntoATooSmallBufferFailsAndWritesNothingPastIt) {
  // The function is told of three bytes; the fourth is a guard that must still hold 'x'. A third
  // needs far more room, as "0.33333334" has ten characters.
  char buffer[4] = {'x', 'x', 'x', 'x'};
  const auto result = host::portable::floatToChars(buffer, buffer + 3, 1.0f / 3.0f);
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  EXPECT_EQ(result.ptr, buffer + 3);
  EXPECT_EQ(buffer[3], 'x');
}

// `consumed` is compared unless the error is invalid_argument, and `value` only when there is no
// error.
struct ReadCase {
  const char* name;
  std::string_view text;
  std::errc error;
  size_t consumed;
  double value;  // when read
};

// Reading ends where the number can no longer go on: "1e" gives 1 with one character used, since
// an exponent needs digits, and "0x10" gives 0 and stops at the x.
const ReadCase kReadCases[] = {
    {"Plain", "1.5", std::errc(), 3, 1.5},
    {"StopsAtTheFirstOtherCharacter", "1.5x", std::errc(), 3, 1.5},
    {"Negative", "-0.25", std::errc(), 5, -0.25},
    {"Exponent", "2e3", std::errc(), 3, 2000},
    {"ExponentWithoutDigitsIsNotRead", "1e", std::errc(), 1, 1},
    {"NoLeadingDigit", ".5", std::errc(), 2, 0.5},
    {"HexIsNotRead", "0x10", std::errc(), 1, 0},
    {"LeadingSpaceIsRefused", " 1", std::errc::invalid_argument, 0, 0},
    {"PlusSignIsRefused", "+1", std::errc::invalid_argument, 0, 0},
    {"Empty", "", std::errc::invalid_argument, 0, 0},
    {"SignAlone", "-", std::errc::invalid_argument, 0, 0},
    {"Word", "abc", std::errc::invalid_argument, 0, 0},
    {"TooLarge", "1e400", std::errc::result_out_of_range, 5, 0},
    {"Infinity", "inf", std::errc(), 3, std::numeric_limits<double>::infinity()},
};

// The case's name where GoogleTest and ctest -N show the parameter.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class FloatTextRead : public testing::TestWithParam<ReadCase> {};

TEST_P(FloatTextRead, ReadsLikeFromChars) {
  const ReadCase& c = GetParam();
  // No case expects -7, so finding it afterwards proves that nothing was written; a start of 0
  // could not show that.
  double value = -7;
  const auto result = host::floatFromChars(c.text.data(), c.text.data() + c.text.size(), value);
  EXPECT_EQ(result.ec, c.error);
  if (c.error == std::errc::invalid_argument) {
    EXPECT_EQ(result.ptr, c.text.data());
    EXPECT_EQ(value, -7) << "a failed read leaves the value alone";
  } else {
    EXPECT_EQ(result.ptr, c.text.data() + c.consumed);
  }
  if (c.error == std::errc()) {
    EXPECT_EQ(value, c.value);
  }
  // Too large differs from malformed: the pointer moves past all five characters of "1e400", yet
  // the value stays as it was.
  if (c.error == std::errc::result_out_of_range) {
    EXPECT_EQ(value, -7);
  }

  // Starts from the same -7, so the last comparison also covers failed reads, where both variables
  // must be untouched.
  double portable = -7;
  const auto p = host::portable::floatFromChars(c.text.data(), c.text.data() + c.text.size(), portable);
  EXPECT_EQ(p.ec, result.ec);
  EXPECT_EQ(p.ptr, result.ptr);
  EXPECT_EQ(portable, value);
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatTextRead, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The range is that of the type read into: 1e39 is above FLT_MAX, about 3.4e38, but well inside a
// double.
TEST(FloatText, AFloatOutOfItsRangeIsRefusedWhereADoubleIsNot) {
  const std::string_view text = "1e39";
  float f = 0;
  EXPECT_EQ(host::floatFromChars(text.data(), text.data() + text.size(), f).ec, std::errc::result_out_of_range);
  double d = 0;
  EXPECT_EQ(host::floatFromChars(text.data(), text.data() + text.size(), d).ec, std::errc());
  EXPECT_EQ(d, 1e39);
}

}  // namespace
