#pragma once
// Readable, stable names for the rows of parameterised suites, so `ctest -R` can pick a case and
// two runs list the same names. Every INSTANTIATE_TEST_SUITE_P passes one of these generators
// (or its own); the CodeShape.TestNames check fails the build's tests on a bare index.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testing_support {

/// A name gtest accepts (letters, digits and '_') made from any text: every run of other
/// characters becomes one '_', a minus sign before a digit becomes "neg", a '.' between digits
/// becomes 'p', and an empty result becomes "empty".
std::string caseName(std::string_view text);

/// Names each row after its `name` member.
struct ByName {
  template <class P>
  std::string operator()(const testing::TestParamInfo<P>& info) const {
    return caseName(info.param.name);
  }
};

/// Names each row after its printed form (its PrintTo or operator<<), so the name in the list
/// and the value in a failure message read the same.
struct ByPrint {
  template <class P>
  std::string operator()(const testing::TestParamInfo<P>& info) const {
    return caseName(testing::PrintToString(info.param));
  }
};

}  // namespace testing_support
