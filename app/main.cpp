// granja: the game in a window, or headless driven by a script (granja --help).
#include <iostream>

#include "CommandLine.h"
#include "GameProgram.h"

int main(int argc, char** argv) {
  const granja_app::CommandLineResult parsed = granja_app::parseCommandLine(argc, argv);
  if (!parsed.ok()) {
    std::cerr << "granja: " << parsed.error << "\n";
    return granja_app::kExitUsage;
  }
  if (parsed.line.options.help) {
    std::cout << granja_app::usage("granja");
    return granja_app::kExitOk;
  }
  return granja_app::runGame(parsed.line);
}
