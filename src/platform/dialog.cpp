/*
 * Implements the dialog model. Both init paths copy each control definition into a ControlState
 * vector, and calls that reach one control find it by id with a linear search. Program-side set
 * calls change state and tell the observer but never run a routine. User-side calls first require
 * the control to exist, be enabled and visible and be of the right kind; then they change state,
 * tell the observer and run the bound routine. A button without a routine, or the cancel command
 * without a routine on id 2, records an exit value through end, and runModal hands the run to the
 * shell.
 */
#include "platform/dialog.h"

#include "platform/shell.h"

namespace ps {

// When findDialogDef knows no such resource, this returns false and leaves the dialog as it was.
bool Dialog::init(int resid) {
  const DialogDef* def = findDialogDef(resid);
  if (!def) return false;
  init(*def);
  return true;
}

// Only a pointer to the definition is kept, so it must outlive the dialog. Bound routines go away
// with the old states, and a pending end is cleared.
void Dialog::init(const DialogDef& definition) {
  const DialogDef* def = &definition;
  def_ = def;
  controls_.clear();
  controls_.reserve(def->controls.size());
  for (const auto& d : def->controls) {
    ControlState c;
    c.def = d;
    c.enabled = !d.disabled;
    c.visible = !d.hidden;
    // List and scroll controls start with an empty text; their definition's text is not copied.
    if (d.kind != ControlKind::List && d.kind != ControlKind::Scroll) c.text = d.text;
    controls_.push_back(std::move(c));
  }
  ended_ = false;
  exitValue_ = 0;
}

std::string Dialog::caption() const {
  if (!def_) return {};
  // Only leading blanks are stripped: "  Options" gives "Options", and an all-blank caption gives
  // "".
  std::size_t b = def_->caption.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : def_->caption.substr(b);
}

ControlState* Dialog::find(int id) {
  // A negative id never matches, even when a control is defined with one.
  if (id < 0) return nullptr;
  for (auto& c : controls_)
    if (c.def.id == id) return &c;
  return nullptr;
}

const ControlState* Dialog::control(int id) const { return const_cast<Dialog*>(this)->find(id); }

void Dialog::changed(int id) {
  if (observer_) observer_(id);
}

void Dialog::bind(int id, DialogRoutine routine) {
  if (ControlState* c = find(id)) c->routine = std::move(routine);
}

void Dialog::set(int id, int value, Attr attr) {
  ControlState* c = find(id);
  if (!c) return;
  switch (attr) {
    case Attr::State:
      if (c->def.kind == ControlKind::List) {
        // The range 0 to the item count is accepted, 0 meaning no selection. With 3 items, 4
        // returns before the observer is called.
        if (value >= 0 && value <= static_cast<int>(c->items.size())) c->selected = value;
        else return;
      } else if (c->def.kind == ControlKind::Check) {
        c->checked = value != 0;
      } else if (c->def.kind == ControlKind::Scroll) {
        c->position = value;
      } else {
        // Edit, static and button controls have no integer state, so this returns without telling
        // the observer.
        return;
      }
      break;
    case Attr::Enabled: c->enabled = value != 0; break;
    case Attr::Visible: c->visible = value != 0; break;
    case Attr::ItemCount:
      if (value < 0) return;
      c->items.resize(value);
      // Cutting the list below the selection clears it: selected 5 with ItemCount 3 becomes 0. A
      // selection equal to the new count stays.
      if (c->selected > value) c->selected = 0;
      break;
    // Range and step values are stored as given; nothing here orders them or moves the position
    // into range.
    case Attr::RangeMin: c->rangeMin = value; break;
    case Attr::RangeMax: c->rangeMax = value; break;
    case Attr::Position: c->position = value; break;
    case Attr::SmallStep: c->smallStep = value; break;
    case Attr::BigStep: c->bigStep = value; break;
  }
  changed(id);
}

void Dialog::set(int id, bool value, Attr attr) {
  ControlState* c = find(id);
  if (!c) return;
  switch (attr) {
    case Attr::State:
      // Only a check box has a boolean state.
      if (c->def.kind != ControlKind::Check) return;
      c->checked = value;
      break;
    case Attr::Enabled: c->enabled = value; break;
    case Attr::Visible: c->visible = value; break;
    default: return;
  }
  changed(id);
}

void Dialog::set(int id, std::string_view text, int item) {
  ControlState* c = find(id);
  if (!c) return;
  if (c->def.kind == ControlKind::List) {
    // With duplicate texts, the first matching item is selected.
    if (item == 0) {
      for (std::size_t k = 0; k < c->items.size(); ++k)
        if (c->items[k] == text) {
          c->selected = static_cast<int>(k) + 1;
          changed(id);
          return;
        }
      return;  // not one of its items: refused, the selection stays
    }
    // No item is created here; ItemCount must make room first.
    if (item < 1 || item > static_cast<int>(c->items.size())) return;
    c->items[item - 1] = std::string(text);
  } else {
    // Controls other than lists have only their text, at item 0.
    if (item != 0) return;
    c->text = std::string(text);
  }
  changed(id);
}

bool Dialog::get(int id, int& value, Attr attr) const {
  const ControlState* c = control(id);
  if (!c) return false;
  switch (attr) {
    case Attr::State:
      // A checked box reads as -1, unchecked as 0.
      if (c->def.kind == ControlKind::List) value = c->selected;
      else if (c->def.kind == ControlKind::Check) value = c->checked ? -1 : 0;  // a logical
      else if (c->def.kind == ControlKind::Scroll) value = c->position;
      else return false;
      return true;
    case Attr::Enabled: value = c->enabled ? 1 : 0; return true;
    case Attr::Visible: value = c->visible ? 1 : 0; return true;
    case Attr::ItemCount: value = static_cast<int>(c->items.size()); return true;
    case Attr::RangeMin: value = c->rangeMin; return true;
    case Attr::RangeMax: value = c->rangeMax; return true;
    case Attr::Position: value = c->position; return true;
    case Attr::SmallStep: value = c->smallStep; return true;
    case Attr::BigStep: value = c->bigStep; return true;
  }
  return false;
}

bool Dialog::get(int id, bool& value, Attr attr) const {
  const ControlState* c = control(id);
  if (!c) return false;
  switch (attr) {
    case Attr::State:
      if (c->def.kind != ControlKind::Check) return false;
      value = c->checked;
      return true;
    case Attr::Enabled: value = c->enabled; return true;
    case Attr::Visible: value = c->visible; return true;
    default: return false;
  }
}

bool Dialog::get(int id, std::string& text, int item) const {
  const ControlState* c = control(id);
  if (!c) return false;
  if (c->def.kind == ControlKind::List) {
    // Item 0 reads the selected item. No selection reads as "" and succeeds, while an explicit
    // item out of range fails.
    int k = item == 0 ? c->selected : item;
    if (k < 1 || k > static_cast<int>(c->items.size())) {
      if (item != 0) return false;
      text.clear();
      return true;
    }
    text = c->items[k - 1];
    return true;
  }
  if (item != 0) return false;
  text = c->text;
  return true;
}

std::string Dialog::text(int id) const {
  // A failed get leaves t empty, so a missing control reads as "".
  std::string t;
  get(id, t);
  return t;
}

int Dialog::selectedItem(int id) const {
  // Through get(int), a check box gives -1 or 0 here and a scroll bar its position.
  int item = 0;
  get(id, item);
  return item;
}

bool Dialog::isChecked(int id) const {
  bool on = false;
  get(id, on);
  return on;
}

int Dialog::runModal() { return shell().runModal(*this); }

void Dialog::end(int exitValue) {
  // Only the flag and value are recorded; a later end overwrites the value.
  ended_ = true;
  exitValue_ = exitValue;
}

UserResult Dialog::userTarget(int id, ControlState*& c) {
  c = find(id);
  if (!c) return UserResult::NoSuchControl;
  // A hidden or disabled control refuses every user action before its kind is looked at.
  if (!c->enabled || !c->visible) return UserResult::Disabled;
  return UserResult::Ok;
}

void Dialog::runRoutine(ControlState& c) {
  // Copy: the routine may rebind or re-initialise the dialog.
  DialogRoutine routine = c.routine;
  const int id = c.def.id;
  if (routine) routine(*this, id, 0);
}

UserResult Dialog::userText(int id, std::string_view text) {
  ControlState* c;
  if (auto r = userTarget(id, c); r != UserResult::Ok) return r;
  if (c->def.kind != ControlKind::Edit) return UserResult::WrongKind;
  c->text = std::string(text);
  changed(id);
  runRoutine(*c);
  return UserResult::Ok;
}

UserResult Dialog::userSelect(int id, int item) {
  ControlState* c;
  if (auto r = userTarget(id, c); r != UserResult::Ok) return r;
  if (c->def.kind != ControlKind::List) return UserResult::WrongKind;
  if (item < 1 || item > static_cast<int>(c->items.size())) return UserResult::NoSuchItem;
  c->selected = item;
  changed(id);
  runRoutine(*c);
  return UserResult::Ok;
}

UserResult Dialog::userSelect(int id, std::string_view itemText) {
  ControlState* c;
  if (auto r = userTarget(id, c); r != UserResult::Ok) return r;
  if (c->def.kind != ControlKind::List) return UserResult::WrongKind;
  for (std::size_t k = 0; k < c->items.size(); ++k)
    if (c->items[k] == itemText) return userSelect(id, static_cast<int>(k) + 1);
  return UserResult::NoSuchItem;
}

UserResult Dialog::userCheck(int id, bool on) {
  ControlState* c;
  if (auto r = userTarget(id, c); r != UserResult::Ok) return r;
  if (c->def.kind != ControlKind::Check) return UserResult::WrongKind;
  // A click on a box already in the wanted state is Ok but changes nothing and runs no routine.
  if (c->checked == on) return UserResult::Ok;
  c->checked = on;
  changed(id);
  runRoutine(*c);
  return UserResult::Ok;
}

UserResult Dialog::userScroll(int id, int position) {
  ControlState* c;
  if (auto r = userTarget(id, c); r != UserResult::Ok) return r;
  if (c->def.kind != ControlKind::Scroll) return UserResult::WrongKind;
  // The position is clamped: with the range 1 to 100, 150 becomes 100; if RangeMin exceeds
  // RangeMax, the result is RangeMax. The routine runs even when the position did not change.
  if (position < c->rangeMin) position = c->rangeMin;
  if (position > c->rangeMax) position = c->rangeMax;
  c->position = position;
  changed(id);
  runRoutine(*c);
  return UserResult::Ok;
}

UserResult Dialog::userPress(int id) {
  ControlState* c;
  if (auto r = userTarget(id, c); r != UserResult::Ok) return r;
  if (c->def.kind != ControlKind::Button) return UserResult::WrongKind;
  // A button with a routine does not end the run; its routine has to call end.
  if (c->routine) runRoutine(*c);
  else end(id);  // a button without routine ends the dialog with its id
  return UserResult::Ok;
}

void Dialog::userCancel() {
  // Escape and the close box are the cancel command, id 2, even when the
  // button 2 is hidden.
  ControlState* c = find(2);
  // Unlike userPress, this has no enabled or visible check, so a disabled control 2 still runs its
  // routine.
  if (c && c->routine) runRoutine(*c);
  else end(2);
}

void Dialog::userEnter() {
  // Only the first default button counts: if it is disabled or hidden, Enter does nothing, even
  // when another default button follows.
  for (auto& c : controls_)
    if (c.def.kind == ControlKind::Button && c.def.isDefault) {
      if (c.enabled && c.visible) userPress(c.def.id);
      return;
    }
}

}  // namespace ps
