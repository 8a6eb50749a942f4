#pragma once
// The application's private, persistent data folder: $XDG_DATA_HOME/granja, else
// ~/.local/share/granja. Programs (--data-dir) and tests point it elsewhere.
#include <cstdint>
#include <filesystem>

namespace host {

/// The folder in use; created on first use if it does not exist. Never empty.
std::filesystem::path dataFolder();
/// Points the data folder elsewhere (a program option or a test's temporary folder).
/// An empty path goes back to the default.
void setDataFolder(const std::filesystem::path& folder);
/// The default folder, ignoring any override.
std::filesystem::path defaultDataFolder();

/// Called after something in the data folder was written for good (a store commit, the
/// settings file). Platforms whose files live in memory until copied out (the browser) copy
/// them when the count has moved since they last looked.
void noteDataWritten();
/// How many times noteDataWritten has been called since the process started.
std::uint64_t dataWrites();

}  // namespace host
