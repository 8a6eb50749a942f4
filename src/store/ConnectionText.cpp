#include "store/ConnectionText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "store/StoreException.h"

namespace store {
namespace {

constexpr std::array<std::string_view, 3> kKnownKeys{"filename", "connection", "log"};

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The key of a "key=value" segment when it is one of ours, else empty.
std::string knownKeyOf(std::string_view segment) {
  auto eq = segment.find('=');
  if (eq == std::string_view::npos) return {};
  std::string key = lower(trim(segment.substr(0, eq)));
  return std::find(kKnownKeys.begin(), kKnownKeys.end(), key) != kKnownKeys.end() ? key : std::string{};
}

bool isWholeNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}

}  // namespace

static bool needsQuotes(std::string_view path) {
  if (path.empty()) return false;
  if (std::isspace(static_cast<unsigned char>(path.front())) || std::isspace(static_cast<unsigned char>(path.back())))
    return true;
  return path.find_first_of(";=\"") != std::string_view::npos;
}

std::string BuildConnectionText(const std::filesystem::path& file) {
  const std::string path = file.string();
  if (!needsQuotes(path)) return "Filename=" + path + ";Connection=direct;Log=0";
  // A path that the text's own marks could cut or change goes in double quotes, each quote
  // inside doubled: parsing gives back exactly the path, never another setting.
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return "Filename=" + quoted + ";Connection=direct;Log=0";
}

// A quoted value at the start of `text` (just after "Filename="): the path with its doubled
// quotes undone, and in `rest` what follows the closing quote.
static std::string unquote(std::string_view text, std::string_view& rest) {
  std::string out;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] != '"') {
      out += text[i];
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '"') {
      out += '"';
      ++i;
      continue;
    }
    rest = text.substr(i + 1);
    return out;
  }
  throw StoreException("texto de conexión no válido: falta la comilla que cierra el nombre del archivo");
}

ConnectionSettings ParseConnectionText(std::string_view text) {
  // A quoted file name is read first, as a whole; the rest of the text is read as below.
  {
    std::string_view rest = text;
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    if (rest.size() > 9 && lower(rest.substr(0, 9)) == "filename=" && rest[9] == '"') {
      std::string_view after;
      std::string file = unquote(rest.substr(9), after);
      if (file.empty()) throw StoreException("texto de conexión no válido: falta el nombre del archivo");
      if (!after.empty() && after.front() != ';')
        throw StoreException("texto de conexión no válido: hay texto tras el nombre del archivo entre comillas");
      if (!after.empty()) after.remove_prefix(1);
      ConnectionSettings settings = after.empty() ? ConnectionSettings{} : ParseConnectionText("Filename=x;" + std::string(after));
      settings.file = std::filesystem::path(file);
      return settings;
    }
  }
  // Split at ';', then glue back any piece that does not start a known key: a file name may
  // hold a ';' of its own.
  std::vector<std::string> segments;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(';', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(start, end - start);
    if (segments.empty() || !knownKeyOf(piece).empty() || trim(piece).empty())
      segments.emplace_back(piece);
    else
      segments.back().append(";").append(piece);
    start = end + 1;
  }

  ConnectionSettings settings;
  bool haveFile = false;
  for (const std::string& segment : segments) {
    if (trim(segment).empty()) continue;
    std::string key = knownKeyOf(segment);
    if (key.empty())
      throw StoreException("texto de conexión no válido: \"" + segment + "\" no es un ajuste conocido");
    std::string_view value = std::string_view(segment).substr(segment.find('=') + 1);
    if (key == "filename") {
      if (value.empty()) throw StoreException("texto de conexión no válido: falta el nombre del archivo");
      settings.file = std::filesystem::path(std::string(value));
      haveFile = true;
    } else if (key == "connection") {
      std::string mode = lower(trim(value));
      if (mode == "direct")
        settings.exclusive = true;
      else if (mode == "shared")
        settings.exclusive = false;
      else
        throw StoreException("texto de conexión no válido: modo de conexión \"" + std::string(value) + "\"");
    } else {
      std::string_view log = trim(value);
      if (!isWholeNumber(log))
        throw StoreException("texto de conexión no válido: Log=" + std::string(value));
      settings.log = std::string(log);
    }
  }
  if (!haveFile) throw StoreException("texto de conexión no válido: falta Filename");
  return settings;
}

}  // namespace store
