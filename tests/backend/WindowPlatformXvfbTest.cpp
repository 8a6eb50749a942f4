// The window platform against a real X server: the test starts its own Xvfb (skipped when the
// machine has none), opens the game window on it and sends input through the server with the
// XTest extension, loaded at run time so that building needs no X development files.
#include "host/backend/WindowPlatform.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/render/DrawList.h"

// POSIX leaves this declaration to the program; `posix_spawn` below hands it on, so the server
// inherits the test's environment.
extern char** environ;

namespace {

using host::FrameInput;
using host::PointerEvent;
using host::sdl::WindowPlatform;

// Holds an environment variable at a value for the object's lifetime, then puts the old state
// back. An unset variable is told apart from an empty one, so it ends up unset again. Only the
// pointer to the name is kept, so the name must outlive the object; the string literals used here
// do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before `setenv`, which may invalidate the pointer `getenv` returned.
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Tries the folders of PATH in order, and the first one with an executable of that name wins: with
// "/usr/local/bin:/usr/bin" the copy in /usr/local/bin is taken before the other. Without a PATH
// it falls back to two usual folders.
std::optional<std::string> findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const auto candidate = std::filesystem::path(dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

// An Xvfb of our own on a free display, stopped (by its pid) when the test ends.
class VirtualDisplay {
 public:
  ~VirtualDisplay() {
    // The guard matters: `kill` with -1, the value before a start and after a failed one, would
    // signal every process this user may signal. Waiting afterwards reaps the child, so the server
    // is gone before the next test starts its own.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
  }

  // Starts the server; "" on success, else why not.
  std::string start(const std::string& binary) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    // Only the read end closes on exec. The write end must stay open in the child under the same
    // number, since `-displayfd` names it by that number.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    // With `-displayfd` the server picks a free display itself and reports it, so parallel runs
    // don't fight over a fixed number. `-noreset` keeps it from resetting when its last client
    // disconnects.
    std::vector<std::string> args = {binary, "-displayfd", fd, "-screen", "0", "1024x768x24",
                                     "-nolisten", "tcp", "-noreset"};
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn;
    // the closing null ends the list for the child.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its own copy of the write end. Otherwise a server that dies early would
    // never give end of file on the pipe, and the loop below would wait out its 15 seconds.
    close(fds[1]);
    if (rc != 0) {
      close(fds[0]);
      // After a failed spawn the pid is unspecified, so it is reset to keep the destructor from
      // signalling a stranger.
      pid_ = -1;
      return "could not start " + binary;
    }
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    // The number may arrive in pieces, so reading goes on until its newline: "99\n" becomes
    // display ":99". Polling in steps of 200 ms keeps the deadline in force while the server is
    // silent.
    while (std::chrono::steady_clock::now() < until && number.find('\n') == std::string::npos) {
      if (poll(&p, 1, 200) > 0) {
        char buf[16];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<std::size_t>(n));
      }
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) return "Xvfb did not report a display";
    display_ = ":" + number.substr(0, number.find('\n'));
    return {};
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// The few Xlib and XTest calls the test needs, from the shared libraries.
class XTest {
 public:
  // The connection closes first, because `closeDisplay_` points into libX11 and is no longer
  // callable once that library is unloaded.
  ~XTest() {
    if (display_) closeDisplay_(display_);
    if (xtst_) SDL_UnloadObject(xtst_);
    if (x11_) SDL_UnloadObject(x11_);
  }
  // Returns "" on success, else the reason. A failure may leave libraries loaded; the destructor
  // releases whatever was reached. The display is handled as a plain `void*`, which is what makes
  // the X headers unnecessary.
  std::string open(const std::string& display) {
    x11_ = SDL_LoadObject("libX11.so.6");
    xtst_ = SDL_LoadObject("libXtst.so.6");
    if (!xtst_) xtst_ = SDL_LoadObject("libXtst.so");
    if (!x11_ || !xtst_) return "libX11 or libXtst is missing (Debian package libxtst-dev)";
    auto get = [](void* lib, const char* name) { return SDL_LoadFunction(lib, name); };
    openDisplay_ = reinterpret_cast<void* (*)(const char*)>(get(x11_, "XOpenDisplay"));
    closeDisplay_ = reinterpret_cast<int (*)(void*)>(get(x11_, "XCloseDisplay"));
    sync_ = reinterpret_cast<int (*)(void*, int)>(get(x11_, "XSync"));
    keysymToKeycode_ = reinterpret_cast<unsigned char (*)(void*, unsigned long)>(
        get(x11_, "XKeysymToKeycode"));
    motion_ = reinterpret_cast<int (*)(void*, int, int, int, unsigned long)>(
        get(xtst_, "XTestFakeMotionEvent"));
    button_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(
        get(xtst_, "XTestFakeButtonEvent"));
    key_ = reinterpret_cast<int (*)(void*, unsigned, int, unsigned long)>(
        get(xtst_, "XTestFakeKeyEvent"));
    if (!openDisplay_ || !closeDisplay_ || !sync_ || !keysymToKeycode_ || !motion_ || !button_ ||
        !key_)
      return "libXtst lacks the XTest calls";
    display_ = openDisplay_(display.c_str());
    return display_ ? "" : "could not connect to " + display;
  }
  // Coordinates count from the screen's corner, not the window's, so callers add `windowX` and
  // `windowY`. The -1 means the screen the pointer is on. `XSync` sends the request and waits
  // until the server has processed it; its 0 keeps queued events.
  void moveTo(int x, int y) { motion_(display_, -1, x, y, 0), sync_(display_, 0); }
  void leftButton(bool down) { button_(display_, 1, down ? 1 : 0, 0), sync_(display_, 0); }
  void wheelAway() {  // X reports one wheel step away from the user as button 4
    button_(display_, 4, 1, 0);
    button_(display_, 4, 0, 0);
    sync_(display_, 0);
  }
  void escape() {
    // The server takes keycodes, which depend on its keyboard map, so the key symbol is translated
    // on the live connection.
    const unsigned code = keysymToKeycode_(display_, 0xff1b);  // XK_Escape
    key_(display_, code, 1, 0);
    key_(display_, code, 0, 0);
    sync_(display_, 0);
  }

 private:
  void* x11_ = nullptr;
  void* xtst_ = nullptr;
  void* display_ = nullptr;
  void* (*openDisplay_)(const char*) = nullptr;
  int (*closeDisplay_)(void*) = nullptr;
  int (*sync_)(void*, int) = nullptr;
  unsigned char (*keysymToKeycode_)(void*, unsigned long) = nullptr;
  int (*motion_)(void*, int, int, int, unsigned long) = nullptr;
  int (*button_)(void*, unsigned, int, unsigned long) = nullptr;
  int (*key_)(void*, unsigned, int, unsigned long) = nullptr;
};

// Each test gets its own server, input connection and 320x240 window. A missing Xvfb or XTest
// library skips the test, while a server that fails to start or a window that never shows fails
// it.
class WindowUnderXvfb : public testing::Test {
 protected:
  void SetUp() override {
    const auto binary = findProgram("Xvfb");
    if (!binary) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh --with-xvfb)";
    const std::string why = server.start(*binary);
    ASSERT_EQ(why, "");
    // This must come after the server's start, which yields the name, and before the window is
    // created, since SDL reads DISPLAY when it connects.
    displayEnv.emplace("DISPLAY", server.display());
    const std::string xtestProblem = xtest.open(server.display());
    if (!xtestProblem.empty()) GTEST_SKIP() << xtestProblem;

    host::sdl::WindowSettings settings;
    settings.size = {320, 240};
    platform = WindowPlatform::create(settings);
    ASSERT_NE(platform, nullptr);
    platform->setFramePacing(0, 120);
    ASSERT_TRUE(runFrames([&](const FrameInput&) {
      return (SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_SHOWN) != 0;
    })) << "the window never showed";
    runFrames([](const FrameInput&) { return false; }, 10);  // let the server settle
    // Read only after the settling frames: the server places the window asynchronously, and an
    // outdated position would shift every click.
    SDL_GetWindowPosition(platform->window(), &windowX, &windowY);
  }

  // Runs frames (drawing an empty list) until `done` says so or `limit` frames have passed.
  bool runFrames(const std::function<bool(const FrameInput&)>& done, int limit = 300) {
    host::DrawList empty;
    for (int i = 0; i < limit; ++i) {
      // Events pile up in `pointers` and `keys` across calls and are not cleared, so a test sees
      // its whole history. They are recorded before `done` is asked, which lets it look at
      // `pointers.back()`. A `done` that returns false turns the call into a wait of `limit`
      // frames.
      platform->beginFrame(input);
      for (const PointerEvent& p : input.pointers) pointers.push_back(p);
      keys += static_cast<int>(input.keys.size());
      platform->renderer().render(empty, host::Color{40, 90, 40, 255});
      if (done(input)) return true;
    }
    return false;
  }

  // The order of these members matters, as they are destroyed in reverse: the window and the XTest
  // connection go while the server still runs, then DISPLAY is restored, then the server stops,
  // and the driver variables come last.
  ScopedEnv videoDriver{"SDL_VIDEODRIVER", "x11"};
  ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
  VirtualDisplay server;
  // Optional because the display's name is known only once the server runs.
  std::optional<ScopedEnv> displayEnv;
  XTest xtest;
  std::unique_ptr<WindowPlatform> platform;
  // Keeps the last frame's input after `runFrames` returns, which the resize test reads.
  FrameInput input;
  std::vector<PointerEvent> pointers;
  int keys = 0;
  int windowX = 0, windowY = 0;
};

TEST_F(WindowUnderXvfb, AClickAndDragArriveAsOneFingerAtTheRightPixels) {
  // The pointer is placed before the press, and `front()` must later be the Down event, so moving
  // without a button held must produce no pointer event.
  xtest.moveTo(windowX + 100, windowY + 50);
  runFrames([](const FrameInput&) { return false; }, 5);
  xtest.leftButton(true);
  ASSERT_TRUE(runFrames([&](const FrameInput&) { return !pointers.empty(); }))
      << "the press never arrived";
  xtest.moveTo(windowX + 140, windowY + 70);
  // The result isn't checked here; a lost move shows up below, where at least Down, Move and Up
  // are required. `back()` is valid because the press has already arrived.
  runFrames([&](const FrameInput&) { return pointers.back().type == PointerEvent::Type::Move; });
  xtest.leftButton(false);
  ASSERT_TRUE(runFrames([&](const FrameInput&) {
    return pointers.back().type == PointerEvent::Type::Up;
  })) << "the release never arrived";

  ASSERT_GE(pointers.size(), 3u);
  const PointerEvent& down = pointers.front();
  EXPECT_EQ(down.id, 0);
  EXPECT_EQ(down.type, PointerEvent::Type::Down);
  EXPECT_FLOAT_EQ(down.x, 100);
  EXPECT_FLOAT_EQ(down.y, 50);
  const PointerEvent& up = pointers.back();
  EXPECT_EQ(up.id, 0);
  EXPECT_FLOAT_EQ(up.x, 140);
  EXPECT_FLOAT_EQ(up.y, 70);
  // Checks just the events between the first and the last. Their number is left open, since one
  // drag may arrive as several moves.
  for (std::size_t i = 1; i + 1 < pointers.size(); ++i) {
    EXPECT_EQ(pointers[i].type, PointerEvent::Type::Move);
    EXPECT_EQ(pointers[i].id, 0);
  }
}

TEST_F(WindowUnderXvfb, TheWheelBecomesATwoFingerPinchAroundTheCursor) {
  xtest.moveTo(windowX + 160, windowY + 120);
  runFrames([](const FrameInput&) { return false; }, 5);
  xtest.wheelAway();
  ASSERT_TRUE(runFrames([&](const FrameInput&) {
    return !pointers.empty() && pointers.back().type == PointerEvent::Type::Up;
  })) << "the pinch never ended";
  // Six is a Down, a Move and an Up for each of two fingers. The indices below rely on the left
  // finger being reported before the right.
  ASSERT_GE(pointers.size(), 6u);
  const PointerEvent& left = pointers[0];
  const PointerEvent& right = pointers[1];
  EXPECT_EQ(left.id, host::sdl::PinchEmulator::kLeftFingerId);
  EXPECT_EQ(right.id, host::sdl::PinchEmulator::kRightFingerId);
  EXPECT_EQ(left.type, PointerEvent::Type::Down);
  // The fingers must lie evenly around the cursor, so the middle of their x values is the 160 it
  // was moved to.
  EXPECT_FLOAT_EQ((left.x + right.x) / 2, 160);
  EXPECT_FLOAT_EQ(left.y, 120);
  const PointerEvent& lastLeft = pointers[pointers.size() - 2];
  const PointerEvent& lastRight = pointers.back();
  EXPECT_GT(lastRight.x - lastLeft.x, right.x - left.x) << "wheel away spreads the fingers";
}

TEST_F(WindowUnderXvfb, EscapeIsBackAndResizingChangesTheScreen) {
  xtest.moveTo(windowX + 10, windowY + 10);  // keyboard focus follows the pointer here
  runFrames([](const FrameInput&) { return false; }, 5);
  xtest.escape();
  EXPECT_TRUE(runFrames([&](const FrameInput&) { return keys > 0; })) << "Escape never arrived";
  // The press and the release were both sent, yet they must count as one key.
  EXPECT_EQ(keys, 1);

  EXPECT_EQ(input.screen, (host::SizeI{320, 240}));
  // The new size comes back through the X server, so the test runs frames until it shows in the
  // input.
  SDL_SetWindowSize(platform->window(), 400, 300);
  EXPECT_TRUE(runFrames([&](const FrameInput& in) { return in.screen == host::SizeI{400, 300}; }))
      << "screen stayed " << input.screen.w << "x" << input.screen.h;
}

TEST_F(WindowUnderXvfb, KeepsTheFrameForScreenshots) {
  host::DrawList list;
  host::DrawCommand c;
  c.kind = host::DrawKind::Rect;
  // The rectangle covers pixels 10 to 29 both ways, so (15, 15) must be red and (100, 100) the
  // blue background.
  c.dst = {10, 10, 20, 20};
  c.color = {255, 0, 0, 255};
  list.push(c);
  platform->renderer().render(list, host::Color{0, 0, 255, 255});
  host::Image frame;
  ASSERT_TRUE(platform->renderer().readPixels(frame));
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.at(15, 15), (host::Color{255, 0, 0, 255}));
  EXPECT_EQ(frame.at(100, 100), (host::Color{0, 0, 255, 255}));
}

}  // namespace
