// The seed's JSON text: its exact form, exact round trips, what else is accepted and what is
// refused (always with SemillaJsonError, never a half-filled seed).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

#include "host/core/FloatText.h"
#include "store/SemillaJson.h"
#include "support/CaseNames.h"

namespace {

// The fields assigned here, SeñalAguaActiva aside, differ from a fresh seed's, so a member the
// decoder dropped would show in a comparison. The two signs differ from each other, so swapping
// them would show too.
Semilla sample() {
  Semilla s(3, "Default");
  s.Fase = 2;
  s.Marchito = true;
  s.TiempoPasado = 17.3f;
  s.Regada = true;
  s.SeñalAguaActiva = false;
  s.SeñalCosecharActiva = true;
  s.ExperienciaPorCosecha = 25;
  return s;
}

TEST(SemillaJson, WritesTheCompactFormInDeclarationOrder) {
  // The ñ is spelled as its two UTF-8 bytes, and the literal is split after \xB1 because a hex
  // escape takes every hex digit that follows: it would swallow the a of "al".
  EXPECT_EQ(SemillaJson::Encode(Semilla(3, "Default")),
            "{\"ID\":3,\"Tipo\":\"Default\",\"Fase\":1,\"Marchito\":false,\"TiempoPasado\":0,\"Regada\":false,"
            "\"Se\xC3\xB1" "alAguaActiva\":false,\"Se\xC3\xB1" "alCosecharActiva\":false,\"ExperienciaPorCosecha\":10}");
  // A seed built without a label writes null, not an empty string. The 25 characters are 8 for the
  // ID member, 12 for Tipo and 5 for "Fase with its opening quote.
  EXPECT_EQ(SemillaJson::Encode(Semilla()).substr(0, 25), "{\"ID\":0,\"Tipo\":null,\"Fase");
}

TEST(SemillaJson, AFreshSeedReadsBackAsBuilt) {
  Semilla back = SemillaJson::Decode(SemillaJson::Encode(Semilla(3, "Default")));
  EXPECT_EQ(back.ID, 3);
  EXPECT_EQ(back.Tipo, "Default");
  EXPECT_EQ(back.Fase, 1);
  EXPECT_EQ(back.ExperienciaPorCosecha, 10);
  EXPECT_FALSE(back.Marchito || back.Regada || back.SeñalAguaActiva || back.SeñalCosecharActiva);
  EXPECT_EQ(back.TiempoPasado, 0.0f);
}

class RoundTripTest : public ::testing::TestWithParam<float> {};

TEST_P(RoundTripTest, FloatsComeBackBitForBit) {
  Semilla s = sample();
  s.TiempoPasado = GetParam();
  Semilla back = SemillaJson::Decode(SemillaJson::Encode(s));
  // In float comparison 0.0f == -0.0f holds, so equality alone could miss a lost minus sign.
  EXPECT_EQ(std::signbit(back.TiempoPasado), std::signbit(s.TiempoPasado));
  EXPECT_EQ(back, s);
}

// Values that short decimals only approximate stand beside the edges of the type; the smallest
// subnormal would come back as 0 from a reader that flushes tiny numbers.
INSTANTIATE_TEST_SUITE_P(Values, RoundTripTest,
                         ::testing::Values(0.0f, -0.0f, 0.1f, 17.3f, 1.0f / 3.0f, 123456.789f, 1e20f, -4.5e-12f,
                                           std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                           std::numeric_limits<float>::min(),
                                           std::numeric_limits<float>::denorm_min()),
    [](const testing::TestParamInfo<float>& info) {
      char text[32];
      const auto end = host::floatToChars(text, text + sizeof text, info.param).ptr;  // shortest exact form
      return testing_support::caseName("value " + std::string(text, end));
    });

TEST(SemillaJson, LabelsWithQuotesControlsAndLettersRoundTripAsValidJson) {
  // The explicit length 14 keeps the x after the \0, where a plain C string would end.
  for (std::string tipo : {std::string("co\"mi\\lla"), std::string("tab\tline\nnul\0x", 14),
                           std::string("Señal ñandú 🌽"), std::string(), std::string("\x01\x1f")}) {
    Semilla s = sample();
    s.Tipo = tipo;
    std::string text = SemillaJson::Encode(s);
    // A separate parser has to accept the text first: the round trip alone would pass if Encode
    // and Decode shared one escaping mistake.
    EXPECT_EQ(nlohmann::json::parse(text)["Tipo"].get<std::string>(), tipo);
    EXPECT_EQ(SemillaJson::Decode(text), s);
  }
  Semilla none = sample();
  none.Tipo.reset();
  EXPECT_EQ(SemillaJson::Decode(SemillaJson::Encode(none)), none);
}

TEST(SemillaJson, ReadsAnyValidObjectWithTheMembers) {
  Semilla expected = sample();
  // Spaces everywhere, another order, escaped names and text, an unknown member of each kind.
  const char* text =
      " {\n  \"ExperienciaPorCosecha\" : 25 ,\t\"Se\\u00f1alCosecharActiva\": true,\r\n"
      "  \"extra\": {\"a\": [1, 2.5e3, {\"b\": null}], \"c\": \"\\\"\"}, \"Regada\":true,\n"
      "  \"SeñalAguaActiva\":false, \"TiempoPasado\": 1.73e1, \"Marchito\": true,\n"
      "  \"Fase\": 2, \"Tipo\": \"De\\u0066ault\", \"ID\": 3, \"otra\": [] } ";
  EXPECT_EQ(SemillaJson::Decode(text), expected);
  // What a general JSON library writes for the same seed reads too.
  nlohmann::json j = {{"ID", 3}, {"Tipo", "Default"}, {"Fase", 2}, {"Marchito", true}, {"TiempoPasado", 17.3f},
                      {"Regada", true}, {"SeñalAguaActiva", false}, {"SeñalCosecharActiva", true},
                      {"ExperienciaPorCosecha", 25}};
  // The library holds 17.3f as a double and prints 17.299999237060547, which must narrow back to
  // the same float; it also sorts the members by name.
  EXPECT_EQ(SemillaJson::Decode(j.dump(2)), expected);
}

TEST(SemillaJson, SurrogatePairsInEscapesBecomeUtf8) {
  std::string text = SemillaJson::Encode(sample());
  // The 9 characters replaced are Default and its quotes. The pair joins as 0x10000 + 0x3c * 0x400
  // + 0x33d = 0x1F33D, a single character of four UTF-8 bytes.
  text.replace(text.find("\"Default\""), 9, "\"\\ud83c\\udf3d\"");
  EXPECT_EQ(SemillaJson::Decode(text).Tipo, "🌽");
}

struct BadSeed {
  const char* name;
  std::string text;
};

void PrintTo(const BadSeed& c, std::ostream* os) { *os << c.name; }

// Puts `value` into the sample's text unquoted and unchecked, so it can smuggle in more members:
// for ID, the value 3,"ID":4 yields {"ID":3,"ID":4,"Tipo":... The member must be one that Encode
// writes, since a failed find is not handled.
std::string withMember(const char* member, const char* value) {
  std::string text = SemillaJson::Encode(sample());
  std::string key = std::string("\"") + member + "\":";
  size_t at = text.find(key) + key.size();
  size_t end = text.find_first_of(",}", at);
  // A quoted value ends at its closing quote, as a label could hold a comma or brace. This relies
  // on the sample's label having no escaped quote.
  if (text[at] == '"') end = text.find('"', at + 1) + 1;
  return text.replace(at, end - at, value);
}

// Cuts from the name's opening quote through the comma after the value, so the rest stays valid
// JSON and the absence is the only fault: for ID, characters 1 to 7 go and {"Tipo":... remains.
// The last member has no comma after it, and asking for it would take the closing brace too.
std::string without(const char* member) {
  std::string text = SemillaJson::Encode(sample());
  size_t at = text.find(std::string("\"") + member + "\":");
  size_t end = text.find(',', at);
  return text.erase(at, end - at + 1);
}

class BadSeedTest : public ::testing::TestWithParam<BadSeed> {};

TEST_P(BadSeedTest, IsRefusedWithItsOwnError) {
  EXPECT_THROW(SemillaJson::Decode(GetParam().text), SemillaJsonError) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BadSeedTest,
    ::testing::Values(
        BadSeed{"Empty", ""}, BadSeed{"Spaces", "   "}, BadSeed{"Array", "[1,2]"}, BadSeed{"Text", "\"semilla\""},
        BadSeed{"EmptyObject", "{}"}, BadSeed{"Null", "null"},
        BadSeed{"Truncated", SemillaJson::Encode(sample()).substr(0, 40)},
        BadSeed{"NoClosingBrace", SemillaJson::Encode(sample()).substr(0, SemillaJson::Encode(sample()).size() - 1)},
        BadSeed{"TrailingText", SemillaJson::Encode(sample()) + "x"},
        BadSeed{"TwoObjects", SemillaJson::Encode(sample()) + SemillaJson::Encode(sample())},
        BadSeed{"TrailingComma", withMember("ExperienciaPorCosecha", "25,")},
        BadSeed{"MissingID", without("ID")}, BadSeed{"MissingFase", without("Fase")},
        BadSeed{"MissingTipo", without("Tipo")}, BadSeed{"MissingSign", without("SeñalAguaActiva")},
        BadSeed{"Repeated", withMember("ID", "3,\"ID\":4")},
        BadSeed{"RepeatedUnknown", withMember("ID", "3,\"x\":1,\"x\":1")},
        BadSeed{"RepeatedThroughAnEscape", withMember("ID", "3,\"\\u0049D\":4")},
        BadSeed{"IdAsText", withMember("ID", "\"3\"")}, BadSeed{"IdFraction", withMember("ID", "3.0")},
        BadSeed{"IdExponent", withMember("ID", "3e0")}, BadSeed{"IdTooBig", withMember("ID", "2147483648")},
        BadSeed{"IdLeadingZero", withMember("ID", "03")}, BadSeed{"IdPlus", withMember("ID", "+3")},
        BadSeed{"BoolAsNumber", withMember("Regada", "1")}, BadSeed{"BoolCapital", withMember("Regada", "True")},
        BadSeed{"BoolNull", withMember("Marchito", "null")},
        BadSeed{"FloatNaN", withMember("TiempoPasado", "NaN")},
        BadSeed{"FloatTooBig", withMember("TiempoPasado", "1e39")},
        BadSeed{"FloatNoDigits", withMember("TiempoPasado", "1.")},
        BadSeed{"FloatBareDot", withMember("TiempoPasado", ".5")},
        BadSeed{"FloatText", withMember("TiempoPasado", "\"1.5\"")},
        BadSeed{"TipoNumber", withMember("Tipo", "7")},
        BadSeed{"TipoBadEscape", withMember("Tipo", "\"a\\qb\"")},
        BadSeed{"TipoLoneSurrogate", withMember("Tipo", "\"\\ud800\"")},
        BadSeed{"TipoControl", withMember("Tipo", "\"a\nb\"")},
        BadSeed{"TipoBadUtf8", withMember("Tipo", "\"\xC3\x28\"")},
        BadSeed{"TipoOverlongUtf8", withMember("Tipo", "\"\xC0\xAF\"")},
        BadSeed{"TipoUnclosed", "{\"Tipo\":\"abc"}, BadSeed{"NameUnquoted", "{ID:3}"},
        BadSeed{"DeepUnknown", "{\"x\":" + std::string(200, '[') + std::string(200, ']') + "}"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SemillaJson, ANumberJsonCannotHoldIsRefusedWhenWriting) {
  Semilla s = sample();
  // JSON has no literal for infinity or NaN, so writing one would produce a text that Decode
  // itself refuses, as the FloatNaN case shows.
  s.TiempoPasado = std::numeric_limits<float>::infinity();
  EXPECT_THROW(SemillaJson::Encode(s), SemillaJsonError);
  s.TiempoPasado = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(SemillaJson::Encode(s), SemillaJsonError);
}

}  // namespace
