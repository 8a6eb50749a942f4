/*
 * Builds and reads the JSON text of one stored record, a single object whose members are found by
 * name. The writer appends members to one string in call order, and Finish closes it. The reader
 * goes through the whole text once in its constructor, checking the object's shape and noting
 * where each value starts and ends; the typed getters convert a value only when asked for it. So a
 * broken object fails at construction, while a value of the wrong type fails in its getter, both
 * as StoreException with the collection's name.
 */
#include "store/DocumentFields.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "store/JsonScanner.h"
#include "store/StoreException.h"

namespace store {
namespace {

using Scanner = json::JsonScanner<StoreException>;

}  // namespace

DocumentWriter::DocumentWriter() {
  out_.reserve(320);
  out_.push_back('{');
}

void DocumentWriter::Name(const char* name) {
  // The constructor has already written '{', so a length of 1 means no member yet: the first gets
  // no comma, and every later one does.
  if (out_.size() > 1) out_.push_back(',');
  json::appendString(out_, name);
  out_.push_back(':');
}

DocumentWriter& DocumentWriter::Int(const char* name, std::int32_t value) {
  Name(name);
  json::appendInt(out_, value);
  return *this;
}

DocumentWriter& DocumentWriter::Float(const char* name, float value) {
  // JSON has no NaN or infinity. The check comes before Name so that a refused value leaves no
  // name without a value in the text.
  if (!std::isfinite(value))
    throw std::invalid_argument(std::string("el valor de ") + name + " no es un número finito");
  Name(name);
  json::appendFiniteFloat(out_, value);
  return *this;
}

DocumentWriter& DocumentWriter::Bool(const char* name, bool value) {
  Name(name);
  json::appendBool(out_, value);
  return *this;
}

DocumentWriter& DocumentWriter::Text(const char* name, std::string_view value) {
  Name(name);
  json::appendString(out_, value);
  return *this;
}

DocumentWriter& DocumentWriter::OptionalText(const char* name, const std::optional<std::string>& value) {
  // Text writes the name itself, so Name is called here only for the null case; calling it earlier
  // would write the name twice.
  if (value) return Text(name, *value);
  Name(name);
  out_.append("null");
  return *this;
}

DocumentWriter& DocumentWriter::OptionalInt(const char* name, const std::optional<std::int32_t>& value) {
  if (value) return Int(name, *value);
  Name(name);
  out_.append("null");
  return *this;
}

DocumentWriter& DocumentWriter::OptionalFloat(const char* name, const std::optional<float>& value) {
  if (value) return Float(name, *value);
  Name(name);
  out_.append("null");
  return *this;
}

// A missing list is written as null and an empty one as [], which OptionalInt32List reads back as
// two different results.
DocumentWriter& DocumentWriter::OptionalIntList(const char* name,
                                                const std::optional<std::vector<std::int32_t>>& value) {
  Name(name);
  if (!value) {
    out_.append("null");
    return *this;
  }
  out_.push_back('[');
  for (std::size_t i = 0; i < value->size(); ++i) {
    if (i) out_.push_back(',');
    json::appendInt(out_, (*value)[i]);
  }
  out_.push_back(']');
  return *this;
}

// Moves the text out, so the writer is spent after this call. With no members added the result is
// "{}".
std::string DocumentWriter::Finish() {
  out_.push_back('}');
  return std::move(out_);
}

DocumentReader::DocumentReader(std::string_view text, std::string_view collection)
    : text_(text), what_("documento dañado en " + std::string(collection)) {
  members_.reserve(16);
  Scanner scanner(text_, what_);
  std::string scratch;
  scanner.skipSpace();
  scanner.expect('{', "no es un objeto JSON");
  scanner.skipSpace();
  if (scanner.peek() == '}') {
    scanner.expect('}', "se esperaba '}'");
  } else {
    for (;;) {
      scanner.skipSpace();
      std::string_view name = scanner.string(scratch);
      // The scanner's view points into scratch only when the name had escapes. The next name
      // reuses scratch, so such a name is copied; strings already in escapedNames_ must stay in
      // place as it grows, since members_ holds views of them.
      if (name.data() == scratch.data()) {  // it had escapes: keep a copy the view can point to
        escapedNames_.push_back(scratch);
        name = escapedNames_.back();
      }
      // A name twice is refused, as the seed's reader does: which value the record meant
      // cannot be told, and the store never writes such a document.
      for (const Member& m : members_)
        if (m.name == name) scanner.fail("miembro repetido");
      scanner.skipSpace();
      scanner.expect(':', "se esperaba ':'");
      scanner.skipSpace();
      // The value is stepped over, not converted, and only its bounds are kept; its type is
      // checked when a getter reads it.
      const char* value = scanner.position();
      scanner.skipValue(0);
      members_.push_back(Member{name, value, scanner.position()});
      scanner.skipSpace();
      if (scanner.peek() == ',') {
        scanner.expect(',', "se esperaba ','");
        // Back to reading a name: after a comma a '}' is not accepted as the end, so {"Agua":5,}
        // is refused.
        continue;
      }
      scanner.expect('}', "se esperaba ',' o '}'");
      break;
    }
  }
  scanner.skipSpace();
  if (!scanner.atEnd()) scanner.fail("texto de más tras el objeto");
}

// Gives the first character of the value, or nullptr when the member is absent. Names are views
// without a terminating zero, so the lengths are compared before the bytes.
const char* DocumentReader::Find(const char* name) const {
  const std::size_t length = std::strlen(name);
  for (const Member& m : members_)  // names are unique: the constructor refused repeats
    if (m.name.size() == length && std::memcmp(m.name.data(), name, length) == 0) return m.value;
  return nullptr;
}

// The value exactly as written, with quotes and escapes kept. A JSON null comes back as the text
// "null"; nullopt means only that the member is absent.
std::optional<std::string_view> DocumentReader::RawValue(const char* name) const {
  const std::size_t length = std::strlen(name);
  for (const Member& m : members_)
    if (m.name.size() == length && std::memcmp(m.name.data(), name, length) == 0)
      return std::string_view(m.value, static_cast<std::size_t>(m.end - m.value));
  return std::nullopt;
}

std::vector<std::string_view> DocumentReader::Names() const {
  std::vector<std::string_view> names;
  names.reserve(members_.size());
  for (const Member& m : members_) names.push_back(m.name);
  return names;
}

// Always throws; Int32 and Float rely on that to stop before they parse a null.
void DocumentReader::Damaged(const char* name, const char* expected) const {
  throw StoreException(what_ + ": el campo \"" + name + "\" no es " + expected);
}

template <class Read>
auto DocumentReader::ReadMember(const char* name, const char* value, Read&& read) const {
  // A fresh scanner over the same text, set at the value, so getters can be called in any order
  // and repeatedly.
  Scanner scanner(Scanner(text_, what_), value);
  try {
    return read(scanner);
  } catch (const StoreException& e) {
    // Adds the member's name to the scanner's message. Only the message is carried into the new
    // exception.
    throw StoreException(std::string(e.what()) + " (campo \"" + name + "\")");
  }
}

std::int32_t DocumentReader::Int32(const char* name) const {
  const char* value = Find(name);
  // An absent member reads as 0, but one written as null is damage. OptionalInt32 treats both as
  // no value.
  if (!value) return 0;
  if (IsNull(value)) Damaged(name, "un entero de 32 bits");
  return ReadMember(name, value, [](Scanner& s) { return s.int32(); });
}

float DocumentReader::Float(const char* name) const {
  const char* value = Find(name);
  if (!value) return 0.0f;
  if (IsNull(value)) Damaged(name, "un número");
  return ReadMember(name, value, [](Scanner& s) { return s.floatNumber(); });
}

bool DocumentReader::Bool(const char* name) const {
  const char* value = Find(name);
  if (!value) return false;
  return ReadMember(name, value, [](Scanner& s) { return s.boolean(); });
}

// Absent, null and "" all read as an empty string; OptionalText tells the last from the other two.
std::string DocumentReader::Text(const char* name) const { return OptionalText(name).value_or(std::string()); }

std::optional<std::string> DocumentReader::OptionalText(const char* name) const {
  const char* value = Find(name);
  if (!value || IsNull(value)) return std::nullopt;
  return ReadMember(name, value, [](Scanner& s) {
    std::string scratch;
    // The view may point into scratch, which ends with this lambda, so the characters are copied
    // before returning.
    return std::optional<std::string>(std::string(s.string(scratch)));
  });
}

std::optional<std::int32_t> DocumentReader::OptionalInt32(const char* name) const {
  const char* value = Find(name);
  if (!value || IsNull(value)) return std::nullopt;
  return ReadMember(name, value, [](Scanner& s) { return std::optional<std::int32_t>(s.int32()); });
}

std::optional<float> DocumentReader::OptionalFloat(const char* name) const {
  const char* value = Find(name);
  if (!value || IsNull(value)) return std::nullopt;
  return ReadMember(name, value, [](Scanner& s) { return std::optional<float>(s.floatNumber()); });
}

std::optional<std::vector<std::int32_t>> DocumentReader::OptionalInt32List(const char* name) const {
  const char* value = Find(name);
  if (!value || IsNull(value)) return std::nullopt;
  return ReadMember(name, value, [](Scanner& s) {
    std::vector<std::int32_t> out;
    s.expect('[', "se esperaba una lista de enteros");
    s.skipSpace();
    // The loop below expects a number first, so [] is handled here and gives a list with no
    // elements, not nullopt.
    if (s.peek() == ']') {
      s.expect(']', "se esperaba ']'");
      return std::optional<std::vector<std::int32_t>>(std::move(out));
    }
    // For [4, 7] the first pass adds 4 and continues at the comma, the second adds 7 and returns
    // at ']'. One bad element throws, so no partial list gets out.
    for (;;) {
      s.skipSpace();
      out.push_back(s.int32());
      s.skipSpace();
      if (s.peek() == ',') {
        s.expect(',', "se esperaba ','");
        continue;
      }
      s.expect(']', "se esperaba ',' o ']'");
      return std::optional<std::vector<std::int32_t>>(std::move(out));
    }
  });
}

}  // namespace store
