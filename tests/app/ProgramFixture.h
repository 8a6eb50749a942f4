#pragma once
// The base of the tests that run the `granja` program as a child process: skipped in a build
// without the program, and afterwards the store this process opened to arrange or read a save
// is closed again and the data folder forgotten, so the next test starts from nothing.
#include <gtest/gtest.h>

#include "ChildProcess.h"
#include "host/DataFolder.h"
#include "store/StoreTestAccess.h"

namespace layout_test {

class ProgramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (granjaBinary().empty()) GTEST_SKIP() << "built without the granja program";
  }
  void TearDown() override {
    StoreTestAccess::ResetClassState();
    host::setDataFolder({});
  }
};

}  // namespace layout_test
