/*
 * Reads the layer table from a README stream into LayerRule rows, collects the quoted includes of
 * every .h and .cpp file below a source root, and checks each include against the rows.
 * readLayerTable waits for the "### Layers" heading and then keeps the table rows whose first cell
 * starts with "`src/". readIncludes returns paths relative to the root, in sorted file order.
 * checkIncludes maps both the including file and the target to the row with the longest matching
 * folder and applies that row's lists. It then checks the table against the tree on disk, where
 * the order of the rows counts as bottom-up layering.
 */
#include "include_rules.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tree {

namespace fs = std::filesystem;

namespace {

// The texts in backquotes of one table cell.
std::vector<std::string> quoted(const std::string& cell) {
  // The text between each pair of backquotes is kept, and an unmatched last backquote is dropped:
  // "`a`, `b`" gives {"a", "b"}, while a cell reading "nothing" gives an empty list.
  std::vector<std::string> out;
  std::size_t at = 0;
  while (true) {
    const std::size_t open = cell.find('`', at);
    if (open == std::string::npos) break;
    const std::size_t close = cell.find('`', open + 1);
    if (close == std::string::npos) break;
    out.push_back(cell.substr(open + 1, close - open - 1));
    at = close + 1;
  }
  return out;
}

// " | `src/x` | `y` |" yields " `src/x` " and " `y` ". There is no empty cell after the last bar,
// because getline fails once nothing is left to extract.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  std::stringstream in(row);
  std::string cell;
  std::getline(in, cell, '|');  // before the first bar
  while (std::getline(in, cell, '|')) out.push_back(cell);
  return out;
}

// When s is shorter than prefix, compare reads only what s has and returns unequal, so this never
// reads past s.
bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The row whose folder holds `path` (a path below src/): the longest folder
// that is a prefix of it, or none.
const LayerRule* ruleOf(const std::vector<LayerRule>& rules, const std::string& path) {
  // Appending "/" keeps folder "base" from matching "base_x/a.h". Taking the longest folder sends
  // "base/gui/window.h" to the base/gui row rather than base. On a tie the earlier row is kept.
  const LayerRule* best = nullptr;
  for (const LayerRule& r : rules) {
    if (startsWith(path, r.folder + "/") && (!best || r.folder.size() > best->folder.size())) best = &r;
  }
  return best;
}

// A path with a "." or ".." step ("stud_eval/../holdem/x.h"): its first
// folder need not be the folder it reaches.
bool hasDotStep(const std::string& path) {
  // Only whole steps count: "..x/a.h" has no dot step, but "a/./b.h" has one.
  std::stringstream in(path);
  std::string step;
  while (std::getline(in, step, '/'))
    if (step == "." || step == "..") return true;
  return false;
}

std::string joined(const std::vector<std::string>& names) {
  // An empty list reads as "nothing", so the message becomes "may include nothing, not src/eval".
  if (names.empty()) return "nothing";
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// `#include "target"`, with blanks allowed before and after the '#'.
bool quotedInclude(const std::string& line, std::string& target) {
  // Angle-bracket includes fail at the '"' test and are never checked. On false, target is left
  // unchanged.
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return false;
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) return false;
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || line[at] != '"') return false;
  const std::size_t close = line.find('"', at + 1);
  if (close == std::string::npos) return false;
  target = line.substr(at + 1, close - at - 1);
  return true;
}

}  // namespace

// The heading must match the whole line. Text and blank lines between the heading and the table
// are skipped, because inTable is still false there. After that, the first line without a leading
// '|' ends the read, so rows after a blank line are not taken.
std::vector<LayerRule> readLayerTable(std::istream& readme) {
  std::vector<LayerRule> rules;
  std::string line;
  bool inSection = false;
  bool inTable = false;
  while (std::getline(readme, line)) {
    if (!inSection) {
      inSection = line == "### Layers";
      continue;
    }
    if (startsWith(line, "|")) {
      inTable = true;
      if (!startsWith(line, "| `src/")) continue;  // the head and its rule
      const std::vector<std::string> c = cells(line);
      // A first cell without exactly one backquoted name is skipped.
      const std::vector<std::string> folder = c.empty() ? std::vector<std::string>{} : quoted(c[0]);
      if (folder.size() != 1) continue;
      LayerRule r;
      r.folder = folder[0].substr(4);
      if (c.size() > 1) r.mayInclude = quoted(c[1]);
      if (c.size() > 2) r.privateHeaders = quoted(c[2]);
      rules.push_back(std::move(r));
    } else if (inTable) {
      break;
    }
  }
  return rules;
}

// The files are sorted because directory iteration order is unspecified. This makes the includes,
// and so the messages, come out in a stable order.
std::vector<Include> readIncludes(const fs::path& srcRoot) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(srcRoot)) {
    const fs::path ext = e.path().extension();
    if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(e.path());
  }
  std::sort(files.begin(), files.end());
  std::vector<Include> out;
  for (const fs::path& f : files) {
    std::ifstream in(f);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      std::string target;
      if (quotedInclude(line, target)) out.push_back(Include{fs::relative(f, srcRoot).generic_string(), number, target});
    }
  }
  return out;
}

// Each include gets at most one message. The checks run from the file's own row, through dot
// steps, the target's row and the cross-row rules, down to whether the header exists, and the
// first that fails wins.
std::vector<std::string> checkIncludes(const std::vector<LayerRule>& rules, const std::vector<Include>& includes,
                                       const fs::path& srcRoot) {
  std::vector<std::string> out;
  for (const Include& inc : includes) {
    const std::string where = "src/" + inc.file + ":" + std::to_string(inc.line) + ": \"" + inc.target + "\": ";
    const LayerRule* own = ruleOf(rules, inc.file);
    if (!own) {
      out.push_back(where + "the file's folder is not in the layer table");
      continue;
    }
    if (hasDotStep(inc.target)) {
      out.push_back(where + "a path through . or .. (write includes from src/, straight down)");
      continue;
    }
    const LayerRule* target = ruleOf(rules, inc.target);
    if (!target) {
      out.push_back(where + "not a header of a folder of the layer table (write includes from src/)");
      continue;
    }
    // An include within the same row skips both lists, so a folder may use its own private
    // headers, as can its subfolders that have no row of their own.
    if (target != own) {
      const std::vector<std::string>& may = own->mayInclude;
      if (std::find(may.begin(), may.end(), target->folder) == may.end()) {
        out.push_back(where + "src/" + own->folder + " may include " + joined(may) + ", not src/" + target->folder);
        continue;
      }
      // For the target "eval/sub/deep.h" in folder "eval", the text after "eval/" is "sub/deep.h",
      // and that is looked up among the private headers.
      const std::string inside = inc.target.substr(target->folder.size() + 1);
      const std::vector<std::string>& priv = target->privateHeaders;
      if (std::find(priv.begin(), priv.end(), inside) != priv.end()) {
        out.push_back(where + "a private header of src/" + target->folder);
        continue;
      }
    }
    // Existence is checked last, so an include that is both forbidden and missing reports the rule
    // it breaks.
    if (!fs::is_regular_file(srcRoot / inc.target)) out.push_back(where + "no such header");
  }
  for (const LayerRule& r : rules) {
    if (!fs::is_directory(srcRoot / r.folder)) out.push_back("layer table: no folder src/" + r.folder);
    for (const std::string& h : r.privateHeaders) {
      if (!fs::is_regular_file(srcRoot / r.folder / h)) {
        out.push_back("layer table: no private header src/" + r.folder + "/" + h);
      }
    }
    // The rows go bottom-up: a row may include only the rows before it, so
    // that the layers point one way.
    const auto own = rules.begin() + (&r - rules.data());
    for (const std::string& m : r.mayInclude) {
      const auto byName = [&](const LayerRule& o) { return o.folder == m; };
      if (std::none_of(rules.begin(), rules.end(), byName)) {
        out.push_back("layer table: src/" + r.folder + " may include " + m + ", which has no row");
      } else if (std::none_of(rules.begin(), own, byName)) {
        out.push_back("layer table: src/" + r.folder + " may include " + m +
                      ", whose row is not before its own (the rows go bottom-up)");
      }
    }
  }
  // Only the top-level folders of src/ need a row here. A subfolder such as base/gui is not listed
  // by this loop, and the result is sorted so the messages keep a stable order.
  std::vector<std::string> folders;
  for (const fs::directory_entry& e : fs::directory_iterator(srcRoot)) {
    if (e.is_directory()) folders.push_back(e.path().filename().string());
  }
  std::sort(folders.begin(), folders.end());
  for (const std::string& f : folders) {
    const bool listed = std::any_of(rules.begin(), rules.end(), [&](const LayerRule& r) { return r.folder == f; });
    if (!listed) out.push_back("layer table: no row for src/" + f);
  }
  return out;
}

}  // namespace tree
