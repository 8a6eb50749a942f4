// Breaking a message into lines that fit its box, with the game's own font: at spaces, after a
// '/' or '-' inside a folder path too long for a line, and keeping the text's own line breaks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/backend/HeadlessPlatform.h"
#include "host/engine/Engine.h"
#include "layout/Scenes.h"
#include "layout/kit/UiBuilder.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string withoutBreaks(std::string s) {
  std::erase_if(s, [](char c) { return c == ' ' || c == '\n'; });
  return s;
}

struct WrapCase {
  const char* text;
  float width;
  int lines;               // how many lines it takes
  const char* lineEnding;  // a line that ends so, or ""
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << testing::PrintToString(std::string(c.text)) << " in " << c.width << " px";
}

// The first words of the text and the width: whole texts would make names of a hundred letters.
std::string wrapCaseName(const testing::TestParamInfo<WrapCase>& info) {
  return testing_support::caseName(std::string(info.param.text).substr(0, 16) + " " +
                                   std::to_string(static_cast<int>(info.param.width)));
}

class Wrap : public ::testing::TestWithParam<WrapCase> {
 protected:
  void SetUp() override {
    platform = host::sdl::HeadlessPlatform::create({1280, 720});
    ASSERT_NE(platform, nullptr);
    engine = std::make_unique<host::Engine>(*platform);
    assets = layout::loadSceneAssets(*engine, GRANJA_ASSET_DIR);
    ui = std::make_unique<layout::farm::UiBuilder>(assets, engine->renderer(), host::Handle<host::SoundSource>{});
  }
  testing_support::TempDataFolder data;
  std::unique_ptr<host::sdl::HeadlessPlatform> platform;
  std::unique_ptr<host::Engine> engine;
  layout::SceneAssets assets;
  std::unique_ptr<layout::farm::UiBuilder> ui;
};

TEST_P(Wrap, EveryLineFitsAndNothingIsLost) {
  const WrapCase& w = GetParam();
  const std::string wrapped = ui->wrap(w.text, 22, w.width, true);
  const std::vector<std::string> got = lines(wrapped);
  EXPECT_EQ(static_cast<int>(got.size()), w.lines) << "\n" << wrapped;
  for (const std::string& line : got)
    EXPECT_LE(engine->renderer().measureText(assets.font, 22, line), w.width) << "'" << line << "'";
  EXPECT_EQ(withoutBreaks(wrapped), withoutBreaks(w.text));
  if (*w.lineEnding) {
    bool found = false;
    for (const std::string& line : got) found |= line.ends_with(w.lineEnding);
    EXPECT_TRUE(found) << wrapped;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Wrap,
    ::testing::Values(WrapCase{"Aviso corto", 700, 1, ""},
                      WrapCase{"No se pudo leer tu partida guardada. Empieza una granja nueva; el archivo anterior "
                               "se guardó en otra parte de tu equipo, con la fecha de hoy.",
                               400, 5, ""},
                      WrapCase{"Guardado en: /home/alguien/.local/share/granja/partidas/antiguas/"
                               "GameData-ilegible-2026-05-04.db",
                               300, 5, "-"},
                      WrapCase{"Primera línea.\n\nTercera línea.", 700, 3, ""}),
    wrapCaseName);

}  // namespace
