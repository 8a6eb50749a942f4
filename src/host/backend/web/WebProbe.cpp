#include "host/backend/web/WebProbe.h"

#include <emscripten.h>
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "host/core/ProcessState.h"
#include "host/engine/Engine.h"
#include "host/tilemap/Tilemap.h"

namespace host::web {
namespace {
Engine* probed = nullptr;
const ProcessReset resetProbe{[] { probed = nullptr; }};
std::string answer;  // what the last question returned, until the next one

const char* reply(std::string text) {
  // Stored outside the function because a pointer into the local `text` would dangle after the
  // return.
  answer = std::move(text);
  return answer.c_str();
}
const char* point(const std::optional<Vec2>& p) {
  return reply(p ? fmt::format("{{\"x\":{},\"y\":{}}}", p->x, p->y) : std::string("null"));
}
}  // namespace

void attachProbe(Engine* engine) { probed = engine; }

}  // namespace host::web

// The page calls these through Module.ccall; each answers JSON text ("null": no such thing).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* granja_probe_point(const char* name) {
  using namespace host::web;
  if (!probed) return reply("null");
  return point(probed->screenPointOf(name));
}

EMSCRIPTEN_KEEPALIVE const char* granja_probe_cell(const char* map, int x, int y) {
  using namespace host::web;
  if (!probed) return reply("null");
  return point(probed->cellToScreen(map, x, y));
}

EMSCRIPTEN_KEEPALIVE const char* granja_probe_label(const char* name) {
  using namespace host::web;
  if (!probed) return reply("null");
  const std::optional<std::string> text = probed->labelText(name);
  if (!text) return reply("null");
  std::string quoted = "\"";
  // A label broken into lines keeps its breaks: control characters are written as JSON escapes.
  for (char c : *text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (code < 0x20) {
      static constexpr char kHex[] = "0123456789abcdef";
      quoted += "\\u00";
      quoted += kHex[code >> 4];
      quoted += kHex[code & 0xf];
    } else {
      quoted += c;
    }
  }
  return reply(quoted + "\"");
}

EMSCRIPTEN_KEEPALIVE const char* granja_probe_shown(const char* name) {
  using namespace host::web;
  if (!probed) return reply("null");
  const std::optional<bool> shown = probed->isShown(name);
  return reply(!shown ? "null" : *shown ? "true" : "false");
}

// The screen size, in canvas pixels, the last frame was laid out at: after a resize the page
// knows the game has taken the new size once this answers the canvas's own.
EMSCRIPTEN_KEEPALIVE const char* granja_probe_screen() {
  using namespace host::web;
  if (!probed) return reply("null");
  const host::SizeI screen = probed->input().screenSize();
  return reply(fmt::format("{{\"width\":{},\"height\":{}}}", screen.w, screen.h));
}

EMSCRIPTEN_KEEPALIVE const char* granja_probe_tile(const char* map, int x, int y) {
  using namespace host::web;
  if (!probed) return reply("null");
  const host::GameObject* o = probed->findObject(map);
  const host::Tilemap* tiles = o ? o->getComponent<host::Tilemap>() : nullptr;
  if (!tiles) return reply("null");
  const auto tile = tiles->tile(host::Cell{x, y, 0});
  // An empty cell answers an empty JSON string, which tells it apart from a missing map's null.
  return reply(tile ? "\"" + tile->name + "\"" : std::string("\"\""));
}

}  // extern "C"
