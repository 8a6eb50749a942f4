#pragma once
// The save buttons of a game recorded in the browser, in its replay: the pause screen must show
// them as the page did (they take room on it, and the recorded taps land where they stood), but
// nothing leaves or enters the replay. A download is passed over as made; a file the player
// picked, or an answer to a question, is not in the recording, so they never come (the replayed
// game waits as if the player had not chosen yet). A log line says so each time.
#include "host/platform/SaveTransfer.h"

namespace host::record {

class ReplayedSaveTransfer final : public SaveTransfer {
 public:
  bool offerDownload(const std::filesystem::path& file, const std::string& suggestedName) override;
  void pickFile(std::uintmax_t maxBytes, std::function<void(const PickedFile&)> picked) override;
  void confirm(const std::string& question, std::function<void(bool)> answer) override;
  void restart() override;
};

}  // namespace host::record
