#pragma once
// Moving a save file out of the game and into it, where the platform lets the player do so
// (the browser: a download, and a file picked from the device). Platforms without it return
// no SaveTransfer, and the game shows no buttons for it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace host {

class SaveTransfer {
 public:
  virtual ~SaveTransfer() = default;
  /// Offers the file at `file` to the player as a download named `suggestedName`. False, with
  /// an error line, when it could not be offered.
  virtual bool offerDownload(const std::filesystem::path& file, const std::string& suggestedName) = 0;
  /// A file the player picked.
  struct PickedFile {
    /// Where a copy of it lies; empty when it was larger than asked for and so never read
    /// (its bytes would have taken that much memory). The copy is the caller's to remove.
    std::filesystem::path file;
    /// Its size in bytes.
    std::uintmax_t bytes = 0;
  };
  /// Asks the player for a file of at most `maxBytes`; when one was chosen, `picked` gets it
  /// between two frames (never if the player cancelled).
  virtual void pickFile(std::uintmax_t maxBytes, std::function<void(const PickedFile&)> picked) = 0;
  /// Asks the player `question` with a yes and a no; `answer` gets the reply between two
  /// frames.
  virtual void confirm(const std::string& question, std::function<void(bool)> answer) = 0;
  /// Starts the game again from its stored files (after a save was replaced).
  virtual void restart() = 0;
  /// True while the storage that keeps the save may clear it by itself: a browser that did not
  /// promise to keep it (it may when it runs short of room), or a private window's (gone when
  /// the window closes). Exporting the save is then the way to keep it.
  virtual bool storageMayBeCleared() const { return false; }
  /// True from a copy of the save refused because that storage is full until one fits again
  /// (the game goes on in memory meanwhile, unsaved).
  virtual bool storageFull() const { return false; }
};

}  // namespace host
