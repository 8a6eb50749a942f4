// The pieces of the recording format: base64 both ways (every padding, and what is not base64),
// the checksum's known values, and steps kept as whole microseconds.
#include "host/record/RecordingFormat.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using namespace host::record;

// The bytes are a std::string and not a C string, because they may hold zeros.
struct Base64Case {
  const char* name;
  std::string bytes;
  std::string text;
};

void PrintTo(const Base64Case& c, std::ostream* os) { *os << c.name; }

class Base64 : public testing::TestWithParam<Base64Case> {};

TEST_P(Base64, GoesBothWays) {
  EXPECT_EQ(base64Encode(GetParam().bytes), GetParam().text);
  EXPECT_EQ(base64Decode(GetParam().text), GetParam().bytes);
}

// The explicit length 3 keeps the leading zero from ending the string. Bytes 00 ff 80 split into
// the six-bit values 0, 15, 62 and 0, which are A, P, + and A.
INSTANTIATE_TEST_SUITE_P(Texts, Base64,
                         testing::Values(Base64Case{"Empty", "", ""}, Base64Case{"OneByte", "f", "Zg=="},
                                         Base64Case{"TwoBytes", "fo", "Zm8="}, Base64Case{"ThreeBytes", "foo", "Zm9v"},
                                         Base64Case{"ZerosAndHighBytes", std::string("\0\xff\x80", 3), "AP+A"},
                                         Base64Case{"Longer", "foobar", "Zm9vYmFy"}),
                         [](const testing::TestParamInfo<Base64Case>& info) { return std::string(info.param.name); });

TEST(Base64, RefusesWhatIsNotBase64) {
  // In turn: a length that is not a multiple of four, a lone character with too few bits for a
  // byte, text after padding, a foreign character, padding inside a group, and padding before the
  // last group.
  for (const char* bad : {"Zg=", "Z===", "Zg=a", "Zm9v!A==", "Zm=v", "Zg==Zg=="})
    EXPECT_FALSE(base64Decode(bad).has_value()) << bad;
}

TEST(Checksum, IsFnv1aOver64BitsFedInPieces) {
  EXPECT_EQ(checksumHex(""), "cbf29ce484222325");
  EXPECT_EQ(checksumHex("a"), "af63dc4c8601ec8c");
  // Cutting the input into pieces must not change the sum, so it can be fed line by line.
  Checksum pieces;
  pieces.add("foo");
  pieces.add("bar");
  EXPECT_EQ(pieces.hex(), checksumHex("foobar"));
  EXPECT_EQ(checksumHex("foobar"), "85944171f73967e8");
}

TEST(Steps, AreWholeMicrosecondsThatReadBackAsTheSameSeconds) {
  // 16666.67 rounds to the nearest microsecond, while 0.4 rounds down to 0; a negative step counts
  // as 0.
  EXPECT_EQ(stepMicros(1.0 / 60.0), 16667);
  EXPECT_EQ(stepMicros(0.0000004), 0);
  EXPECT_EQ(stepMicros(-1), 0);
  // 16123.4567 becomes 16123, and turning that into seconds and back loses nothing more.
  const double given = stepSeconds(stepMicros(0.0161234567));
  EXPECT_EQ(stepMicros(given), 16123);
  EXPECT_EQ(given, stepSeconds(16123));
}

}  // namespace
