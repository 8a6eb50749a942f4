#include <gtest/gtest.h>

#include <set>

#include "host/core/Calendar.h"
#include "host/core/Date.h"
#include "host/core/Random.h"
#include "support/CaseNames.h"

namespace {

TEST(Random, TheSameSeedGivesTheSameSequence) {
  host::Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    // One differing draw in 100 is enough, since two seeds may agree on a single number by chance.
    // Once differs is true, c is no longer drawn from.
    differs = differs || x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
  a.seed(7);
  b.seed(7);
  EXPECT_EQ(a.range(0.0f, 1.0f), b.range(0.0f, 1.0f));
}

TEST(Random, IntegersStayInMinToMaxExclusiveAndReachEveryValue) {
  host::Random r(1);
  std::set<int> seen;
  // With four possible values, 2000 draws make it practically impossible to miss one, and the
  // fixed seed repeats the same draws.
  for (int i = 0; i < 2000; ++i) {
    const int v = r.range(-2, 2);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 2);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1}));
  // An empty range gives its minimum, and so does a reversed one such as 5 to 1.
  EXPECT_EQ(r.range(5, 5), 5);
  EXPECT_EQ(r.range(5, 1), 5);
  for (int i = 0; i < 100; ++i) {
    // This span is 4294967295, more than a 32-bit int can hold, so a width worked out in int would
    // overflow.
    const int big = r.range(INT32_MIN, INT32_MAX);
    ASSERT_LT(big, INT32_MAX);
  }
}

TEST(Random, FloatsStayInMinToMaxBothEndsIncluded) {
  host::Random r(3);
  for (int i = 0; i < 10000; ++i) {
    const float v = r.range(-1.5f, 2.5f);
    ASSERT_GE(v, -1.5f);
    ASSERT_LE(v, 2.5f);
  }
  EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

struct DateCase {
  const char* text;
  bool valid;
};

void PrintTo(const DateCase& c, std::ostream* os) {
  *os << '"' << c.text << '"' << (c.valid ? " valid" : " invalid");
}

// The text spelt out, so "2024/01/05" and "2024-01-05 " get names of their own.
std::string dateCaseName(const ::testing::TestParamInfo<DateCase>& info) {
  std::string words;
  for (char c : std::string_view(info.param.text)) {
    if (c == '/') words += " slash ";
    else if (c == ' ') words += " space ";
    else if (c == '+') words += " plus ";
    else words += c;
  }
  // The verdict is added last, so the empty text still has words to make a name from.
  return testing_support::caseName(words + (info.param.valid ? " valid" : " invalid"));
}

class DateParsing : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateParsing, OnlyRealDatesInExactlyTheFormat) {
  const auto d = host::Date::parse(GetParam().text);
  EXPECT_EQ(d.has_value(), GetParam().valid) << GetParam().text;
  if (d) {
    EXPECT_EQ(d->format(), GetParam().text);
  }
}

// 2000 is a leap year because 400 divides it; 1900 is not, as only 100 does. "+024-01-05" has the
// right length, so counting characters alone would let it through.
INSTANTIATE_TEST_SUITE_P(Texts, DateParsing,
                         ::testing::Values(DateCase{"2024-02-29", true}, DateCase{"2023-02-29", false},
                                           DateCase{"2000-02-29", true}, DateCase{"1900-02-29", false},
                                           DateCase{"2024-12-31", true}, DateCase{"2024-13-01", false},
                                           DateCase{"2024-04-31", false}, DateCase{"2024-1-05", false},
                                           DateCase{"2024/01/05", false}, DateCase{"", false},
                                           DateCase{"2024-01-05 ", false}, DateCase{"+024-01-05", false},
                                           DateCase{"0000-01-01", false}),
    dateCaseName);

TEST(Date, DaysBetweenDatesAcrossMonthsYearsAndLeapDays) {
  const host::Date a{2024, 2, 28};
  EXPECT_EQ(a.plusDays(1), (host::Date{2024, 2, 29}));
  EXPECT_EQ(a.plusDays(2), (host::Date{2024, 3, 1}));
  EXPECT_EQ((host::Date{2025, 1, 1}).daysSince({2024, 12, 31}), 1);
  EXPECT_EQ((host::Date{2024, 12, 31}).daysSince({2025, 1, 1}), -1);
  EXPECT_EQ((host::Date{1970, 1, 1}).dayNumber(), 0);
  EXPECT_EQ((host::Date{2000, 3, 1}).daysSince({2000, 2, 28}), 2);
  EXPECT_EQ(host::Date::fromDayNumber(-1), (host::Date{1969, 12, 31}));
}

TEST(Calendar, TheOverrideStandsInForToday) {
  host::Calendar cal;
  EXPECT_TRUE(cal.today().valid());
  EXPECT_TRUE(cal.setOverride({2024, 5, 17}));
  EXPECT_EQ(cal.today(), (host::Date{2024, 5, 17}));
  // A date that does not exist is refused, and the override set before stays in force.
  EXPECT_FALSE(cal.setOverride({2024, 2, 30}));
  EXPECT_EQ(cal.today(), (host::Date{2024, 5, 17}));
  cal.clearOverride();
  EXPECT_FALSE(cal.override().has_value());
}

}  // namespace
