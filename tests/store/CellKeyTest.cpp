// Cell keys: "x,y,z" both ways, and keys that are not three integers.
#include <gtest/gtest.h>

#include <limits>

#include "store/CellKey.h"
#include "store/Parcela.h"
#include "support/CaseNames.h"

namespace {

// Checks the text form of a cell in both directions. Good keys are decoded through Parcela and
// compared with the expected cell, while bad keys go straight to CellKey::Deserialize and must
// throw CellKeyError. The remaining tests cover writing, the round trip, and a record whose stored
// key is broken.
struct GoodKey {
  const char* text;
  CellPos cell;
};

void PrintTo(const GoodKey& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class GoodKeyTest : public ::testing::TestWithParam<GoodKey> {};

TEST_P(GoodKeyTest, Decodes) { EXPECT_EQ(Parcela::DeserializarVector3Int(GetParam().text), GetParam().cell); }

INSTANTIATE_TEST_SUITE_P(
    Keys, GoodKeyTest,
    ::testing::Values(GoodKey{"-3,5,0", {-3, 5, 0}}, GoodKey{"1,2,3,4", {1, 2, 3}}, GoodKey{"1,2,3,", {1, 2, 3}},
                      GoodKey{"+7,-0,0", {7, 0, 0}}, GoodKey{"007,1,2", {7, 1, 2}},
                      GoodKey{"2147483647,-2147483648,0", {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0}}),
    testing_support::ByPrint());

class BadKeyTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BadKeyTest, IsRejectedWithItsOwnError) {
  EXPECT_THROW(CellKey::Deserialize(GetParam()), CellKeyError);
}

INSTANTIATE_TEST_SUITE_P(Keys, BadKeyTest,
                         ::testing::Values("", "1,2", "1", "a,b,c", "1,,3", ",1,2", " 1,2,3", "1,2,3 ", "1.5,2,3",
                                           "2147483648,0,0", "0,-2147483649,0", "--1,0,0", "+-1,0,0", "-+1,0,0",
                                           "+,1,2", "-,1,2", "0x10,1,2"),
    [](const testing::TestParamInfo<const char*>& info) {
      // Signs and spaces spelt out: "-+1,0,0" and "+-1,0,0" must not share a name.
      std::string words;
      for (char c : std::string_view(info.param)) {
        if (c == '-') words += " minus ";
        else if (c == '+') words += " plus ";
        else if (c == ' ') words += " space ";
        else if (c == ',') words += " comma ";
        else if (c == '.') words += " dot ";
        else words += c;
      }
      return testing_support::caseName("key " + words);
    });

TEST(CellKey, SerializesWithoutSpacesOrPadding) {
  EXPECT_EQ(Parcela::SerializarVector3Int(CellPos{-3, 5, 0}), "-3,5,0");
  EXPECT_EQ(CellKey::Serialize(CellPos{std::numeric_limits<int>::min(), 0, 12}), "-2147483648,0,12");
  for (CellPos cell : {CellPos{0, 0, 0}, CellPos{-1, -1, -1}, CellPos{123, -456, 7}})
    EXPECT_EQ(CellKey::Deserialize(CellKey::Serialize(cell)), cell);
}

TEST(CellKey, ARecordWithAMalformedKeyRefusesToGiveACell) {
  Parcela p;
  // The key is a plain field and takes any text; the error comes only when the cell is asked for.
  p.PosicionSerializada = "roto";
  EXPECT_THROW(p.GetPosicion(), CellKeyError);
}

}  // namespace
