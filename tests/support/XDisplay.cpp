/*
 * Starts a virtual X server as a child process and acts on its windows as a client, through Xlib
 * and XTest functions looked up by name at run time. VirtualDisplay::start produces the display
 * name that XClient::open connects to, and the other XClient calls work on the handles open
 * stores, so it must succeed first. Input and window requests end with XSync, which waits until
 * the server has processed them. Destroy the client before the display, since its destructor still
 * talks to the server.
 */
#include "support/XDisplay.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

extern char** environ;

namespace testing_support {
namespace {

// The Xlib types the calls below use, as the X11 headers lay them out.
using XWindow = unsigned long;
using XAtom = unsigned long;
// Xlib reads this as raw memory, so the order and types of the fields must stay as they are; data
// holds longs even when format is 32.
struct XClientMessage {
  int type;
  unsigned long serial;
  int sendEvent;
  void* display;
  XWindow window;
  XAtom messageType;
  int format;
  long data[5];
};
// The padding gives the union the full size of Xlib's own event type, which is larger than the
// client message alone.
union XEventStorage {
  int type;
  XClientMessage message;
  long pad[24];
};
constexpr int kClientMessage = 33;

// A library that did not load and a name that is not found both give null, so callers need one
// check for the two.
template <class F>
F symbol(void* lib, const char* name) {
  return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

}  // namespace

std::optional<std::string> findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  // The first executable match in PATH order wins.
  for (std::string dir; std::getline(dirs, dir, ':');) {
    const auto candidate = std::filesystem::path(dir) / name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
  }
  return std::nullopt;
}

VirtualDisplay::~VirtualDisplay() {
  // The guard matters: kill with -1 would signal every process the user may signal. Waiting
  // afterwards reaps the child, so the server has gone when this returns.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
}

std::string VirtualDisplay::start(const std::string& binary, int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  // The child must inherit only the write end, whose number it gets through -displayfd; the read
  // end closes when it is executed.
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  std::vector<std::string> args = {binary, "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                   std::to_string(width) + "x" + std::to_string(height) + "x24",
                                   "-nolisten", "tcp", "-noreset"};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const int rc = posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the parent's copy of the write end closed, a server that exits early makes read return 0,
  // and the loop ends without waiting out the 15 seconds.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    // Keeps the destructor from signalling a process that was never started.
    pid_ = -1;
    return "could not start " + binary;
  }
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // The number can arrive in pieces, so only the newline completes it: "1" and then "2\n" give
  // ":12". The short poll lets the deadline be checked about every 200 ms.
  while (std::chrono::steady_clock::now() < until && number.find('\n') == std::string::npos) {
    if (poll(&p, 1, 200) > 0) {
      char buf[16];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
    }
  }
  close(fds[0]);
  // pid_ stays set on this failure, so the destructor still stops the server.
  if (number.find('\n') == std::string::npos) return "Xvfb did not report a display";
  name_ = ":" + number.substr(0, number.find('\n'));
  return {};
}

XClient::~XClient() {
  // The connection must be closed before libX11 is unloaded, because XCloseDisplay lives in that
  // library.
  if (display_) symbol<int (*)(void*)>(x11_, "XCloseDisplay")(display_);
  if (xtst_) dlclose(xtst_);
  if (x11_) dlclose(x11_);
}

std::string XClient::open(const std::string& display) {
  x11_ = dlopen("libX11.so.6", RTLD_NOW);
  xtst_ = dlopen("libXtst.so.6", RTLD_NOW);
  if (!x11_ || !xtst_) return "libX11 or libXtst is missing (Debian package libxtst-dev)";
  auto openDisplay = symbol<void* (*)(const char*)>(x11_, "XOpenDisplay");
  // The lookups for XTest and the key code only test that the names exist, so their absence is
  // reported here and not met in the middle of a test.
  if (!openDisplay || !symbol<void*>(xtst_, "XTestFakeMotionEvent") ||
      !symbol<void*>(xtst_, "XTestFakeKeyEvent") || !symbol<void*>(x11_, "XKeysymToKeycode"))
    return "libXtst lacks the XTest calls";
  display_ = openDisplay(display.c_str());
  return display_ ? "" : "could not connect to " + display;
}

std::optional<XClient::Window> XClient::findWindow(const std::string& title) {
  auto root = symbol<XWindow (*)(void*)>(x11_, "XDefaultRootWindow");
  auto queryTree = symbol<int (*)(void*, XWindow, XWindow*, XWindow*, XWindow**, unsigned*)>(
      x11_, "XQueryTree");
  auto fetchName = symbol<int (*)(void*, XWindow, char**)>(x11_, "XFetchName");
  auto translate = symbol<int (*)(void*, XWindow, XWindow, int, int, int*, int*, XWindow*)>(
      x11_, "XTranslateCoordinates");
  auto xfree = symbol<int (*)(void*)>(x11_, "XFree");
  if (!root || !queryTree || !fetchName || !translate || !xfree) return std::nullopt;

  const XWindow top = root(display_);
  XWindow rootOut = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!queryTree(display_, top, &rootOut, &parent, &children, &count)) return std::nullopt;
  std::optional<Window> found;
  // Only direct children of the root are searched; windows nested deeper are not found.
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (fetchName(display_, children[i], &name) && name) {
      if (title == name) {
        Window w{children[i], 0, 0};
        XWindow child = 0;
        // Translating the window's own (0, 0) into root coordinates gives its corner on the
        // screen.
        translate(display_, children[i], top, 0, 0, &w.x, &w.y, &child);
        found = w;
      }
      // Xlib allocated the name, as it did the child list below, so both go back through XFree.
      xfree(name);
    }
  }
  if (children) xfree(children);
  return found;
}

void XClient::moveTo(int x, int y) {
  // Screen -1 means the one the pointer is on, and the last 0 asks for no delay.
  symbol<int (*)(void*, int, int, int, unsigned long)>(xtst_, "XTestFakeMotionEvent")(display_, -1,
                                                                                      x, y, 0);
  symbol<int (*)(void*, int)>(x11_, "XSync")(display_, 0);
}

void XClient::leftButton(bool down) {
  symbol<int (*)(void*, unsigned, int, unsigned long)>(xtst_, "XTestFakeButtonEvent")(
      display_, 1, down ? 1 : 0, 0);
  symbol<int (*)(void*, int)>(x11_, "XSync")(display_, 0);
}

void XClient::wheelAway() {
  auto button = symbol<int (*)(void*, unsigned, int, unsigned long)>(xtst_, "XTestFakeButtonEvent");
  button(display_, 4, 1, 0);
  button(display_, 4, 0, 0);
  symbol<int (*)(void*, int)>(x11_, "XSync")(display_, 0);
}

void XClient::pressEscape() {
  auto toKeycode = symbol<unsigned char (*)(void*, unsigned long)>(x11_, "XKeysymToKeycode");
  auto key = symbol<int (*)(void*, unsigned, int, unsigned long)>(xtst_, "XTestFakeKeyEvent");
  // XTest takes key codes, which depend on the server's keyboard map, so the symbol is translated
  // on each call.
  const unsigned code = toKeycode(display_, 0xff1b);  // XK_Escape
  key(display_, code, 1, 0);
  key(display_, code, 0, 0);
  symbol<int (*)(void*, int)>(x11_, "XSync")(display_, 0);
}

bool XClient::resize(const Window& w, int width, int height) {
  auto resizeWindow = symbol<int (*)(void*, XWindow, unsigned, unsigned)>(x11_, "XResizeWindow");
  // Xlib takes unsigned sizes: a negative one would turn into a huge number, and zero is a
  // protocol error, which by default ends the process.
  if (!resizeWindow || width <= 0 || height <= 0) return false;
  resizeWindow(display_, w.id, static_cast<unsigned>(width), static_cast<unsigned>(height));
  symbol<int (*)(void*, int)>(x11_, "XSync")(display_, 0);
  return true;
}

bool XClient::requestClose(const Window& w) {
  auto internAtom = symbol<XAtom (*)(void*, const char*, int)>(x11_, "XInternAtom");
  auto sendEvent = symbol<int (*)(void*, XWindow, int, long, XEventStorage*)>(x11_, "XSendEvent");
  if (!internAtom || !sendEvent) return false;
  XEventStorage event;
  std::memset(&event, 0, sizeof event);
  event.message.type = kClientMessage;
  event.message.window = w.id;
  event.message.messageType = internAtom(display_, "WM_PROTOCOLS", 0);
  event.message.format = 32;
  event.message.data[0] = static_cast<long>(internAtom(display_, "WM_DELETE_WINDOW", 0));
  event.message.data[1] = 0;  // CurrentTime
  // With an empty event mask the message goes to the client that created the window. The result
  // says only that it was sent, not that the window closed.
  const int sent = sendEvent(display_, w.id, 0, 0, &event);
  symbol<int (*)(void*, int)>(x11_, "XSync")(display_, 0);
  return sent != 0;
}

void XClient::setMapped(const Window& w, bool mapped) {
  if (!display_) return;
  symbol<int (*)(void*, XWindow)>(x11_, mapped ? "XMapWindow" : "XUnmapWindow")(display_, w.id);
  symbol<int (*)(void*, int)>(x11_, "XSync")(display_, 0);
}

}  // namespace testing_support
