#pragma once
// Reading and writing the JSON documents the records are stored as. Each document is one JSON
// object whose members are the record's property names (the key property included), written
// compactly in the record's declaration order; absent optional values are JSON null. Floats
// carry the fewest digits that read back as the same float.
//
// Hand-written over the strict JsonScanner rather than a general JSON library: a save reads
// and writes a whole record, and this keeps a save within a few times the cost of SQLite's own
// write.
//
// Reading is forgiving about members that are missing (they keep the value the parameterless
// constructor gives, so an older save still loads) and about members it does not know
// (skipped), and strict about everything else: a document that is not one JSON object, names a
// member twice, or holds e.g. text where a number belongs, is a damaged record and fails the
// read with a StoreException (the store's failure, never "no record"). The seed's reader
// (SemillaJson.h) keeps the same rules for its own text.
//
// The start's check of every record (RecordRules.h) is stricter: there a missing member, a name
// the game never writes or a value out of the game's range is damage, named and mended.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace store {

/// Builds one document, member by member, in the order they are added.
class DocumentWriter {
 public:
  DocumentWriter();
  /// A whole number.
  DocumentWriter& Int(const char* name, std::int32_t value);
  /// A float; throws std::invalid_argument for NaN or infinity, which JSON cannot hold (such a
  /// value is refused rather than saved as something else).
  DocumentWriter& Float(const char* name, float value);
  /// true or false.
  DocumentWriter& Bool(const char* name, bool value);
  /// A text.
  DocumentWriter& Text(const char* name, std::string_view value);
  /// A text, or null.
  DocumentWriter& OptionalText(const char* name, const std::optional<std::string>& value);
  /// A whole number, or null.
  DocumentWriter& OptionalInt(const char* name, const std::optional<std::int32_t>& value);
  /// A float (as Float), or null.
  DocumentWriter& OptionalFloat(const char* name, const std::optional<float>& value);
  /// A list of whole numbers, or null.
  DocumentWriter& OptionalIntList(const char* name, const std::optional<std::vector<std::int32_t>>& value);
  /// The finished text; the writer is spent afterwards.
  std::string Finish();

 private:
  void Name(const char* name);
  std::string out_;
};

/// Typed access to the members of one stored document.
class DocumentReader {
 public:
  /// Scans `text` once; throws StoreException (naming `collection`) unless it is one valid
  /// JSON object with no member named twice.
  DocumentReader(std::string_view text, std::string_view collection);

  /// A whole number within int32 (0 when missing).
  std::int32_t Int32(const char* name) const;
  /// A number that fits a float (0.0 when missing).
  float Float(const char* name) const;
  /// true or false (false when missing).
  bool Bool(const char* name) const;
  /// A text ("" when missing or null).
  std::string Text(const char* name) const;
  /// A text, or none when missing or null.
  std::optional<std::string> OptionalText(const char* name) const;
  /// A whole number within int32, or none when missing or null.
  std::optional<std::int32_t> OptionalInt32(const char* name) const;
  /// A number as a float, or none when missing or null.
  std::optional<float> OptionalFloat(const char* name) const;
  /// A list of whole numbers within int32, or none when missing or null.
  std::optional<std::vector<std::int32_t>> OptionalInt32List(const char* name) const;

  /// True when the document has a member of this name (null included).
  bool Has(const char* name) const { return Find(name) != nullptr; }
  /// The JSON text of a member's value as stored, or none when missing.
  std::optional<std::string_view> RawValue(const char* name) const;
  /// The names of every member, in document order.
  std::vector<std::string_view> Names() const;

 private:
  struct Member {
    std::string_view name;
    const char* value;  // where its value starts in text_
    const char* end;    // just after it
  };
  const char* Find(const char* name) const;
  static bool IsNull(const char* value) { return *value == 'n'; }
  [[noreturn]] void Damaged(const char* name, const char* expected) const;
  template <class Read>
  auto ReadMember(const char* name, const char* value, Read&& read) const;

  std::string_view text_;
  std::string what_;
  std::vector<Member> members_;
  std::deque<std::string> escapedNames_;  // a deque: growing it never moves the names viewed
};

}  // namespace store
