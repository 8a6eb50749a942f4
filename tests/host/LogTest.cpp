#include "host/Log.h"

#include <gtest/gtest.h>

#include <memory>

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

// Work handed to another thread writes through a slot opened when it was handed over: its
// lines keep that place, and the lines written meanwhile wait behind them.
TEST(LogSlot, LinesWrittenAfterItOpenedWaitBehindItsLinesUntilItCloses) {
  LogCapture capture;
  host::log::info("Compactando");
  host::log::Slot slot;
  host::log::info("Accedido a Animal");                   // the frame goes on meanwhile
  slot.info("Base de datos reconectada correctamente.");  // from the worker, in the game
  // The oldest place held: its line went out at once, the frame's waits.
  EXPECT_EQ(capture.texts(LogLevel::Info),
            (std::vector<std::string>{"Compactando", "Base de datos reconectada correctamente."}));
  slot.close();
  host::log::info("después");
  EXPECT_EQ(capture.texts(LogLevel::Info),
            (std::vector<std::string>{"Compactando", "Base de datos reconectada correctamente.", "Accedido a Animal",
                                      "después"}));
}

TEST(LogSlot, AYoungerSlotClosedFirstWaitsForTheOlderOne) {
  LogCapture capture;
  auto older = std::make_unique<host::log::Slot>();
  host::log::info("entre los dos");
  host::log::Slot younger;
  younger.error("del segundo");
  younger.close();
  EXPECT_TRUE(capture.lines().empty());
  older->info("del primero");
  EXPECT_EQ(capture.texts(LogLevel::Info), std::vector<std::string>{"del primero"});
  older.reset();  // destroying it closes it
  EXPECT_EQ(capture.lines(),
            (std::vector<host::LogLine>{
                {LogLevel::Info, "del primero"}, {LogLevel::Info, "entre los dos"}, {LogLevel::Error, "del segundo"}}));
}

}  // namespace
