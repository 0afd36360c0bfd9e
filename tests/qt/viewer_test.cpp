// The viewer (resource/wordpad.exe of the run directory) and the description
// it shows: the text it gives for RTF and code page 1251 files.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <string>

namespace {

#ifdef PS_VIEWER_EXE

struct Shown {
  int status;
  std::string text;
};

Shown viewText(const QString& file) {
  QProcess p;
  p.start(QStringLiteral(PS_VIEWER_EXE), {QStringLiteral("--text"), file});
  if (!p.waitForFinished(30000)) return {-1, {}};
  const QByteArray out = p.readAllStandardOutput();
  return {p.exitCode(), std::string(out.constData(), static_cast<std::size_t>(out.size()))};
}

Shown viewBytes(const std::string& bytes) {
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
  EXPECT_EQ(viewText(QStringLiteral("/nonexistent/readme.rtf")).status, 1);
}

TEST(Viewer, TheDescriptionIsAsciiRtfAndNamesTheProgramsFiles) {
  QFile f(QStringLiteral(PS_SOURCE_DIR "/resources/readme.rtf"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray raw = f.readAll();
  ASSERT_TRUE(raw.startsWith("{\\rtf1\\ansi\\ansicpg1251"));
  for (char ch : raw) ASSERT_GE(static_cast<signed char>(ch), 0) << "readme.rtf is plain ASCII";

  const Shown shown = viewText(f.fileName());
  ASSERT_EQ(shown.status, 0);
  for (const char* name : {"rezult.txt", "strateg.txt", "strateg0.txt", "kb=0", "kb=6", "exchange.txt",
                           "switch.txt", "time.txt", "келво", "покер с джокером", "техас", "омаха",
                           "3-карточный покер", "покерные бонусы", "РАСЧЕТ", "писать в файл"})
    EXPECT_NE(shown.text.find(name), std::string::npos) << name;
  EXPECT_EQ(shown.text.find('\\'), std::string::npos) << "no control word shows";
  EXPECT_EQ(shown.text.find("Arial"), std::string::npos) << "the font table does not show";
}

#endif

}  // namespace
