// The viewer (resource/wordpad.exe of the run directory) and the description
// it shows: the text it gives for RTF and code page 1251 files, the look of
// the description, tables in a fixed-width font, scrolling by keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <string>
#include <vector>

#include "../support/script_runner.h"
#include "qt_support.h"
#include "rtf_text.h"
#include "viewer_window.h"

namespace {

using psview::RtfCharStyle;
using psview::RtfParagraphStyle;

// What the reader gives, one entry per text run or paragraph end.
struct Recorder : psview::RtfSink {
  // One recorded event: a text run keeps its character style and an empty paragraph style, a
  // paragraph end keeps its paragraph style and an empty character style, so each comparison can
  // check both fields.
  struct Piece {
    std::string text;  // "¶" for a paragraph end
    RtfCharStyle chars;
    RtfParagraphStyle para;
  };
  // Pieces are kept in the order the reader calls the sink, and the test compares that order.
  std::vector<Piece> pieces;
  void text(std::string_view utf8, const RtfCharStyle& s) override { pieces.push_back({std::string(utf8), s, {}}); }
  void paragraphEnd(const RtfParagraphStyle& s) override { pieces.push_back({"¶", {}, s}); }
  // The document end is dropped, so the expected list has no entry for it.
  void documentEnd(const RtfParagraphStyle&) override {}
};

// Builds the character style expected for a run; fixed pitch and italic are off unless asked for.
RtfCharStyle chars(bool bold, int halfPoints, bool fixed = false, bool italic = false) {
  RtfCharStyle s;
  s.bold = bold;
  s.halfPoints = halfPoints;
  s.fixedPitch = fixed;
  s.italic = italic;
  return s;
}

TEST(ViewerRtf, StylesFollowTheGroupsAndParagraphsTheirSettings) {
  // The body size is \fs20 half-points; groups change the bold and size settings for a while,
  // \plain resets the character settings, and the bulleted paragraph sets its own indents inside a
  // group.
  const std::string rtf =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
      "\\pard\\sa120\\fs20 {\\b\\fs28 Title}\\par "
      "Body {\\i it}\\b  bold\\b0  back\\par"
      "{\\pard\\li360\\fi-240\\sa60 \\bullet\\tab item\\par}"
      "{\\f1 ruk=1}\\plain  plain\\par}";
  Recorder r;
  psview::readRtf(rtf, r);
  RtfParagraphStyle body;
  body.spaceAfter = 120;
  RtfParagraphStyle item;
  item.leftIndent = 360;
  item.firstIndent = -240;
  item.spaceAfter = 60;
  // Trace: {\b\fs28 Title} is bold 28 and the group end restores 20. In "\b  bold" the first blank
  // only ends the control word, so the run is " bold". The item's paragraph end carries
  // 360/-240/60, and the group end brings back body (spaceAfter 120). After \plain the size is 24,
  // but the paragraph style stays body, because \plain touches only character settings.
  const std::vector<Recorder::Piece> expected = {
      {"Title", chars(true, 28), {}},
      {"¶", {}, body},
      {"Body ", chars(false, 20), {}},
      {"it", chars(false, 20, false, true), {}},
      {" bold", chars(true, 20), {}},
      {" back", chars(false, 20), {}},
      {"¶", {}, body},
      {"\xE2\x80\xA2\titem", chars(false, 20), {}},
      {"¶", {}, item},
      {"ruk=1", chars(false, 20, true), {}},
      {" plain", chars(false, 24), {}},
      {"¶", {}, body},
  };
  ASSERT_EQ(r.pieces.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE("piece " + std::to_string(k) + " \"" + expected[k].text + "\"");
    EXPECT_EQ(r.pieces[k].text, expected[k].text);
    // Styles are compared with ==, so on a mismatch only the scoped trace tells which piece
    // failed.
    EXPECT_TRUE(r.pieces[k].chars == expected[k].chars);
    EXPECT_TRUE(r.pieces[k].para == expected[k].para);
  }
}

// The description as the viewer shows it: headings bold and larger than the
// paragraphs, the window wholly on the screen, the keys scroll.
TEST(ViewerWindow, TheDescriptionShowsItsHeadingsAndScrollsByKeys) {
  QFile f(QStringLiteral(PS_SOURCE_DIR "/resources/readme.rtf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray raw = f.readAll();
  // The window gets a display name and the raw file bytes; the title is that name followed by " -
  // просмотр".
  psview::ViewerWindow w(QStringLiteral("readme.rtf"), std::string_view(raw.constData(), raw.size()));
  // A fixed 800x600 rectangle stands for the screen, so the placement check does not depend on the
  // display the tests run on.
  const QRect screen(0, 0, 800, 600);
  w.placeOn(screen);
  w.show();
  w.activateWindow();
  qttest::settle();
  // On failure the frame's top and height are printed, because those are what overflow for a long
  // document.
  EXPECT_TRUE(screen.contains(w.frameGeometry())) << w.frameGeometry().y() << " " << w.frameGeometry().height();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("readme.rtf - просмотр"));

  // RTF is shown in a rich text edit; plain text uses a QPlainTextEdit, as the next test shows.
  auto* edit = qobject_cast<QTextEdit*>(w.view());
  ASSERT_NE(edit, nullptr);
  const QTextBlock title = edit->document()->firstBlock();
  EXPECT_EQ(title.text(), QStringLiteral("pokerstrat"));
  const QTextCharFormat heading = title.begin().fragment().charFormat();
  EXPECT_EQ(heading.fontWeight(), QFont::Bold);
  EXPECT_EQ(heading.fontPointSize(), 14.0);
  // The third block is taken as body text, skipping the block right after the title.
  const QTextCharFormat body = title.next().next().begin().fragment().charFormat();
  EXPECT_EQ(body.fontWeight(), QFont::Normal);
  EXPECT_EQ(body.fontPointSize(), 10.0);
  // The screenshot goes to the shared PNG folder; a failed save fails the test.
  EXPECT_TRUE(w.grab().save(qttest::pngPath(QStringLiteral("viewer-readme"))));

  QScrollBar* bar = edit->verticalScrollBar();
  // Scrolling can only be checked if the text overflows the 600-pixel-high area.
  ASSERT_GT(bar->maximum(), 0) << "the description is longer than the window";
  EXPECT_EQ(QApplication::focusWidget(), edit);
  // Keys go to whichever widget has focus, as a user's keys would, which is why focus on the edit
  // is checked first.
  auto press = [&](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
  };
  EXPECT_EQ(bar->value(), 0);
  press(Qt::Key_PageDown);
  EXPECT_GT(bar->value(), 0);
  press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), bar->maximum());
  press(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), 0);
  // Down followed by PageDown from the top must still move the view, not only move the cursor.
  press(Qt::Key_Down);
  press(Qt::Key_PageDown);
  EXPECT_GT(bar->value(), 0);
}

// A strategy table keeps its columns: a fixed-width font, no wrapping.
TEST(ViewerWindow, ATableShowsInAFixedWidthFont) {
  std::string table = "ruk=1    MO= -2.345%  CKO= 2.244\r\n";
  // 200 identical rows of right-aligned columns after one header line, all with CR LF endings.
  for (int k = 0; k < 200; ++k) table += "  AK       +     -     *    12    345     6     7     8     9    10    11\r\n";
  // The name has a backslash path, as the program writes it; the view is still chosen as plain
  // text.
  psview::ViewerWindow w(QStringLiteral(".\\strateg.txt"), table);
  w.placeOn(QRect(0, 0, 800, 600));
  w.show();
  w.activateWindow();
  qttest::settle();
  auto* edit = qobject_cast<QPlainTextEdit*>(w.view());
  ASSERT_NE(edit, nullptr);
  // Every character as wide as any other (some monospaced fonts do not say
  // they are).
  const QFontMetrics fm(edit->font());
  // Cyrillic letters are included because the strategy files hold Russian text; each glyph must
  // match the advance of '0'.
  for (const char* ch : {"i", "W", "1", ".", "-", "+", "ш", "Щ"})
    EXPECT_EQ(fm.horizontalAdvance(QString::fromUtf8(ch)), fm.horizontalAdvance(QStringLiteral("0"))) << ch;
  EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
  // 201 lines, each ending in CR LF; the final line end leaves an empty last block, giving 202
  // blocks, which also shows that CR LF counts as one break.
  EXPECT_EQ(edit->document()->blockCount(), 202);
  EXPECT_TRUE(w.grab().save(qttest::pngPath(QStringLiteral("viewer-table"))));
  QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
  QApplication::sendEvent(QApplication::focusWidget(), &end);
  EXPECT_EQ(edit->verticalScrollBar()->value(), edit->verticalScrollBar()->maximum());
  EXPECT_GT(edit->verticalScrollBar()->maximum(), 0);
}

// The two strategy files as a computation writes them, in code page 1251:
// every line shown, the Russian texts readable.
TEST(ViewerWindow, ShowsTheStrategyFilesOfAComputation) {
  pstest::TempDir dir;
  // The script works the menus and dialog controls by their numeric ids, starts the computation
  // and closes twice; the seed and thread count fix the run.
  const pstest::ScriptRun r = pstest::runScriptHere(
      "menu \"&келво\"\ncheck 1112 off\ncheck 1250 on\nselect 1248 2\nselect 1255 \"пара\"\nselect 1074 1\n"
      "select 1007 2\npress 1006\nclose\nclose\n",
      "--seed 3 --threads 2");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* file : {"strateg.txt", "strateg0.txt"}) {
    SCOPED_TRACE(file);
    // The files are read by bare name, so they are found relative to the directory the script ran
    // in.
    const std::string bytes = pstest::readFile(file);
    psview::ViewerWindow w(QString::fromUtf8(file), bytes);
    w.placeOn(QRect(0, 0, 800, 600));
    w.show();
    qttest::settle();
    auto* edit = qobject_cast<QPlainTextEdit*>(w.view());
    ASSERT_NE(edit, nullptr);
    const QString text = edit->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("ruk=1"))) << text.left(40).toStdString();
    // The Russian headings are checked only in strateg.txt; both files must start with "ruk=1".
    if (std::string(file) == "strateg.txt") {
      EXPECT_TRUE(text.contains(QStringLiteral("    Минимальные комбинации.\n")));
      EXPECT_TRUE(text.contains(QStringLiteral("    Покупка игры.\n")));
    }
    // CR LF line ends must come through as a single '\n'.
    EXPECT_FALSE(text.contains(QLatin1Char('\r')));
    // The screenshot names become "viewer-strateg" and "viewer-strateg0".
    EXPECT_TRUE(w.grab().save(qttest::pngPath(QString::fromUtf8(file).replace(QStringLiteral(".txt"), QString()).prepend(QStringLiteral("viewer-")))));
  }
}

#ifdef PS_VIEWER_EXE

struct Shown {
  int status;
  std::string text;
};

// Runs the viewer in text mode, which writes the decoded text to standard output.
Shown viewText(const QString& file) {
  QProcess p;
  p.start(QStringLiteral(PS_VIEWER_EXE), {QStringLiteral("--text"), file});
  // After two minutes without finishing, or when the process cannot start, the result is status -1
  // and empty text, which fails the status check.
  if (!p.waitForFinished(120000)) return {-1, {}};
  const QByteArray out = p.readAllStandardOutput();
  return {p.exitCode(), std::string(out.constData(), static_cast<std::size_t>(out.size()))};
}

Shown viewBytes(const std::string& bytes) {
  // The temporary directory, and the file in it, is removed when this function returns, after the
  // viewer has already finished.
  QTemporaryDir dir;
  const QString name = dir.path() + QStringLiteral("/file");
  QFile f(name);
  if (!f.open(QIODevice::WriteOnly)) return {-1, {}};
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  f.close();
  return viewText(name);
}

TEST(Viewer, ShowsThePlainTextOfRtfAndCp1251Files) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  // Each case gives the raw input bytes and the UTF-8 text the viewer must print for them.
  const Case cases[] = {
      {"cp1251 text, CR LF line ends",
       "ruk=1    MO= -2.345%  CKO=\r\n\xCA\xE0\xF0\xF2\xE0 \xB9 5\r\n", "ruk=1    MO= -2.345%  CKO=\nКарта № 5\n"},
      {"tables, styles and hidden destinations are dropped",
       "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red0\\green0\\blue0;}"
       "{\\*\\generator Writer;}{\\info{\\title T}}\\pard\\b \\'cf\\'f0\\'e8\\b0 m\\par}",
       "Приm\n"},
      {"escaped braces and backslash, tab and line",
       "{\\rtf1 a\\{b\\}c\\\\d\\tab e\\line f}", "a{b}c\\d\te\nf"},
      {"unicode with replacement characters skipped",
       "{\\rtf1\\uc1 x\\u1046?y\\uc2 \\u-3913??z}", "xЖy\xEF\x82\xB7z"},
      {"dashes, quotes and the delimiter blank",
       "{\\rtf1 A\\emdash B\\endash C\\ldblquote D\\rdblquote\\bullet  E}", "A\xE2\x80\x94" "B\xE2\x80\x93" "C\xE2\x80\x9C" "D\xE2\x80\x9D\xE2\x80\xA2 E"},
      {"unbalanced braces do not stop the text", "{\\rtf1 a}}b{", "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Shown shown = viewBytes(c.bytes);
    EXPECT_EQ(shown.status, 0);
    EXPECT_EQ(shown.text, c.text);
  }
  // A file that does not exist must give exit status 1.
  EXPECT_EQ(viewText(QStringLiteral("/nonexistent/readme.rtf")).status, 1);
}

TEST(Viewer, TheDescriptionIsAsciiRtfAndNamesTheProgramsFiles) {
  QFile f(QStringLiteral(PS_SOURCE_DIR "/resources/readme.rtf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray raw = f.readAll();
  ASSERT_TRUE(raw.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
  // Cast to signed char, any byte of 128 or above is negative, so the first non-ASCII byte stops
  // the test.
  for (char ch : raw) ASSERT_GE(static_cast<signed char>(ch), 0) << "readme.rtf is plain ASCII";

  const Shown shown = viewText(f.fileName());
  ASSERT_EQ(shown.status, 0);
  // The Russian names are searched for in UTF-8, so the cp1251 escapes in the file must be decoded
  // on output.
  for (const char* name : {"rezult.txt", "strateg.txt", "strateg0.txt", "kb=0", "kb=6", "exchange.txt",
                           "switch.txt", "time.txt", "келво", "покер с джокером", "техас", "омаха",
                           "3-карточный покер", "покерные бонусы", "РАСЧЕТ", "писать в файл"})
    EXPECT_NE(shown.text.find(name), std::string::npos) << name;
  // Not a single backslash may appear, so no control word leaks into the text.
  EXPECT_EQ(shown.text.find('\\'), std::string::npos) << "no control word shows";
  EXPECT_EQ(shown.text.find("Arial"), std::string::npos) << "the font table does not show";
}

#endif

}  // namespace
