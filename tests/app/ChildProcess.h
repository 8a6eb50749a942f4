#pragma once
// Runs a program as a child process for the end-to-end tests: standard input from a file,
// standard output and error into files (read back at any time), a bounded wait, and a kill
// by pid when the test is over, so a hung program fails the test instead of stalling it.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace layout_test {

/// The path of the `granja` program under test.
std::string granjaBinary();

class ChildProcess {
 public:
  ChildProcess() = default;
  /// Kills the program (SIGKILL) if it still runs, and reaps it.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  /// Starts `args[0]` (a path) with `args`; `env` entries "NAME=value" are added to (or
  /// replace) this process' environment. Standard input comes from `input` (/dev/null when
  /// empty); output and error go to files in `folder`. "" on success, else why not.
  std::string start(const std::vector<std::string>& args, const std::vector<std::string>& env,
                    const std::filesystem::path& input, const std::filesystem::path& folder);
  /// Everything written to standard output / error so far.
  std::string out() const;
  std::string err() const;
  /// Waits up to `timeout` for the program to end; its exit code (128 + signal when a signal
  /// ended it), or std::nullopt when it still runs.
  std::optional<int> wait(std::chrono::milliseconds timeout);
  /// Waits up to `timeout` until standard error holds `text`; false when it never did (or the
  /// program ended first without writing it).
  bool waitForErr(std::string_view text, std::chrono::milliseconds timeout);
  /// Sends a signal to the program.
  void signal(int sig);
  bool running() const { return pid_ > 0 && !exitCode_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
  std::filesystem::path outFile_, errFile_;
};

/// What a finished run left.
struct ProgramRun {
  std::optional<int> exitCode;  ///< std::nullopt: it had to be killed after the timeout
  std::string out, err;
};

/// Runs `granja` with `args`, `input` as its standard input and extra `env`, keeping its
/// input, output and error files in `folder`; waits at most `timeout`, then kills it.
ProgramRun runGranja(const std::vector<std::string>& args, const std::string& input,
                     const std::filesystem::path& folder, const std::vector<std::string>& env = {},
                     std::chrono::milliseconds timeout = std::chrono::seconds(60));

/// Reads a whole file ("" when it cannot).
std::string readFile(const std::filesystem::path& file);
/// Writes a whole file; false when it cannot.
bool writeFile(const std::filesystem::path& file, std::string_view text);

}  // namespace layout_test
