// The processor time the game window takes while nobody plays, under a virtual X server (Xvfb,
// software drawing, no GPU, no sound card), as the `granja` program itself, started as a child:
//   IdleWindow/shown    a new farm in view, nothing moving but the clock, the waits' labels and
//                       the music: processor seconds (user + system) per real second.
//   IdleWindow/hidden   the same window unmapped (hidden, as minimised): its frames sleep.
// Each figure is measured over kMeasureSeconds of real time after the window has settled. The
// counter cpuPerSecond is the figure (1.0 would be one core kept busy).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/XDisplay.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kMeasureSeconds = 5;
constexpr double kSettleSeconds = 3;

fs::path granjaProgram() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "granja";
  return fs::exists(program, ec) ? program : fs::path{};
}

// utime + stime of a process, in seconds (-1 when it cannot be read).
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 14) utime = std::stod(field);
    if (i == 15) {
      stime = std::stod(field);
      break;
    }
  }
  return (utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Processor seconds per real second over kMeasureSeconds.
double measure(pid_t pid) {
  const double before = cpuSeconds(pid);
  const auto start = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(kMeasureSeconds));
  const double after = cpuSeconds(pid);
  const double real = std::chrono::duration<double>(Clock::now() - start).count();
  return before < 0 || after < 0 ? -1 : (after - before) / real;
}

void IdleWindow(benchmark::State& state, bool hidden) {
  const fs::path program = granjaProgram();
  const auto xvfb = testing_support::findProgram("Xvfb");
  if (program.empty() || !xvfb) {
    state.SkipWithError("needs the granja program beside this benchmark and Xvfb");
    return;
  }
  testing_support::VirtualDisplay display;
  if (const std::string why = display.start(*xvfb, 1280, 720); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  testing_support::XClient x;
  if (const std::string why = x.open(display.name()); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  const fs::path data = fs::temp_directory_path() / ("granja-bench-idle-" + std::to_string(getpid()));
  fs::remove_all(data);
  for (auto _ : state) {
    std::vector<std::string> args = {program.string(), "--data-dir", data.string(), "--size", "1280x720"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("DISPLAY=", 0) != 0) env.emplace_back(*e);
    env.push_back("DISPLAY=" + display.name());
    env.push_back("SDL_VIDEODRIVER=x11");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      state.SkipWithError("could not start the program");
      break;
    }
    // The window's appearance is the sign the game is up (bounded: 30 s).
    std::optional<testing_support::XClient::Window> window;
    for (const auto until = Clock::now() + std::chrono::seconds(30); !window && Clock::now() < until;) {
      window = x.findWindow("Granja");
      if (!window) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!window) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      state.SkipWithError("the window never appeared");
      break;
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    if (hidden) {
      x.setMapped(*window, false);
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    const double cpu = measure(pid);
    state.SetIterationTime(kMeasureSeconds);
    state.counters["cpuPerSecond"] = cpu;
    x.requestClose(*window);  // a hidden window still hears it: its frames wait on events
    int status = 0;
    for (const auto until = Clock::now() + std::chrono::seconds(10); Clock::now() < until;) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  fs::remove_all(data);
}

void IdleWindowShown(benchmark::State& state) { IdleWindow(state, false); }
void IdleWindowHidden(benchmark::State& state) { IdleWindow(state, true); }

}  // namespace

BENCHMARK(IdleWindowShown)->Name("IdleWindow/shown")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(IdleWindowHidden)->Name("IdleWindow/hidden")->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
