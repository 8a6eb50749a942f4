#pragma once
// Merging the store's log into the store file away from the frame thread.
//
// A merge (SQLite's checkpoint) syncs the log, copies its pages into "GameData.db" and syncs
// that: a few milliseconds, and tens of them when the disk is busy. Left to SQLite, it runs
// inside whichever save passes 1000 log pages, and the reconnect after 31 animal saves (which
// merges on closing) paid for everything written since the last one: a stalled frame. Here
// the game's shared connection tells a worker thread after each commit how long the log is;
// past kMergeAtFrames, or when asked, the worker merges on the same connection (SQLite
// serialises it with the frame thread's own calls), so the log stays short; it flushes the
// log's pages first, without the connection, so a save that meets the merge waits for one
// sync and not two. The reconnect itself runs here as a job (DBConnection). After a whole
// merge, and on a new connection, the worker also writes the log's first page itself, so that
// the sync of the log's new header is its wait and not a save's. A merge is put off while an
// action's transaction is open (SaveScope) or a failure's message is still to be read, and
// asked for again at the next commit. The worker also
// makes the start's copy of the previous save (PreviousSave), which reads "GameData.db"
// itself: no merge runs while it does.
//
// Closing or replacing the shared handle detaches it first, which waits for a job in flight;
// so do the frame thread's own merges and rebuilds (LogMerger::Pause). Where no thread
// can be started (the browser build) nothing is attached: SQLite merges by itself as before,
// and jobs run at once on the caller's thread.
#include <functional>

namespace store {

class StoreHandle;

class LogMerger {
 public:
  /// Log pages after which the worker merges (about 1 MB with the 2 KB pages of a new save).
  static constexpr int kMergeAtFrames = 512;

  /// The game's shared connection: from now on its commits report to the worker. False when
  /// no worker can run (SQLite's own merging then stays on).
  static bool Attach(StoreHandle& handle);
  /// Before `handle` is closed: waits for a job in flight to end and forgets the handle. Does nothing for a handle that
  /// is not attached.
  static void Detach(const StoreHandle& handle);
  /// Waits until every job and merge asked for so far has run (the benchmarks' stand-in for
  /// the frames between two saves).
  static void WaitUntilIdle();
  /// While one lives, nothing runs on the worker (a job in flight is waited for): the frame
  /// thread's own merges, closes and rebuilds of the file hold one. Taken by a job on the
  /// worker (the reconnect), it waits for nothing: that job is the one in flight.
  class Pause {
   public:
    Pause();
    ~Pause();
    Pause(const Pause&) = delete;
    Pause& operator=(const Pause&) = delete;
  };
  /// The frame thread has just merged and emptied the log itself: a merge asked for before
  /// has nothing left to do (and would write the emptied log's first page again).
  static void ForgetRequest();
  /// Asks for a merge of the attached connection's log soon (no wait).
  static void RequestMerge();
  /// True on the worker while it writes the log's first page after a merge (the same bytes
  /// again, so that the next save need not sync the log's new header): that commit is no
  /// save for the host to hear of.
  static bool RewritingTheLogStart();
  /// Runs `job` on the worker after the jobs before it; without a worker, runs it now.
  static void Run(std::function<void()> job);
};

}  // namespace store
