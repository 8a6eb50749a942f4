/*
 * Injects failures into the store on request. Named steps go through Check, which looks the step
 * up in a map under a mutex, while record writes and commits go through WritePoint, which only
 * counts and compares. The two ways are armed separately, and Clear disarms both but leaves
 * KillAtWrite as it is.
 */
#include "store/StoreFaults.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <map>
#include <mutex>
#include <string>

#include "host/core/ProcessState.h"
#include "store/SaveScope.h"
#include "store/StoreException.h"

namespace store {
namespace {

struct Fault {
  int skip = 0;
  int times = 0;
  int code = 0;
};

std::mutex faultsMutex;
std::map<std::string, Fault, std::less<>> faults;
// Lets Check and AnyArmed skip the lock and the lookup. Clear alone lowers it, so it stays raised
// after the last fault is spent.
std::atomic<bool> anyArmed{false};
long killAt = 0;
long failAt = 0;
int failAtCode = 0;
long writesPassed = 0;
long actionWritesPassed = 0;

// A fresh process has no fault armed and has counted no write.
const host::ProcessReset resetFaults{[] {
  // Clear already zeroes failAt; the kill point and both counters have to be reset separately.
  StoreFaults::Clear();
  killAt = 0;
  writesPassed = 0;
  actionWritesPassed = 0;
}};

}  // namespace

void StoreFaults::FailNext(std::string step, int times, int skip, int sqliteCode) {
  std::lock_guard lock(faultsMutex);
  faults[std::move(step)] = Fault{skip < 0 ? 0 : skip, times < 0 ? 0 : times, sqliteCode};
  anyArmed.store(true, std::memory_order_relaxed);
}

void StoreFaults::Clear() {
  std::lock_guard lock(faultsMutex);
  faults.clear();
  failAt = 0;
  anyArmed.store(false, std::memory_order_relaxed);
}

void StoreFaults::Check(std::string_view step) {
  if (!anyArmed.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(faultsMutex);
  // After FailNext("Player.upsert", 2, 1) the first pass uses up the skip, the second and third
  // throw, and the fourth finds times at 0 and goes through.
  auto it = faults.find(step);
  if (it == faults.end() || it->second.times == 0) return;
  if (it->second.skip > 0) {
    --it->second.skip;
    return;
  }
  --it->second.times;
  if (it->second.code != 0)
    throw StoreException(std::string(sqlite3_errstr(it->second.code)) + " (provocado en el paso " + std::string(step) + ")",
                         it->second.code);
  throw StoreException("fallo provocado en el paso " + std::string(step));
}

bool StoreFaults::AnyArmed() { return anyArmed.load(std::memory_order_relaxed); }

int StoreFaults::Pending(std::string_view step) {
  std::lock_guard lock(faultsMutex);
  auto it = faults.find(step);
  return it == faults.end() ? 0 : it->second.times;
}

void StoreFaults::KillAtWrite(long n) {
  killAt = n < 0 ? 0 : n;
  writesPassed = 0;
}

void StoreFaults::FailAtActionWrite(long n, int sqliteCode) {
  failAt = n < 0 ? 0 : n;
  failAtCode = sqliteCode;
  actionWritesPassed = 0;
}

long StoreFaults::ActionWritesPassed() { return actionWritesPassed; }

void StoreFaults::WritePoint() {
  // Counting comes before comparing, so arming with n = 1 hits the very next write.
  ++writesPassed;
  if (killAt != 0 && writesPassed == killAt) std::raise(SIGKILL);
  if (!SaveScope::IsOpen()) return;
  ++actionWritesPassed;
  if (failAt != 0 && actionWritesPassed == failAt) {
    // Disarmed before throwing, so the fault strikes once and later writes go through.
    failAt = 0;
    throw StoreException(std::string(sqlite3_errstr(failAtCode)) + " (provocado en la escritura " +
                             std::to_string(actionWritesPassed) + " de las acciones)",
                         failAtCode);
  }
}

long StoreFaults::WritesPassed() { return writesPassed; }

}  // namespace store
