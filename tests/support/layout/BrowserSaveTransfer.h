#pragma once
// The browser's save transfer as the pause screen sees it: downloads succeed, no file is picked
// or confirmed, and the browser may clear the save, so the pause screen shows the save buttons
// and the note that asks the player to export.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "host/platform/SaveTransfer.h"

namespace layout_test {

class BrowserSaveTransfer : public host::SaveTransfer {
 public:
  bool offerDownload(const std::filesystem::path&, const std::string&) override { return true; }
  void pickFile(std::uintmax_t, std::function<void(const PickedFile&)>) override {}
  void confirm(const std::string&, std::function<void(bool)>) override {}
  void restart() override {}
  bool storageMayBeCleared() const override { return true; }
};

}  // namespace layout_test
