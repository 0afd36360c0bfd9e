#pragma once
// Where the window program puts its windows on a screen, as plain geometry
// (pixels, y downwards): the frame, its text window, the standard-output
// window beside it, and the dialogs. The rule keeps the text window's lines
// in sight while a settings dialog and its results are open:
// - Dialogs open at the top of the screen, above the frame, at its left
//   edge (a results dialog is centred on the settings dialog it opens from,
//   which is taller: it stays in the same band).
// - The frame takes the whole width of the screen below that band: the
//   band is as high as the tallest dialog, but leaves the frame room for at
//   least kMinTextLines lines of text (on a screen too low for both the
//   dialog covers the frame's title and menu, not its text).
// - In the frame's client area the text window takes the whole area until
//   the standard-output window is first used; from then on that window
//   stands in a column of its own at the right and the text window keeps
//   the rest, so neither covers the other.
#include <algorithm>

namespace ps {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  int right() const { return x + w; }   // one past the last column
  int bottom() const { return y + h; }  // one past the last row
  bool contains(const Rect& r) const { return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom(); }
  bool intersects(const Rect& r) const {
    return r.w > 0 && r.h > 0 && w > 0 && h > 0 && r.x < right() && x < r.right() && r.y < bottom() && y < r.bottom();
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Size {
  int w = 0, h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// What the rule needs to know of the window system and the fonts, in pixels.
struct WindowMetrics {
  int frameTop = 0;      // frame: title bar, border and menu bar above the client area
  int frameBottom = 0;   // frame: border below the client area
  int frameSides = 0;    // frame: borders left and right together
  int windowTop = 0;     // a window in the client area: its title bar and top border
  int windowBottom = 0;  // its bottom border
  int lineHeight = 0;    // a line of the text window
  int stdoutWidth = 0;   // the standard-output window's column, borders included
  int minFrameHeight = 0;  // the least outer height the frame can have
  Size tallestDialog;    // outer size of the tallest dialog (title bar included)
};

// Lines of the text window that stay in sight under any dialog that is not
// taller than the screen allows.
inline constexpr int kMinTextLines = 5;

// The windows in the frame's client area, in its coordinates.
struct ClientLayout {
  Rect textAlone;     // the text window while the standard-output window is unused
  Rect textBeside;    // the text window once the standard-output window is shown
  Rect stdoutWindow;  // the standard-output window
};

struct WindowLayout {
  Rect frame;                // outer rectangle, screen coordinates
  Rect client;               // the frame's client area, screen coordinates
  int dialogBandBottom = 0;  // dialogs open above this line
  ClientLayout windows;
};

// The layout on a screen whose free area (without task bars) is `screen`.
WindowLayout layoutWindows(const Rect& screen, const WindowMetrics& metrics);

// The windows of a client area of size `client` (also after the user has
// resized the frame).
ClientLayout layoutClient(const Size& client, int stdoutWidth);

// Where a dialog of outer size `dialog` opens over a frame with outer
// rectangle `frame`: its bottom on the frame's top edge, at the frame's
// left, kept on the screen (so a dialog taller than the room above the
// frame covers the frame's top, not the text at its bottom).
Rect placeDialogAbove(const Rect& screen, const Rect& frame, const Size& dialog);

}  // namespace ps
