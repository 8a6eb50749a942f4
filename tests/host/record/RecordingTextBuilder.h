#pragma once
// Builds recording texts for the tests the way the recorder writes them: every line ends with a
// line break, and `check` / `end` carry the running checksum of every byte above them, so a case
// can be made sound and then spoilt in exactly one way.
#include <string>

#include "host/record/RecordingFormat.h"

namespace record_test {

inline constexpr const char* kVersion = "1.2.3";
inline constexpr const char* kHeader = "recording granja 1.2.3 format 1 seed 7 date 2026-05-04 size 640x360 scene farm";

class RecordingText {
 public:
  RecordingText& line(const std::string& text) {
    text_ += text;
    text_ += '\n';
    return *this;
  }
  /// `file NAME` with `bytes` in base64 data lines.
  RecordingText& file(const std::string& name, const std::string& bytes) {
    line("file " + name + " " + std::to_string(bytes.size()) + " " + host::record::checksumHex(bytes));
    const std::string encoded = host::record::base64Encode(bytes);
    for (std::size_t i = 0; i < encoded.size(); i += 8) line("data " + encoded.substr(i, 8));
    return *this;
  }
  RecordingText& check(long long frames) { return mark("check", frames); }
  RecordingText& end(long long frames) { return mark("end", frames); }
  const std::string& text() const { return text_; }

 private:
  RecordingText& mark(const char* word, long long frames) {
    return line(std::string(word) + " " + std::to_string(frames) + " " + host::record::checksumHex(text_));
  }
  std::string text_;
};

/// A header and a small save copy, ready for frames.
inline RecordingText startedRecording() {
  RecordingText r;
  r.line(kHeader).file("GameData.db", std::string("SQLite format 3\0a save", 23));
  return r;
}

}  // namespace record_test
