#pragma once
// A calendar date without time or zone, written and read as "yyyy-MM-dd".
#include <optional>
#include <string>
#include <string_view>

namespace host {

struct Date {
  int year = 1970;
  int month = 1;  ///< 1 to 12
  int day = 1;    ///< 1 to the length of the month

  /// True for a real date of the Gregorian calendar with a year from 1 to 9999.
  bool valid() const;
  /// The date as "yyyy-MM-dd" (four-digit year, two-digit month and day).
  std::string format() const;
  /// Reads exactly "yyyy-MM-dd" (digits only, dashes in place, a real date); nothing else.
  static std::optional<Date> parse(std::string_view text);
  /// Days since 1970-01-01 (negative before it).
  long long dayNumber() const;
  /// The date `days` after 1970-01-01.
  static Date fromDayNumber(long long days);
  /// The date `n` days later (earlier for negative n).
  Date plusDays(long long n) const { return fromDayNumber(dayNumber() + n); }
  /// Whole days from `earlier` to this date (negative when `earlier` is later).
  long long daysSince(const Date& earlier) const { return dayNumber() - earlier.dayNumber(); }

  bool operator==(const Date&) const = default;
  auto operator<=>(const Date&) const = default;
};

}  // namespace host
