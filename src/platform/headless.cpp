/*
 * Runs the program from a script in which each line is a user action, read by step and carried out
 * on the menu or on the dialog on top of the open_ stack. run reads lines until the input ends or
 * the Exit entry is chosen. runModal pushes its dialog and calls step itself, so a menu routine
 * that opens a dialog consumes the lines that follow, and nested dialogs just deepen the stack. A
 * faulty line throws Failure, which run reports on err_ with its line number and exit status 2.
 */
#include "platform/headless.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <iostream>

#include "platform/dialog.h"

namespace ps {

namespace {

struct Words {
  std::vector<std::string> w;
  std::vector<bool> quoted;
};

// Unlike the definition parser, a backslash inside quotes escapes only a quote or a backslash.
// Before any other character it stays, so "a\nb" keeps both the backslash and the n.
bool splitLine(const std::string& line, Words& out) {
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
    if (c == '"') {
      std::string s;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) { s += line[i++]; continue; }
        if (d == '"') { closed = true; break; }
        s += d;
      }
      if (!closed) return false;
      out.w.push_back(s);
      out.quoted.push_back(true);
    } else {
      std::size_t b = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
      out.w.push_back(line.substr(b, i - b));
      out.quoted.push_back(false);
    }
  }
  return true;
}

bool toInt(const std::string& s, int& v) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

const char* resultText(UserResult r) {
  switch (r) {
    case UserResult::Ok: return "ok";
    case UserResult::NoSuchControl: return "the dialog has no such control";
    case UserResult::Disabled: return "the control is disabled or hidden";
    case UserResult::WrongKind: return "the control is of another kind";
    case UserResult::NoSuchItem: return "the list has no such item";
  }
  return "?";
}

}  // namespace

HeadlessShell::HeadlessShell(std::istream& script, std::ostream& out, std::ostream& err)
    : in_(script), out_(out), err_(err) {}

void HeadlessShell::appendMenu(MenuEntry entry) { menu_.push_back(std::move(entry)); }

void HeadlessShell::clearText() {
  std::lock_guard<std::mutex> lock(textMutex_);
  text_.clear();
}

void HeadlessShell::writeText(std::string_view line) {
  std::lock_guard<std::mutex> lock(textMutex_);
  text_.emplace_back(line);
}

// Standard output from the program is dropped and never mixes into out_.
void HeadlessShell::writeStdout(std::string_view) {}

void HeadlessShell::messageBox(std::string_view text) { out_ << "message \"" << text << "\"\n"; }

// No program is started: the call is recorded on out_ and reported as exit code 0.
int HeadlessShell::launchAndWait(std::string_view program, std::string_view arguments) {
  out_ << "launch \"" << program << "\" \"" << arguments << "\"\n";
  return 0;
}

int HeadlessShell::run() {
  try {
    while (!exitChosen_ && step()) {
    }
    // The program has ended: what follows may only be blank or a comment.
    std::string line;
    // Runs only when Exit was chosen; when step stopped at the end of input the flag is false and
    // this loop is skipped. lineNo_ keeps counting, so a stray line is reported with its own
    // number.
    while (exitChosen_ && std::getline(in_, line)) {
      ++lineNo_;
      const std::size_t first = line.find_first_not_of(" \t\r");
      if (first != std::string::npos && line[first] != '#') throw Failure{"a line after the program has ended"};
    }
  } catch (const Failure& f) {
    out_.flush();
    err_ << "pokerstrat-script: line " << lineNo_ << ": " << f.what << "\n";
    return 2;
  } catch (const std::exception& e) {
    // A fault of the program itself, not of the script: say where it struck.
    out_.flush();
    err_ << "pokerstrat-script: line " << lineNo_ << ": the program failed: " << e.what() << "\n";
    return 3;
  }
  return 0;
}

int HeadlessShell::runModal(Dialog& dialog) {
  dialog.startRun();
  // A dialog without definition has nothing to show: cancelled at once, as
  // in the window.
  if (!dialog.initialized()) {
    dialog.end(2);
    return 2;
  }
  // The dialog stays on the stack while it runs, so the commands step reads go to it, or to any
  // dialog it opens in turn, which sits above it.
  open_.push_back(&dialog);
  // At the end of the script a dialog still open is cancelled.
  while (!dialog.ended()) {
    // Once the script is exhausted step keeps returning false, so the dialog is ended with 2, the
    // same value as a cancel, on the first such pass.
    if (exitChosen_ || !step()) {
      if (!dialog.ended()) dialog.end(2);
    }
  }
  open_.pop_back();
  return dialog.exitValue();
}

void HeadlessShell::dump(const Dialog& d, const std::vector<int>& ids) {
  // Every requested id is checked before anything is written, so an unknown id produces no partial
  // dump.
  for (int id : ids)
    if (!d.control(id)) throw Failure{"the dialog has no control " + std::to_string(id)};
  out_ << "dialog " << d.resid() << " \"" << d.caption() << "\"\n";
  std::vector<const ControlState*> list;
  for (const auto& c : d.controls())
    if (c.def.id >= 0 && c.def.kind != ControlKind::Group) list.push_back(&c);
  // Numbered controls other than group boxes are listed by ascending id; stable_sort keeps file
  // order among equal ids.
  std::stable_sort(list.begin(), list.end(),
                   [](const ControlState* a, const ControlState* b) { return a->def.id < b->def.id; });
  for (const ControlState* c : list) {
    if (!ids.empty() && std::find(ids.begin(), ids.end(), c->def.id) == ids.end()) continue;
    out_ << c->def.id << ' ' << controlKindName(c->def.kind) << ' ' << (c->enabled ? "enabled" : "disabled") << ' ';
    switch (c->def.kind) {
      case ControlKind::Check: out_ << (c->checked ? "on" : "off"); break;
      case ControlKind::List: {
        // List selections are 1-based: with items a, b, c and selected 2 the line reads ID list
        // enabled 2 "b" 3. A selection of 0 or any out-of-range value prints an empty text.
        std::string sel = c->selected >= 1 && c->selected <= static_cast<int>(c->items.size())
                              ? c->items[c->selected - 1] : std::string();
        out_ << c->selected << " \"" << sel << "\" " << c->items.size();
        break;
      }
      case ControlKind::Scroll: out_ << c->position << ' ' << c->rangeMax; break;
      default: out_ << '"' << c->text << '"'; break;
    }
    out_ << '\n';
  }
}

bool HeadlessShell::step() {
  std::string line;
  if (!std::getline(in_, line)) return false;
  // A script saved with a UTF-8 byte-order mark starts with it.
  if (++lineNo_ == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
  Words words;
  if (!splitLine(line, words)) throw Failure{"unterminated text"};
  auto& w = words.w;
  // Blank lines and bare-# comments count as carried out. A quoted first word is never a comment.
  if (w.empty() || (!words.quoted[0] && w[0][0] == '#')) return true;
  const std::string& cmd = w[0];
  Dialog* top = open_.empty() ? nullptr : open_.back();
  auto needDialog = [&]() -> Dialog& {
    if (!top) throw Failure{"no dialog is open"};
    return *top;
  };
  auto idArg = [&](std::size_t i) {
    int id;
    if (i >= w.size() || words.quoted[i] || !toInt(w[i], id)) throw Failure{"expected a control id"};
    return id;
  };
  auto check = [&](UserResult r, int id) {
    if (r != UserResult::Ok) throw Failure{"control " + std::to_string(id) + ": " + resultText(r)};
  };

  if (cmd == "menu") {
    if (w.size() != 2 || !words.quoted[1]) throw Failure{"expected: menu \"caption\""};
    // Menu entries are reachable only at the top level, so a routine cannot be started again from
    // inside one of its own dialogs.
    if (top) throw Failure{"a menu entry was chosen while a dialog is open"};
    // The first entry whose caption matches exactly is used. Exit only sets the flag, and run and
    // runModal stop reading commands once this step returns.
    for (auto& e : menu_) {
      if (e.caption != w[1]) continue;
      if (e.action == MenuAction::Exit) { exitChosen_ = true; return true; }
      if (e.action == MenuAction::Routine && e.routine) {
        int checked = 0;
        e.routine(checked);
      }
      out_.flush();
      return true;
    }
    throw Failure{"no menu entry \"" + w[1] + "\""};
  }
  if (cmd == "text") {
    if (w.size() != 3 || !words.quoted[2]) throw Failure{"expected: text ID \"...\""};
    int id = idArg(1);
    check(needDialog().userText(id, w[2]), id);
  } else if (cmd == "select") {
    if (w.size() != 3) throw Failure{"expected: select ID N or select ID \"item\""};
    int id = idArg(1);
    if (words.quoted[2]) {
      check(needDialog().userSelect(id, w[2]), id);
    } else {
      int n;
      if (!toInt(w[2], n)) throw Failure{"expected an item number"};
      check(needDialog().userSelect(id, n), id);
    }
  } else if (cmd == "check") {
    if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) throw Failure{"expected: check ID on|off"};
    int id = idArg(1);
    check(needDialog().userCheck(id, w[2] == "on"), id);
  } else if (cmd == "scroll") {
    int id = idArg(1), n;
    if (w.size() != 3 || !toInt(w[2], n)) throw Failure{"expected: scroll ID N"};
    check(needDialog().userScroll(id, n), id);
  } else if (cmd == "press") {
    if (w.size() != 2) throw Failure{"expected: press ID"};
    int id = idArg(1);
    check(needDialog().userPress(id), id);
  } else if (cmd == "close") {
    if (w.size() != 1) throw Failure{"expected: close"};
    needDialog().userCancel();
  } else if (cmd == "dump") {
    std::vector<int> ids;
    // With no ids every numbered control is dumped; each id given limits the dump to those
    // controls.
    for (std::size_t i = 1; i < w.size(); ++i) ids.push_back(idArg(i));
    dump(needDialog(), ids);
  } else if (cmd == "window") {
    // The lock is needed because solver threads may append lines while the text window is printed,
    // each line prefixed by "| ".
    std::lock_guard<std::mutex> lock(textMutex_);
    for (const auto& l : text_) out_ << "| " << l << '\n';
  } else {
    throw Failure{"unknown command '" + cmd + "'"};
  }
  out_.flush();
  return true;
}

}  // namespace ps
