/*
 * Turns SIGINT and SIGTERM into one process-wide flag that the frame loop polls; nothing here sets
 * it back.
 */
#include "StopSignals.h"

#include <csignal>

namespace granja_app {
namespace {

std::atomic<bool> stopFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is raised inside a signal handler");

extern "C" void onStopSignal(int) { stopFlag.store(true, std::memory_order_relaxed); }

}  // namespace

const std::atomic<bool>& installStopSignals() {
  // A static initialiser runs once, so later calls only return the flag.
  static const bool installed = [] {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    return true;
  }();
  (void)installed;
  return stopFlag;
}

bool stopRequested() { return stopFlag.load(std::memory_order_relaxed); }

}  // namespace granja_app
