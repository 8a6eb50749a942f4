// Recordings name keys in words; a key written must come back as the same key.
#include "host/input/KeyNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeyNames, EveryKeyComesBackFromItsWordAndIsInTheList) {
  for (int k = 0; k <= static_cast<int>(host::Key::Space); ++k) {
    const auto key = static_cast<host::Key>(k);
    const std::string_view word = host::keyName(key);
    ASSERT_EQ(host::keyFromName(word), key) << word;
    EXPECT_NE(std::string(host::keyNameList()).find(std::string(word)), std::string::npos) << word;
  }
}

TEST(KeyNames, AWordThatNamesNoKeyIsNone) {
  EXPECT_FALSE(host::keyFromName("jump"));
  EXPECT_FALSE(host::keyFromName(""));
  EXPECT_FALSE(host::keyFromName("Back"));  // words are lower case, as the file writes them
}

}  // namespace
