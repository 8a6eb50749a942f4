#pragma once
// Floating-point numbers to and from text, with std::to_chars / std::from_chars semantics: the
// shortest text that reads back as the same value, and reading that stops at the first
// character that is not part of the number, never skips spaces or a '+', never reads hex, and
// does not depend on the locale. The standard functions for float and double are used where the
// C++ library has them; the browser build's library has them only for whole numbers, and gets
// the portable form below, which the native tests hold to the standard one.
#include <charconv>

namespace host {

std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToChars(char* first, char* last, double value);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);

namespace portable {
// The library-free forms (printf's %g searched for the fewest digits, strtod on a terminated
// copy); public so that the tests can compare them with the standard functions.
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToChars(char* first, char* last, double value);
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
}  // namespace portable

}  // namespace host
