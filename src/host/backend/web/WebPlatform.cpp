#include "host/backend/web/WebPlatform.h"

#include <emscripten.h>

#include <exception>
#include <string>

#include "host/DataFolder.h"
#include "host/Log.h"

namespace host::web {
namespace {

// The page's half (web/granja-page.js defines window.granjaPage).
EM_JS(int, granja_take_back_presses, (), { return window.granjaPage ? window.granjaPage.takeBackPresses() : 0; });
EM_JS(void, granja_sync_save, (), { if (window.granjaPage) window.granjaPage.syncSave(); });
EM_JS(void, granja_first_frame, (), { if (window.granjaPage) window.granjaPage.firstFrameDrawn(); });
EM_JS(void, granja_frame_done, (double ms), { if (window.granjaPage) window.granjaPage.frameDone(ms); });
EM_JS(int, granja_offer_download, (const char* path, const char* name), {
  return window.granjaPage ? window.granjaPage.offerDownload(UTF8ToString(path), UTF8ToString(name)) : 0;
});
EM_JS(void, granja_pick_file, (const char* folder, double maxBytes), {
  if (window.granjaPage) window.granjaPage.pickFile(UTF8ToString(folder), maxBytes);
});
// The size of the file picked since the last call (-1: none yet), and its copy's path in `out`
// ("" when it was too large to be read).
EM_JS(double, granja_take_picked_file, (char* out, int size), {
  const picked = window.granjaPage ? window.granjaPage.takePickedFile() : null;
  if (!picked) return -1;
  stringToUTF8(picked.path, out, size);
  return picked.bytes;
});
EM_JS(void, granja_confirm, (const char* question), {
  if (window.granjaPage) window.granjaPage.confirm(UTF8ToString(question));
});
EM_JS(int, granja_take_answer, (), { return window.granjaPage ? window.granjaPage.takeAnswer() : -1; });
EM_JS(void, granja_restart, (), { if (window.granjaPage) window.granjaPage.restart(); });
// 1: the browser promised to keep the stored files; 0: it may clear them; -1: not known yet.
EM_JS(int, granja_storage_kept, (),
      { return window.granjaPage ? window.granjaPage.storageKept : -1; });
EM_JS(int, granja_full_copies, (),
      { return window.granjaPage ? window.granjaPage.fullCopies : 0; });

}  // namespace

std::unique_ptr<WebPlatform> WebPlatform::create() {
  sdl::WindowSettings settings;
  settings.size = {780, 360};  // the page's stylesheet sizes the canvas; SDL follows it
  settings.highDpi = true;     // drawn at the device's pixel ratio (the page caps it at 3)
  settings.waitInBackground = false;  // a wait in a frame would block the page (see there)
  auto window = sdl::WindowPlatform::create(settings);
  // A browser without WebGL (headless Firefox, or one with it turned off) gets SDL's software
  // renderer, whose picture has the canvas's CSS size: on a canvas of more pixels it would fill
  // only the top-left corner, and taps would land beside what they hit. That canvas keeps one
  // pixel per CSS pixel.
  if (window && window->sdlRenderer().driverName() == "software") {
    window.reset();
    settings.highDpi = false;
    window = sdl::WindowPlatform::create(settings);
  }
  if (!window) return nullptr;
  return std::unique_ptr<WebPlatform>(new WebPlatform(std::move(window)));
}

WebPlatform::WebPlatform(std::unique_ptr<sdl::WindowPlatform> window) : window_(std::move(window)) {
  // Sleeping in a frame would stop the whole page: pacing is the browser's.
  window_->setFramePacing(0, 0);
  // Starting from the current count means only later writes make beginFrame ask for a copy.
  syncedWrites_ = dataWrites();
}

void WebPlatform::setFramePacing(int, int) {}

double WebPlatform::beginFrame(FrameInput& input) {
  // The previous frame is over: what it saved is copied into the browser's storage now.
  if (const std::uint64_t writes = dataWrites(); writes != syncedWrites_) {
    syncedWrites_ = writes;
    granja_sync_save();
  }
  const double seconds = window_->beginFrame(input);
  for (int n = granja_take_back_presses(); n > 0; --n) input.keys.push_back(Key::Back);
  char path[1024];
  if (picked_) {
    if (const double bytes = granja_take_picked_file(path, sizeof path); bytes >= 0) {
      auto picked = std::move(picked_);
      picked_ = nullptr;
      picked(PickedFile{std::filesystem::path(path), static_cast<std::uintmax_t>(bytes)});
    }
  }
  if (answer_) {
    if (const int answer = granja_take_answer(); answer >= 0) {
      auto then = std::move(answer_);
      answer_ = nullptr;
      then(answer == 1);
    }
  }
  return seconds;
}

void WebPlatform::run(std::function<bool()> frame) {
  frame_ = std::move(frame);
  // A rate of 0 selects animation frames, and false makes the call return instead of simulating an
  // endless loop. The browser keeps `this`, so the platform must outlive the loop.
  emscripten_set_main_loop_arg(&WebPlatform::runOneFrame, this, 0, false);
}

void WebPlatform::runOneFrame(void* self) {
  auto& platform = *static_cast<WebPlatform*>(self);
  // Stays false if the frame throws, so an exception ends the loop just as a returned false does.
  bool goOn = false;
  const double start = emscripten_get_now();
  try {
    goOn = platform.frame_();
  } catch (const std::exception& e) {
    log::error(std::string("the game stopped on an unexpected error: ") + e.what());
  }
  granja_frame_done(emscripten_get_now() - start);  // the page keeps the recent frame times
  if (!platform.firstFrameTold_) {
    platform.firstFrameTold_ = true;
    granja_first_frame();
  }
  if (!goOn) {
    emscripten_cancel_main_loop();
    // No further beginFrame will notice the last frame's writes, so the copy is requested here.
    granja_sync_save();
  }
}

bool WebPlatform::offerDownload(const std::filesystem::path& file, const std::string& suggestedName) {
  if (granja_offer_download(file.c_str(), suggestedName.c_str()) != 0) return true;
  log::error("the page could not offer " + file.string() + " as a download");
  return false;
}

void WebPlatform::pickFile(std::uintmax_t maxBytes, std::function<void(const PickedFile&)> picked) {
  picked_ = std::move(picked);
  granja_pick_file("/tmp", static_cast<double>(maxBytes));
}

void WebPlatform::confirm(const std::string& question, std::function<void(bool)> answer) {
  answer_ = std::move(answer);
  granja_confirm(question.c_str());
}

bool WebPlatform::storageMayBeCleared() const { return granja_storage_kept() == 0; }

bool WebPlatform::storageFull() const { return granja_full_copies() > 0; }

void WebPlatform::restart() {
  // Requested before the restart, without comparing write counts as beginFrame does.
  granja_sync_save();
  granja_restart();
}

}  // namespace host::web
