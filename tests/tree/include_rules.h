#pragma once
// The layer rules of the source tree, as README's layer table gives them,
// and the check of every `#include "..."` under src/ against them.
#include <filesystem>
#include <istream>
#include <string>
#include <vector>

namespace tree {

// One row of the layer table: a folder below src/ ("stud_eval",
// "platform/qt"), the folders its files may include besides their own, and
// its private headers (paths below the folder).
struct LayerRule {
  std::string folder;
  std::vector<std::string> mayInclude;
  std::vector<std::string> privateHeaders;
};

// The rows of the table under the heading "### Layers": the lines that start
// with "| `src/" up to the first line that is not a table row. The names in
// a cell are the texts in backquotes; the folder loses its "src/".
std::vector<LayerRule> readLayerTable(std::istream& readme);

struct Include {
  std::string file;    // below src/, "holdem/holdem_menu.cpp"
  int line = 0;        // 1-based
  std::string target;  // the text in quotes, "driver/computation.h"
};

// Every `#include "..."` of the .h and .cpp files below `srcRoot`, in the
// order of the sorted file names.
std::vector<Include> readIncludes(const std::filesystem::path& srcRoot);

// One message per include the table does not allow (a path through "." or
// "..", too), naming the file, the line and the rule ("src/holdem/a.cpp:3:
// ..."), then one per table row whose folder or private header does not
// exist, one per folder a row may include that has no row or whose row is
// not before it (the rows go bottom-up, so the layers point one way), and
// one per folder of src/ that no row names.
std::vector<std::string> checkIncludes(const std::vector<LayerRule>& rules, const std::vector<Include>& includes,
                                       const std::filesystem::path& srcRoot);

}  // namespace tree
