// Drives the real window under the offscreen platform, with keystrokes and clicks.
#include "window/qt/qt_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "fixtures.h"
#include "form/form1.h"
#include "key/key_bytes.h"
#include "key/pass_phrase.h"

using namespace std::chrono_literals;

namespace {

using zorvane::QtWindow;

std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// A multi-line field's text as the field holds it, with line feeds for the form's CR LF.
QString Shown(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))
      .replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The lines of a search of whole months under the counting key, as Results shows them.
QString CoreResults(const char* triad, int year, int first, int last) {
  return Shown(zorvane::CoreResults(triad, year, first, last));
}

const QString kCountingKey = Shown(zorvane::kCountingKey);

// A row of the search table: the search fields as typed, the triad as the search leaves it,
// and what Results then shows; without `shown`, the core's lines for February 2016.
struct SearchRow {
  const char* name;
  const char16_t* triad;
  const char16_t* year;
  const char16_t* first;
  const char16_t* last;
  const char16_t* shownTriad;
  const char16_t* shown = nullptr;
};

constexpr SearchRow kSearchRows[] = {
    {"lower case is searched upper-cased", u"bag", u"2016", u"2", u"2", u"BAG"},
    {"leading blank of the year", u"BAG", u" 2016", u"2", u"2", u"BAG"},
    {"whole text upper-cased", u"b\u00e4g", u"2026", u"1", u"12", u"B\u00c4G", u"Invalid Triad"},
    {"too long", u"bags", u" 2026", u"1", u"12", u"BAGS", u"Invalid Triad"},
    {"too short", u"BA", u" 2026", u"1", u"12", u"BA", u"Invalid Triad"},
    {"vowel first", u"AAA", u" 2026", u"1", u"12", u"AAA", u"Invalid Triad"},
    {"letter in no table", u"BQB", u" 2026", u"1", u"12", u"BQB", u"Invalid Triad"},
    {"consonant in the middle", u"BBB", u" 2026", u"1", u"12", u"BBB", u"Invalid Triad"},
    {"triad checked before year", u"BBB", u"99999", u"1", u"12", u"BBB", u"Invalid Triad"},
    {"year too large", u"BAG", u"10000", u"1", u"12", u"BAG", u"Invalid Year"},
    {"year with a fraction", u"BAG", u"2026.5", u"1", u"12", u"BAG", u"Invalid Year"},
    {"month with a fraction", u"BAG", u"2026", u"1.5", u"12", u"BAG", u"Invalid Month"},
    {"months above 12", u"BAG", u"2026", u"13", u"13", u"BAG", u""},
    {"first month after last", u"BAG", u"2026", u"5", u"3", u"BAG", u""},
};

}  // namespace

class QtWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QtWindow> window;

  template <class Control>
  Control* field(const char* name) const {
    auto* control = window->findChild<Control*>(QLatin1String(name));
    if (control == nullptr) qFatal("no control %s", name);
    return control;
  }
  QLineEdit* line(const char* name) const { return field<QLineEdit>(name); }
  QPlainTextEdit* hexCode() const { return field<QPlainTextEdit>("HexCode"); }
  QPlainTextEdit* results() const { return field<QPlainTextEdit>("Results"); }
  QPushButton* button(const char* name) const { return field<QPushButton>(name); }
  QLabel* status() const { return field<QLabel>("Status"); }

  void open(const QString& commandLine = QString()) {
    window = std::make_unique<QtWindow>(commandLine, 2026);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

  // Types the key into the hex key field and fills the search fields.
  void prepare(const char* triad, const char* year, const char* first, const char* last) {
    QTest::mouseClick(hexCode()->viewport(), Qt::LeftButton);
    QTest::keyClicks(hexCode(), kCountingKey);
    line("Triad")->setText(QLatin1String(triad));
    line("Ytext")->setText(QLatin1String(year));
    line("StMntext")->setText(QLatin1String(first));
    line("EnMnText")->setText(QLatin1String(last));
  }

  // Runs `action` once, as an event, after the first result line has been shown.
  void atFirstMatch(std::function<void()> action) {
    auto done = std::make_shared<bool>(false);
    connect(results()->document(), &QTextDocument::contentsChanged, window.get(), [=, this] {
      if (*done || results()->toPlainText().isEmpty() || !window->form().IsSearching()) return;
      *done = true;
      QTimer::singleShot(0, window.get(), action);
    });
  }

  void search() { QTest::mouseClick(button("GO"), Qt::LeftButton); }

 private slots:
  void cleanup() { window.reset(); }

  void startsWithTheDefaults() {
    open();
    QCOMPARE(line("Ytext")->text(), QStringLiteral(" 2026"));
    QCOMPARE(line("StMntext")->text(), QStringLiteral("1"));
    QCOMPARE(line("EnMnText")->text(), QStringLiteral("12"));
    QCOMPARE(hexCode()->toPlainText(), QString());
    QCOMPARE(window->form().CurrentKeyBytes(), zorvane::HashKey{});
    QCOMPARE(window->focusWidget(), line("PassPhrase"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Dates for a specified Timecode"));
  }

  void takesThePassPhraseFromTheCommandLine_data() {
    QTest::addColumn<QString>("commandLine");
    QTest::newRow("words") << QStringLiteral("my pass phrase");
    QTest::newRow("Qt's reverse option kept") << QStringLiteral("-reverse me");
    QTest::newRow("Qt's style option kept") << QStringLiteral("-style x");
  }

  void takesThePassPhraseFromTheCommandLine() {
    QFETCH(QString, commandLine);
    open(commandLine);
    const QString key = QString::fromStdString(*zorvane::DeriveKey(View(commandLine)));
    QCOMPARE(line("PassPhrase")->text(), commandLine);
    QCOMPARE(hexCode()->toPlainText(), key + '\n');  // the 16 digits and CR LF
    QCOMPARE(window->form().CurrentKeyBytes(), zorvane::ReadKeyBytes(View(key)));
    QCOMPARE(line("Triad")->text(), QString());
  }

  void derivesTheKeyAtEveryKeystroke() {
    open();
    line("Triad")->setText(QStringLiteral("BAG"));
    QString typed;
    for (const QChar c : QStringLiteral("Tr\u00e9s bien")) {
      // A key press that carries the character, as a keyboard layout with it would send.
      QTest::sendKeyEvent(QTest::Click, line("PassPhrase"), Qt::Key_unknown, QString(c),
                          Qt::NoModifier);
      typed += c;
      QCOMPARE(line("PassPhrase")->text(), typed);
      const QString key = QString::fromStdString(*zorvane::DeriveKey(View(typed)));
      QCOMPARE(hexCode()->toPlainText(), key + '\n');
      QCOMPARE(hexCode()->verticalScrollBar()->value(), 0);  // the key, not the line after it
      QCOMPARE(window->form().CurrentKeyBytes(), zorvane::ReadKeyBytes(View(key)));
      QCOMPARE(line("Triad")->text(), QString());
    }
    // Deleting the whole phrase leaves the key of the last non-empty one.
    const QString lastKey = QString::fromStdString(*zorvane::DeriveKey(u"T")) + '\n';
    for (qsizetype n = typed.size(); n > 0; --n)
      QTest::keyClick(line("PassPhrase"), Qt::Key_Backspace);
    QCOMPARE(line("PassPhrase")->text(), QString());
    QCOMPARE(hexCode()->toPlainText(), lastKey);
  }

  void removesBlanksFromATypedKey() {
    open();
    QTest::mouseClick(hexCode()->viewport(), Qt::LeftButton);
    QTest::keyClicks(hexCode(), QStringLiteral("0123 4567 89AB CDEF"));
    QCOMPARE(hexCode()->toPlainText(), kCountingKey);
    QCOMPARE(hexCode()->textCursor().position(), 16);
    QCOMPARE(window->form().CurrentKeyBytes(), zorvane::kCountingKeyBytes);
  }

  void readsAKeyTypedOnTwoLinesWithItsLineBreak() {
    open();
    QTest::keyClicks(hexCode(), QStringLiteral("01234567"));
    QTest::keyClick(hexCode(), Qt::Key_Return);
    QTest::keyClicks(hexCode(), QStringLiteral("89ABCDEF"));
    QCOMPARE(window->form().CurrentKeyBytes(), zorvane::ReadKeyBytes(u"01234567\r\n89ABCDEF"));
    QCOMPARE(window->form().CurrentKeyBytes()[3], 0);  // CR LF in the places of characters 9 and 10
  }

  void clickIntoTheHexKeyClearsThePassPhraseButKeepsTheKey() {
    open(QStringLiteral("secret"));
    const QString key = hexCode()->toPlainText();
    const zorvane::HashKey bytes = window->form().CurrentKeyBytes();
    QTest::mouseClick(hexCode()->viewport(), Qt::LeftButton);
    QCOMPARE(line("PassPhrase")->text(), QString());
    QCOMPARE(hexCode()->toPlainText(), key);
    QCOMPARE(window->form().CurrentKeyBytes(), bytes);
  }

  void offersTheKeyOperations() {
    open();
    std::int32_t word = 0x8001;
    window->form().Rotate16Left(word, 1);
    QCOMPARE(word, 0x0003);
    window->form().Rotate16Right(word, 1);
    QCOMPARE(word, 0x8001);
    QCOMPARE(window->form().FormatHex(171), "00AB");
    hexCode()->setPlainText(kCountingKey);
    window->form().DoKey();
    QCOMPARE(window->form().CurrentKeyBytes(), zorvane::kCountingKeyBytes);
  }

  void searches_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < static_cast<int>(std::size(kSearchRows)); ++i) {
      QTest::newRow(kSearchRows[i].name) << i;
    }
  }

  void searches() {
    QFETCH(int, row);
    const SearchRow& r = kSearchRows[row];
    open();
    prepare("", "", "", "");
    line("Triad")->setText(QString::fromUtf16(r.triad));
    line("Ytext")->setText(QString::fromUtf16(r.year));
    line("StMntext")->setText(QString::fromUtf16(r.first));
    line("EnMnText")->setText(QString::fromUtf16(r.last));
    search();
    QCOMPARE(line("Triad")->text(), QString::fromUtf16(r.shownTriad));
    QCOMPARE(results()->toPlainText(),
             r.shown != nullptr ? QString::fromUtf16(r.shown) : CoreResults("BAG", 2016, 2, 2));
    QVERIFY(!line("PassPhrase")->isEnabled());
    QVERIFY(!hexCode()->isEnabled());
    QVERIFY(button("GO")->isEnabled());
  }

  void stopEndsTheSearchAtTheNextCandidate() {
    open();
    window->form().SetEventSlice(0ms);
    prepare("BAG", "2016", "2", "2");
    const QString all = CoreResults("BAG", 2016, 2, 2);
    atFirstMatch([this] { QTest::mouseClick(button("Finish"), Qt::LeftButton); });
    search();
    QCOMPARE(results()->toPlainText(), all.left(all.indexOf('\n') + 1));

    // The stop was used up by the search it ended: the next one runs to its end.
    search();
    QCOMPARE(results()->toPlainText(), all);
  }

  void searchWithinOneSliceNeverEntersTheEventLoop() {
    open();
    window->form().SetEventSlice(1h);
    prepare("BAG", "2016", "1", "12");
    QTimer::singleShot(0, window.get(),
                       [this] { QTest::mouseClick(button("Finish"), Qt::LeftButton); });
    search();
    QCOMPARE(results()->toPlainText(), CoreResults("BAG", 2016, 1, 12));
  }

  void stopWhileIdleDoesNotSwallowTheNextSearch() {
    open();
    prepare("BQB", "2016", "2", "2");
    QTest::mouseClick(button("Finish"), Qt::LeftButton);
    search();
    QCOMPARE(results()->toPlainText(), QStringLiteral("Invalid Triad"));
    line("Triad")->setText(QStringLiteral("BAG"));
    search();
    QCOMPARE(results()->toPlainText(), CoreResults("BAG", 2016, 2, 2));
  }

  void editedTriadIsComparedFromTheNextCandidate() {
    open();
    window->form().SetEventSlice(0ms);
    prepare("BAG", "2016", "2", "2");
    atFirstMatch([this] { line("Triad")->setText(QStringLiteral("xyz")); });
    search();
    const QString all = CoreResults("BAG", 2016, 2, 2);
    QCOMPARE(results()->toPlainText(), all.left(all.indexOf('\n') + 1));
  }

  void secondSearchRestartsWithTheFieldsAsTheyStand() {
    open();
    window->form().SetEventSlice(0ms);
    prepare("BAG", "2016", "2", "2");
    atFirstMatch([this] {
      line("Triad")->setText(QStringLiteral("tok"));
      line("StMntext")->setText(QStringLiteral("3"));
      line("EnMnText")->setText(QStringLiteral("3"));
      QTest::mouseClick(button("GO"), Qt::LeftButton);
    });
    search();
    QVERIFY(!window->form().IsSearching());
    QCOMPARE(line("Triad")->text(), QStringLiteral("TOK"));
    QCOMPARE(results()->toPlainText(), CoreResults("TOK", 2016, 3, 3));
  }

  void closingDuringASearchEndsTheProgram() {
    open();
    window->form().SetEventSlice(0ms);
    prepare("BAG", "2016", "1", "12");
    atFirstMatch([this] { window->close(); });
    // Searched from inside the program's event loop, which the close must end with status 0.
    QTimer::singleShot(0, window.get(), [this] { search(); });
    QTimer hang;  // a search that ignores the close fails instead of hanging
    hang.setSingleShot(true);
    connect(&hang, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    hang.start(20s);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!window->form().IsSearching());
    QVERIFY(!window->isVisible());
    QCOMPARE(results()->toPlainText().count('\n'), 1);
  }

  void appendingKeepsTheReadersPlace_data() {
    QTest::addColumn<bool>("readerScrollsUp");
    QTest::newRow("view follows a reader at the bottom") << false;
    QTest::newRow("view stays where the reader scrolled") << true;
  }

  void appendingKeepsTheReadersPlace() {
    QFETCH(bool, readerScrollsUp);
    open();
    window->form().SetEventSlice(0ms);
    prepare("BAG", "2016", "1", "2");
    QScrollBar* bar = results()->verticalScrollBar();
    bool scrolled = false;
    connect(results()->document(), &QTextDocument::contentsChanged, window.get(), [&] {
      if (readerScrollsUp && !scrolled && results()->blockCount() > 60) {
        scrolled = true;
        QTimer::singleShot(0, window.get(), [bar] { bar->setValue(0); });
      }
    });
    search();
    QVERIFY(results()->blockCount() > 80);
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), readerScrollsUp ? 0 : bar->maximum());
  }

  void enterInASearchFieldSearches_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("triad") << "Triad";
    QTest::newRow("year") << "Ytext";
    QTest::newRow("end month") << "EnMnText";
  }

  void enterInASearchFieldSearches() {
    QFETCH(QString, field);
    open();
    prepare("bag", "2016", "2", "2");
    QTest::keyClick(line(qPrintable(field)), Qt::Key_Return);
    QCOMPARE(line("Triad")->text(), QStringLiteral("BAG"));
    const QString all = CoreResults("BAG", 2016, 2, 2);
    QCOMPARE(results()->toPlainText(), all);
    QCOMPARE(status()->text(),
             QStringLiteral("%1 minutes in 2016, months 2 to 2").arg(all.count('\n')));
  }

  void escapeStopsARunningSearch() {
    open();
    window->form().SetEventSlice(0ms);
    prepare("BAG", "2016", "2", "2");
    QString statusWhileRunning;
    atFirstMatch([this, &statusWhileRunning] {
      statusWhileRunning = status()->text();
      QTest::keyClick(line("Triad"), Qt::Key_Escape);
    });
    search();
    const QString all = CoreResults("BAG", 2016, 2, 2);
    QCOMPARE(statusWhileRunning, QStringLiteral("Searching..."));
    QCOMPARE(results()->toPlainText(), all.left(all.indexOf('\n') + 1));
    QCOMPARE(status()->text(), QStringLiteral("Stopped after 1 minute in 2016, months 2 to 2"));
  }

  // A paste longer than the form's limit reaches it cut to one character beyond, and is
  // refused whole; a paste of the limit itself is taken.
  void keyFieldsRefuseAnOverLongPaste_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("field");
    QTest::newRow("pass phrase") << "PassPhrase" << static_cast<int>(zorvane::Field::PassPhrase);
    QTest::newRow("hex key") << "HexCode" << static_cast<int>(zorvane::Field::HexCode);
  }

  void keyFieldsRefuseAnOverLongPaste() {
    QFETCH(QString, name);
    QFETCH(int, field);
    open(QStringLiteral("secret"));
    auto* edit = window->findChild<QWidget*>(name);
    auto* lineEdit = qobject_cast<QLineEdit*>(edit);
    const auto text = [&] {
      return lineEdit != nullptr ? lineEdit->text()
                                 : qobject_cast<QPlainTextEdit*>(edit)->toPlainText();
    };
    // The longest text the field held, seen before the form writes back its last one.
    qsizetype longest = 0;
    if (lineEdit != nullptr) {
      connect(lineEdit, &QLineEdit::textChanged, window.get(),
              [&](const QString& now) { longest = std::max(longest, now.size()); });
    } else {
      QTextDocument* document = qobject_cast<QPlainTextEdit*>(edit)->document();
      connect(document, &QTextDocument::contentsChange, window.get(), [&, document] {
        longest = std::max(longest, static_cast<qsizetype>(document->characterCount() - 1));
      });
    }
    const QString before = text();
    const zorvane::HashKey key = window->form().CurrentKeyBytes();
    const auto limit = static_cast<qsizetype>(zorvane::kMaxSecretLength);
    edit->setFocus();
    QApplication::clipboard()->setText(QString(limit + 1000, QLatin1Char('7')));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(longest, limit + 1);
    QCOMPARE(text(), before);
    QCOMPARE(window->form().CurrentKeyBytes(), key);
    const std::u16string refused = zorvane::KeyTextRefusedText(static_cast<zorvane::Field>(field));
    QCOMPARE(status()->text(), QString::fromStdU16String(refused));

    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QString(limit, QLatin1Char('7')));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text().size(), limit);
  }

  void layoutFollowsTheTable_data() {
    // Left, top, width and height in twips, 15 to a pixel.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("Label2") << "Label2" << QRect(840, 240, 975, 255);
    QTest::newRow("PassPhrase") << "PassPhrase" << QRect(360, 600, 1935, 285);
    QTest::newRow("Label1") << "Label1" << QRect(960, 960, 615, 255);
    QTest::newRow("HexCode") << "HexCode" << QRect(360, 1200, 1695, 285);
    QTest::newRow("Label3") << "Label3" << QRect(480, 1800, 495, 255);
    QTest::newRow("Ytext") << "Ytext" << QRect(1200, 1680, 735, 285);
    QTest::newRow("Label4") << "Label4" << QRect(240, 2280, 855, 375);
    QTest::newRow("StMntext") << "StMntext" << QRect(1200, 2280, 735, 285);
    QTest::newRow("Label6") << "Label6" << QRect(120, 2880, 975, 255);
    QTest::newRow("EnMnText") << "EnMnText" << QRect(1200, 2760, 735, 285);
    QTest::newRow("Label5") << "Label5" << QRect(600, 3720, 1335, 255);
    QTest::newRow("Triad") << "Triad" << QRect(360, 4080, 1695, 510);
    QTest::newRow("GO") << "GO" << QRect(600, 4920, 1095, 375);
    QTest::newRow("Finish") << "Finish" << QRect(600, 5520, 1095, 375);
    QTest::newRow("Results") << "Results" << QRect(2640, 240, 2655, 6015);
    QTest::newRow("Status") << "Status" << QRect(2640, 6330, 2655, 255);
  }

  void layoutFollowsTheTable() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    open();
    auto* control = window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    QCOMPARE(window->size(), QSize(374, 449));
    QCOMPARE(window->minimumSize(), window->maximumSize());
  }

  void noTextIsClipped() {
    open();
    prepare("WAW", " 2026", "12", "12");
    hexCode()->setPlainText(QStringLiteral("0123456789ABCDEF"));
    for (QLabel* label : window->findChildren<QLabel*>()) {
      // Wrapped lines need their line spacing, all but the last also its leading.
      const QFontMetricsF metrics(label->font());
      const QRectF box = label->contentsRect();
      const QRectF needed = metrics.boundingRect(
          QRectF(0, 0, box.width(), 1000), Qt::TextWordWrap | label->alignment(), label->text());
      QVERIFY2(needed.width() <= box.width(), qPrintable(label->objectName()));
      QVERIFY2(needed.height() - (metrics.lineSpacing() - metrics.height()) <= box.height(),
               qPrintable(label->objectName()));
    }
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
      const QFontMetricsF metrics(b->font());
      const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
      QVERIFY2(metrics.horizontalAdvance(b->text()) + 2 * margin <= b->width(),
               qPrintable(b->objectName()));
      QVERIFY2(metrics.height() + margin <= b->height(), qPrintable(b->objectName()));
    }
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
      // A frame pixel and the field's own margin on each side.
      const QFontMetricsF metrics(edit->font());
      const QString text = edit->text().isEmpty() ? QStringLiteral("Wg") : edit->text();
      QVERIFY2(metrics.height() + 4 <= edit->height(), qPrintable(edit->objectName()));
      QVERIFY2(metrics.horizontalAdvance(text) + 6 <= edit->width(),
               qPrintable(edit->objectName()));
    }
    const QFontMetricsF metrics(hexCode()->font());
    const QRect viewport = hexCode()->viewport()->rect();
    const double margin = 2 * hexCode()->document()->documentMargin();
    QVERIFY(metrics.horizontalAdvance(hexCode()->toPlainText()) + margin <= viewport.width());
    QVERIFY(metrics.height() + margin <= viewport.height());
  }

  void tabOrderFollowsTheTable() {
    open();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    line("PassPhrase")->setFocus();
    const QStringList expected = {"HexCode", "Triad",    "GO",       "Results",   "Finish",
                                  "Ytext",   "StMntext", "EnMnText", "PassPhrase"};
    QStringList visited;
    for (int i = 0; i < expected.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);
    QCOMPARE(hexCode()->toPlainText(), QString());  // Tab left the field instead of typing
  }

  void resultsIsNamedForScreenReaders() {
    open();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(results());
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Results"));
  }

  void hexKeyShowsItsFirstLine_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("taking the focus by Tab") << "tab";
    QTest::newRow("taking the focus by a click") << "click";
    QTest::newRow("disabled by Search") << "search";
  }

  void hexKeyShowsItsFirstLine() {
    QFETCH(QString, how);
    open(QStringLiteral("secret"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The caret on the empty line after the key's line break, as Ctrl+End leaves it.
    hexCode()->moveCursor(QTextCursor::End);
    QCOMPARE(hexCode()->verticalScrollBar()->value(), 1);
    line("PassPhrase")->setFocus();
    if (how == "tab") {
      QTest::keyClick(line("PassPhrase"), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), hexCode());
    } else if (how == "click") {
      QTest::mouseClick(hexCode()->viewport(), Qt::LeftButton);
      QCOMPARE(QApplication::focusWidget(), hexCode());
    } else {
      line("Triad")->setText(QStringLiteral("BQB"));
      search();
      QVERIFY(!hexCode()->isEnabled());
    }
    QCOMPARE(hexCode()->verticalScrollBar()->value(), 0);
    QCOMPARE(hexCode()->toPlainText(),
             QString::fromStdString(*zorvane::DeriveKey(u"secret")) + '\n');
  }

  void labelsNameTheirFields_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    QTest::newRow("pass phrase") << "Label2"
                                 << "PassPhrase";
    QTest::newRow("hex key") << "Label1"
                             << "HexCode";
    QTest::newRow("year") << "Label3"
                          << "Ytext";
    QTest::newRow("start month") << "Label4"
                                 << "StMntext";
    QTest::newRow("end month") << "Label6"
                               << "EnMnText";
    QTest::newRow("timecode") << "Label5"
                              << "Triad";
  }

  void labelsNameTheirFields() {
    QFETCH(QString, label);
    QFETCH(QString, field);
    open();
    auto* caption = window->findChild<QLabel*>(label);
    QVERIFY(caption);
    auto* named = window->findChild<QWidget*>(field);
    QCOMPARE(caption->buddy(), named);
    QCOMPARE(caption->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(named);
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), caption->text());
  }
};

QTEST_MAIN(QtWindowTest)
#include "qt_window_test.moc"
