/*
 * Parses a recording in one pass and stops at the first problem, which is returned with its line
 * number. Reader::run cuts the text into lines, readLine picks a handler by the first word, and
 * the handlers fill recording_ and return an empty string on success. A line joins the running
 * checksum only after it was accepted, so a check or end line is compared with the bytes above it.
 * The order is fixed: the header, then whole file copies with the save among them, then input and
 * frames, and an end line last.
 */
#include "host/record/RecordingReader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>

#include "host/core/FloatText.h"
#include "host/input/KeyNames.h"
#include "host/record/RecordingFormat.h"

namespace host::record {
namespace {

// A recorded file larger than this is not a save of this game; refusing it keeps a damaged or
// hostile file from asking for gigabytes of memory.
constexpr std::int64_t kMaxFileBytes = 256ll << 20;
// The longest real step a frame may claim (the window cuts its steps to a third of a second).
constexpr std::int64_t kMaxStepMicros = 10'000'000;

// The words are views into the line and live only as long as the text being read. A run of spaces
// and tabs counts as one separator, and a blank line gives an empty vector.
std::vector<std::string_view> splitWords(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The number must fill the whole word: "12x" leaves the x unread and gives nullopt, as do an empty
// word, a leading plus sign and a value too large for Int.
template <typename Int>
std::optional<Int> whole(std::string_view text) {
  Int value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Negative positions pass, since only the magnitude is limited; infinity and not-a-number are
// refused.
std::optional<float> coordinate(std::string_view text) {
  float value = 0;
  const auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      std::fabs(value) > 1e9f)
    return std::nullopt;
  return value;
}

// Splits at the first x: "640x360" gives 640 and 360, while "640x360x2" leaves "360x2" as the
// height, which whole() refuses.
std::optional<SizeI> sizeWord(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = whole<int>(text.substr(0, x));
  const auto h = whole<int>(text.substr(x + 1));
  if (!w || !h || *w < 1 || *h < 1 || *w > kMaxFrameSide || *h > kMaxFrameSide) return std::nullopt;
  return SizeI{*w, *h};
}

// Both "moved" and "stationary" become Move, so the replay cannot tell them apart.
std::optional<PointerEvent::Type> phaseWord(std::string_view w) {
  if (w == "began") return PointerEvent::Type::Down;
  if (w == "moved" || w == "stationary") return PointerEvent::Type::Move;
  if (w == "ended") return PointerEvent::Type::Up;
  if (w == "cancelled") return PointerEvent::Type::Cancel;
  return std::nullopt;
}

// Upper-case digits are refused because checksums are compared as text with the lower-case output
// of Checksum::hex and checksumHex.
bool isHex16(std::string_view w) {
  if (w.size() != 16) return false;
  for (const char c : w)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// Serves for one run: the state gathers in the members, and run() moves the recording out at the
// end. The text and version are held as views, so both must outlive it.
class Reader {
 public:
  Reader(std::string_view text, std::string_view version) : text_(text), version_(version) {}

  RecordingReadResult run() {
    std::size_t at = 0;
    int number = 0;
    while (at < text_.size()) {
      const std::size_t nl = text_.find('\n', at);
      ++number;
      if (nl == std::string_view::npos) {
        // Every line the recorder writes ends with a line break: this one was cut off.
        return fail(number, text_.substr(at), cutShort("it stops in the middle of this line"));
      }
      std::string_view line = text_.substr(at, nl - at);
      // The carriage return is dropped for parsing only. The checksum below still takes it in, so
      // a recording whose line breaks were converted to CRLF fails at its first check line.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lastLine_ = line;
      if (std::string problem = readLine(number, line); !problem.empty())
        return fail(number, line, problem);
      // Added after the line was read and with its line break: a check line is compared with the
      // sum of the lines above it, then counts towards the sum of the next one.
      checksum_.add(text_.substr(at, nl + 1 - at));
      at = nl + 1;
    }
    if (number == 0) return fail(1, {}, "the file is empty, not a recording");
    // Tested before the missing end line, which would be reported here too, because this message
    // names the incomplete copy.
    if (pendingFile_) return fail(number, lastLine_, fmt::format("the copy of {} stops before its last byte", pendingFile_->name));
    if (!endedHere_) return fail(number, lastLine_, cutShort("its last line is not an 'end' line"));
    RecordingReadResult result;
    result.recording = std::move(recording_);
    return result;
  }

 private:
  std::string cutShort(std::string_view why) const {
    // Lines count from 1, so 0 means that no end line has matched yet.
    if (lastEndLine_ > 0)
      return fmt::format("the recording was cut short: {} (its last complete part ends at line {})", why,
                         lastEndLine_);
    return fmt::format("the recording was cut short: {} (it has no complete part)", why);
  }

  // The result carries an empty recording, so items read before the problem are not handed out.
  // The quote stops at 80 bytes because a data line alone holds up to 96 characters of base64.
  RecordingReadResult fail(int number, std::string_view line, const std::string& problem) const {
    RecordingReadResult r;
    r.line = number;
    constexpr std::size_t kQuoted = 80;
    std::string quoted(line.substr(0, kQuoted));
    if (line.size() > kQuoted) quoted += "...";
    r.error = fmt::format("recording line {}: {} (in \"{}\")", number, problem, quoted);
    return r;
  }

  std::string readLine(int number, std::string_view line) {
    const std::vector<std::string_view> w = splitWords(line);
    if (number == 1) return readHeader(w);
    if (w.empty()) return "an empty line, which a recording never has";
    const std::string_view verb = w[0];
    // Cleared again by whatever follows an end line, so a recording that went on after a save
    // needs another end line to be complete.
    endedHere_ = false;
    // While a copy is open only data lines may follow. With 24576 bytes announced and 24504 read,
    // the message says 72 bytes short.
    if (pendingFile_ && verb != "data")
      return fmt::format("the copy of {} stops here, {} bytes short", pendingFile_->name,
                         pendingBytes_ - static_cast<std::int64_t>(pendingFile_->bytes.size()));
    if (verb == "file") return readFile(w);
    if (verb == "data") return readData(w);
    if (verb == "check" || verb == "end") return readCheck(number, w);
    // Everything after this is the game itself: the save copy must be there by now.
    if (!hasSave_) return fmt::format("the recording has no copy of the save ('file {}') before its first frame",
                                      kSaveFileName);
    ReplayItem item;
    item.line = number;
    if (verb == "steps") {
      if (w.size() < 2) return "'steps' needs one real step in microseconds per frame";
      // One line gives several frames: "steps 16667 16702" appends two Frame items with the same
      // line number and adds 2 to frames. The other commands append one item and leave the count
      // alone, as they act on the frame that comes next.
      for (std::size_t i = 1; i < w.size(); ++i) {
        const auto us = whole<std::int64_t>(w[i]);
        if (!us || *us < 0 || *us > kMaxStepMicros)
          return fmt::format("'{}' is not a step in microseconds (0 to {})", w[i], kMaxStepMicros);
        item.kind = ReplayItem::Kind::Frame;
        item.micros = *us;
        recording_.items.push_back(item);
        ++recording_.frames;
      }
      return {};
    }
    if (verb == "touch") {
      if (w.size() != 5) return "'touch' needs ID began|moved|stationary|ended|cancelled X Y";
      const auto id = whole<std::int64_t>(w[1]);
      const auto phase = phaseWord(w[2]);
      const auto x = coordinate(w[3]);
      const auto y = coordinate(w[4]);
      if (!id || !phase || !x || !y) return "'touch' needs ID began|moved|stationary|ended|cancelled X Y";
      item.kind = ReplayItem::Kind::Pointer;
      item.pointer = PointerEvent{*id, *phase, *x, *y};
      recording_.items.push_back(item);
      return {};
    }
    if (verb == "key") {
      const std::optional<Key> key = w.size() == 2 ? keyFromName(w[1]) : std::nullopt;
      if (!key) return "'key' needs one of " + std::string(keyNameList());
      item.kind = ReplayItem::Kind::Key;
      item.key = *key;
      recording_.items.push_back(item);
      return {};
    }
    if (verb == "resize") {
      const auto size = w.size() == 2 ? sizeWord(w[1]) : std::nullopt;
      if (!size)
        return fmt::format("'resize' needs WIDTHxHEIGHT in pixels, 1 to {} each", kMaxFrameSide);
      item.kind = ReplayItem::Kind::Resize;
      item.size = *size;
      recording_.items.push_back(item);
      return {};
    }
    if (verb == "close") {
      if (w.size() != 1) return "'close' takes nothing after it";
      item.kind = ReplayItem::Kind::Close;
      recording_.items.push_back(item);
      return {};
    }
    return fmt::format("'{}' is not a command a recording holds", verb);
  }

  std::string readHeader(const std::vector<std::string_view>& w) {
    if (w.size() < 3 || w[0] != kRecordingWord || w[1] != kProgramName)
      return fmt::format("this is not a recording of {} (its first line must start with '{} {}')", kProgramName,
                         kRecordingWord, kProgramName);
    RecordingHeader& h = recording_.header;
    h.version = std::string(w[2]);
    // The version comes first: another version may well have changed the rest of the line.
    if (h.version != version_)
      return fmt::format("this recording was made by {} {}; this is {} {}, which cannot replay it exactly",
                         kProgramName, h.version, kProgramName, version_);
    // Three words come before the pairs. The sample line in RecordingFormat.h has 13 words, which
    // leaves 10, or five pairs.
    if ((w.size() - 3) % 2 != 0) return "the first line must hold names and values in pairs after the version";
    bool seed = false, date = false, size = false;
    std::optional<int> format;
    for (std::size_t i = 3; i + 1 < w.size(); i += 2) {
      const std::string_view name = w[i], value = w[i + 1];
      if (name == "format") {
        format = whole<int>(value);
      } else if (name == "seed") {
        const auto v = whole<std::uint64_t>(value);
        if (!v) return fmt::format("'{}' is not a seed", value);
        h.seed = *v;
        seed = true;
      } else if (name == "date") {
        const auto d = Date::parse(value);
        if (!d) return fmt::format("'{}' is not a date as YYYY-MM-DD", value);
        h.date = *d;
        date = true;
      } else if (name == "size") {
        const auto s = sizeWord(value);
        if (!s)
          return fmt::format("'{}' is not a size as WIDTHxHEIGHT, 1 to {} pixels each", value,
                             kMaxFrameSide);
        h.size = *s;
        size = true;
      } else {
        // Unknown names are kept, not refused. If such a name is repeated its first value stays,
        // whereas a repeated seed, date or size takes the last.
        h.extra.emplace(std::string(name), std::string(value));
      }
    }
    if (!format || *format != kFormatVersion)
      return fmt::format("the recording's format is not {}", kFormatVersion);
    if (!seed || !date || !size) return "the first line must give the seed, the date and the size";
    return {};
  }

  std::string readFile(const std::vector<std::string_view>& w) {
    if (w.size() != 4) return "'file' needs NAME BYTES CHECKSUM";
    if (w[1] != kSaveFileName && w[1] != kSettingsFileName)
      return fmt::format("'{}' is not a file a recording may carry ({} or {})", w[1], kSaveFileName,
                         kSettingsFileName);
    if (!recording_.items.empty()) return "the copies of the files must come before the first frame";
    for (const RecordedFile& f : recording_.files)
      if (f.name == w[1]) return fmt::format("a second copy of {}", w[1]);
    const auto bytes = whole<std::int64_t>(w[2]);
    if (!bytes || *bytes < 0 || *bytes > kMaxFileBytes)
      return fmt::format("'{}' is not a file size (0 to {} bytes)", w[2], kMaxFileBytes);
    if (!isHex16(w[3])) return fmt::format("'{}' is not a checksum of 16 hex digits", w[3]);
    recording_.files.push_back(RecordedFile{std::string(w[1]), {}});
    pendingBytes_ = *bytes;
    pendingHash_ = std::string(w[3]);
    // Points into the files vector, which another push_back could move. readLine refuses a second
    // file line while this is set, and finishFileIfComplete clears it, so the pointer does not
    // outlast the element's place.
    pendingFile_ = &recording_.files.back();
    // A file of 0 bytes has no data line to complete it, so it is checked and closed here.
    return finishFileIfComplete();
  }

  std::string readData(const std::vector<std::string_view>& w) {
    if (!pendingFile_) return "a 'data' line that belongs to no 'file' line";
    if (w.size() != 2) return "'data' needs one run of base64";
    const auto bytes = base64Decode(w[1]);
    if (!bytes) return fmt::format("the copy of {} is damaged (a line that is not base64)", pendingFile_->name);
    // Each line is decoded by itself and must be valid base64 on its own. A full line of 96
    // characters gives 72 bytes, so a copy of 24576 bytes takes 342 lines, the last one holding 24
    // bytes.
    pendingFile_->bytes += *bytes;
    if (static_cast<std::int64_t>(pendingFile_->bytes.size()) > pendingBytes_)
      return fmt::format("the copy of {} is longer than its {} bytes", pendingFile_->name, pendingBytes_);
    return finishFileIfComplete();
  }

  std::string finishFileIfComplete() {
    if (static_cast<std::int64_t>(pendingFile_->bytes.size()) < pendingBytes_) return {};
    if (checksumHex(pendingFile_->bytes) != pendingHash_)
      return fmt::format("the copy of {} is damaged (its checksum does not match)", pendingFile_->name);
    // Set only after the checksum matched; until then readLine lets no frame or input through.
    if (pendingFile_->name == kSaveFileName) hasSave_ = true;
    pendingFile_ = nullptr;
    return {};
  }

  std::string readCheck(int number, const std::vector<std::string_view>& w) {
    const bool end = w[0] == "end";
    if (w.size() != 3 || !isHex16(w[2]))
      return fmt::format("'{}' needs FRAMES CHECKSUM (16 hex digits)", w[0]);
    const auto frames = whole<std::int64_t>(w[1]);
    if (!frames) return fmt::format("'{}' is not a number of frames", w[1]);
    // The sum runs from the first byte of the file, but the lines up to the previous check line
    // have already matched, so the message names only those after it.
    if (w[2] != checksum_.hex())
      return fmt::format("the checksum does not match the lines above it (lines {} to {}): the file was changed "
                         "after it was recorded",
                         lastCheckLine_ + 1, number - 1);
    if (*frames != recording_.frames)
      return fmt::format("{} frames were recorded up to here, not {}", recording_.frames, *frames);
    lastCheckLine_ = number;
    if (end) {
      lastEndLine_ = number;
      endedHere_ = true;
      recording_.ends.push_back(recording_.frames);
    }
    return {};
  }

  std::string_view text_;
  std::string_view version_;
  Recording recording_;
  Checksum checksum_;
  std::string_view lastLine_;
  RecordedFile* pendingFile_ = nullptr;
  std::int64_t pendingBytes_ = 0;
  std::string pendingHash_;
  bool hasSave_ = false;
  bool endedHere_ = false;
  int lastCheckLine_ = 0;
  int lastEndLine_ = 0;
};

}  // namespace

// Header words and file bytes are copied into strings of the result, which therefore does not
// depend on the text afterwards.
RecordingReadResult readRecording(std::string_view text, std::string_view programVersion) {
  return Reader(text, programVersion).run();
}

}  // namespace host::record
