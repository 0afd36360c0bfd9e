#pragma once
// Dialog definitions: the data of one dialog resource (controls, texts,
// positions and sizes in dialog units, styles), read from resources/*.dlg.
//
// File format, one item a line ('#' starts a comment line):
//   dialog RESID WIDTH HEIGHT "caption"
//   KIND ID X Y W H "text" [style ...]
// KIND: edit static button check list scroll group; ID -1 = no number.
// Styles: default hidden disabled left center right textleft vertical.
// Texts are UTF-8; inside quotes \" stands for a quote and \\ for a backslash.
//
// Labels (statics without number) stay readable in any desktop font only
// when each stands where it belongs; the offscreen Qt test checks every
// dialog in several fonts by these rules:
// - A field is an edit, a list, a scroll bar, a check box without caption or
//   a numbered static (a value the program shows).
// - A row label stands beside its row: the nearest control on its level, in
//   its group box, is a field (left of the fields, or right of one). It
//   serves one row: its text is level with that field and does not reach
//   into the row above or below. Two rows get two labels.
// - A column heading stands above its column, at most 16 units over the
//   column's first field, in the same group box, with no other control
//   between. Each line of its text, and each part of a line set apart by
//   two or more blanks, is the heading of the field under it: its centre
//   lies within that field's width. Write one static per column (and one
//   per line of a heading of two lines), centred over the field; never
//   place several headings by blanks in one text.
// - A heading over a heading belongs to the same column. A title over
//   several columns (over their headings or their fields) is one centred
//   static whose centre lies over those columns.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ps {

enum class ControlKind { Edit, Static, Button, Check, List, Scroll, Group };
enum class Align { Left, Center, Right };

const char* controlKindName(ControlKind kind);

struct ControlDef {
  int id = -1;  // -1: a control without number (labels, group boxes)
  ControlKind kind = ControlKind::Static;
  int x = 0, y = 0, w = 0, h = 0;  // dialog units
  std::string text;                // UTF-8
  bool isDefault = false;          // the default push button (Enter)
  bool hidden = false;
  bool disabled = false;
  Align align = Align::Left;
  bool textLeft = false;  // check box: caption to the left of the box
  bool vertical = false;  // scroll bar orientation
};

struct DialogDef {
  int resid = 0;
  int w = 0, h = 0;  // dialog units
  std::string caption;
  std::vector<ControlDef> controls;

  const ControlDef* find(int id) const;
};

// Parses one definition; on failure returns nothing and sets *error.
std::optional<DialogDef> parseDialogDef(std::string_view text, std::string* error);

// The definitions compiled into the program, by resource id (nullptr: none).
// A file that does not parse, or repeats a resource id, is left out.
const DialogDef* findDialogDef(int resid);
std::vector<int> definedDialogIds();

// The resources/*.dlg files compiled into the program: file name, text.
const std::vector<std::pair<const char*, std::string_view>>& embeddedDialogFiles();

}  // namespace ps
