#pragma once
// SIGINT and SIGTERM as a polite request to stop: the frame loop sees the flag, ends as if the
// window had been closed, and the store is closed on the way out.
#include <atomic>

namespace granja_app {

/// Installs the handlers (once; before SDL starts, which then leaves them alone) and returns
/// the flag they raise.
const std::atomic<bool>& installStopSignals();
/// The flag; true once SIGINT or SIGTERM arrived.
bool stopRequested();

}  // namespace granja_app
