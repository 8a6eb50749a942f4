/*
 * Starts a program with posix_spawn, sends its output to files and polls for its end. The pid and
 * the exit code together form the state: a child counts as running from a successful start until
 * wait() reaps it, since only wait() records the exit code. Output is read back from the files, so
 * it is available during the run and after it. runGranja ties the steps together for a single
 * bounded run.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

extern char** environ;

namespace layout_test {

// Empty when the build defines no program path; tests check for that and skip.
std::string granjaBinary() {
#ifdef GRANJA_BINARY
  return GRANJA_BINARY;
#else
  return {};
#endif
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool writeFile(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

ChildProcess::~ChildProcess() {
  if (running()) {
    // SIGKILL cannot be caught, so the blocking waitpid below soon returns, and reaping leaves no
    // zombie behind.
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

std::string ChildProcess::start(const std::vector<std::string>& args,
                                const std::vector<std::string>& env,
                                const std::filesystem::path& input,
                                const std::filesystem::path& folder) {
  if (args.empty()) return "nothing to run";
  outFile_ = folder / "stdout.txt";
  errFile_ = folder / "stderr.txt";
  const std::string in = input.empty() ? std::string("/dev/null") : input.string();

  // The caller's entries go first; an inherited one is copied only if no caller entry has its
  // name. With env {"LANG=C"}, an inherited "LANG=es" is dropped and "PATH=..." kept.
  std::vector<std::string> environment = env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    const std::string_view name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& extra : env)
      replaced = replaced || std::string_view(extra).substr(0, extra.find('=')) == name;
    if (!replaced) environment.emplace_back(entry);
  }
  // posix_spawn takes null-terminated arrays of mutable char pointers. The strings live in argCopy
  // and environment, which must not change once their pointers are collected.
  std::vector<std::string> argCopy = args;
  std::vector<char*> argv, envp;
  for (auto& a : argCopy) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The result is itself the error number, hence strerror(rc) rather than errno. No PATH search
  // takes place, so args[0] has to be a path.
  const int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    pid_ = -1;
    return "could not start " + args[0] + ": " + std::strerror(rc);
  }
  return {};
}

std::string ChildProcess::out() const { return readFile(outFile_); }
std::string ChildProcess::err() const { return readFile(errFile_); }

std::optional<int> ChildProcess::wait(std::chrono::milliseconds timeout) {
  // A reaped child cannot be waited for again, so later calls return the stored code.
  if (exitCode_ || pid_ <= 0) return exitCode_;
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      // A child ended by SIGKILL (9) gives 128 + 9 = 137.
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exitCode_;
    }
    // The deadline is checked after waitpid, so even a zero timeout polls once.
    if (done < 0 || std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

bool ChildProcess::waitForErr(std::string_view text, std::chrono::milliseconds timeout) {
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (err().find(text) != std::string::npos) return true;
    if (!running() || std::chrono::steady_clock::now() >= until) return false;
    // Besides pacing the loop, this wait notices the child's end. The loop then reads the file
    // once more before giving up, so text written just before exit is still found.
    wait(std::chrono::milliseconds(20));
  }
}

void ChildProcess::signal(int sig) {
  // An unreaped child keeps its pid, so the running() check ensures the signal cannot reach
  // another process that reused the number.
  if (running()) kill(pid_, sig);
}

ProgramRun runGranja(const std::vector<std::string>& args, const std::string& input,
                     const std::filesystem::path& folder, const std::vector<std::string>& env,
                     std::chrono::milliseconds timeout) {
  ProgramRun run;
  const std::filesystem::path inputFile = folder / "stdin.txt";
  if (!writeFile(inputFile, input)) {
    run.err = "could not write " + inputFile.string();
    return run;
  }
  std::vector<std::string> argv = {granjaBinary()};
  argv.insert(argv.end(), args.begin(), args.end());
  ChildProcess child;
  if (const std::string why = child.start(argv, env, inputFile, folder); !why.empty()) {
    run.err = why;
    return run;
  }
  // After a timeout the code stays empty, and the two reads below pick up whatever the live child
  // has written so far.
  run.exitCode = child.wait(timeout);
  run.out = child.out();
  run.err = child.err();
  return run;  // a program still running is killed by the child's destructor
}

}  // namespace layout_test
