#include "platform/qt/qt_shell.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <algorithm>

#include "common/parallel.h"
#include "platform/channels.h"
#include "platform/dialog.h"
#include "platform/dialog_def.h"
#include "platform/interrupts.h"
#include "platform/qt/dialog_window.h"
#include "platform/qt/failures.h"
#include "platform/qt/qt_text.h"

namespace ps::qt {

namespace {

QRect toQRect(const Rect& r) { return QRect(r.x, r.y, r.w, r.h); }
Rect toRect(const QRect& r) { return Rect{r.x(), r.y(), r.width(), r.height()}; }

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
      return true;
    default:
      return false;
  }
}

// While on, takes every click and key of the application and drops it. The
// program's windows go on being painted and moved.
class InputDrop : public QObject {
 public:
  using QObject::QObject;
  bool on = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override { return on && isUserInput(event->type()); }
};

}  // namespace

// --- Frame ------------------------------------------------------------------

Frame::Frame(QtShell& shell) : shell_(shell), area_(new QMdiArea(this)) {
  setWindowTitle(QStringLiteral("pokerstrat"));
  setCentralWidget(area_);
  area_->viewport()->installEventFilter(this);
}

void Frame::closeEvent(QCloseEvent* event) {
  // The frame closes at once, without a question, but not under a routine
  // that is still running (a dialog, a computation, a launched viewer).
  if (shell_.busy()) {
    event->ignore();
    return;
  }
  channels().closeAll();
  event->accept();
}

bool Frame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == area_->viewport() && event->type() == QEvent::Resize) shell_.clipTextWindow();
  return QMainWindow::eventFilter(watched, event);
}

// --- QtShell ----------------------------------------------------------------

QtShell::QtShell() = default;

QtShell::~QtShell() {
  if (frame_) setChunkWaitHook({});
  delete frame_;
}

Frame* QtShell::createFrame() {
  if (frame_) return frame_;
  frame_ = new Frame(*this);
  inputDrop_ = new InputDrop(frame_);
  qApp->installEventFilter(inputDrop_);
  // While a solver's chunks run, the window thread keeps the windows painted
  // and shows new lines instead of computing. The user's input is dropped
  // while the program waits; otherwise (a computation that did not say it
  // is one) it is kept until the routine is done.
  setChunkWaitHook([this] {
    QCoreApplication::processEvents(waiting() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
  });
  for (std::size_t k = 0; k < entries_.size(); ++k) addMenuEntry(k);

  status_ = new QLabel(QStringLiteral("Running"));
  frame_->statusBar()->addWidget(status_, 1);

  auto makeTextWindow = [this](TextPane*& pane, const QString& caption) {
    pane = new TextPane;
    // The window of a channel has no close box: it lives as long as the frame.
    QMdiSubWindow* w = frame_->area()->addSubWindow(
        pane, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowTitle(caption);
    w->resize(480, 200);
    w->hide();
    return w;
  };
  textWindow_ = makeTextWindow(text_, QStringLiteral("."));
  stdoutWindow_ = makeTextWindow(stdout_, QStringLiteral("stdout"));
  return frame_;
}

QMenuBar* QtShell::menuBar() const { return frame_ ? frame_->menuBar() : nullptr; }

void QtShell::appendMenu(MenuEntry entry) {
  entries_.push_back(std::move(entry));
  if (frame_) addMenuEntry(entries_.size() - 1);
}

void QtShell::addMenuEntry(std::size_t index) {
  // The first entry of a menu number is the bar's item; any further entry
  // turns the item into a drop-down menu and goes into it.
  const MenuEntry& e = entries_[index];
  const QString caption = fromUtf8(e.caption);
  QMenuBar* bar = frame_->menuBar();
  auto top = topItems_.find(e.menu);
  if (top == topItems_.end()) {
    QAction* item = bar->addAction(caption);
    item->setEnabled((e.flags & 4) != 0);
    connect(item, &QAction::triggered, this, [this, index] { chooseMenuEntry(index); });
    topItems_[e.menu] = item;
    return;
  }
  QMenu*& menu = menus_[e.menu];
  if (!menu) {
    QAction* item = top->second;
    menu = new QMenu(item->text(), bar);
    bar->insertMenu(item, menu);
    bar->removeAction(item);
    item->deleteLater();
    top->second = menu->menuAction();
  }
  QAction* action = menu->addAction(caption);
  action->setEnabled((e.flags & 4) != 0);
  connect(action, &QAction::triggered, this, [this, index] { chooseMenuEntry(index); });
}

void QtShell::chooseMenuEntry(std::size_t index) {
  if (!dialogs_.empty() || busy_ > 0) return;
  const MenuAction action = entries_[index].action;
  if (action == MenuAction::Exit) {
    frame_->close();
    return;
  }
  if (action != MenuAction::Routine || !entries_[index].routine) return;
  MenuRoutine routine = entries_[index].routine;
  ++busy_;
  runShowingFailures([&] {
    int checked = 0;
    routine(checked);
  });
  --busy_;
  endRoutine(0);
}

void QtShell::setBusy(bool busy) {
  if (!onThreadOf(this)) {
    // In order, without waiting for the window thread (which may be waiting
    // for this one).
    QMetaObject::invokeMethod(this, [this, busy] { setBusy(busy); }, Qt::QueuedConnection);
    return;
  }
  if (busy) {
    ++computing_.back();
  } else {
    // The end of a computation belongs to the newest level that has one.
    for (auto level = computing_.rbegin(); level != computing_.rend(); ++level)
      if (*level > 0) {
        --*level;
        break;
      }
  }
  updateWaitState();
}

void QtShell::endRoutine(std::size_t level) {
  if (level < computing_.size() && computing_[level] > 0) {
    computing_[level] = 0;
    updateWaitState();
  }
}

void QtShell::updateWaitState() {
  const bool wait = waiting();
  if (inputDrop_) static_cast<InputDrop*>(inputDrop_)->on = wait;
  updateMenuBar();
  if (wait == waitCursor_) return;
  waitCursor_ = wait;
  if (wait)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

void QtShell::updateMenuBar() {
  if (QMenuBar* bar = menuBar()) bar->setEnabled(dialogs_.empty() && launched_ == 0);
}

QWidget* QtShell::topWindow() const {
  if (!dialogs_.empty()) return dialogs_.back();
  return frame_;
}

WindowMetrics QtShell::windowMetrics() const {
  WindowMetrics m;
  if (!frame_) return m;
  const QRect outer = frame_->frameGeometry();
  const QWidget* viewport = frame_->area()->viewport();
  const QPoint client = viewport->mapToGlobal(QPoint(0, 0));
  m.frameTop = client.y() - outer.y();
  m.frameBottom = outer.y() + outer.height() - client.y() - viewport->height();
  m.frameSides = outer.width() - viewport->width();
  // A window of the client area: its frame, the text pane's border and the
  // document's margin, around the lines.
  const QStyle* style = frame_->style();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  const int margin = text_ ? static_cast<int>(text_->document()->documentMargin()) + text_->frameWidth() : 4;
  m.windowTop = style->pixelMetric(QStyle::PM_TitleBarHeight) + border + margin;
  m.windowBottom = border + margin;
  const QFontMetrics fm(text_ ? text_->font() : QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m.lineHeight = fm.lineSpacing();
  // The counter's numbers, and the window's title with its buttons.
  m.stdoutWidth = std::max(160, fm.horizontalAdvance(QString(12, u'0')) + 2 * (border + margin));
  // Dialogs get the frame's decoration.
  const QSize decoration = outer.size() - frame_->geometry().size();
  m.minFrameHeight = frame_->minimumSizeHint().height() + decoration.height();
  const DialogMetrics& dm = dialogMetrics();
  for (int resid : definedDialogIds()) {
    const DialogDef* def = findDialogDef(resid);
    const Size size{dm.px(def->w) + decoration.width(), dm.py(def->h) + decoration.height()};
    if (size.h > m.tallestDialog.h) m.tallestDialog = size;
  }
  return m;
}

void QtShell::placeFrame(const Placement& p) {
  if (!frame_ || p.kind != 4) return;
  // The program asks for a small frame in the screen's top left corner; its
  // dialogs, larger than the frame, would then hide the text window. The
  // frame goes where the window layout puts it on this screen, below the
  // band in which the dialogs open.
  const QScreen* screen = frame_->screen();
  if (!screen) {
    frame_->move(p.x, p.y);
    frame_->resize(std::max(p.width, 200), std::max(p.height, 120));
    return;
  }
  placed_ = true;
  applyLayout();
}

void QtShell::applyLayout() {
  if (!placed_ || !frame_ || !frame_->screen()) return;
  layout_ = layoutWindows(toRect(frame_->screen()->availableGeometry()), windowMetrics());
  const QRect outer = toQRect(layout_->frame);
  const QSize decoration = frame_->frameGeometry().size() - frame_->geometry().size();
  frame_->resize(outer.size() - decoration);
  frame_->move(outer.topLeft());
  placedFrame_ = frame_->frameGeometry();
}

void QtShell::placeTextWindow(const Placement& p) {
  if (p.kind != 4) return;
  textPlacement_ = p;
  clipTextWindow();
}

void QtShell::clipTextWindow() {
  // Positions and sizes are pixels of the frame's client area; what lies
  // outside the text window's part of the area is cut off, so that a window
  // asked for at -2,-2 with 2000 x 2000 fills its part, whatever the
  // frame's size. Once the stdout window is shown it has a column of its
  // own beside the text window.
  if (!textPlacement_ || !textWindow_ || !frame_) return;
  const QRect area = frame_->area()->viewport()->rect();
  const ClientLayout windows = layoutClient(Size{area.width(), area.height()}, windowMetrics().stdoutWidth);
  const QRect room = toQRect(stdoutBeside_ ? windows.textBeside : windows.textAlone);
  const Placement& p = *textPlacement_;
  QRect r = QRect(p.x, p.y, p.width, p.height) & room;
  if (r.width() < 60 || r.height() < 40) r = room;
  textWindow_->setGeometry(r);
  if (stdoutBeside_ && stdoutWindow_) stdoutWindow_->setGeometry(toQRect(windows.stdoutWindow));
}

void QtShell::showStdoutWindow() {
  if (!stdoutWindow_) return;
  stdoutBeside_ = true;
  stdoutWindow_->show();
  clipTextWindow();
}

void QtShell::toggleStatusBar() {
  if (!frame_) return;
  QStatusBar* bar = frame_->statusBar();
  bar->setHidden(!bar->isHidden());
  // Without the status bar the frame has other sizes.
  applyLayout();
}

void QtShell::setTextBackground(int red, int green, int blue) {
  if (!text_) return;
  QPalette pal = text_->palette();
  pal.setColor(QPalette::Base, QColor(red, green, blue));
  pal.setColor(QPalette::Text, Qt::black);
  text_->setPalette(pal);
}

void QtShell::setStatusText(std::string_view text, int) {
  if (status_) status_->setText(fromUtf8(text));
}

void QtShell::openTextWindow(std::string_view caption) {
  if (!textWindow_) return;
  textWindow_->setWindowTitle(fromUtf8(caption));
  textWindow_->show();
}

void QtShell::clearText() {
  if (text_) text_->clearLines();
}

void QtShell::writeText(std::string_view line) {
  if (text_) text_->write(line);
}

void QtShell::writeStdout(std::string_view line) {
  if (!stdout_) return;
  if (!stdoutShown_.exchange(true)) {
    // Shown on first use; a window thread's object, so shown there.
    QMetaObject::invokeMethod(
        this, [this] { showStdoutWindow(); }, onThreadOf(this) ? Qt::DirectConnection : Qt::QueuedConnection);
  }
  stdout_->write(line);
}

int QtShell::runModal(Dialog& dialog) {
  dialog.startRun();
  if (!dialog.initialized()) {
    dialog.end(2);
    return 2;
  }
  if (text_) text_->flush();
  DialogWindow window(dialog, topWindow());
  if (dialogs_.empty()) placeClearOfTextWindow(window);
  dialogs_.push_back(&window);
  computing_.push_back(0);
  const std::size_t level = computing_.size() - 1;
  window.setRoutineEndHook([this, level] { endRoutine(level); });
  updateWaitState();
  updateMenuBar();
  if (shownHook_) {
    window.show();
    shownHook_(window);
  }
  if (!dialog.ended()) window.exec();
  dialogs_.pop_back();
  computing_.pop_back();
  updateWaitState();
  updateMenuBar();
  return dialog.exitValue();
}

QPoint positionClearOf(const QRect& frame, const QRect& keep, const QSize& window, const QRect& screen) {
  auto onScreen = [&](QPoint p) {
    p.setX(std::max(screen.left(), std::min(p.x(), screen.right() + 1 - window.width())));
    p.setY(std::max(screen.top(), std::min(p.y(), screen.bottom() + 1 - window.height())));
    return p;
  };
  auto area = [](const QRect& r) { return r.isEmpty() ? 0LL : static_cast<long long>(r.width()) * r.height(); };
  const QPoint candidates[] = {
      {frame.left(), frame.bottom() + 1},            // below
      {frame.right() + 1, frame.top()},              // right
      {frame.left(), frame.top() - window.height()}, // above
      {frame.left() - window.width(), frame.top()},  // left
  };
  QPoint best;
  long long bestHidden = -1;
  for (const QPoint& c : candidates) {
    const QPoint p = onScreen(c);
    const long long hidden = area(QRect(p, window) & keep);
    if (bestHidden < 0 || hidden < bestHidden) {
      best = p;
      bestHidden = hidden;
    }
  }
  return best;
}

void QtShell::placeClearOfTextWindow(QWidget& dialog) const {
  // A settings dialog is larger than the frame: centred on it (the usual
  // place) it would hide the text window, whose time estimate and messages
  // the user waits for during a computation.
  if (!frame_ || !frame_->isVisible() || !frame_->screen()) return;
  const QRect outer = frame_->frameGeometry();
  const QRect inner = frame_->geometry();
  // The dialog gets the same window frame as ours.
  const QSize decoration = outer.size() - inner.size();
  const QRect screen = frame_->screen()->availableGeometry();
  // Where the layout put the frame, the dialog opens in the band above it.
  if (layout_ && outer == placedFrame_) {
    const Size size{dialog.width() + decoration.width(), dialog.height() + decoration.height()};
    dialog.move(toQRect(placeDialogAbove(toRect(screen), toRect(outer), size)).topLeft());
    return;
  }
  // The user moved the frame: the dialog goes where it hides the least.
  QRect keep = outer;
  if (textWindow_ && textWindow_->isVisible())
    keep = QRect(textWindow_->mapToGlobal(QPoint(0, 0)), textWindow_->size());
  dialog.move(positionClearOf(outer, keep, dialog.size() + decoration, screen));
}

void QtShell::messageBox(std::string_view text) {
  if (!onThreadOf(this)) {
    const std::string copy(text);
    QMetaObject::invokeMethod(this, [this, copy] { messageBox(copy); }, Qt::BlockingQueuedConnection);
    return;
  }
  if (text_) text_->flush();
  // The message waits for the user: it has the normal cursor.
  computing_.push_back(0);
  updateWaitState();
  if (messageHook_) {
    messageHook_(std::string(text));
  } else {
    ++busy_;
    QMessageBox box(QMessageBox::Information, QStringLiteral("pokerstrat"), fromUtf8(text), QMessageBox::Ok,
                    topWindow());
    box.exec();
    --busy_;
  }
  computing_.pop_back();
  updateWaitState();
}

void QtShell::reportBeforeEnd(std::string_view text) {
  if (!onThreadOf(this)) {
    const std::string copy(text);
    QMetaObject::invokeMethod(this, [this, copy] { reportBeforeEnd(copy); }, Qt::BlockingQueuedConnection);
    return;
  }
  writeText(text);
  if (text_) text_->flush();
  if (messageHook_) {
    messageHook_(std::string(text));
    return;
  }
  // The program ends next (the session is ending): the box is shown and
  // drawn, not waited on.
  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("pokerstrat"), fromUtf8(text),
                              QMessageBox::Ok, topWindow());
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  box->show();
  QCoreApplication::processEvents();
}

int QtShell::launchAndWait(std::string_view program, std::string_view arguments) {
  // Names are written with '\' as the separator and are relative to the
  // current directory.
  QString path = fromUtf8(program);
  path.replace(u'\\', u'/');
  if (QFileInfo(path).isRelative()) path = QDir::current().absoluteFilePath(path);
  QString args = fromUtf8(arguments);
  args.replace(u'\\', u'/');

  if (text_) text_->flush();
  QProcess process;
  process.setProgram(path);
  process.setArguments(QProcess::splitCommand(args));
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  // The program's own signals are blocked in every thread, the one that
  // forks included: the viewer takes them again.
  process.setChildProcessModifier([] { unblockInterruptingSignals(); });
  QEventLoop loop;
  bool failed = false;
  bool done = false;
  connect(&process, &QProcess::finished, &loop, [&] { done = true; loop.quit(); });
  connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
      failed = done = true;
      loop.quit();
    }
  });
  ++busy_;
  process.start();
  // Our windows stay drawn but take no input until the program ends: the
  // program waits (cursor, greyed menu), and clicks and keys made meanwhile
  // are dropped, not replayed when the program ends.
  if (!done) {
    ++launched_;
    updateWaitState();
    loop.exec();
    --launched_;
    updateWaitState();
  }
  --busy_;
  if (failed) return -1;
  if (process.exitStatus() != QProcess::NormalExit) return -1;
  return process.exitCode();
}

}  // namespace ps::qt
