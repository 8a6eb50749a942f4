#pragma once
// A strict JSON scanner and writer helpers for the store's own documents and the seed text:
// whitespace, escapes, UTF-8 and numbers exactly as JSON defines them. `Error` is the failure
// type thrown for text that is not valid JSON of the expected kind (its message starts with
// the `what` given to the scanner and tells the position).
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "host/core/FloatText.h"

namespace store::json {

/// Appends a whole number.
inline void appendInt(std::string& out, std::int32_t value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

/// Appends a finite float with the fewest digits that read back as the same float; the caller
/// refuses NaN and infinity first (JSON cannot hold them).
inline void appendFiniteFloat(std::string& out, float value) {
  char buffer[32];
  auto result = host::floatToChars(buffer, buffer + sizeof buffer, value);  // shortest round trip
  out.append(buffer, result.ptr);
}

/// Appends true or false.
inline void appendBool(std::string& out, bool value) { out.append(value ? "true" : "false"); }

/// Appends a JSON string, escaping quotes, backslashes and control characters.
inline void appendString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  size_t plainStart = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + plainStart, i - plainStart);
    switch (c) {
      case '"': out.append("\\\""); break;
      case '\\': out.append("\\\\"); break;
      case '\n': out.append("\\n"); break;
      case '\r': out.append("\\r"); break;
      case '\t': out.append("\\t"); break;
      case '\b': out.append("\\b"); break;
      case '\f': out.append("\\f"); break;
      default:
        out.append("\\u00");
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 0xF]);
    }
    plainStart = i + 1;
  }
  out.append(text.data() + plainStart, text.size() - plainStart);
  out.push_back('"');
}

/// Reads one JSON text from the start; each call reads one token or value at the position.
template <class Error>
class JsonScanner {
 public:
  explicit JsonScanner(std::string_view text, std::string_view what)
      : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), what_(what) {}
  /// A scanner over the same text from `at` on (a member's value found earlier).
  JsonScanner(const JsonScanner& other, const char* at)
      : begin_(other.begin_), p_(at), end_(other.end_), what_(other.what_) {}

  const char* position() const { return p_; }

  [[noreturn]] void fail(const char* what) const {
    throw Error(std::string(what_) + " (posición " + std::to_string(p_ - begin_) + "): " + what);
  }

  void skipSpace() {
    while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
  }
  bool atEnd() const { return p_ >= end_; }
  char peek() const { return p_ < end_ ? *p_ : '\0'; }
  void expect(char c, const char* what) {
    if (p_ >= end_ || *p_ != c) fail(what);
    ++p_;
  }
  bool consumeWord(const char* word, size_t length) {
    if (static_cast<size_t>(end_ - p_) < length || std::memcmp(p_, word, length) != 0) return false;
    p_ += length;
    return true;
  }

  // A string; returns a view of the raw bytes when it has no escapes, else the decoded text in
  // `scratch`. Control characters and malformed UTF-8 are refused, as JSON requires.
  std::string_view string(std::string& scratch) {
    expect('"', "se esperaba un texto");
    const char* start = p_;
    bool escaped = false;
    while (p_ < end_) {
      unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') break;
      if (c == '\\') {
        if (end_ - p_ < 2) fail("texto sin cerrar");
        escaped = true;
        p_ += 2;
        continue;
      }
      if (c < 0x20) fail("carácter de control dentro de un texto");
      if (c >= 0x80) {
        skipUtf8();
        continue;
      }
      ++p_;
    }
    if (p_ >= end_) fail("texto sin cerrar");
    const char* stop = p_++;
    if (!escaped) return std::string_view(start, static_cast<size_t>(stop - start));
    decodeEscapes(start, stop, scratch);
    return scratch;
  }

  // Checks a number's JSON form and returns its text; `whole` tells if it has no fraction or
  // exponent.
  std::string_view number(bool& whole) {
    const char* start = p_;
    if (peek() == '-') ++p_;
    if (peek() == '0') {
      ++p_;
    } else if (peek() >= '1' && peek() <= '9') {
      while (peek() >= '0' && peek() <= '9') ++p_;
    } else {
      fail("se esperaba un número");
    }
    whole = true;
    if (peek() == '.') {
      whole = false;
      ++p_;
      if (!(peek() >= '0' && peek() <= '9')) fail("número sin decimales tras el punto");
      while (peek() >= '0' && peek() <= '9') ++p_;
    }
    if (peek() == 'e' || peek() == 'E') {
      whole = false;
      ++p_;
      if (peek() == '+' || peek() == '-') ++p_;
      if (!(peek() >= '0' && peek() <= '9')) fail("exponente sin cifras");
      while (peek() >= '0' && peek() <= '9') ++p_;
    }
    return std::string_view(start, static_cast<size_t>(p_ - start));
  }

  std::int32_t int32() {
    bool whole = false;
    std::string_view text = number(whole);
    if (!whole) fail("se esperaba un número entero");
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) fail("entero fuera del rango de 32 bits");
    return value;
  }

  float floatNumber() {
    bool whole = false;
    std::string_view text = number(whole);
    float value = 0.0f;
    auto [end, error] = host::floatFromChars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
      fail("número fuera del rango de un float");
    return value;
  }

  bool boolean() {
    if (consumeWord("true", 4)) return true;
    if (consumeWord("false", 5)) return false;
    fail("se esperaba true o false");
  }

  // Skips any JSON value (members the seed does not know).
  void skipValue(int depth) {
    if (depth > 64) fail("anidamiento demasiado profundo");
    skipSpace();
    std::string scratch;
    bool whole = false;
    switch (peek()) {
      case '"': string(scratch); return;
      case 't': case 'f': boolean(); return;
      case 'n':
        if (!consumeWord("null", 4)) fail("valor no válido");
        return;
      case '{': {
        ++p_;
        skipSpace();
        if (peek() == '}') { ++p_; return; }
        for (;;) {
          skipSpace();
          string(scratch);
          skipSpace();
          expect(':', "se esperaba ':'");
          skipValue(depth + 1);
          skipSpace();
          if (peek() == ',') { ++p_; continue; }
          expect('}', "se esperaba ',' o '}'");
          return;
        }
      }
      case '[': {
        ++p_;
        skipSpace();
        if (peek() == ']') { ++p_; return; }
        for (;;) {
          skipValue(depth + 1);
          skipSpace();
          if (peek() == ',') { ++p_; continue; }
          expect(']', "se esperaba ',' o ']'");
          return;
        }
      }
      default: number(whole); return;
    }
  }

 private:
  void skipUtf8() {
    unsigned char c = static_cast<unsigned char>(*p_);
    int extra = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 && c <= 0xDF ? 1 : -1;
    if (c >= 0xF5 || extra < 0 || end_ - p_ <= extra) fail("UTF-8 no válido");
    std::uint32_t code = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
      unsigned char next = static_cast<unsigned char>(p_[i]);
      if ((next & 0xC0) != 0x80) fail("UTF-8 no válido");
      code = (code << 6) | (next & 0x3F);
    }
    if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
        (extra == 3 && (code < 0x10000 || code > 0x10FFFF)))
      fail("UTF-8 no válido");
    p_ += extra + 1;
  }

  static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  std::uint32_t hex4(const char*& q, const char* stop) const {
    if (stop - q < 4) fail("escape \\u incompleto");
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      int digit = hexValue(q[i]);
      if (digit < 0) fail("escape \\u no válido");
      value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    q += 4;
    return value;
  }

  static void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  void decodeEscapes(const char* q, const char* stop, std::string& out) const {
    out.clear();
    while (q < stop) {
      if (*q != '\\') {
        out.push_back(*q++);
        continue;
      }
      ++q;
      if (q >= stop) fail("escape incompleto");
      char e = *q++;
      switch (e) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u': {
          std::uint32_t code = hex4(q, stop);
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (stop - q < 6 || q[0] != '\\' || q[1] != 'u') fail("par sustituto incompleto");
            q += 2;
            std::uint32_t low = hex4(q, stop);
            if (low < 0xDC00 || low > 0xDFFF) fail("par sustituto no válido");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            fail("par sustituto no válido");
          }
          appendUtf8(out, code);
          break;
        }
        default: fail("escape no válido");
      }
    }
  }

  const char* begin_;
  const char* p_;
  const char* end_;
  std::string_view what_;
};


}  // namespace store::json
