// The layers of the source tree: every include under src/ against README's
// layer table, and the checker itself on a small tree of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "include_rules.h"

namespace {

namespace fs = std::filesystem;

// Puts one message per line, so a failing expectation prints every message.
std::string all(const std::vector<std::string>& messages) {
  std::string out;
  for (const std::string& m : messages) out += m + "\n";
  return out;
}

// --- the tree itself ---------------------------------------------------------

TEST(Layers, EveryIncludeUnderSrcIsAllowedByTheReadmeTable) {
  // PS_SOURCE_DIR names the tree to check; its README.md and src/ are read from there.
  const fs::path source(PS_SOURCE_DIR);
  std::ifstream readme(source / "README.md");
  ASSERT_TRUE(readme) << "no README.md in " << source;
  const std::vector<tree::LayerRule> rules = tree::readLayerTable(readme);
  const std::vector<tree::Include> includes = tree::readIncludes(source / "src");
  // A reader that finds nothing would pass everything.
  ASSERT_GE(rules.size(), 12u);
  ASSERT_GE(includes.size(), 500u);
  // A single call covers the includes, the table rows against the folders and private headers, and
  // the top-level folders that have no row.
  const std::vector<std::string> messages = tree::checkIncludes(rules, includes, source / "src");
  EXPECT_TRUE(messages.empty()) << all(messages);
}

// --- the checker on a tree of its own ---------------------------------------

// A layer table in a README, among other text, and a tree of headers:
// base (with its subfolder base/gui) at the bottom, eval on it with a
// private header, the games game_a (on eval) and game_b, and top above both.
constexpr const char* kReadme =
    "# A program\n\n## Source tree\n\n| folder | what it holds |\n|---|---|\n| `src/base` | not this table |\n\n"
    "### Layers\n\nText.\n\n"
    "| folder | may include | private headers |\n"
    "|---|---|---|\n"
    "| `src/base` | nothing | |\n"
    "| `src/base/gui` | `base` | |\n"
    "| `src/eval` | `base` | `inner.h`, `sub/deep.h` |\n"
    "| `src/game_a` | `eval`, `base` | |\n"
    "| `src/game_b` | `base` | |\n"
    "| `src/top` | `game_a`, `game_b`, `base` | |\n"
    "\n| `src/after` | `top` | |\n";

// Every folder named in kReadme's table and both of eval's private headers exist here, and each
// top-level folder has a row. So the untouched tree gives no messages, which is the "as it is"
// case below.
const std::vector<std::string> kHeaders = {"base/base.h",  "base/gui/window.h", "eval/eval.h", "eval/inner.h",
                                           "eval/sub/deep.h", "game_a/a.h",     "game_b/b.h",  "top/top.h"};

// Parent folders are made first for nested paths such as eval/sub/deep.h. The ofstream truncates
// the file, so a case can replace one of kHeaders, as "game_a/a.h" does.
void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The tree in `root` (a fresh temporary folder).
void makeTree(const fs::path& root) {
  for (const std::string& h : kHeaders) write(root / "src" / h, "#pragma once\n");
  write(root / "README.md", kReadme);
}

// The same three steps as the real-tree test, run on the tree under root.
std::vector<std::string> check(const fs::path& root) {
  std::ifstream readme(root / "README.md");
  return tree::checkIncludes(tree::readLayerTable(readme), tree::readIncludes(root / "src"), root / "src");
}

// kReadme also has a "`src/base`" row in an earlier table under another heading, and a
// "`src/after`" row after a blank line. Both must be left out.
TEST(Layers, ReadsTheRowsOfTheLayerTableOnly) {
  std::istringstream readme(kReadme);
  const std::vector<tree::LayerRule> rules = tree::readLayerTable(readme);
  ASSERT_EQ(rules.size(), 6u);  // not the source-tree row before, nor the row after the table
  EXPECT_EQ(rules[0].folder, "base");
  // The cell "nothing" has no backquotes, so the list is empty.
  EXPECT_TRUE(rules[0].mayInclude.empty());
  EXPECT_EQ(rules[1].folder, "base/gui");
  EXPECT_EQ(rules[2].folder, "eval");
  EXPECT_EQ(rules[2].mayInclude, std::vector<std::string>{"base"});
  EXPECT_EQ(rules[2].privateHeaders, (std::vector<std::string>{"inner.h", "sub/deep.h"}));
  EXPECT_EQ(rules[5].mayInclude, (std::vector<std::string>{"game_a", "game_b", "base"}));
}

TEST(Layers, NamesTheFileTheLineAndTheRuleOfAForbiddenInclude) {
  struct Case {
    const char* what;
    const char* file;      // below src/
    const char* text;      // the file's text
    const char* expected;  // the one message, or "" for none
  };
  const Case cases[] = {
      {"one layer down", "game_a/a.cpp", "#include \"eval/eval.h\"\n", ""},
      {"two layers down, listed", "game_a/a.cpp", "#include \"base/base.h\"\n", ""},
      {"its own private header", "eval/e.cpp", "#include \"eval/inner.h\"\n", ""},
      {"from a subfolder of the same row", "eval/sub/s.cpp", "#include \"eval/inner.h\"\n", ""},
      {"a subfolder with a row of its own, down", "base/gui/w.cpp", "#include \"base/base.h\"\n", ""},
      {"a system header", "game_a/a.cpp", "#include <vector>\n", ""},
      {"up", "base/b.cpp", "// the base\n#include \"eval/eval.h\"\n",
       "src/base/b.cpp:2: \"eval/eval.h\": src/base may include nothing, not src/eval"},
      {"sideways between games", "game_b/b.cpp", "#include \"game_b/b.h\"\n#include \"game_a/a.h\"\n",
       "src/game_b/b.cpp:2: \"game_a/a.h\": src/game_b may include base, not src/game_a"},
      {"a layer the row does not list", "top/t.cpp", "#include \"eval/eval.h\"\n",
       "src/top/t.cpp:1: \"eval/eval.h\": src/top may include game_a, game_b, base, not src/eval"},
      {"into a subfolder with a row of its own", "base/b.cpp", "#include \"base/gui/window.h\"\n",
       "src/base/b.cpp:1: \"base/gui/window.h\": src/base may include nothing, not src/base/gui"},
      {"another folder's private header", "game_a/a.cpp", "#include \"eval/inner.h\"\n",
       "src/game_a/a.cpp:1: \"eval/inner.h\": a private header of src/eval"},
      {"a private header in a subfolder", "game_a/a.h", "#pragma once\n#include \"eval/sub/deep.h\"\n",
       "src/game_a/a.h:2: \"eval/sub/deep.h\": a private header of src/eval"},
      {"blanks around the hash", "game_b/b.cpp", "\n\n  #  include \"top/top.h\"\n",
       "src/game_b/b.cpp:3: \"top/top.h\": src/game_b may include base, not src/top"},
      {"not written from src/", "game_a/a.cpp", "#include \"a.h\"\n",
       "src/game_a/a.cpp:1: \"a.h\": not a header of a folder of the layer table (write includes from src/)"},
      {"a header that is not there", "game_a/a.cpp", "#include \"eval/none.h\"\n",
       "src/game_a/a.cpp:1: \"eval/none.h\": no such header"},
      // A path that starts in a folder the row lists and leaves it.
      {"sideways through ..", "game_b/b.cpp", "#include \"base/../game_a/a.h\"\n",
       "src/game_b/b.cpp:1: \"base/../game_a/a.h\": a path through . or .. (write includes from src/, straight down)"},
      {"up through .. from a subfolder", "base/gui/w.cpp", "#include \"base/gui/../../top/top.h\"\n",
       "src/base/gui/w.cpp:1: \"base/gui/../../top/top.h\": a path through . or .. (write includes from src/, "
       "straight down)"},
      {"a private header through .", "game_a/a.cpp", "#include \"eval/./inner.h\"\n",
       "src/game_a/a.cpp:1: \"eval/./inner.h\": a path through . or .. (write includes from src/, straight down)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new temporary tree per case keeps the file of one case out of the next.
    const pstest::TempDir dir;
    const fs::path& root = dir.path();
    makeTree(root);
    write(root / "src" / c.file, c.text);
    const std::vector<std::string> messages = check(root);
    // An empty expected string means no message at all.
    if (*c.expected) {
      EXPECT_EQ(messages, std::vector<std::string>{c.expected});
    } else {
      EXPECT_TRUE(messages.empty()) << all(messages);
    }
  }
}

TEST(Layers, NamesAFolderOrPrivateHeaderTheTableAndTheTreeDisagreeOn) {
  struct Case {
    const char* what;
    const char* from;  // text of the table replaced..
    const char* to;    // ..by this
    const char* extraFolder;
    const char* expected;
  };
  // Each case replaces the first occurrence of from with to in the README, and may add a folder.
  // "a private header that is not there" relies on the first "`inner.h`" being in eval's row. "two
  // rows out of order" swaps eval and game_a, so game_a's may-include list names a row below it.
  const Case cases[] = {
      {"as it is", "", "", "", ""},
      {"a row for a folder that is not there", "| `src/top` |", "| `src/gone` | `base` | |\n| `src/top` |", "",
       "layer table: no folder src/gone"},
      {"a folder without a row", "", "", "extra", "layer table: no row for src/extra"},
      {"a private header that is not there", "`inner.h`", "`outer.h`", "",
       "layer table: no private header src/eval/outer.h"},
      {"a folder to include without a row", "| `src/game_b` | `base` |", "| `src/game_b` | `base`, `gone` |", "",
       "layer table: src/game_b may include gone, which has no row"},
      // The rows go bottom-up: a row that may include a later one lets two
      // folders include each other (no include needs to use it yet).
      {"a row that may include a row after it", "| `src/base` | nothing |", "| `src/base` | `eval` |", "",
       "layer table: src/base may include eval, whose row is not before its own (the rows go bottom-up)"},
      {"two rows out of order",
       "| `src/eval` | `base` | `inner.h`, `sub/deep.h` |\n| `src/game_a` | `eval`, `base` | |",
       "| `src/game_a` | `eval`, `base` | |\n| `src/eval` | `base` | `inner.h`, `sub/deep.h` |", "",
       "layer table: src/game_a may include eval, whose row is not before its own (the rows go bottom-up)"},
      {"a row that names its own folder", "| `src/game_b` | `base` |", "| `src/game_b` | `game_b`, `base` |", "",
       "layer table: src/game_b may include game_b, whose row is not before its own (the rows go bottom-up)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const pstest::TempDir dir;
    const fs::path& root = dir.path();
    makeTree(root);
    std::string readme = kReadme;
    if (*c.from) {
      const std::size_t at = readme.find(c.from);
      // A from text that is not in the README fails the test instead of quietly checking the
      // unedited table.
      ASSERT_NE(at, std::string::npos);
      readme.replace(at, std::string(c.from).size(), c.to);
    }
    write(root / "README.md", readme);
    // A folder only becomes visible once a file is written into it, so the extra folder gets an
    // x.h.
    if (*c.extraFolder) write(root / "src" / c.extraFolder / "x.h", "#pragma once\n");
    const std::vector<std::string> messages = check(root);
    if (*c.expected) {
      EXPECT_EQ(messages, std::vector<std::string>{c.expected});
    } else {
      EXPECT_TRUE(messages.empty()) << all(messages);
    }
  }
}

}  // namespace
