#pragma once
// Where the headless driver's commands come from: a file, or standard input for "-".
#include <optional>
#include <string>

namespace granja_app {

/// The whole script text; std::nullopt with `error` set when the file cannot be read.
std::optional<std::string> readScript(const std::string& source, std::string& error);

}  // namespace granja_app
