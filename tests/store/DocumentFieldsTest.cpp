// The record documents' reader and writer: a table of documents it reads and what it reads from
// them, and a table of documents it refuses, beside the seed reader's (SemillaJsonTest.cpp),
// which keeps the same rules.
#include "store/DocumentFields.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "store/StoreException.h"
#include "support/CaseNames.h"

namespace {

using store::DocumentReader;
using store::DocumentWriter;

// A document with `count` members, each name written with an escape ("\u0041" for 'A').
std::string manyEscapedNames(int count) {
  std::string text = "{";
  for (int i = 0; i < count; ++i)
    text += (i ? ",\"\\u0041" : "\"\\u0041") + std::to_string(i) + "\":" + std::to_string(i);
  return text + "}";
}

// One accepted document with the checks to run on it. The checks are a function rather than
// expected values because the rows read members of different types.
struct GoodDocument {
  const char* name;
  std::string text;
  std::function<void(const DocumentReader&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as the raw bytes of the row.
void PrintTo(const GoodDocument& c, std::ostream* os) { *os << c.name; }

class GoodDocumentTest : public ::testing::TestWithParam<GoodDocument> {};

// The reader is built before any check runs, so an accepted document must first get through the
// constructor; an exception there fails the case.
TEST_P(GoodDocumentTest, ReadsEveryMember) {
  const DocumentReader reader(GetParam().text, "Prueba");
  GetParam().check(reader);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, GoodDocumentTest,
    ::testing::Values(
        GoodDocument{"Compact", R"({"Id":7,"Nombre":"Lola","Activo":true,"Peso":2.5})",
                     [](const DocumentReader& r) {
                       EXPECT_EQ(r.Int32("Id"), 7);
                       EXPECT_EQ(r.Text("Nombre"), "Lola");
                       EXPECT_TRUE(r.Bool("Activo"));
                       // 2.5 has an exact binary form, so plain equality is enough here.
                       EXPECT_EQ(r.Float("Peso"), 2.5f);
                     }},
        GoodDocument{"AnyWhitespace", " \t{ \"Id\" :\n-3 ,\r\n \"Lista\" : [ 1 , -2 ] }\n ",
                     [](const DocumentReader& r) {
                       // The text puts a space, tab, line feed and carriage return between tokens,
                       // including a line break between the colon and the value.
                       EXPECT_EQ(r.Int32("Id"), -3);
                       // The result is an optional, and comparing it with a plain vector holds
                       // only when it has a value, so this checks presence and content together.
                       EXPECT_EQ(r.OptionalInt32List("Lista"), (std::vector<std::int32_t>{1, -2}));
                     }},
        GoodDocument{"MissingMembersKeepTheDefaults", "{}",
                     [](const DocumentReader& r) {
                       // A missing member is no error. The plain reads give zero, false or empty
                       // text, while the Optional reads give no value, so only the latter let a
                       // caller tell a missing member from a stored zero.
                       EXPECT_EQ(r.Int32("Id"), 0);
                       EXPECT_EQ(r.Float("Peso"), 0.0f);
                       EXPECT_FALSE(r.Bool("Activo"));
                       EXPECT_EQ(r.Text("Nombre"), "");
                       EXPECT_FALSE(r.OptionalText("Nombre"));
                       EXPECT_FALSE(r.OptionalInt32("Id"));
                       EXPECT_FALSE(r.OptionalFloat("Peso"));
                       EXPECT_FALSE(r.OptionalInt32List("Lista"));
                     }},
        GoodDocument{"NullOptionals", R"({"T":null,"I":null,"F":null,"L":null})",
                     [](const DocumentReader& r) {
                       // A null counts as no value for the Optional reads, and Text turns it into
                       // empty text. Int32 is stricter: the IntNull row below expects it to refuse
                       // a null.
                       EXPECT_FALSE(r.OptionalText("T"));
                       EXPECT_EQ(r.Text("T"), "");
                       EXPECT_FALSE(r.OptionalInt32("I"));
                       EXPECT_FALSE(r.OptionalFloat("F"));
                       EXPECT_FALSE(r.OptionalInt32List("L"));
                     }},
        GoodDocument{"NumberLimitsAndForms", R"({"Min":-2147483648,"Max":2147483647,"E":1e3,"Neg":-0.5,"L":[]})",
                     [](const DocumentReader& r) {
                       // Both ends of the 32-bit range must be read; 2147483648, one above the
                       // maximum, is the IntTooBig row below.
                       EXPECT_EQ(r.Int32("Min"), std::numeric_limits<std::int32_t>::min());
                       EXPECT_EQ(r.Int32("Max"), std::numeric_limits<std::int32_t>::max());
                       EXPECT_EQ(r.Float("E"), 1000.0f);
                       EXPECT_EQ(r.OptionalFloat("Neg"), -0.5f);
                       // An empty list is a value: the optional holds a vector with no elements,
                       // unlike the missing and null lists above.
                       EXPECT_EQ(r.OptionalInt32List("L"), std::vector<std::int32_t>{});
                     }},
        GoodDocument{"EscapesInNamesAndTexts", R"({"Se\u00f1al":true,"Tipo":"\u00f1and\u00fa \"\\\n\ud83c\udf3d"})",
                     [](const DocumentReader& r) {
                       EXPECT_TRUE(r.Bool("Señal"));
                       EXPECT_EQ(r.Text("Tipo"), "ñandú \"\\\n🌽");
                     }},
        // No hidden limit on how many names carry escapes.
        GoodDocument{"ThousandEscapedNames", manyEscapedNames(1000),
                     [](const DocumentReader& r) {
                       EXPECT_EQ(r.Int32("A0"), 0);
                       EXPECT_EQ(r.Int32("A999"), 999);
                     }},
        GoodDocument{"UnknownMembersOfAnyShapeAreSkipped",
                     R"({"x":{"y":[1,{"z":null},"w"],"v":false},"Id":2,"u":[[],[[]]]})",
                     [](const DocumentReader& r) { EXPECT_EQ(r.Int32("Id"), 2); }}),
    testing_support::ByName());

// A refused document fails with the store's own error, naming the collection.
struct BadDocument {
  const char* name;
  std::string text;
  std::function<void(const DocumentReader&)> read;  // null: the document itself is refused
};

void PrintTo(const BadDocument& c, std::ostream* os) { *os << c.name; }

class BadDocumentTest : public ::testing::TestWithParam<BadDocument> {};

// A document can be refused at two points: by the constructor, which has to reject malformed text
// before any member is asked for, or by a typed read of a well-formed document. Only
// StoreException is caught, so another exception type fails the case.
TEST_P(BadDocumentTest, IsRefusedAsADamagedRecord) {
  const BadDocument& c = GetParam();
  try {
    const DocumentReader reader(c.text, "Prueba");
    // Reached only when the constructor accepted the text. For a row with a null read that is
    // already the failure, and stopping here also avoids calling an empty std::function.
    ASSERT_TRUE(c.read) << "the document was accepted";
    c.read(reader);
    FAIL() << "the member was read";
  } catch (const StoreException& e) {
    // Only the start of the message is fixed; it carries the collection name given to the
    // constructor, and what follows is left open.
    EXPECT_TRUE(std::string(e.what()).starts_with("documento dañado en Prueba")) << e.what();
  }
}

// The value is dropped because only the exception matters. The rows using it must contain "Id",
// since a missing member would read as 0 without an error.
auto readInt = [](const DocumentReader& r) { (void)r.Int32("Id"); };

INSTANTIATE_TEST_SUITE_P(
    Documents, BadDocumentTest,
    ::testing::Values(
        BadDocument{"Empty", "", nullptr}, BadDocument{"Spaces", "  ", nullptr},
        BadDocument{"Array", "[1]", nullptr}, BadDocument{"Text", "\"doc\"", nullptr},
        BadDocument{"Null", "null", nullptr}, BadDocument{"Unclosed", R"({"Id":1)", nullptr},
        BadDocument{"TrailingComma", R"({"Id":1,})", nullptr},
        BadDocument{"TrailingText", R"({"Id":1} x)", nullptr},
        BadDocument{"TwoObjects", R"({"Id":1}{"Id":2})", nullptr},
        BadDocument{"NameUnquoted", "{Id:1}", nullptr},
        BadDocument{"MissingColon", R"({"Id" 1})", nullptr},
        BadDocument{"RepeatedMember", R"({"Id":1,"Id":2})", nullptr},
        BadDocument{"RepeatedUnknownMember", R"({"x":1,"Id":1,"x":1})", nullptr},
        BadDocument{"RepeatedThroughAnEscape", R"({"Id":1,"\u0049d":2})", nullptr},
        BadDocument{"BadEscapeInName", R"({"I\qd":1})", nullptr},
        BadDocument{"ControlCharacterInText", "{\"T\":\"a\nb\"}", nullptr},
        BadDocument{"BadUtf8", "{\"T\":\"\xC3\x28\"}", nullptr},
        BadDocument{"LoneSurrogate", R"({"T":"\ud800"})", nullptr},
        BadDocument{"TooDeep", "{\"x\":" + std::string(100, '[') + std::string(100, ']') + "}", nullptr},
        BadDocument{"IntAsText", R"({"Id":"1"})", readInt},
        BadDocument{"IntFraction", R"({"Id":1.5})", readInt},
        BadDocument{"IntTooBig", R"({"Id":2147483648})", readInt},
        BadDocument{"IntNull", R"({"Id":null})", readInt},
        BadDocument{"IntLeadingZero", R"({"Id":01})", nullptr},
        BadDocument{"BoolAsNumber", R"({"B":1})", [](const DocumentReader& r) { (void)r.Bool("B"); }},
        BadDocument{"FloatTooBig", R"({"F":1e39})", [](const DocumentReader& r) { (void)r.Float("F"); }},
        BadDocument{"TextAsNumber", R"({"T":5})", [](const DocumentReader& r) { (void)r.OptionalText("T"); }},
        BadDocument{"ListOfFloats", R"({"L":[1.5]})",
                    [](const DocumentReader& r) { (void)r.OptionalInt32List("L"); }}),
    testing_support::ByName());

TEST(DocumentWriter, WritesWhatTheReaderReadsBackInDeclarationOrder) {
  // Members come out in the order of the calls, and Finish closes the object and yields the text.
  // An absent optional is written as null, not left out.
  const std::string text = DocumentWriter()
                               .Int("Id", -1)
                               .Float("Peso", 0.1f)
                               .Bool("Activo", true)
                               .Text("Tipo", "co\"mi\\lla\n")
                               .OptionalText("Nada", std::nullopt)
                               .OptionalIntList("L", std::vector<std::int32_t>{3, 4})
                               .Finish();
  // In this raw string \n is a backslash and an n, the escaped form of the real line feed passed
  // to Text. The float is written as 0.1, without the extra digits of its binary value, and still
  // reads back as the same float below.
  EXPECT_EQ(text, R"({"Id":-1,"Peso":0.1,"Activo":true,"Tipo":"co\"mi\\lla\n","Nada":null,"L":[3,4]})");
  const DocumentReader r(text, "Prueba");
  EXPECT_EQ(r.Float("Peso"), 0.1f);
  EXPECT_EQ(r.Text("Tipo"), "co\"mi\\lla\n");
  EXPECT_FALSE(r.OptionalText("Nada"));
}

TEST(DocumentWriter, RefusesAFloatJsonCannotHold) {
  // JSON has no form for NaN or infinity. The call that adds the member throws, before any Finish,
  // and with std::invalid_argument rather than the StoreException used for damaged records.
  EXPECT_THROW(DocumentWriter().Float("F", std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
  // The optional form must check the value it holds in the same way; only an absent one becomes
  // null.
  EXPECT_THROW(DocumentWriter().OptionalFloat("F", std::numeric_limits<float>::infinity()), std::invalid_argument);
}

}  // namespace
