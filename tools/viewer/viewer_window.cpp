#include "viewer_window.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include "rtf_text.h"

namespace psview {

namespace {

QString fromUtf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Builds the document paragraph by paragraph as the reader finds them.
class DocumentBuilder : public RtfSink {
 public:
  DocumentBuilder(QTextDocument& doc, const QFont& base, const QFont& fixed, double pixelsPerTwip)
      : cursor_(&doc), base_(base.family()), fixed_(fixed.family()), scale_(pixelsPerTwip) {}

  void text(std::string_view utf8, const RtfCharStyle& style) override {
    QTextCharFormat f;
    f.setFontFamilies({style.fixedPitch ? fixed_ : base_});
    f.setFontFixedPitch(style.fixedPitch);
    f.setFontPointSize(style.halfPoints / 2.0);
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(style.italic);
    f.setFontUnderline(style.underline);
    QString t = fromUtf8(utf8);
    t.replace(u'\n', QChar::LineSeparator);
    cursor_.insertText(t, f);
  }
  void paragraphEnd(const RtfParagraphStyle& style) override {
    cursor_.setBlockFormat(blockFormat(style));
    cursor_.insertBlock();
  }
  void documentEnd(const RtfParagraphStyle& style) override { cursor_.setBlockFormat(blockFormat(style)); }

 private:
  QTextBlockFormat blockFormat(const RtfParagraphStyle& s) const {
    QTextBlockFormat f;
    f.setLeftMargin(s.leftIndent * scale_);
    f.setRightMargin(s.rightIndent * scale_);
    f.setTextIndent(s.firstIndent * scale_);
    f.setTopMargin(s.spaceBefore * scale_);
    f.setBottomMargin(s.spaceAfter * scale_);
    switch (s.align) {
      case RtfParagraphStyle::Align::Left: f.setAlignment(Qt::AlignLeft); break;
      case RtfParagraphStyle::Align::Center: f.setAlignment(Qt::AlignHCenter); break;
      case RtfParagraphStyle::Align::Right: f.setAlignment(Qt::AlignRight); break;
      case RtfParagraphStyle::Align::Justify: f.setAlignment(Qt::AlignJustify); break;
    }
    // A hanging first line (a list's bullet) tabs to where the other lines
    // begin.
    if (s.firstIndent < 0) f.setTabPositions({QTextOption::Tab(-s.firstIndent * scale_, QTextOption::LeftTab)});
    return f;
  }

  QTextCursor cursor_;
  QString base_, fixed_;
  double scale_;
};

// Fills `doc` with an RTF document: bold, italic, sizes, a typewriter font
// where the document asks for one (`fixed`), otherwise `base`'s family;
// indents and spacing of paragraphs at `pixelsPerTwip`.
void fillDocument(QTextDocument& doc, std::string_view rtf, const QFont& base, const QFont& fixed,
                  double pixelsPerTwip) {
  doc.clear();
  doc.setDefaultFont(base);
  DocumentBuilder builder(doc, base, fixed, pixelsPerTwip);
  readRtf(rtf, builder);
}

}  // namespace

ViewerWindow::ViewerWindow(const QString& name, std::string_view bytes) {
  setWindowTitle(QFileInfo(name).fileName() + QStringLiteral(" - просмотр"));
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  if (looksLikeRtf(bytes)) {
    auto* edit = new QTextEdit(this);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    fillDocument(*edit->document(), bytes, font(), fixed, dpi / 1440.0);
    edit->document()->setDocumentMargin(10);
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    edit->moveCursor(QTextCursor::Start);
    view_ = edit;
  } else {
    // Tables keep their columns: a fixed-width font, no wrapping.
    auto* edit = new QPlainTextEdit(this);
    edit->setFont(fixed);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setPlainText(fromUtf8(fileText(bytes)));
    edit->setReadOnly(true);
    edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    view_ = edit;
  }
  setCentralWidget(view_);
  view_->installEventFilter(this);
  view_->setFocus();
  // Escape closes the viewer, and the program that waits for it goes on.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QMainWindow::close);
}

bool ViewerWindow::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl+Home and Ctrl+End go to the very start and end of the file, not
  // only far enough to show the cursor there.
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool start = key->matches(QKeySequence::MoveToStartOfDocument);
    if (start || key->matches(QKeySequence::MoveToEndOfDocument)) {
      const auto to = start ? QTextCursor::Start : QTextCursor::End;
      if (auto* rich = qobject_cast<QTextEdit*>(view_)) rich->moveCursor(to);
      if (auto* plain = qobject_cast<QPlainTextEdit*>(view_)) plain->moveCursor(to);
      QScrollBar* bar = view_->verticalScrollBar();
      bar->setValue(start ? bar->minimum() : bar->maximum());
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void ViewerWindow::placeOn(const QRect& available) {
  // Room for the window frame that the desktop adds around it.
  const QSize frame(16, 48);
  const QSize size = QSize(900, 650).boundedTo(available.size() * 9 / 10 - frame);
  resize(size);
  const QSize outer = size + frame;
  move(available.x() + (available.width() - outer.width()) / 2,
       available.y() + (available.height() - outer.height()) / 2);
}

}  // namespace psview
