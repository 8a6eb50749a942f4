/*
 * Holds numbers and texts in two maps that share one set of keys: each setter erases its key from
 * the other map, and saving merges both into one JSON object. Loading starts from empty maps, so
 * unsaved changes are lost. `damaged_` links the two: a failed load sets it, and the next save
 * then copies the old file aside and clears it once the replacement is in place.
 */
#include "host/settings/Settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "host/DataFolder.h"
#include "host/Log.h"

namespace host {

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path Settings::defaultFile() { return dataFolder() / "settings.json"; }

void Settings::load() {
  values_.clear();
  strings_.clear();
  damaged_ = false;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  // A few named numbers take a few hundred bytes; a huge file is not ours and is not read.
  const std::uintmax_t size = std::filesystem::file_size(file_, ec);
  // A file of exactly 65536 bytes is still read. If the size query itself fails, the open below
  // decides.
  if (!ec && size > kMaxFileBytes) {
    log::error("The settings file " + file_.string() + " has " + std::to_string(size) +
               " bytes, more than the " + std::to_string(kMaxFileBytes) +
               " a settings file may have; using the defaults until the settings are saved again");
    damaged_ = true;
    return;
  }
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    log::error("Cannot read the settings file " + file_.string() + "; using the defaults");
    damaged_ = true;
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  // The `false` turns parse exceptions off; bad text comes back as a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    log::error("The settings file " + file_.string() +
               " is damaged; using the defaults until the settings are saved again");
    damaged_ = true;
    return;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.value().is_string()) {
      strings_[it.key()] = it.value().get<std::string>();
      continue;
    }
    if (!it.value().is_number()) {
      log::warning("Setting '" + it.key() + "' in " + file_.string() + " is neither a number nor a text; ignored");
      continue;
    }
    const double v = it.value().get<double>();
    if (!std::isfinite(v)) continue;
    values_[it.key()] = static_cast<float>(v);
  }
}

bool Settings::save() {
  nlohmann::json doc = nlohmann::json::object();
  // Floats widen to double here, so 0.1f is written as 0.10000000149011612; load() narrows it back
  // to the same float.
  for (const auto& [k, v] : values_) doc[k] = v;
  for (const auto& [k, v] : strings_) doc[k] = v;
  const std::string text = doc.dump(2) + "\n";

  std::error_code ec;
  // The result is not checked here: if the folder is still missing, the open below fails and
  // reports it.
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (damaged_) {
    // The damaged file is about to be replaced: keep what it held for whoever wants to look.
    std::filesystem::path keep = file_;
    keep += ".damaged";
    std::filesystem::copy_file(file_, keep, std::filesystem::copy_options::overwrite_existing, ec);
  }
  std::filesystem::path tmp = file_;
  tmp += ".tmp";
  // The temporary file sits beside the real one, so the rename stays within one folder. O_TRUNC
  // drops leftovers of an interrupted save.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::error("Cannot write the settings file " + tmp.string() + ": " + std::strerror(errno));
    return false;
  }
  bool ok = true;
  int writeErr = 0;  // errno of the call that failed, read at once (later calls may reset it)
  std::size_t done = 0;
  // One write may take only part of the text: if 200 of 300 bytes go out, the next call starts at
  // byte 200. An interrupted call is repeated.
  while (ok && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      // A write that returns 0 sets no errno, so a full disk is reported instead.
      writeErr = n < 0 ? errno : ENOSPC;
    } else {
      done += static_cast<std::size_t>(n);
    }
  }
  // The data must reach the disk before the rename, or a crash could leave the final name on
  // incomplete content.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    writeErr = errno;
  }
  // The descriptor is closed on failure too, but an earlier error keeps its own errno for the
  // message.
  if (::close(fd) != 0 && ok) {
    ok = false;
    writeErr = errno;
  }
  if (!ok) {
    log::error("Cannot write the settings file " + tmp.string() + ": " + std::strerror(writeErr));
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::filesystem::rename(tmp, file_, ec);
  if (ec) {
    log::error("Cannot replace the settings file " + file_.string() + ": " + ec.message());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  // Cleared only after the rename, so a failed save leaves the flag set and the next one makes the
  // copy again.
  damaged_ = false;
  noteDataWritten();
  return true;
}

float Settings::getFloat(std::string_view key, float fallback) const {
  auto it = values_.find(key);
  return it != values_.end() ? it->second : fallback;
}

bool Settings::setFloat(std::string_view key, float value) {
  // JSON has no form for NaN or infinity; the library would write null, which load() skips. A
  // refused call leaves the old value in place.
  if (!std::isfinite(value)) {
    log::warning("Setting '" + std::string(key) + "' refused: not a finite number");
    return false;
  }
  auto it = values_.find(key);
  if (it != values_.end())
    it->second = value;
  else
    values_.emplace(std::string(key), value);
  // Were the text left, save() would write it over this number, since its text loop runs second.
  if (auto text = strings_.find(key); text != strings_.end()) strings_.erase(text);
  return true;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) const {
  auto it = strings_.find(key);
  return it != strings_.end() ? it->second : std::string(fallback);
}

void Settings::setString(std::string_view key, std::string_view value) {
  auto it = strings_.find(key);
  if (it != strings_.end())
    it->second.assign(value.data(), value.size());
  else
    strings_.emplace(std::string(key), std::string(value));
  // Otherwise getFloat() would go on returning the old number until the next load.
  if (auto number = values_.find(key); number != values_.end()) values_.erase(number);
}

bool Settings::has(std::string_view key) const {
  return values_.find(key) != values_.end() || strings_.find(key) != strings_.end();
}

void Settings::remove(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  if (auto it = strings_.find(key); it != strings_.end()) strings_.erase(it);
}

}  // namespace host
