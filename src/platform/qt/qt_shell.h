#pragma once
// The real window: a multi-document frame with the menu bar built from the
// appended entries, the text window (output channel 10), a status bar, modal
// dialogs above one another, message boxes and program launches.
#include <QMainWindow>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/qt/text_pane.h"
#include "platform/shell.h"
#include "platform/window_layout.h"

class QLabel;
class QMenu;
class QMdiArea;
class QMdiSubWindow;

namespace ps::qt {

class DialogWindow;
class QtShell;

// Where a window of outer size `window` opens beside the frame (outer
// rectangle `frame`) so that as much as possible of `keep` (the text window)
// stays visible, wholly on `screen` where it fits: below the frame, else
// right of it, above it, left of it, whichever hides the least of `keep`.
QPoint positionClearOf(const QRect& frame, const QRect& keep, const QSize& window, const QRect& screen);

class Frame : public QMainWindow {
  Q_OBJECT

 public:
  explicit Frame(QtShell& shell);
  QMdiArea* area() const { return area_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtShell& shell_;
  QMdiArea* area_;
};

class QtShell : public QObject, public Shell {
  Q_OBJECT

 public:
  QtShell();
  ~QtShell() override;

  // Creates the frame with the menu bar from the entries appended so far.
  // The frame is shown by the caller.
  Frame* createFrame();
  Frame* frame() const { return frame_; }
  QMenuBar* menuBar() const;
  // The text window's widget (channel 10), or nullptr before it is opened.
  TextPane* textPane() const { return text_; }
  // The dialogs open now, the top one last.
  const std::vector<DialogWindow*>& openDialogs() const { return dialogs_; }
  // True while a menu routine, a dialog or a launched program keeps the
  // frame from closing.
  bool busy() const { return busy_ > 0 || !dialogs_.empty(); }
  // True while the program waits (a computation at the top level of its
  // windows, or a launched program such as the viewer): the wait cursor
  // shows, the menu is greyed and the user's clicks and keys are dropped,
  // not kept for later.
  bool waiting() const { return launched_ > 0 || computing_.back() > 0; }
  // Called from runModal when a dialog window is up, before it runs; tests
  // use it to look at (and act on) the windows of nested dialogs.
  void setDialogShownHook(std::function<void(DialogWindow&)> hook) { shownHook_ = std::move(hook); }
  // When set, message boxes go to this routine instead of the screen (tests).
  void setMessageHook(std::function<void(const std::string&)> hook) { messageHook_ = std::move(hook); }
  // The stdout window's widget (created with the frame, shown on first use).
  TextPane* stdoutPane() const { return stdout_; }
  // The sizes the window layout depends on, measured on the frame as it
  // stands (fonts, title bars, the tallest dialog).
  WindowMetrics windowMetrics() const;
  // The layout the frame was placed by (none before the program placed it).
  const std::optional<WindowLayout>& layout() const { return layout_; }

  void appendMenu(MenuEntry entry) override;
  void placeFrame(const Placement& p) override;
  void placeTextWindow(const Placement& p) override;
  void toggleStatusBar() override;
  void setTextBackground(int red, int green, int blue) override;
  void setStatusText(std::string_view text, int number) override;
  void openTextWindow(std::string_view caption) override;
  void clearText() override;
  void writeText(std::string_view line) override;
  void writeStdout(std::string_view line) override;
  int runModal(Dialog& dialog) override;
  void messageBox(std::string_view text) override;
  int launchAndWait(std::string_view program, std::string_view arguments) override;
  // The text window's line, and a message box that the program does not
  // wait on (it ends next); with a message hook, the hook instead.
  void reportBeforeEnd(std::string_view text) override;
  // Shows the wait cursor over the program's windows while a computation
  // runs; a dialog or message box that opens meanwhile has the normal cursor.
  void setBusy(bool busy) override;

 private:
  friend class Frame;
  void addMenuEntry(std::size_t index);
  void chooseMenuEntry(std::size_t index);
  void updateMenuBar();
  void clipTextWindow();
  void showStdoutWindow();
  // Lays the windows out on the frame's screen and puts the frame there.
  void applyLayout();
  QWidget* topWindow() const;
  // Opens a dialog owned by the frame clear of the text window.
  void placeClearOfTextWindow(QWidget& dialog) const;
  // A routine of a menu entry or a dialog at this level has ended: a
  // computation it started is over, even if it failed to say so.
  void endRoutine(std::size_t level);
  // Shows whether the program waits (cursor, menu bar) and drops or takes
  // the user's input accordingly.
  void updateWaitState();

  std::vector<MenuEntry> entries_;
  Frame* frame_ = nullptr;
  QPointer<QMdiSubWindow> textWindow_;
  TextPane* text_ = nullptr;
  QPointer<QMdiSubWindow> stdoutWindow_;
  TextPane* stdout_ = nullptr;
  std::atomic<bool> stdoutShown_{false};
  bool stdoutBeside_ = false;  // the stdout window is shown (window thread)
  std::optional<WindowLayout> layout_;
  bool placed_ = false;  // the program has placed the frame
  QRect placedFrame_;    // where applyLayout put the frame
  std::map<int, QAction*> topItems_;
  std::map<int, QMenu*> menus_;
  QLabel* status_ = nullptr;
  std::optional<Placement> textPlacement_;  // none until the program places it
  std::vector<DialogWindow*> dialogs_;
  int busy_ = 0;
  int launched_ = 0;  // programs being waited for
  QObject* inputDrop_ = nullptr;
  // Computations running, per level of modal windows (0: the frame, then
  // one per dialog or message box open); the top level decides the cursor.
  std::vector<int> computing_{0};
  bool waitCursor_ = false;
  std::function<void(DialogWindow&)> shownHook_;
  std::function<void(const std::string&)> messageHook_;
};

}  // namespace ps::qt
