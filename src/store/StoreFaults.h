#pragma once
// A seam for tests: makes chosen steps of the real store fail with a StoreException, so the
// repositories' failure paths run against the real SQLite store instead of a fake.
//
// Step names are "<collection>.<op>" for collection steps ("Player.find", "Player.upsert",
// "Player.delete", "Player.all", "Player.where", "Player.deleteAll") and plain names for
// connection steps ("open", "close", "checkpoint", "rebuild", "deleteStoreFile").
// The check costs one relaxed atomic load while nothing is armed.
#include <string>
#include <string_view>

namespace store {

class StoreFaults {
 public:
  /// Arms a fault: after `skip` more passes through `step`, the next `times` passes throw.
  /// Arming the same step again replaces its earlier fault. With `sqliteCode` (e.g.
  /// SQLITE_FULL) the failure carries that code and SQLite's own message for it, as the real
  /// failure would.
  static void FailNext(std::string step, int times = 1, int skip = 0, int sqliteCode = 0);
  /// Disarms every fault (tests call it between cases).
  static void Clear();
  /// Called by the store at each named step; throws StoreException when that step is armed.
  static void Check(std::string_view step);
  /// True while any fault is armed (one relaxed atomic load): callers skip building names.
  static bool AnyArmed();
  /// Number of armed failures still waiting for `step` (0 when none).
  static int Pending(std::string_view step);

  /// The kill test's fault point: the process kills itself (SIGKILL, as a phone's task killer
  /// does) just before its `n`-th store write from now, counting every record write and every
  /// commit. 0 disarms it. The program arms it from a hidden test option.
  static void KillAtWrite(long n);
  /// Makes the `n`-th write of player actions from now fail (a write made while a SaveScope is
  /// open, its commit included; the periodic saves between actions are not counted) with a
  /// StoreException carrying `sqliteCode` and SQLite's message for it: the tests of whole
  /// actions fail each write of an action in turn this way. 0 disarms it.
  static void FailAtActionWrite(long n, int sqliteCode);
  /// Writes of player actions passed so far (counted from the process start or the last
  /// FailAtActionWrite).
  static long ActionWritesPassed();
  /// Called by the store just before each record write and each commit; throws StoreException
  /// at the write armed by FailAtActionWrite.
  static void WritePoint();
  /// Store writes passed so far (counted from the process start or the last KillAtWrite).
  static long WritesPassed();
};

}  // namespace store
