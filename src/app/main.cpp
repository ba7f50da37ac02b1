// Lexigrove: the command line, then one game run in a window, offscreen or headless.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/DataLocation.h"
#include "app/GameRun.h"
#include "app/GenerateCommand.h"
#include "app/Options.h"

using namespace Lexigrove::App;

namespace {

int RunGame(const Options& options) {
  GameRun run(options);
  if (run.settingsFailed()) {
    // The settings could not be read: nothing can start. The host has logged
    // the reason: that is the one line.
    return 1;
  }
  if (!run.ok()) {
    std::fprintf(stderr, "lexigrove: %s; try --offscreen or --headless\n", run.host().error().c_str());
    return 1;
  }
  while (run.Step()) {
  }
  return run.Finish();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "generate") == 0) return Lexigrove::RunGenerateCommand(argc, argv);

  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParseResult parsed = ParseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "lexigrove: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(UsageText().c_str(), stdout);
    // Where this program reads its data from, as a maintainer or a package's check needs to know.
    std::printf("\nGame data: %s (the environment's LEXIGROVE_DATA_DIR names another folder)\n",
                FindGameData().assets.c_str());
    return 0;
  }
  if (parsed.options.version) {
    std::printf("lexigrove %s\n", LEXIGROVE_VERSION);
    return 0;
  }
  if (const std::string problem = CheckDataDir(parsed.options.dataDir); !problem.empty()) {
    std::fprintf(stderr, "lexigrove: %s\n", problem.c_str());
    return 2;
  }
  return RunGame(parsed.options);
}
