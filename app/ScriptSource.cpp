#include "ScriptSource.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace granja_app {

std::optional<std::string> readScript(const std::string& source, std::string& error) {
  if (source == "-") {
    // The whole script is read before it runs, so a bad line stops it before anything happens.
    std::ostringstream text;
    text << std::cin.rdbuf();
    return text.str();
  }
  std::error_code ec;
  if (std::filesystem::is_directory(source, ec)) {
    error = "the script '" + source + "' is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream file(source, std::ios::binary);
  if (!file) {
    error = "could not read the script '" + source + "' (no such file, or not readable)";
    return std::nullopt;
  }
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) {
    error = "could not read the script '" + source + "' to its end";
    return std::nullopt;
  }
  return text;
}

}  // namespace granja_app
