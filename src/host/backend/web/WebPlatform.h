#pragma once
// The game in a browser page: the SDL window platform on the page's canvas, plus what the page
// does differently from a desktop. Frames come from the browser's animation frames (never a
// blocking loop), the save lives in the browser's IndexedDB and is copied there after every
// frame that wrote it, the back gesture arrives as the back key, and the player can download
// the save and load one from the device. Built only for the browser; the page's half is
// web/granja-page.js.
#include <functional>
#include <memory>

#include "host/backend/WindowPlatform.h"
#include "host/platform/Platform.h"
#include "host/platform/SaveTransfer.h"

namespace host::web {

class WebPlatform final : public Platform, private SaveTransfer {
 public:
  /// Where the page mounts the browser's stored files before the game starts.
  static constexpr const char* kDataFolder = "/granja";
  /// Where the page's packed assets are.
  static constexpr const char* kAssetFolder = "/assets";

  /// Opens the canvas; nullptr and an error line when it cannot.
  static std::unique_ptr<WebPlatform> create();

  Renderer& renderer() override { return window_->renderer(); }
  AudioDevice& audio() override { return window_->audio(); }
  double beginFrame(FrameInput& input) override;
  /// The browser paces frames to the display itself; nothing to set.
  void setFramePacing(int vsyncCount, int targetFps) override;
  /// Passed on to the window (which never waits here: its pacing is off).
  void endFrame(bool drawn) override { window_->endFrame(drawn); }
  SaveTransfer* saveTransfer() override { return this; }
  /// The page covers the game with "Gira el teléfono" in portrait (web/index.html).
  bool showsPortraitNotice() const override { return true; }

  /// Hands the frame loop to the browser: `frame` runs once per animation frame until it
  /// returns false. Returns at once; the page keeps running after main returns.
  void run(std::function<bool()> frame);

 private:
  explicit WebPlatform(std::unique_ptr<sdl::WindowPlatform> window);
  bool offerDownload(const std::filesystem::path& file, const std::string& suggestedName) override;
  void pickFile(std::uintmax_t maxBytes, std::function<void(const PickedFile&)> picked) override;
  void confirm(const std::string& question, std::function<void(bool)> answer) override;
  void restart() override;
  bool storageMayBeCleared() const override;
  bool storageFull() const override;
  static void runOneFrame(void* self);

  std::unique_ptr<sdl::WindowPlatform> window_;
  std::function<bool()> frame_;
  std::function<void(const PickedFile&)> picked_;
  std::function<void(bool)> answer_;
  std::uint64_t syncedWrites_ = 0;
  bool firstFrameTold_ = false;
};

}  // namespace host::web
