// The rules of the dialog model: which changes run routines, what a missing
// id does, what a list takes, how a dialog ends, and nested modal runs.
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace {

using ps::Attr;
using ps::Dialog;
using ps::UserResult;

// One control of each kind, a default button 1, a plain button 2, a button
// with and one without routine, and a disabled and a hidden edit.
const char* kDefinition = R"(dialog 9001 200 120 "    ПРОВЕРКА"
button 1 10 100 40 14 "OK" default
button 2 60 100 40 14 "CANCEL"
edit 1001 10 10 40 12 "5"
check 1002 10 30 60 10 "писать в файл"
list 1003 10 50 40 60 ""
scroll 1004 10 70 100 10 ""
button 1005 110 10 40 14 "детали"
button 1006 110 30 40 14 "стоп"
edit 1007 110 50 40 12 "0" disabled
edit 1008 110 70 40 12 "1" hidden
static 1009 150 10 40 10 "МО"
static -1 150 30 40 10 "без номера"
)";

// Parses kDefinition once, on the first call, into a function-local static that all tests share. A
// parse failure throws std::runtime_error carrying the parser's message, so each test that uses
// the definition fails instead of running on a half-built dialog.
const ps::DialogDef& definition() {
  static const ps::DialogDef def = [] {
    std::string error;
    auto d = ps::parseDialogDef(kDefinition, &error);
    if (!d) throw std::runtime_error(error);
    return *d;
  }();
  return def;
}

// A dialog with its lists filled and a counting routine on every numbered
// control except 1 and 1006; `calls` counts the runs per id.
class DialogRules : public ::testing::Test {
 protected:
  // Gives list 1003 three items numbered from 1 (AK, 2-2, A-A) with item 1 selected, and gives
  // scroll bar 1004 the range 1 to 250. Buttons 1 and 1006 are left without routine, so pressing
  // them ends the dialog. Some tests call SetUp again to start each case from this state. It does
  // not clear `calls`, so counts add up across those repeated calls.
  void SetUp() override {
    d.init(definition());
    // The item count is set before the item texts 1 to 3 are filled in.
    d.set(1003, 3, Attr::ItemCount);
    d.set(1003, "AK", 1);
    d.set(1003, "2-2", 2);
    d.set(1003, "A-A", 3);
    // A number with no attribute selects that list item, here item 1.
    d.set(1003, 1);
    d.set(1004, 1, Attr::RangeMin);
    d.set(1004, 250, Attr::RangeMax);
    for (int id : {2, 1001, 1002, 1003, 1004, 1005, 1007, 1008})
      d.bind(id, [this](Dialog&, int id, int) { ++calls[id]; });
  }

  // Everything a dump shows, to see that nothing changed.
  std::string state() const {
    // Writes one line per control: its id and text, then checked, enabled and visible as three 0/1
    // digits, then item count, selected item, position and range maximum. Tests compare this
    // string before and after an action.
    std::ostringstream s;
    for (const auto& c : d.controls())
      s << c.def.id << ' ' << c.text << ' ' << c.checked << c.enabled << c.visible << ' '
        << c.items.size() << ' ' << c.selected << ' ' << c.position << ' ' << c.rangeMax << '\n';
    return s.str();
  }

  // The dialog under test; SetUp runs init again on it each time it is called.
  Dialog d;
  // Routine runs per control id. operator[] inserts a zero entry for any id it reads, so size()
  // also counts ids that were only looked up.
  std::map<int, int> calls;
};

// Pairs a program-side set with a user-side change on the same control. One case can then show
// that the set runs nothing and the user change runs the routine once.
struct ChangeCase {
  const char* name;
  int id;
  std::function<void(Dialog&)> programSet;
  std::function<UserResult(Dialog&)> userChange;
};

// In each case the user's value differs from the one the program just set, so every user action is
// a real change. For example, the list is set to item 2 and the user then picks item 3.
TEST_F(DialogRules, RoutinesRunForTheUsersChangesOnlyOnceEach) {
  const ChangeCase cases[] = {
      {"edit", 1001, [](Dialog& d) { d.set(1001, "7"); },
       [](Dialog& d) { return d.userText(1001, "8"); }},
      {"check", 1002, [](Dialog& d) { d.set(1002, true); },
       [](Dialog& d) { return d.userCheck(1002, false); }},
      {"list by number", 1003, [](Dialog& d) { d.set(1003, 2); },
       [](Dialog& d) { return d.userSelect(1003, 3); }},
      {"list by text", 1003, [](Dialog& d) { d.set(1003, "A-A"); },
       [](Dialog& d) { return d.userSelect(1003, "2-2"); }},
      {"scroll", 1004, [](Dialog& d) { d.set(1004, 40); },
       [](Dialog& d) { return d.userScroll(1004, 41); }},
      {"button", 1005, [](Dialog& d) { d.set(1005, "x"); },
       [](Dialog& d) { return d.userPress(1005); }},
  };
  // SetUp is not repeated here, so each case starts from what the earlier cases left. Only `calls`
  // is reset.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    c.programSet(d);
    EXPECT_EQ(calls[c.id], 0) << "a value the program sets runs no routine";
    EXPECT_EQ(c.userChange(d), UserResult::Ok);
    EXPECT_EQ(calls[c.id], 1);
    // calls[c.id] was already read above, which put that key in the map. A size of 1 therefore
    // means no other control's routine ran.
    EXPECT_EQ(calls.size(), 1u) << "only the changed control's routine runs";
    EXPECT_FALSE(d.ended());
  }
}

// The routine reads the value the user just typed, then sets its own control and another one.
// Neither set may run a routine.
TEST_F(DialogRules, AUserChangeIsSeenByItsRoutineAndARoutinesSetsRunNothing) {
  std::string seen;
  d.bind(1001, [&](Dialog& dlg, int id, int) {
    dlg.get(id, seen);
    dlg.set(1002, true);     // would be a loop if sets ran routines
    dlg.set(1001, "again");  // its own control too
  });
  // Puts a routine on 1002 that fails the test if it is ever run.
  d.bind(1002, [&](Dialog&, int, int) { ADD_FAILURE() << "the routine of 1002 ran"; });
  EXPECT_EQ(d.userText(1001, "12,5"), UserResult::Ok);
  EXPECT_EQ(seen, "12,5");
  std::string text;
  d.get(1001, text);
  // The routine's set, made after the user's change, is what the edit holds when the user action
  // returns.
  EXPECT_EQ(text, "again");
}

// The check box starts off because its definition has no style. Clicking it to off is no change
// and runs nothing. Clicking it to on is a change and runs the routine.
TEST_F(DialogRules, ACheckBoxClickedToItsOwnStateRunsNothing) {
  EXPECT_EQ(d.userCheck(1002, false), UserResult::Ok);
  EXPECT_EQ(calls[1002], 0);
  EXPECT_EQ(d.userCheck(1002, true), UserResult::Ok);
  EXPECT_EQ(calls[1002], 1);
}

// Every set and bind on an id the dialog lacks leaves the whole state() string as it was. So does
// a set on -1, the id of the label that has no number.
TEST_F(DialogRules, AMissingIdChangesNothingAndGetsLeaveTheirTargets) {
  const std::string before = state();
  d.set(4242, 1);
  d.set(4242, true);
  d.set(4242, "text");
  d.set(4242, "item", 1);
  d.set(4242, 0, Attr::Enabled);
  d.set(-1, "без номера");  // an unnumbered label cannot be reached either
  d.bind(4242, [](Dialog&, int, int) {});
  EXPECT_EQ(state(), before);

  // The targets start with sentinel values so that any write by a failing get would show.
  int n = 77;
  bool b = true;
  std::string s = "old";
  EXPECT_FALSE(d.get(4242, n));
  EXPECT_FALSE(d.get(4242, n, Attr::ItemCount));
  EXPECT_FALSE(d.get(4242, b));
  EXPECT_FALSE(d.get(4242, s));
  EXPECT_FALSE(d.get(-1, s));
  EXPECT_EQ(n, 77);
  EXPECT_TRUE(b);
  EXPECT_EQ(s, "old");

  // User actions on a missing id report NoSuchControl instead of doing nothing silently.
  EXPECT_EQ(d.userText(4242, "1"), UserResult::NoSuchControl);
  EXPECT_EQ(d.userPress(4242), UserResult::NoSuchControl);
  EXPECT_EQ(d.userSelect(4242, "AK"), UserResult::NoSuchControl);
}

// Each case gives a program-side set and the item number expected to be selected afterwards. SetUp
// runs before every case, so a refused value leaves item 1 selected.
TEST_F(DialogRules, AListTakesOnlyItsOwnItems) {
  struct Case {
    const char* name;
    std::function<void(Dialog&)> set;
    int selected;
  };
  // In the last case item 3 is selected, then the count drops to 2. The selection falls to 0,
  // meaning no item, instead of moving to item 2.
  const Case cases[] = {
      {"an item's text selects it", [](Dialog& d) { d.set(1003, "A-A"); }, 3},
      {"any other text is refused", [](Dialog& d) { d.set(1003, "K-K"); }, 1},
      {"a text differing in blanks is refused", [](Dialog& d) { d.set(1003, " AK"); }, 1},
      {"an item number selects it", [](Dialog& d) { d.set(1003, 2); }, 2},
      {"a number past the end is refused", [](Dialog& d) { d.set(1003, 4); }, 1},
      {"a negative number is refused", [](Dialog& d) { d.set(1003, -1); }, 1},
      {"a shorter list drops a selection past its end",
       [](Dialog& d) { d.set(1003, 3); d.set(1003, 2, Attr::ItemCount); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.set(d);
    // Starts at -5 so that a get that wrote nothing cannot pass as a real selection.
    int k = -5;
    ASSERT_TRUE(d.get(1003, k));
    EXPECT_EQ(k, c.selected);
  }
  // Counts from all cases add up because SetUp keeps `calls`. Zero therefore means that none of
  // the program sets ran the routine.
  EXPECT_EQ(calls[1003], 0);

  // User selections are checked against the items 1 to 3. An unknown text, 0 and 4 each give
  // NoSuchItem and run no routine.
  SetUp();
  EXPECT_EQ(d.userSelect(1003, "K-K"), UserResult::NoSuchItem);
  EXPECT_EQ(d.userSelect(1003, 0), UserResult::NoSuchItem);
  EXPECT_EQ(d.userSelect(1003, 4), UserResult::NoSuchItem);
  EXPECT_EQ(calls[1003], 0);
  EXPECT_EQ(d.userSelect(1003, "2-2"), UserResult::Ok);
  std::string text;
  int count = 0, item = 0;
  // A get into a string gives the selected item's text. The ItemCount attribute gives the count,
  // and an int gives the selected number.
  d.get(1003, text);
  d.get(1003, count, Attr::ItemCount);
  d.get(1003, item);
  EXPECT_EQ(text, "2-2");
  EXPECT_EQ(count, 3);
  EXPECT_EQ(item, 2);
  // The trailing number reads the text of that item, not the selected one.
  d.get(1003, text, 3);
  EXPECT_EQ(text, "A-A");
}

// The int targets start at 5 and true so that the reads can be seen to overwrite them. A check box
// read into an int gives 0 when off and -1 when on.
TEST_F(DialogRules, ACheckBoxReadsAsALogical) {
  int logical = 5;
  bool on = true;
  d.get(1002, logical);
  d.get(1002, on);
  EXPECT_EQ(logical, 0);
  EXPECT_FALSE(on);
  d.set(1002, true);
  d.get(1002, logical);
  EXPECT_EQ(logical, -1);
  // The int overload of set clears the check box when given 0.
  d.set(1002, 0);
  d.get(1002, on);
  EXPECT_FALSE(on);
}

// Two controls are disabled and two hidden after SetUp, while 1007 and 1008 are disabled and
// hidden by their definition styles. The snapshot is taken after these sets, so only the user
// actions below are compared.
TEST_F(DialogRules, DisabledAndHiddenControlsTakeNoInput) {
  d.set(1002, false, Attr::Enabled);
  d.set(1004, 0, Attr::Visible);
  d.set(1005, false, Attr::Enabled);
  d.set(1003, false, Attr::Visible);
  const std::string before = state();
  struct Case {
    const char* name;
    std::function<UserResult(Dialog&)> act;
  };
  const Case cases[] = {
      {"edit disabled in its definition", [](Dialog& d) { return d.userText(1007, "1"); }},
      {"edit hidden in its definition", [](Dialog& d) { return d.userText(1008, "1"); }},
      {"disabled check box", [](Dialog& d) { return d.userCheck(1002, true); }},
      {"hidden scroll bar", [](Dialog& d) { return d.userScroll(1004, 9); }},
      {"disabled button", [](Dialog& d) { return d.userPress(1005); }},
      {"hidden list by number", [](Dialog& d) { return d.userSelect(1003, 2); }},
      {"hidden list by text", [](Dialog& d) { return d.userSelect(1003, "2-2"); }},
  };
  // Disabled and hidden controls give the same result, Disabled.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.act(d), UserResult::Disabled);
  }
  EXPECT_EQ(state(), before);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(d.ended());
  // Enabled again, it takes input again.
  d.set(1002, true, Attr::Enabled);
  EXPECT_EQ(d.userCheck(1002, true), UserResult::Ok);
}

// Each case prepares the dialog, acts as the user, then gives whether the dialog should have ended
// and, if so, with which value.
TEST_F(DialogRules, EndingADialog) {
  struct Case {
    const char* name;
    std::function<void(Dialog&)> prepare, act;
    bool ended;
    int exitValue;
  };
  auto none = [](Dialog&) {};
  // Binding an empty function takes away button 2's counting routine, so pressing it or pressing
  // Escape ends the dialog with 2. While the routine is bound, Escape only runs it. Escape still
  // ends the dialog with 2 when button 2 is hidden, although a press on a hidden button is
  // refused.
  const Case cases[] = {
      {"a button without routine ends with its id", none,
       [](Dialog& d) { d.userPress(1006); }, true, 1006},
      {"button 2 without routine is cancel", [](Dialog& d) { d.bind(2, {}); },
       [](Dialog& d) { d.userPress(2); }, true, 2},
      {"Escape is cancel", [](Dialog& d) { d.bind(2, {}); },
       [](Dialog& d) { d.userCancel(); }, true, 2},
      {"Escape runs the routine of button 2", none, [](Dialog& d) { d.userCancel(); }, false, 0},
      {"Escape is cancel when button 2 is hidden",
       [](Dialog& d) { d.bind(2, {}); d.set(2, false, Attr::Visible); },
       [](Dialog& d) { d.userCancel(); }, true, 2},
      {"Enter presses the default button", none, [](Dialog& d) { d.userEnter(); }, true, 1},
      {"Enter presses the default button's routine",
       [](Dialog& d) { d.bind(1, [](Dialog& dlg, int, int) { dlg.end(44); }); },
       [](Dialog& d) { d.userEnter(); }, true, 44},
      {"Enter does nothing while the default button is disabled",
       [](Dialog& d) { d.set(1, false, Attr::Enabled); }, [](Dialog& d) { d.userEnter(); },
       false, 0},
      {"a routine ends the dialog with its own value",
       [](Dialog& d) { d.bind(1005, [](Dialog& dlg, int, int) { dlg.end(3); }); },
       [](Dialog& d) { d.userPress(1005); }, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SetUp runs before every case, so the routines that earlier cases replaced come back.
    SetUp();
    c.prepare(d);
    c.act(d);
    EXPECT_EQ(d.ended(), c.ended);
    // The exit value is checked only for cases expected to end.
    if (c.ended) {
      EXPECT_EQ(d.exitValue(), c.exitValue);
    }
  }
}

// Resource 113 is taken from the compiled definitions. Its button 2 refuses a press and Enter does
// not end it, so Escape is the only user action here that closes it, with 2.
TEST(DialogDefinitions, TheAboutBoxEndsOnlyByCancelThroughItsHiddenButton) {
  Dialog about;
  ASSERT_TRUE(about.init(113));
  EXPECT_EQ(about.caption(), "О ПРОГРАММЕ");
  EXPECT_EQ(about.userPress(2), UserResult::Disabled);
  about.userEnter();
  EXPECT_FALSE(about.ended());
  about.userCancel();
  EXPECT_TRUE(about.ended());
  EXPECT_EQ(about.exitValue(), 2);
  std::string version;
  about.get(1000, version);
  EXPECT_EQ(version, "Версия 1.1");
}

// Each embedded file must parse, and each resource id may belong to only one file.
TEST(DialogDefinitions, EveryDialogFileParsesIntoADefinitionOfItsOwn) {
  // A file that does not parse, or that repeats another's resource id, would
  // otherwise just be missing from the program.
  std::map<int, std::string> owners;
  for (const auto& [name, text] : ps::embeddedDialogFiles()) {
    SCOPED_TRACE(name);
    std::string error;
    const auto def = ps::parseDialogDef(text, &error);
    ASSERT_TRUE(def.has_value()) << error;
    // emplace returns false when the resid is already taken, and `owner` then points to the file
    // that took it first.
    const auto [owner, first] = owners.emplace(def->resid, name);
    EXPECT_TRUE(first) << "resource " << def->resid << " is also defined in " << owner->second;
  }
  // Equal counts mean each file added exactly one compiled id.
  EXPECT_EQ(ps::definedDialogIds().size(), ps::embeddedDialogFiles().size());
}

// Each control must start at a nonnegative origin and lie within the dialog's width and height.
TEST(DialogDefinitions, EveryCompiledDefinitionIsWellFormed) {
  for (int resid : ps::definedDialogIds()) {
    SCOPED_TRACE(resid);
    const ps::DialogDef* def = ps::findDialogDef(resid);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->resid, resid);
    EXPECT_GT(def->w, 0);
    EXPECT_GT(def->h, 0);
    int defaults = 0;
    for (const auto& c : def->controls) {
      // isDefault adds 1 per default button. A dialog may have one default button or none.
      defaults += c.isDefault;
      EXPECT_GE(c.x, 0);
      EXPECT_GE(c.y, 0);
      EXPECT_LE(c.x + c.w, def->w) << "control " << c.id << " sticks out on the right";
      EXPECT_LE(c.y + c.h, def->h) << "control " << c.id << " sticks out at the bottom";
    }
    EXPECT_LE(defaults, 1);
  }
  // init with an id that has no definition returns false.
  Dialog d;
  EXPECT_FALSE(d.init(99999));
}

// Each faulty definition must fail with exactly this message. All but the last name the definition
// line where the fault was found.
TEST(DialogDefinitions, FaultyDefinitionsAreNamedByLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"edit 1 0 0 1 1 \"x\"", "line 1: the dialog line must come first"},
      {"dialog 1 10 10 \"c\"\nknob 1 0 0 1 1 \"x\"", "line 2: unknown kind 'knob'"},
      {"dialog 1 10 10 \"c\"\nedit 1 0 0 1 1 \"x\" bold", "line 2: unknown style 'bold'"},
      {"dialog 1 10 10 \"c\"\nedit 1 0 0 1 1 \"x\"\nedit 1 0 0 1 1 \"y\"",
       "line 3: control id 1 twice"},
      {"dialog 1 10 10 \"c\"\nedit 1 0 0 1 \"x\"", "line 2: expected: KIND ID X Y W H \"text\" [style ...]"},
      {"dialog 1 10 10 \"c", "line 1: unterminated text"},
      {"# nothing", "no dialog line"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ps::parseDialogDef(c.text, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::string error;
  // The definition text is a \"b\" \\c. A backslash before a quote or before another backslash
  // escapes it, so the caption reads a "b" \c.
  auto def = ps::parseDialogDef("dialog 7 10 10 \"a \\\"b\\\" \\\\c\"\n", &error);
  ASSERT_TRUE(def) << error;
  EXPECT_EQ(def->caption, "a \"b\" \\c");
}

// Modal runs through the script runner: a routine of the outer dialog opens
// an inner one, which reads the next lines; then the outer one goes on.
TEST(NestedModalRuns, TheInnerDialogTakesTheNextLinesThenTheOuterOneGoesOn) {
  // press 1005 in the outer dialog opens the inner one, which takes the next lines: it gets its
  // text, dumps it, then ends with 1006. The second dump is the outer dialog, whose edit still
  // holds 5. The next press 1005 opens a fresh inner dialog, which close cancels with 2. The last
  // two lines belong to the outer dialog.
  std::istringstream script(
      "press 1005\n"
      "text 1001 \"inner\"\n"
      "dump 1001\n"
      "press 1006\n"
      "dump 1001\n"
      "press 1005\n"
      "close\n"
      "text 1001 \"outer\"\n"
      "press 1\n");
  std::ostringstream out, err;
  ps::HeadlessShell shell(script, out, err);
  // runModal reads its lines through the shell set here. The shell is reset before this local goes
  // out of scope.
  ps::setShell(&shell);
  Dialog outer, inner;
  outer.init(definition());
  std::vector<int> innerExits;
  outer.bind(1005, [&](Dialog& d, int, int) {
    inner.init(definition());
    innerExits.push_back(inner.runModal());
    std::string text;
    inner.get(1001, text);
    d.set(1009, text);  // what the inner dialog left, shown in the outer one
  });
  const int exitValue = outer.runModal();
  ps::setShell(nullptr);
  EXPECT_EQ(exitValue, 1);
  // 1006 comes from the press of a button without routine, and 2 from close.
  EXPECT_EQ(innerExits, (std::vector<int>{1006, 2}));
  std::string text, label;
  outer.get(1001, text);
  outer.get(1009, label);
  EXPECT_EQ(text, "outer");
  EXPECT_EQ(label, "5");  // the second inner dialog started from its definition
  // Both dumps start with the dialog's header line, and the caption is shown without its leading
  // blanks.
  EXPECT_EQ(out.str(),
            "dialog 9001 \"ПРОВЕРКА\"\n1001 edit enabled \"inner\"\n"
            "dialog 9001 \"ПРОВЕРКА\"\n1001 edit enabled \"5\"\n");
  EXPECT_EQ(err.str(), "");
}

// The script ends while the inner dialog is open. Both the inner and the outer dialog are
// cancelled with 2.
TEST(NestedModalRuns, DialogsStillOpenAtTheEndOfTheScriptAreCancelled) {
  std::istringstream script("press 1005\n");
  std::ostringstream out, err;
  ps::HeadlessShell shell(script, out, err);
  ps::setShell(&shell);
  Dialog outer, inner;
  outer.init(definition());
  int innerExit = 0;
  outer.bind(1005, [&](Dialog&, int, int) {
    inner.init(definition());
    innerExit = inner.runModal();
  });
  EXPECT_EQ(outer.runModal(), 2);
  ps::setShell(nullptr);
  EXPECT_EQ(innerExit, 2);
}

}  // namespace
