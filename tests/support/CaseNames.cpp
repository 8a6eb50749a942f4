/*
 * Builds a test name in one pass from left to right, choosing what each character becomes from the
 * one after it and from the name built so far.
 */
#include "support/CaseNames.h"

#include <cctype>

namespace testing_support {

std::string caseName(std::string_view text) {
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digitNext = i + 1 < text.size() && isDigit(text[i + 1]);
    if (isWord(c)) {
      name.push_back(c);
    } else if (c == '-' && digitNext && (name.empty() || name.back() == '_')) {
      // A minus is a sign only at the start or after a separator: "a -1.5" gives "a_neg1p5", but
      // "3-4" gives "3_4".
      name += "neg";
    } else if (c == '.' && digitNext && !name.empty() && isDigit(name.back())) {
      name.push_back('p');
    } else if (!name.empty() && name.back() != '_') {
      name.push_back('_');
    }
  }
  while (!name.empty() && name.back() == '_') name.pop_back();
  return name.empty() ? "empty" : name;
}

}  // namespace testing_support
