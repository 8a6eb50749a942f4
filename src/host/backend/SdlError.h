#pragma once
// SDL reports failures through one thread-local text; every backend message quotes it.
#include <SDL.h>

#include <string>

namespace host::sdl {

/// The text of SDL's last failure on this thread, or "unknown SDL failure" when it is empty.
inline std::string sdlError() {
  const char* text = SDL_GetError();
  return text && *text ? std::string(text) : std::string("unknown SDL failure");
}

}  // namespace host::sdl
