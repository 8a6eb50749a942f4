// Flushing a file from a helper thread must leave the file as it was, and never make one.
#include "host/core/FileDataSync.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/TempDir.h"

namespace {

std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileDataSync, FlushesAFileWithoutChangingIt) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "GameData-log.db";
  std::ofstream(file, std::ios::binary) << std::string(5000, 'x');
  EXPECT_TRUE(host::syncFileData(file.c_str()));
  EXPECT_EQ(contentOf(file), std::string(5000, 'x'));
}

TEST(FileDataSync, AMissingFileIsAFailureAndIsNotCreated) {
  testing_support::TempDir dir;
  const std::filesystem::path file = dir.path() / "GameData-log.db";
  EXPECT_FALSE(host::syncFileData(file.c_str()));
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
