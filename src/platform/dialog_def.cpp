/*
 * Turns the text of a dialog definition into a DialogDef and keeps a registry of the embedded
 * definitions keyed by resource id. parseDialogDef reads the text line by line, splitting each
 * line into words with splitWords and checking numbers with toInt. The dialog line must come
 * before any control line. registry parses every embedded file once, on first use, and
 * findDialogDef and definedDialogIds only read that map.
 */
#include "platform/dialog_def.h"

#include <charconv>
#include <map>

namespace ps {

const char* controlKindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Edit: return "edit";
    case ControlKind::Static: return "static";
    case ControlKind::Button: return "button";
    case ControlKind::Check: return "check";
    case ControlKind::List: return "list";
    case ControlKind::Scroll: return "scroll";
    case ControlKind::Group: return "group";
  }
  return "?";
}

// Searches the controls in file order. Negative ids, which mark unnumbered labels and group boxes,
// are never matched, so -1 always yields nullptr.
const ControlDef* DialogDef::find(int id) const {
  if (id < 0) return nullptr;
  for (const auto& c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

namespace {

// Splits a definition line into words; a quoted text is one word.
bool splitWords(std::string_view line, std::vector<std::string>& words, std::vector<bool>& quoted,
                std::string* error) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') { ++i; continue; }
    if (line[i] == '"') {
      std::string w;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // A backslash takes the next character literally, whatever it is. A backslash as the last
        // character of the line is kept as itself, and the text then lacks its closing quote.
        if (c == '\\' && i < line.size()) { w += line[i++]; continue; }
        if (c == '"') { closed = true; break; }
        w += c;
      }
      if (!closed) { *error = "unterminated text"; return false; }
      words.push_back(w);
      quoted.push_back(true);
    } else {
      std::size_t b = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      words.emplace_back(line.substr(b, i - b));
      quoted.push_back(false);
    }
  }
  return true;
}

// Accepts only a whole integer: from_chars takes no leading blanks or plus sign, so "+5", " 5" and
// "5x" fail, as does a value outside int's range.
bool toInt(const std::string& s, int& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::optional<DialogDef> parseDialogDef(std::string_view text, std::string* error) {
  std::string dummy;
  if (!error) error = &dummy;
  DialogDef def;
  bool haveHeader = false;
  int lineNo = 0;
  std::size_t pos = 0;
  // Using <= lets the text after the last newline be read as one more line. For "a\n" the lines
  // are "a" and an empty one, which is skipped.
  while (pos <= text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    ++lineNo;
    std::vector<std::string> w;
    std::vector<bool> q;
    if (!splitWords(line, w, q, error)) { *error = "line " + std::to_string(lineNo) + ": " + *error; return std::nullopt; }
    // A quoted first word is never a comment, so only a bare word starting with # skips the line.
    // An unquoted word is never empty, so w[0][0] exists.
    if (w.empty() || (!q[0] && w[0][0] == '#')) continue;
    auto fail = [&](const std::string& what) {
      *error = "line " + std::to_string(lineNo) + ": " + what;
      return std::nullopt;
    };
    if (w[0] == "dialog") {
      if (w.size() != 5 || !q[4] || !toInt(w[1], def.resid) || !toInt(w[2], def.w) || !toInt(w[3], def.h))
        return fail("expected: dialog RESID WIDTH HEIGHT \"caption\"");
      def.caption = w[4];
      haveHeader = true;
      continue;
    }
    if (!haveHeader) return fail("the dialog line must come first");
    static const std::map<std::string, ControlKind> kinds = {
        {"edit", ControlKind::Edit},   {"static", ControlKind::Static}, {"button", ControlKind::Button},
        {"check", ControlKind::Check}, {"list", ControlKind::List},     {"scroll", ControlKind::Scroll},
        {"group", ControlKind::Group}};
    auto k = kinds.find(w[0]);
    if (k == kinds.end()) return fail("unknown kind '" + w[0] + "'");
    ControlDef c;
    c.kind = k->second;
    // Id, position and size must be integers and the seventh word a quoted text. Further words are
    // style flags applied in order, so of left, center and right the last one given wins.
    if (w.size() < 7 || !q[6] || !toInt(w[1], c.id) || !toInt(w[2], c.x) || !toInt(w[3], c.y) ||
        !toInt(w[4], c.w) || !toInt(w[5], c.h))
      return fail("expected: KIND ID X Y W H \"text\" [style ...]");
    c.text = w[6];
    for (std::size_t i = 7; i < w.size(); ++i) {
      const std::string& s = w[i];
      if (s == "default") c.isDefault = true;
      else if (s == "hidden") c.hidden = true;
      else if (s == "disabled") c.disabled = true;
      else if (s == "left") c.align = Align::Left;
      else if (s == "center") c.align = Align::Center;
      else if (s == "right") c.align = Align::Right;
      else if (s == "textleft") c.textLeft = true;
      else if (s == "vertical") c.vertical = true;
      else return fail("unknown style '" + s + "'");
    }
    // Only numbered controls must be unique. Any number of id -1 controls may appear, since find
    // ignores negative ids.
    if (c.id >= 0 && def.find(c.id)) return fail("control id " + std::to_string(c.id) + " twice");
    def.controls.push_back(std::move(c));
  }
  if (!haveHeader) { *error = "no dialog line"; return std::nullopt; }
  return def;
}

namespace {

const std::map<int, DialogDef>& registry() {
  // Built once, on the first call, by the static initializer. A file that fails to parse is
  // skipped and its error discarded, and emplace keeps the first of two files with the same
  // resource id.
  static const std::map<int, DialogDef> defs = [] {
    std::map<int, DialogDef> r;
    for (const auto& [name, text] : embeddedDialogFiles()) {
      // A broken definition is a build fault; the definition tests name it.
      auto def = parseDialogDef(text, nullptr);
      if (def) r.emplace(def->resid, std::move(*def));
    }
    return r;
  }();
  return defs;
}

}  // namespace

const DialogDef* findDialogDef(int resid) {
  const auto& defs = registry();
  auto it = defs.find(resid);
  return it == defs.end() ? nullptr : &it->second;
}

// The ids come out ascending, because the registry is an ordered map.
std::vector<int> definedDialogIds() {
  std::vector<int> ids;
  for (const auto& [id, def] : registry()) ids.push_back(id);
  return ids;
}

}  // namespace ps
