#pragma once
// The viewer's window for one file: the description (RTF) with its headings
// and indents, a strategy table (code page 1251 text) in a fixed-width font
// so that its columns line up. Read-only; the keys scroll and select.
#include <QMainWindow>
#include <string_view>

class QAbstractScrollArea;

namespace psview {

class ViewerWindow : public QMainWindow {
  Q_OBJECT

 public:
  // `name` is the file's name for the title; `bytes` its contents.
  ViewerWindow(const QString& name, std::string_view bytes);
  // The text view (a QTextEdit for RTF, a QPlainTextEdit otherwise).
  QAbstractScrollArea* view() const { return view_; }
  // Sizes the window to fit well inside `available` (a screen's free area)
  // and centres it there, its window frame included.
  void placeOn(const QRect& available);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractScrollArea* view_ = nullptr;
};

}  // namespace psview
