#include "host/input/KeyNames.h"

#include <array>
#include <utility>

namespace host {
namespace {

constexpr std::array<std::pair<Key, std::string_view>, 7> kNames{{
    {Key::Back, "back"},
    {Key::ZoomIn, "zoom-in"},
    {Key::ZoomOut, "zoom-out"},
    {Key::FrameCounter, "frame-counter"},
    {Key::Left, "left"},
    {Key::Right, "right"},
    {Key::Space, "space"},
}};

}  // namespace

std::string_view keyName(Key key) {
  for (const auto& [k, name] : kNames)
    if (k == key) return name;
  return "back";  // every enumerator is in the table; the test of the table says so
}

std::optional<Key> keyFromName(std::string_view name) {
  for (const auto& [k, word] : kNames)
    if (word == name) return k;
  return std::nullopt;
}

std::string_view keyNameList() { return "back|zoom-in|zoom-out|frame-counter|left|right|space"; }

}  // namespace host
