// Where the windows go on a screen: the frame, its text window, the
// standard-output window and the dialogs, as geometry (screen in,
// rectangles out).
#include "platform/window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog_def.h"

namespace {

using ps::Rect;
using ps::Size;

std::string str(const Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" + std::to_string(r.h);
}

// A desktop's fonts and window decorations, and the dialogs' pixel sizes in
// them.
struct Desktop {
  const char* name;
  double unitX, unitY;   // pixels per dialog unit
  int titleBar, border;  // of a top-level window
  ps::WindowMetrics metrics;

  Size outer(int resid) const {
    const ps::DialogDef* def = ps::findDialogDef(resid);
    return Size{static_cast<int>(def->w * unitX + 0.5) + 2 * border,
                static_cast<int>(def->h * unitY + 0.5) + titleBar + 2 * border};
  }
};

Desktop desktop(const char* name, double unitX, double unitY, int titleBar, int border, int menuBar, int lineHeight) {
  Desktop d{name, unitX, unitY, titleBar, border, {}};
  ps::WindowMetrics& m = d.metrics;
  m.frameTop = titleBar + border + menuBar;
  m.frameBottom = border;
  m.frameSides = 2 * border;
  m.windowTop = 33;
  m.windowBottom = 9;
  m.lineHeight = lineHeight;
  m.stdoutWidth = 160;
  for (int resid : ps::definedDialogIds()) {
    const Size s = d.outer(resid);
    if (s.h > m.tallestDialog.h) m.tallestDialog = s;
  }
  return d;
}

// The fonts of the window tests (no decorations) and of a desktop with a
// 10-point sans-serif font, a title bar and borders.
std::vector<Desktop> desktops() {
  return {desktop("test platform", 2.013, 1.746, 0, 2, 19, 14), desktop("desktop", 2.1, 2.0, 24, 3, 24, 17)};
}

// A dialog opened over another: centred on it, kept on the screen.
Rect centredOn(const Rect& owner, const Size& s, const Rect& screen) {
  Rect r{owner.x + (owner.w - s.w) / 2, owner.y + (owner.h - s.h) / 2, s.w, s.h};
  r.x = std::max(screen.x, std::min(r.x, screen.right() - s.w));
  r.y = std::max(screen.y, std::min(r.y, screen.bottom() - s.h));
  return r;
}

// Each settings dialog the menu opens, and the dialogs opened over it by
// "РАСЧЕТ" (results) or its side options.
struct DialogFamily {
  int settings;
  std::vector<int> above;
};
const DialogFamily kFamilies[] = {
    {101, {106, 105, 126, 128}}, {111, {112}}, {115, {122}}, {116, {120}}, {123, {124}}, {121, {}}, {113, {}},
};

TEST(WindowLayout, TheTextWindowStaysInSightUnderEverySettingsDialogAndItsResults) {
  struct Case {
    Rect screen;
    Rect frame;  // for the test platform's metrics
  };
  const Case cases[] = {
      {{0, 0, 1366, 768}, {0, 633, 1366, 135}},
      {{0, 0, 1600, 1000}, {0, 666, 1600, 334}},
      {{0, 0, 1920, 1080}, {0, 666, 1920, 414}},
      // A task bar at the top: the free area starts below it.
      {{0, 30, 1920, 1050}, {0, 696, 1920, 384}},
  };
  for (const Desktop& d : desktops()) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(d.name) + ", screen " + str(c.screen));
      const ps::WindowLayout l = ps::layoutWindows(c.screen, d.metrics);
      if (std::string(d.name) == "test platform") {
        EXPECT_EQ(str(l.frame), str(c.frame));
      }
      // The frame: the whole width, down to the bottom of the free area.
      EXPECT_TRUE(c.screen.contains(l.frame)) << str(l.frame);
      EXPECT_EQ(l.frame.w, c.screen.w);
      EXPECT_EQ(l.frame.bottom(), c.screen.bottom());
      EXPECT_TRUE(l.frame.contains(l.client)) << str(l.client);
      // The text window's lines, in screen coordinates.
      const Rect text = l.windows.textAlone;
      const int linesTop = l.client.y + text.y + d.metrics.windowTop;
      const int linesBottom = l.client.y + text.bottom() - d.metrics.windowBottom;
      EXPECT_GE(linesBottom - linesTop, ps::kMinTextLines * d.metrics.lineHeight);
      for (const DialogFamily& f : kFamilies) {
        SCOPED_TRACE("dialog " + std::to_string(f.settings));
        const Rect settings = ps::placeDialogAbove(c.screen, l.frame, d.outer(f.settings));
        EXPECT_TRUE(c.screen.contains(settings)) << str(settings);
        EXPECT_EQ(settings.x, l.frame.x);
        EXPECT_LE(settings.bottom(), linesTop) << str(settings) << " covers the text window's first lines";
        for (int resid : f.above) {
          const Rect over = centredOn(settings, d.outer(resid), c.screen);
          EXPECT_LE(over.bottom(), linesTop) << "dialog " << resid << " at " << str(over);
        }
      }
    }
  }
}

// With more room than the tallest dialog needs the frame takes the rest;
// on a screen too low for it the frame keeps its lines and the dialogs
// start at the screen's top.
TEST(WindowLayout, TheFrameTakesWhatTheDialogsLeave) {
  ps::WindowMetrics m;
  m.frameTop = 40;
  m.frameBottom = 4;
  m.frameSides = 8;
  m.windowTop = 30;
  m.windowBottom = 6;
  m.lineHeight = 16;
  m.stdoutWidth = 160;
  m.tallestDialog = {900, 600};
  const int minFrame = 40 + 4 + 30 + 6 + ps::kMinTextLines * 16;
  struct Case {
    const char* what;
    Rect screen;
    Rect frame, client;
    int bandBottom;
  };
  const Case cases[] = {
      {"room for both", {0, 0, 1600, 1000}, {0, 600, 1600, 400}, {4, 640, 1592, 356}, 600},
      {"a second screen right of the first", {1920, 0, 1280, 1024}, {1920, 600, 1280, 424}, {1924, 640, 1272, 380},
       600},
      {"too low: the frame keeps its lines", {0, 0, 1024, 700}, {0, 700 - minFrame, 1024, minFrame},
       {4, 700 - minFrame + 40, 1016, minFrame - 44}, 700 - minFrame},
      {"lower than the frame itself", {0, 0, 640, 100}, {0, 0, 640, 100}, {4, 40, 632, 56}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ps::WindowLayout l = ps::layoutWindows(c.screen, m);
    EXPECT_EQ(str(l.frame), str(c.frame));
    EXPECT_EQ(str(l.client), str(c.client));
    EXPECT_EQ(l.dialogBandBottom, c.bandBottom);
    // The tallest dialog opens in the band, or from the screen's top.
    const Rect dialog = ps::placeDialogAbove(c.screen, l.frame, m.tallestDialog);
    EXPECT_EQ(dialog.y, std::max(c.screen.y, l.frame.y - m.tallestDialog.h));
  }
  // A frame that the window system keeps higher than that is as low as it
  // can be.
  m.minFrameHeight = 250;
  EXPECT_EQ(str(ps::layoutWindows({0, 0, 1024, 700}, m).frame), "0,450 1024x250");
}

// The standard-output window opens beside the text window, never over it,
// and the text window keeps the larger part.
TEST(WindowLayout, TheStandardOutputWindowStandsBesideTheTextWindow) {
  struct Case {
    Size client;
    int stdoutWidth;
    Rect textBeside, stdoutWindow;
  };
  const Case cases[] = {
      {{1358, 70}, 160, {0, 0, 1198, 70}, {1198, 0, 160, 70}},
      {{1912, 390}, 160, {0, 0, 1752, 390}, {1752, 0, 160, 390}},
      // A narrow frame (the user made it so): half for each at most.
      {{200, 300}, 160, {0, 0, 100, 300}, {100, 0, 100, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.client.w) + "x" + std::to_string(c.client.h));
    const ps::ClientLayout w = ps::layoutClient(c.client, c.stdoutWidth);
    EXPECT_EQ(str(w.textAlone), str(Rect{0, 0, c.client.w, c.client.h}));
    EXPECT_EQ(str(w.textBeside), str(c.textBeside));
    EXPECT_EQ(str(w.stdoutWindow), str(c.stdoutWindow));
    EXPECT_FALSE(w.textBeside.intersects(w.stdoutWindow));
  }
  // On every screen of the first test, with the test platform's metrics.
  for (const Rect screen : {Rect{0, 0, 1366, 768}, Rect{0, 0, 1600, 1000}, Rect{0, 0, 1920, 1080}}) {
    const ps::WindowLayout l = ps::layoutWindows(screen, desktops()[0].metrics);
    const Rect all{0, 0, l.client.w, l.client.h};
    EXPECT_TRUE(all.contains(l.windows.textBeside));
    EXPECT_TRUE(all.contains(l.windows.stdoutWindow));
    EXPECT_FALSE(l.windows.textBeside.intersects(l.windows.stdoutWindow));
    EXPECT_GE(l.windows.textBeside.w, 2 * l.windows.stdoutWindow.w);
  }
}

}  // namespace
