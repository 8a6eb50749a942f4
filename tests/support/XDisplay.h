#pragma once
// A virtual X server for the window tests, and the few X client calls they need to act as a
// person and a window manager would: move and click the mouse (XTest), find a window by its
// title, and ask it to close (WM_DELETE_WINDOW). Xlib and XTest are loaded at run time, so
// building needs no X development files; a machine without them skips the tests.
#include <sys/types.h>

#include <optional>
#include <string>

namespace testing_support {

/// Where a program on PATH lives, if it is there.
std::optional<std::string> findProgram(const std::string& name);

/// An Xvfb of our own on a free display (-displayfd), stopped by its pid when this goes.
class VirtualDisplay {
 public:
  VirtualDisplay() = default;
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  /// Starts `binary` with a `width` x `height` screen; "" once it accepts clients, else why not.
  std::string start(const std::string& binary, int width = 1024, int height = 768);
  /// The DISPLAY value, e.g. ":3".
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

/// A connection to an X server as a person (the mouse) and a window manager (closing) would use.
class XClient {
 public:
  XClient() = default;
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  /// Connects to `display`; "" on success, else why not (a missing library is a reason to skip).
  std::string open(const std::string& display);

  struct Window {
    unsigned long id = 0;
    int x = 0, y = 0;  ///< its top-left corner on the screen
  };
  /// The first top-level window whose title is `title`.
  std::optional<Window> findWindow(const std::string& title);
  /// Moves the pointer to a screen position.
  void moveTo(int x, int y);
  /// Presses or releases the left button.
  void leftButton(bool down);
  /// One step of the mouse wheel away from the user (X's button 4, pressed and released).
  void wheelAway();
  /// Presses and releases the Escape key.
  void pressEscape();
  /// Resizes the window, as a person dragging its border (there is no window manager) would.
  bool resize(const Window& w, int width, int height);
  /// Sends the window the close request a window manager sends when its close button is used.
  bool requestClose(const Window& w);
  /// Hides (unmaps) or shows (maps) a window, as minimising and restoring it would.
  void setMapped(const Window& w, bool mapped);

 private:
  void* x11_ = nullptr;
  void* xtst_ = nullptr;
  void* display_ = nullptr;
};

}  // namespace testing_support
