/*
 * Turns floating-point numbers into text and back, through entry points whose body is picked when
 * the program is built. The portable writer tries more and more digits until the text reads back
 * as the same value, then keeps the plain form if it is no longer than the scientific one. The
 * portable reader first measures how much of the input is a number and gives the C library only
 * that part.
 */
#include "host/core/FloatText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace host {
namespace portable {
namespace {

template <typename T>
T parse(const char* text, char** end) {
  // A float needs strtof: going through double would round twice and could land on a neighbouring
  // float.
  if constexpr (sizeof(T) == sizeof(float)) return std::strtof(text, end);
  else return std::strtod(text, end);
}

template <typename T>
std::to_chars_result shortest(char* first, char* last, T value) {
  constexpr int kMaxDigits = sizeof(T) == sizeof(float) ? 9 : 17;  // always round-trips
  char buffer[64];
  int length = 0;
  // NaN never equals itself, so the digit search below could not find a match for it; its sign
  // needs signbit because comparisons with NaN are false.
  if (std::isnan(value)) {
    length = std::snprintf(buffer, sizeof buffer, "%s", std::signbit(value) ? "-nan" : "nan");
  } else if (std::isinf(value)) {
    length = std::snprintf(buffer, sizeof buffer, "%s", value < 0 ? "-inf" : "inf");
  } else {
    // The fewest significant digits that read back as the value, in scientific form...
    int digits = 1;
    for (; digits <= kMaxDigits; ++digits) {
      length = std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
      char* end = nullptr;
      if (parse<T>(buffer, &end) == value) break;
    }
    // ... and as to_chars does, the plain form of those digits instead when it is no longer
    // (43200, not 4.32e+04; 1e+20, not twenty zeros).
    const char* e = std::strchr(buffer, 'e');
    const int exponent = e ? std::atoi(e + 1) : 0;
    // Room for the largest double, which has 309 digits before the point.
    char fixed[400];
    const int fixedLength =
        std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent),
                      static_cast<double>(value));
    // On a tie the plain form wins: 0.00015 has two digits and exponent -4, so five decimals, and
    // both "0.00015" and "1.5e-04" take 7 characters.
    if (fixedLength > 0 && fixedLength <= length) {
      std::memcpy(buffer, fixed, static_cast<size_t>(fixedLength));
      length = fixedLength;
    }
  }
  // Checked before copying, so a range that is too small is left untouched; no terminator is
  // written.
  if (length <= 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buffer, static_cast<size_t>(length));
  return {first + length, std::errc()};
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix that from_chars would read: [-] digits [. digits] [e [+-] digits], or
// inf / infinity / nan. Returns 0 when there is no number.
size_t numberLength(const char* first, const char* last) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  auto startsWith = [&](const char* word) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(last - p) < n) return false;
    // Setting bit 0x20 folds capitals to lower case, so `word` must be given in lower case.
    for (size_t i = 0; i < n; ++i)
      if ((p[i] | 0x20) != word[i]) return false;
    return true;
  };
  // The long word goes first, or "infinity" would stop after "inf".
  if (startsWith("infinity")) return static_cast<size_t>(p + 8 - first);
  if (startsWith("inf") || startsWith("nan")) return static_cast<size_t>(p + 3 - first);
  const char* digitsStart = p;
  while (p < last && isDigit(*p)) ++p;
  bool any = p > digitsStart;
  if (p < last && *p == '.') {
    const char* fraction = ++p;
    while (p < last && isDigit(*p)) ++p;
    any = any || p > fraction;
  }
  // One digit on either side of the point is enough: "5." and ".5" pass, "-" and "." do not.
  if (!any) return 0;
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e < last && (*e == '+' || *e == '-')) ++e;
    // An exponent counts only with a digit in it: "2em" and "2e+" both read as 2, with length 1.
    if (e < last && isDigit(*e)) {
      p = e;
      while (p < last && isDigit(*p)) ++p;
    }
  }
  return static_cast<size_t>(p - first);
}

template <typename T>
std::from_chars_result read(const char* first, const char* last, T& value) {
  const size_t length = numberLength(first, last);
  if (length == 0) return {first, std::errc::invalid_argument};
  const std::string copy(first, length);  // strtod needs the terminator
  // strtod sets errno on failure but never clears it.
  errno = 0;
  char* end = nullptr;
  const T parsed = parse<T>(copy.c_str(), &end);
  // ERANGE may also come with a tiny non-zero result, which is kept: as a double, 1e-310 is read
  // but 1e400 fails, leaving `value` unchanged.
  if (errno == ERANGE && (std::isinf(parsed) || parsed == 0))
    return {first + length, std::errc::result_out_of_range};
  value = parsed;
  return {first + length, std::errc()};
}

}  // namespace

std::to_chars_result floatToChars(char* first, char* last, float value) { return shortest(first, last, value); }
std::to_chars_result floatToChars(char* first, char* last, double value) { return shortest(first, last, value); }
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) { return read(first, last, value); }
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) { return read(first, last, value); }

}  // namespace portable

// __cpp_lib_to_chars is set only by a library whose charconv covers floating point.
#if defined(__cpp_lib_to_chars)
std::to_chars_result floatToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result floatToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) { return std::from_chars(first, last, value); }
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) { return std::from_chars(first, last, value); }
#else
// The `portable::` prefix matters: without it each of these functions would call itself.
std::to_chars_result floatToChars(char* first, char* last, float value) { return portable::floatToChars(first, last, value); }
std::to_chars_result floatToChars(char* first, char* last, double value) { return portable::floatToChars(first, last, value); }
std::from_chars_result floatFromChars(const char* first, const char* last, float& value) { return portable::floatFromChars(first, last, value); }
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) { return portable::floatFromChars(first, last, value); }
#endif

}  // namespace host
