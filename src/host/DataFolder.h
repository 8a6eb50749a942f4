#pragma once
// The application's private, persistent data folder: $XDG_DATA_HOME/granja, else
// ~/.local/share/granja. Programs (--data-dir) and tests point it elsewhere.
#include <filesystem>

namespace host {

/// The folder in use; created on first use if it does not exist. Never empty.
std::filesystem::path dataFolder();
/// Points the data folder elsewhere (a program option or a test's temporary folder).
/// An empty path goes back to the default.
void setDataFolder(const std::filesystem::path& folder);
/// The default folder, ignoring any override.
std::filesystem::path defaultDataFolder();

}  // namespace host
