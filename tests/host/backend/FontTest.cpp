// The bundled fonts must draw every letter the game's Spanish texts use.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include "support/CaseNames.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFonts = fs::path(GRANJA_ASSET_DIR) / "fonts";

class BundledFont : public ::testing::TestWithParam<const char*> {
 protected:
  // Fonts can only be opened while SDL_ttf is running, so it starts once before the suite's first
  // test and stops after the last.
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  static void TearDownTestSuite() { TTF_Quit(); }
};

TEST_P(BundledFont, HasEverySpanishLetter) {
  const fs::path file = kFonts / GetParam();
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), 16);
  ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
  // The U prefix gives one element per code point, so the loop steps through whole letters up to
  // the closing zero, accented ones included.
  const char32_t letters[] = U"ñÑáéíóúÁÉÍÓÚüÜ¡¿$+-0123456789:/";
  for (const char32_t* c = letters; *c != 0; ++c)
    EXPECT_NE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(*c)), 0)
        << GetParam() << " lacks U+" << std::hex << static_cast<unsigned>(*c);
  TTF_CloseFont(font);
}

INSTANTIATE_TEST_SUITE_P(Both, BundledFont, ::testing::Values("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"),
    testing_support::ByPrint());

TEST(BundledFonts, ComeWithTheirLicence) {
  // file_size throws when the file is missing, which fails the test as well.
  EXPECT_GT(fs::file_size(kFonts / "LICENSE-DejaVu.txt"), 1000u);
}

}  // namespace
