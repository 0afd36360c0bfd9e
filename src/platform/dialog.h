#pragma once
// The dialog model: one dialog object holds the state of every control of a
// dialog resource by control id, and the routines bound to its controls.
// Game code talks only to this model; a backend (a real window or a script
// of user actions) runs it modally and passes the user's edits back through
// the user* operations, which are the only ones that run bound routines.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialog_def.h"

namespace ps {

class Dialog;

// A bound routine: the dialog it acts on, the control id, a callback code
// (always 0 here; our routines ignore it).
using DialogRoutine = std::function<void(Dialog&, int id, int code)>;

// The attribute that a get or set reaches.
enum class Attr {
  State,      // edit/static/button: text; check: checked (as an int: the
              // logical -1 or 0, for ConvertCheckState); list: selected item
              // (1-based, 0 = none) or its text; scroll: position
  Enabled,
  Visible,
  ItemCount,  // list: number of items (setting it cuts or pads the list)
  RangeMin,   // scroll bar
  RangeMax,
  Position,
  SmallStep,
  BigStep,
};

struct ControlState {
  ControlDef def;
  std::string text;
  bool checked = false;
  bool enabled = true;
  bool visible = true;
  std::vector<std::string> items;
  int selected = 0;  // 1-based; 0 = nothing selected
  int rangeMin = 1, rangeMax = 100, position = 1, smallStep = 1, bigStep = 10;
  DialogRoutine routine;
};

// What a user action came to; anything but Ok means the action was refused.
enum class UserResult { Ok, NoSuchControl, Disabled, WrongKind, NoSuchItem };

class Dialog {
 public:
  Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;

  // Initialises the object from a resource: every control back to the
  // definition's state, no routine bound. False when no such resource.
  bool init(int resid);
  // The same from a definition that outlives the dialog (tests, tools).
  void init(const DialogDef& def);
  bool initialized() const { return def_ != nullptr; }
  int resid() const { return def_ ? def_->resid : 0; }
  const DialogDef* definition() const { return def_; }
  // The caption without the blanks that centre it.
  std::string caption() const;

  // --- program side ---------------------------------------------------
  void bind(int id, DialogRoutine routine);
  // Setting an id the dialog lacks does nothing; setting never runs a routine.
  void set(int id, int value, Attr attr = Attr::State);
  void set(int id, bool value, Attr attr = Attr::State);
  void set(int id, const char* text, int item = 0) { set(id, std::string_view(text), item); }
  // item 0: the control's text (a list selects the item with this text and
  // refuses any other text); item k >= 1: the text of list item k.
  void set(int id, std::string_view text, int item = 0);
  // Getting an id the dialog lacks returns false and leaves the target as is.
  bool get(int id, int& value, Attr attr = Attr::State) const;
  bool get(int id, bool& value, Attr attr = Attr::State) const;
  bool get(int id, std::string& text, int item = 0) const;
  // The same as values, for routines and intakes: a control the dialog
  // lacks reads as "", item 0, off.
  std::string text(int id) const;
  int selectedItem(int id) const;
  bool isChecked(int id) const;

  // Runs the dialog modally on the active backend; returns its exit value.
  int runModal();
  // Ends the modal run from a routine with this exit value.
  void end(int exitValue);
  bool ended() const { return ended_; }
  int exitValue() const { return exitValue_; }
  // Backends call this when a run starts.
  void startRun() { ended_ = false; exitValue_ = 0; }

  // --- user side (backends) ---------------------------------------------
  UserResult userText(int id, std::string_view text);
  UserResult userSelect(int id, int item);  // 1-based
  UserResult userSelect(int id, std::string_view itemText);
  UserResult userCheck(int id, bool on);    // a click when the state differs
  UserResult userScroll(int id, int position);
  UserResult userPress(int id);
  void userCancel();  // Escape or the close box: the cancel command, id 2
  void userEnter();   // Enter: presses the default button

  // --- inspection ---------------------------------------------------------
  const std::vector<ControlState>& controls() const { return controls_; }
  const ControlState* control(int id) const;
  // Called after every change of a control's state (program or user side),
  // so that a window backend can keep its widgets in step.
  void setObserver(std::function<void(int id)> observer) { observer_ = std::move(observer); }

 private:
  ControlState* find(int id);
  UserResult userTarget(int id, ControlState*& c);
  void changed(int id);
  void runRoutine(ControlState& c);

  const DialogDef* def_ = nullptr;
  std::vector<ControlState> controls_;
  bool ended_ = false;
  int exitValue_ = 0;
  std::function<void(int id)> observer_;
};

}  // namespace ps
