#pragma once
// Picture files: PNG (and the other formats SDL2_image reads) into host::Image, and host::Image
// out as PNG. Failures write one error line naming the file and never throw.
#include <filesystem>
#include <optional>
#include <string>

#include "host/render/Image.h"

namespace host::sdl {

/// Reads a picture file as straight-alpha RGBA; std::nullopt and an error line naming the file
/// when it is missing or cannot be decoded.
std::optional<Image> loadImageFile(const std::filesystem::path& file);

/// Writes `image` as a PNG file (the folder must exist) under a temporary name, renamed once
/// every byte is on the disk; "" or the cause. Writes no line of its own.
std::string writeImagePng(const Image& image, const std::filesystem::path& file);
/// writeImagePng with an error line naming the file and the cause; false on failure.
bool saveImagePng(const Image& image, const std::filesystem::path& file);

}  // namespace host::sdl
