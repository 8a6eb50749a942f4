#include "store/LogMerger.h"

#include <sqlite3.h>

// The browser's SQLite is built without threads (SQLITE_THREADSAFE=0), and so without its mutex
// functions. The worker that takes the connection's mutex never starts there (Attach refuses
// a library without threads), so the two are weak references: bound where the library has them,
// never called where it has none.
#pragma weak sqlite3_mutex_enter
#pragma weak sqlite3_mutex_leave
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "host/core/FileDataSync.h"
#include "host/core/ProcessState.h"
#include "store/LogFileVfs.h"
#include "store/StoreHandle.h"

namespace store {
namespace {

using Job = std::function<void()>;

// True while the worker rewrites the log's first page (LogMerger::RewritingTheLogStart).
thread_local bool onWorker = false;
// True on the worker's thread: a job of its own (the reconnect) closes and merges the store,
// and the pause those steps take must not wait for the job that takes it.
thread_local bool onWorkerThread = false;

// A result the frame thread has not read yet: SQLite keeps one error per connection, and the
// worker's own calls would replace it before the frame thread's message is written.
bool unreadFailure(sqlite3* db) {
  const int code = sqlite3_errcode(db);
  return code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE;
}

// The log's first write after it was emptied or merged whole: SQLite then starts the log
// again from its first page and syncs the log's new header before going on
// (synchronous=NORMAL keeps that sync: without it a power cut could mix the old log's pages
// with the new one's). Left to the next save, that sync is the frame thread's wait on the
// disk; the worker makes that write itself, a rewrite of the file's user_version with the
// value it has (one page, the same bytes). The caller holds the connection's mutex, with no
// transaction open. A failure costs nothing but the sync, which the next save then makes.
void writeLogStart(sqlite3* db) {
  sqlite3_stmt* read = nullptr;
  int version = -1;
  if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW)
    version = sqlite3_column_int(read, 0);
  sqlite3_finalize(read);
  if (version < 0) return;
  // Off the heap: this runs beside frames whose benchmarks count every allocation of the process.
  char rewrite[48];
  std::snprintf(rewrite, sizeof rewrite, "PRAGMA user_version=%d", version);
  onWorker = true;  // no save for the host to hear of
  sqlite3_exec(db, rewrite, nullptr, nullptr, nullptr);
  onWorker = false;
}

// Whether the worker may use the shared connection now. The caller holds the connection's
// mutex (SQLite's calls take it one by one), so the frame thread neither opens a transaction
// nor reads a result between this check and the worker's calls.
bool connectionFree(sqlite3* db) {
  // An open transaction is an action's (SaveScope): its pages reach the log at its commit.
  return sqlite3_get_autocommit(db) != 0 && !unreadFailure(db);
}

// Merges the log of the shared connection into the store file, and after a whole merge
// writes the log's start (writeLogStart); false when it had to be put off.
bool mergeLog(sqlite3* db, const char* logFile) {
  // A merge syncs the log before copying its pages, and a save that comes meanwhile waits for
  // the connection. Most of that sync (the log's pages since the last merge) is made here
  // first, without the connection: SQLite's own sync then finds little left to flush. SQLite
  // never locks the log file (its locks are on the store file), so this descriptor's close
  // drops none. Frames a save adds in between are in SQLite's sync, as before.
  host::syncFileData(logFile);
  sqlite3_mutex* mutex = sqlite3_db_mutex(db);
  sqlite3_mutex_enter(mutex);
  bool done = connectionFree(db);
  if (done) {
    int logFrames = 0;
    int mergedFrames = 0;
    // PASSIVE: never waits for a lock; a statement still reading makes it back off.
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &mergedFrames);
    done = rc == SQLITE_OK;
    if (done && logFrames > 0 && mergedFrames == logFrames) writeLogStart(db);
  }
  sqlite3_mutex_leave(mutex);
  return done;
}

class Worker {
 public:
  // False when no thread can be started here (the browser build has one thread).
  bool start() {
    std::lock_guard lock(mutex_);
    if (thread_.joinable()) return true;
    if (failedToStart_) return false;
    try {
      thread_ = std::thread([this] { loop(); });
    } catch (const std::exception&) {
      failedToStart_ = true;
      return false;
    }
    return true;
  }

  void attach(StoreHandle& handle) {
    std::string logFile = LogFileNameFor(handle.settings().file.string() + "-wal");
    {
      std::lock_guard lock(mutex_);
      handle_ = &handle;
      logFile_ = std::move(logFile);
      retryAtCommit_ = false;
      mergeWanted_ = false;
      // A new connection's log is empty (closing merged and removed it): its first write
      // is the worker's, unless a save comes first.
      logStartWanted_ = true;
      logWritten_ = false;
    }
    wake_.notify_one();
  }

  void detach(const StoreHandle& handle) {
    std::lock_guard lock(mutex_);
    if (handle_ != &handle) return;
    handle_ = nullptr;
    mergeWanted_ = false;
    retryAtCommit_ = false;
    logStartWanted_ = false;
  }

  // Nothing runs on the worker from the return until release(): a job in flight is waited for.
  void hold() {
    std::unique_lock lock(mutex_);
    ++held_;
    if (!onWorkerThread) idle_.wait(lock, [&] { return !busy_; });
  }

  void release() {
    {
      std::lock_guard lock(mutex_);
      --held_;
    }
    wake_.notify_one();
  }

  // Until every job and merge asked for so far has run (a hold may delay them).
  void waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return !busy_ && ((jobs_.empty() && !(connectionWork() && handle_)) || held_ > 0); });
  }

  void requestMerge() {
    {
      std::lock_guard lock(mutex_);
      retryAtCommit_ = false;
      if (!handle_ || mergeWanted_) return;
      mergeWanted_ = true;
    }
    wake_.notify_one();
  }

  void forgetRequest() {
    std::lock_guard lock(mutex_);
    mergeWanted_ = false;
    retryAtCommit_ = false;
    logStartWanted_ = false;
  }

  // A save of the frame thread reached the log (it wrote the log's start, if that was due).
  void saved() {
    std::lock_guard lock(mutex_);
    logStartWanted_ = false;
    logWritten_ = true;
  }

  // A merge was put off: the next commit asks for it again.
  bool mergePutOff() {
    std::lock_guard lock(mutex_);
    return retryAtCommit_;
  }

  void run(Job job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
  }

 private:
  void loop() {
    onWorkerThread = true;
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return (held_ == 0 && (!jobs_.empty() || (connectionWork() && handle_))); });
      busy_ = true;
      if (!jobs_.empty()) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
      } else if (mergeWanted_) {
        mergeWanted_ = false;
        logStartWanted_ = false;  // a whole merge writes it
        sqlite3* db = handle_->raw();
        // Stays valid: the handle is only replaced after a detach, which waits for this merge.
        const char* logFile = logFile_.c_str();
        lock.unlock();
        const bool merged = mergeLog(db, logFile);
        lock.lock();
        // Put off (an action's transaction open, a failure not yet read): the next commit asks again.
        if (!merged) retryAtCommit_ = true;
      } else {
        logStartWanted_ = false;
        sqlite3* db = handle_->raw();
        lock.unlock();
        sqlite3_mutex_enter(sqlite3_db_mutex(db));
        lock.lock();
        // A save between the wake and the connection's mutex wrote the start itself.
        const bool stillDue = !logWritten_;
        lock.unlock();
        if (stillDue && connectionFree(db)) writeLogStart(db);
        sqlite3_mutex_leave(sqlite3_db_mutex(db));
        lock.lock();
      }
      busy_ = false;
      idle_.notify_all();
    }
  }

  // Work on the attached connection is due.
  bool connectionWork() const { return mergeWanted_ || logStartWanted_; }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  StoreHandle* handle_ = nullptr;
  std::string logFile_;  // the attached connection's log ("GameData-log.db")
  bool mergeWanted_ = false;
  bool retryAtCommit_ = false;
  bool logStartWanted_ = false;  // the attached connection's empty log awaits its first write
  bool logWritten_ = false;      // a save has written to it since it was attached
  bool busy_ = false;
  int held_ = 0;
  bool failedToStart_ = false;
  std::thread thread_;
};

// Never destroyed: a handle closed during the program's exit still finds it, and its thread
// ends with the process. A forked child (the kill tests fork) inherits the worker without its
// thread, and perhaps with its mutex held: it gets a worker of its own, whose thread starts
// at its first use, and the inherited one is left untouched.
Worker& worker() {
  static Worker* w = new Worker;
  static pid_t owner = getpid();
  if (const pid_t self = getpid(); self != owner) {
    w = new Worker;
    owner = self;
  }
  return *w;
}

// Each commit of the attached connection: SQLite's own merge at 1000 pages is replaced by
// this (a WAL hook takes the place of the automatic checkpoint).
int onCommit(void*, sqlite3*, const char*, int logFrames) {
  if (onWorker) return SQLITE_OK;
  worker().saved();
  if (logFrames >= LogMerger::kMergeAtFrames || worker().mergePutOff()) worker().requestMerge();
  return SQLITE_OK;
}

// A fresh process has no job in flight.
const host::ProcessReset resetMerger{[] { worker().waitUntilIdle(); }};

}  // namespace

bool LogMerger::RewritingTheLogStart() { return onWorker; }

bool LogMerger::Attach(StoreHandle& handle) {
  // The worker calls SQLite on the connection the frame thread uses: SQLite must serialise
  // the calls (its default build does).
  if (sqlite3_threadsafe() == 0 || !sqlite3_db_mutex(handle.raw())) return false;
  if (!worker().start()) return false;
  worker().attach(handle);
  sqlite3_wal_hook(handle.raw(), onCommit, nullptr);
  return true;
}

LogMerger::Pause::Pause() { worker().hold(); }

LogMerger::Pause::~Pause() { worker().release(); }

void LogMerger::Detach(const StoreHandle& handle) {
  Pause pause;
  worker().detach(handle);
}

void LogMerger::WaitUntilIdle() { worker().waitUntilIdle(); }

void LogMerger::ForgetRequest() { worker().forgetRequest(); }

void LogMerger::RequestMerge() { worker().requestMerge(); }

void LogMerger::Run(std::function<void()> job) {
  if (!worker().start()) {
    job();
    return;
  }
  worker().run(std::move(job));
}

}  // namespace store
