#pragma once
// The JSON text of a planted seed, kept in Parcela::SemillaPlantadaJson:
//   {"ID":3,"Tipo":"Default","Fase":1,"Marchito":false,"TiempoPasado":0,"Regada":false,
//    "SeñalAguaActiva":false,"SeñalCosecharActiva":false,"ExperienciaPorCosecha":10}
// written compactly (no spaces or line breaks), members in this order, names in UTF-8 with the
// letter ñ itself. A seed without a label has "Tipo":null. Floats carry the fewest digits that
// read back as the same float.
//
// Hand-written rather than through a general JSON library: the farm decodes and encodes the seed
// of every growing plot in every frame, and a round trip here takes about a nineteenth of the
// time it takes through nlohmann-json (bench_store, BM_SeedEncodeDecode).
#include <stdexcept>
#include <string>
#include <string_view>

#include "store/Semilla.h"

/// A text that is not a seed object: not valid JSON, not an object, a member missing, repeated
/// or of the wrong kind, a number out of range. Decoding never yields a half-filled seed.
class SemillaJsonError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

namespace SemillaJson {

/// The compact text of a seed. Throws SemillaJsonError when TiempoPasado is NaN or infinite
/// (JSON cannot hold it).
std::string Encode(const Semilla& semilla);
/// Encode into `out` (replacing its contents), reusing its memory.
void EncodeInto(const Semilla& semilla, std::string& out);

/// The seed of a JSON object holding the nine members above, each exactly once, in any order,
/// with any JSON whitespace and escapes; members of other names are skipped, but no name may
/// appear twice (the record documents follow the same rule, DocumentFields.h). Integers must be
/// whole numbers within int32; TiempoPasado any number that fits a float; Tipo a text or null.
/// Throws SemillaJsonError for anything else (never a partly filled seed).
Semilla Decode(std::string_view text);

}  // namespace SemillaJson
