// Where the program finds its data: the override, the installed folder beside
// it, the build's folders only when it runs from its build tree.
#include "app/DataLocation.h"

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace Lexigrove::App {
namespace {

using Testing::TempDir;

// A tree with an installed prefix and a build tree side by side:
//   <root>/prefix/bin/lexigrove, <root>/prefix/share/lexigrove/settings.json
//   <root>/build/src/lexigrove, <root>/checkout/assets, <root>/build/sounds
struct Trees {
  TempDir root;
  Trees() {
    root.Write("prefix/bin/lexigrove", "");
    root.Write("checkout/assets/settings.json", "{}");
    root.Write("build/src/lexigrove", "");
  }
  void Install() const { root.Write("prefix/share/lexigrove/settings.json", "{}"); }
  DataSearch Search(const std::string& program) const {
    DataSearch search;
    search.executable = root.File(program);
    search.buildDir = root.File("build");
    search.buildAssets = root.File("checkout/assets");
    search.buildSounds = root.File("build/sounds");
    return search;
  }
};

TEST(DataLocationTest, EachProgramFindsItsOwnFolders) {
  struct Case {
    const char* program;
    bool installed;
    const char* assets;
    const char* sounds;
  };
  const Case cases[] = {
      // The installed program reads the installed folder ...
      {"prefix/bin/lexigrove", true, "prefix/share/lexigrove", "prefix/share/lexigrove/sounds"},
      // ... and never the checkout, even with no installed folder: the
      // settings' error then names the folder it looked for.
      {"prefix/bin/lexigrove", false, "prefix/share/lexigrove", "prefix/share/lexigrove/sounds"},
      // The build's program reads the checkout's assets and the build's sounds.
      {"build/src/lexigrove", false, "checkout/assets", "build/sounds"},
      // Any program inside the build tree without an installed folder beside it.
      {"build/stage/bin/lexigrove", false, "checkout/assets", "build/sounds"},
  };
  for (const Case& c : cases) {
    Trees trees;
    if (c.installed) trees.Install();
    const GameDataPaths found = FindGameData(trees.Search(c.program));
    EXPECT_EQ(found.assets, trees.root.File(c.assets)) << c.program << (c.installed ? " installed" : "");
    EXPECT_EQ(found.sounds, trees.root.File(c.sounds)) << c.program << (c.installed ? " installed" : "");
  }
}

TEST(DataLocationTest, AProgramInstalledInsideTheBuildTreeReadsItsInstalledFolder) {
  Trees trees;
  trees.root.Write("build/stage/share/lexigrove/settings.json", "{}");
  const GameDataPaths found = FindGameData(trees.Search("build/stage/bin/lexigrove"));
  EXPECT_EQ(found.assets, trees.root.File("build/stage/share/lexigrove"));
}

TEST(DataLocationTest, TheEnvironmentsFolderOverridesBothWhateverItHolds) {
  Trees trees;
  trees.Install();
  for (const char* program : {"prefix/bin/lexigrove", "build/src/lexigrove"}) {
    DataSearch search = trees.Search(program);
    search.overrideDir = trees.root.File("elsewhere/../mine/");
    const GameDataPaths found = FindGameData(search);
    EXPECT_EQ(found.assets, trees.root.File("mine/")) << program;
    EXPECT_EQ(found.sounds, trees.root.File("mine/sounds")) << program;
  }
}

TEST(DataLocationTest, WithoutItsOwnPathTheProgramFallsBackToTheBuildFolders) {
  Trees trees;
  DataSearch search = trees.Search("prefix/bin/lexigrove");
  search.executable.clear();
  EXPECT_EQ(FindGameData(search).assets, trees.root.File("checkout/assets"));
}

}  // namespace
}  // namespace Lexigrove::App
