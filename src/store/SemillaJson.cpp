/*
 * Turns a planted seed into JSON text and back. Writing appends the members in one fixed order to
 * a caller's string, while reading takes them in any order: each name is mapped to a bit, the bit
 * is checked against those already seen, and the value is then read into the matching field of a
 * local seed. The seed is returned only when nothing follows the object and every bit is set, so a
 * caller gets a complete seed or an exception.
 */
#include "store/SemillaJson.h"

#include <cmath>
#include <vector>

#include "store/JsonScanner.h"

namespace SemillaJson {
namespace {

using store::json::appendBool;
using store::json::appendInt;
using store::json::appendString;
using Parser = store::json::JsonScanner<SemillaJsonError>;

// JSON has no spelling for NaN or infinity, so they are refused before anything is appended for
// the value.
void appendFloat(std::string& out, float value) {
  if (!std::isfinite(value))
    throw SemillaJsonError("TiempoPasado no es un número finito y no se puede escribir en JSON");
  store::json::appendFiniteFloat(out, value);
}

// ---- decoding -------------------------------------------------------------------------------

constexpr unsigned kID = 1u << 0;
constexpr unsigned kTipo = 1u << 1;
constexpr unsigned kFase = 1u << 2;
constexpr unsigned kMarchito = 1u << 3;
constexpr unsigned kTiempoPasado = 1u << 4;
constexpr unsigned kRegada = 1u << 5;
constexpr unsigned kAgua = 1u << 6;
constexpr unsigned kCosechar = 1u << 7;
constexpr unsigned kExperiencia = 1u << 8;
// The nine member bits together, 511; a new member needs its own bit and a larger shift here.
constexpr unsigned kAll = (1u << 9) - 1;
constexpr unsigned kUnknown = 0;

// Choosing by byte length leaves at most two names to compare. Lengths count UTF-8 bytes, and ñ
// takes two: SeñalAguaActiva has 15 letters but is 16 bytes long.
unsigned memberOf(std::string_view name) {
  switch (name.size()) {
    case 2: return name == "ID" ? kID : kUnknown;
    case 4: return name == "Tipo" ? kTipo : name == "Fase" ? kFase : kUnknown;
    case 6: return name == "Regada" ? kRegada : kUnknown;
    case 8: return name == "Marchito" ? kMarchito : kUnknown;
    case 12: return name == "TiempoPasado" ? kTiempoPasado : kUnknown;
    case 16: return name == "SeñalAguaActiva" ? kAgua : kUnknown;
    case 20: return name == "SeñalCosecharActiva" ? kCosechar : kUnknown;
    case 21: return name == "ExperienciaPorCosecha" ? kExperiencia : kUnknown;
    default: return kUnknown;
  }
}

}  // namespace

void EncodeInto(const Semilla& s, std::string& out) {
  // If appendFloat throws, out is left holding the text up to TiempoPasado, so it must not be used
  // after a failure.
  out.clear();
  out.reserve(192);
  out.append("{\"ID\":");
  appendInt(out, s.ID);
  out.append(",\"Tipo\":");
  if (s.Tipo)
    appendString(out, *s.Tipo);
  else
    out.append("null");
  out.append(",\"Fase\":");
  appendInt(out, s.Fase);
  out.append(",\"Marchito\":");
  appendBool(out, s.Marchito);
  out.append(",\"TiempoPasado\":");
  appendFloat(out, s.TiempoPasado);
  out.append(",\"Regada\":");
  appendBool(out, s.Regada);
  out.append(",\"SeñalAguaActiva\":");
  appendBool(out, s.SeñalAguaActiva);
  out.append(",\"SeñalCosecharActiva\":");
  appendBool(out, s.SeñalCosecharActiva);
  out.append(",\"ExperienciaPorCosecha\":");
  appendInt(out, s.ExperienciaPorCosecha);
  out.push_back('}');
}

std::string Encode(const Semilla& semilla) {
  std::string out;
  EncodeInto(semilla, out);
  return out;
}

Semilla Decode(std::string_view text) {
  Parser parser(text, "texto de semilla no válido");
  Semilla s;
  unsigned seen = 0;
  std::string nameScratch;
  std::string valueScratch;
  std::vector<std::string> unknownNames;  // only a text someone else wrote has any

  parser.skipSpace();
  parser.expect('{', "se esperaba un objeto JSON");
  parser.skipSpace();
  if (parser.peek() != '}') {
    for (;;) {
      parser.skipSpace();
      std::string_view name = parser.string(nameScratch);
      unsigned member = memberOf(name);
      parser.skipSpace();
      parser.expect(':', "se esperaba ':'");
      parser.skipSpace();
      // Any name twice is refused, known or not, as the record reader does (DocumentFields.h).
      if (member & seen) parser.fail("miembro repetido");
      // Unknown names share the value 0, which the bit test can never catch, so their repeats are
      // found by comparing the names themselves.
      if (member == kUnknown) {
        for (const std::string& other : unknownNames)
          if (other == name) parser.fail("miembro repetido");
        unknownNames.emplace_back(name);
      }
      seen |= member;
      switch (member) {
        case kID: s.ID = parser.int32(); break;
        case kTipo:
          if (parser.consumeWord("null", 4))
            s.Tipo.reset();
          else
            s.Tipo = std::string(parser.string(valueScratch));
          break;
        case kFase: s.Fase = parser.int32(); break;
        case kMarchito: s.Marchito = parser.boolean(); break;
        case kTiempoPasado: s.TiempoPasado = parser.floatNumber(); break;
        case kRegada: s.Regada = parser.boolean(); break;
        case kAgua: s.SeñalAguaActiva = parser.boolean(); break;
        case kCosechar: s.SeñalCosecharActiva = parser.boolean(); break;
        case kExperiencia: s.ExperienciaPorCosecha = parser.int32(); break;
        // The value of an unknown member must still be consumed, so that the parser stands at the
        // following comma or brace.
        default: parser.skipValue(0); break;
      }
      parser.skipSpace();
      if (parser.peek() == ',') {
        parser.expect(',', "se esperaba ','");
        continue;
      }
      parser.expect('}', "se esperaba ',' o '}'");
      break;
    }
  } else {
    parser.expect('}', "se esperaba '}'");
  }
  parser.skipSpace();
  if (!parser.atEnd()) parser.fail("texto de más tras el objeto");
  // An empty object gets here with seen at 0 and fails; a text lacking only Regada ends at 511 -
  // 32 = 479 and fails too.
  if (seen != kAll) parser.fail("faltan miembros de la semilla");
  return s;
}

}  // namespace SemillaJson
