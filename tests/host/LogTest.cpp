/*
 * Checks that a LogCapture records lines in order with their levels, and that captures nest.
 */
#include "host/Log.h"

#include <gtest/gtest.h>

namespace {

using host::LogCapture;
using host::LogLevel;

TEST(Log, CaptureKeepsLevelsAndOrder) {
  LogCapture capture;
  host::log::info("Base de datos eliminada.");
  host::log::warning("aviso");
  host::log::error("Error inesperado: x");
  auto lines = capture.lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (host::LogLine{LogLevel::Info, "Base de datos eliminada."}));
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_TRUE(capture.hasPrefix(LogLevel::Error, "Error inesperado: "));
  EXPECT_FALSE(capture.has(LogLevel::Info, "aviso"));
}

TEST(Log, NestedCapturesRestoreTheOuterOne) {
  LogCapture outer;
  {
    // With passThrough on, "uno" reaches both captures. Once inner is destroyed, outer receives
    // "dos" directly, so it ends up with both lines in order.
    LogCapture inner(/*passThrough=*/true);
    host::log::info("uno");
    EXPECT_EQ(inner.lines().size(), 1u);
  }
  host::log::info("dos");
  EXPECT_EQ(outer.texts(LogLevel::Info), (std::vector<std::string>{"uno", "dos"}));
}

}  // namespace
