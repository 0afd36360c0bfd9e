// The text window's pane: the lines written wait in a queue under a lock;
// the window thread draws them.
#include "platform/qt/text_pane.h"
#include "platform/qt/qt_text.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QTextBlock>
#include <QThread>
#include <algorithm>

namespace ps::qt {

namespace {

// Drawing a line on the window thread costs about a millisecond. Lines are
// drawn at once while the drawing takes at most a tenth of the time (a
// budget that refills at that rate, up to enough for a short burst of
// lines); in a flood of lines the rest wait for the next drawing or for the
// program to be idle again.
constexpr double kDrawShare = 0.1;
constexpr double kDrawBudgetMs = 20.0;

// The text window keeps the newest lines only; a solver's diagnostics could
// otherwise fill the memory.
constexpr int kMaxTextLines = 200000;

}  // namespace

TextPane::TextPane(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  // A long message wraps instead of needing the horizontal scroll bar.
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setMaximumBlockCount(kMaxTextLines);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setFocusPolicy(Qt::NoFocus);
}

void TextPane::write(std::string_view line) {
  QString text = fromUtf8(line);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(text));
  }
  showChanges();
}

void TextPane::clearLines() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
    clearPending_ = true;
  }
  showChanges();
}

void TextPane::showChanges() {
  // Another thread leaves the drawing to the window thread.
  if (!onThreadOf(this)) {
    postFlush();
    return;
  }
  // On the window thread: a computation may be running inside a routine, so
  // the window would not be drawn before it ends. Draw now, without taking
  // user input (it waits until the routine is done).
  using Ms = std::chrono::duration<double, std::milli>;
  const auto now = clock_();
  budgetMs_ = std::min(kDrawBudgetMs, budgetMs_ + kDrawShare * Ms(now - budgetTime_).count());
  budgetTime_ = now;
  if (budgetMs_ <= 0) {
    postFlush();
    return;
  }
  flush();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  const auto done = clock_();
  budgetMs_ -= Ms(done - now).count();
  budgetTime_ = done;
}

void TextPane::postFlush() {
  // One flush waiting in the window thread's queue takes every pending line.
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (flushPosted_) return;
    flushPosted_ = true;
  }
  QMetaObject::invokeMethod(this, &TextPane::flush, Qt::QueuedConnection);
}

void TextPane::flush() {
  QStringList lines;
  bool clear;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    lines.swap(pending_);
    clear = clearPending_;
    clearPending_ = false;
    flushPosted_ = false;
  }
  if (clear) QPlainTextEdit::clear();
  if (!lines.isEmpty()) appendPlainText(lines.join(u'\n'));
}

void TextPane::setClock(Clock clock) {
  clock_ = std::move(clock);
  budgetMs_ = kDrawBudgetMs;
  budgetTime_ = clock_();
}

QStringList TextPane::lines() const {
  QStringList out;
  if (document()->isEmpty()) return out;
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) out.push_back(b.text());
  return out;
}

}  // namespace ps::qt
