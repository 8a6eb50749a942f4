#pragma once
// The words for the game's keys in text files (recordings): "back", "zoom-in", "zoom-out",
// "frame-counter", "left", "right", "space". One table, so a file written with one key is read
// back as the same key.
#include <optional>
#include <string_view>

#include "host/input/PointerEvent.h"

namespace host {

/// The word for `key`.
std::string_view keyName(Key key);
/// The key a word names; none for a word that names no key.
std::optional<Key> keyFromName(std::string_view name);
/// Every word, separated by '|', for messages ("back|zoom-in|...").
std::string_view keyNameList();

}  // namespace host
