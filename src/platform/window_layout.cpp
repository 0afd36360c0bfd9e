#include "platform/window_layout.h"

namespace ps {

WindowLayout layoutWindows(const Rect& screen, const WindowMetrics& m) {
  WindowLayout l;
  // The lowest frame that still shows kMinTextLines lines of text.
  const int minFrame = std::max(
      m.minFrameHeight, m.frameTop + m.frameBottom + m.windowTop + m.windowBottom + kMinTextLines * m.lineHeight);
  const int band = std::clamp(m.tallestDialog.h, 0, std::max(0, screen.h - minFrame));
  l.dialogBandBottom = screen.y + band;
  l.frame = Rect{screen.x, screen.y + band, screen.w, screen.h - band};
  l.client = Rect{l.frame.x + m.frameSides / 2, l.frame.y + m.frameTop, std::max(0, l.frame.w - m.frameSides),
                  std::max(0, l.frame.h - m.frameTop - m.frameBottom)};
  l.windows = layoutClient(Size{l.client.w, l.client.h}, m.stdoutWidth);
  return l;
}

ClientLayout layoutClient(const Size& client, int stdoutWidth) {
  // The column never takes more than half the area: the text window's
  // lines are the longer ones.
  const int column = std::clamp(stdoutWidth, 0, client.w / 2);
  ClientLayout c;
  c.textAlone = Rect{0, 0, client.w, client.h};
  c.textBeside = Rect{0, 0, client.w - column, client.h};
  c.stdoutWindow = Rect{client.w - column, 0, column, client.h};
  return c;
}

Rect placeDialogAbove(const Rect& screen, const Rect& frame, const Size& dialog) {
  Rect r{frame.x, frame.y - dialog.h, dialog.w, dialog.h};
  r.x = std::max(screen.x, std::min(r.x, screen.right() - dialog.w));
  r.y = std::max(screen.y, std::min(r.y, screen.bottom() - dialog.h));
  return r;
}

}  // namespace ps
