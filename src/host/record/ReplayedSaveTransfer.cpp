/*
 * Meets each request of a replayed game with a log line alone: no file is opened, no state is
 * kept, and both callbacks are dropped without being called.
 */
#include "host/record/ReplayedSaveTransfer.h"

#include "host/Log.h"

namespace host::record {

bool ReplayedSaveTransfer::offerDownload(const std::filesystem::path&,
                                         const std::string& suggestedName) {
  log::info("the replay passes over the recorded game's download of " + suggestedName);
  // True reports the offer as made, although the path is ignored and only the suggested name is
  // used.
  return true;
}

void ReplayedSaveTransfer::pickFile(std::uintmax_t, std::function<void(const PickedFile&)>) {
  log::warning(
      "the recorded game asked for a file; the file is not in the recording, so the replay goes on "
      "without it");
}

void ReplayedSaveTransfer::confirm(const std::string& question, std::function<void(bool)>) {
  log::warning("the recorded game asked \"" + question + "\"; the answer is not in the recording");
}

void ReplayedSaveTransfer::restart() {
  log::warning("the recorded game restarted here; the replay does not");
}

}  // namespace host::record
