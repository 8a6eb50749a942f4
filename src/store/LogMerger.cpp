#include "store/LogMerger.h"

#include <sqlite3.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "host/core/ProcessState.h"
#include "store/StoreHandle.h"

namespace store {
namespace {

using Job = std::function<void()>;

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
    std::lock_guard lock(mutex_);
    handle_ = &handle;
    mergeWanted_ = false;
  }

  void detach(const StoreHandle& handle) {
    std::lock_guard lock(mutex_);
    if (handle_ != &handle) return;
    handle_ = nullptr;
    mergeWanted_ = false;
  }

  // Nothing runs on the worker from the return until release(): a job in flight is waited for.
  void hold() {
    std::unique_lock lock(mutex_);
    ++held_;
    idle_.wait(lock, [&] { return !busy_; });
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
    idle_.wait(lock, [&] { return !busy_ && ((jobs_.empty() && !(mergeWanted_ && handle_)) || held_ > 0); });
  }

  void requestMerge() {
    {
      std::lock_guard lock(mutex_);
      if (!handle_ || mergeWanted_) return;
      mergeWanted_ = true;
    }
    wake_.notify_one();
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
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return (held_ == 0 && (!jobs_.empty() || (mergeWanted_ && handle_))); });
      busy_ = true;
      if (!jobs_.empty()) {
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
      } else {
        mergeWanted_ = false;
        sqlite3* db = handle_->raw();
        lock.unlock();
        // PASSIVE: never waits; it backs off (SQLITE_LOCKED) while the frame thread has a
        // transaction open on the connection, and the next commit asks again.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
      }
      busy_ = false;
      idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  StoreHandle* handle_ = nullptr;
  bool mergeWanted_ = false;
  bool busy_ = false;
  int held_ = 0;
  bool failedToStart_ = false;
  std::thread thread_;
};

// Never destroyed: a handle closed during the program's exit still finds it, and its thread
// ends with the process.
Worker& worker() {
  static Worker* w = new Worker;
  return *w;
}

// Each commit of the attached connection: SQLite's own merge at 1000 pages is replaced by
// this (a WAL hook takes the place of the automatic checkpoint).
int onCommit(void*, sqlite3*, const char*, int logFrames) {
  if (logFrames >= LogMerger::kMergeAtFrames) worker().requestMerge();
  return SQLITE_OK;
}

// A fresh process has no job in flight.
const host::ProcessReset resetMerger{[] { worker().waitUntilIdle(); }};

}  // namespace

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

void LogMerger::RequestMerge() { worker().requestMerge(); }

void LogMerger::Run(std::function<void()> job) {
  if (!worker().start()) {
    job();
    return;
  }
  worker().run(std::move(job));
}

}  // namespace store
