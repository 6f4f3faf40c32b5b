// Drives the real window under the offscreen platform, with keystrokes and clicks.
#include "window/qt/qt_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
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
#include "scenario.h"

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

// The scenarios' driver: the real window, driven with keystrokes and clicks.
class QtDriver final : public zorvane::ScenarioDriver {
 public:
  int Open(std::u16string_view commandLine) override {
    window.reset();
    window = std::make_unique<QtWindow>(
        QString::fromUtf16(commandLine.data(), static_cast<qsizetype>(commandLine.size())), 2026);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window was never shown");
    return 2026;
  }

  void Type(std::string_view control, std::u16string_view text) override {
    for (const char16_t c : text) {
      if (c == u'\r' || c == u'\n') {
        QTest::keyClick(Widget(control), Qt::Key_Return);
      } else {
        // A key press that carries the character, as a keyboard layout with it would send.
        QTest::sendKeyEvent(QTest::Click, Widget(control), Qt::Key_unknown, QString(QChar(c)),
                            Qt::NoModifier);
      }
    }
  }
  void Put(std::string_view control, std::u16string_view text) override {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(Widget(control))) {
      edit->setPlainText(Shown(text));
    } else {
      qobject_cast<QLineEdit*>(Widget(control))->setText(Shown(text));
    }
  }
  void Erase(std::string_view control) override {
    for (std::size_t n = Text(control).size(); n > 0; --n) {
      QTest::keyClick(Widget(control), Qt::Key_Backspace);
    }
  }
  void Click(std::string_view control) override {
    auto* edit = qobject_cast<QPlainTextEdit*>(Widget(control));
    QTest::mouseClick(edit != nullptr ? edit->viewport() : Widget(control), Qt::LeftButton);
  }
  void Press(std::string_view control) override {
    QTest::mouseClick(Widget(control), Qt::LeftButton);
  }
  void Key(std::string_view control, zorvane::FormKey key) override {
    QTest::keyClick(Widget(control),
                    key == zorvane::FormKey::Enter ? Qt::Key_Return : Qt::Key_Escape);
  }
  void Tab(std::string_view control) override {
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) qFatal("the window never became active");
    Widget(control)->setFocus();
    QTest::keyClick(Widget(control), Qt::Key_Tab);
  }
  void SetSlice(std::chrono::milliseconds slice) override { window->form().SetEventSlice(slice); }
  void AtFirstLine(std::function<void()> event) override {
    auto* results = qobject_cast<QPlainTextEdit*>(Widget("Results"));
    auto done = std::make_shared<bool>(false);
    QObject::connect(
        results->document(), &QTextDocument::contentsChanged, window.get(),
        [this, results, done, event = std::move(event)] {
          if (*done || results->toPlainText().isEmpty() || !window->form().IsSearching()) {
            return;
          }
          *done = true;
          QTimer::singleShot(0, window.get(), event);
        });
  }

  std::u16string Text(std::string_view control) override {
    QWidget* w = Widget(control);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
      return std::u16string(View(edit->toPlainText().replace('\n', QLatin1String("\r\n"))));
    }
    if (auto* line = qobject_cast<QLineEdit*>(w)) return std::u16string(View(line->text()));
    return std::u16string(View(qobject_cast<QLabel*>(w)->text()));
  }
  std::u16string Caption() override { return std::u16string(View(window->windowTitle())); }
  bool Enabled(std::string_view control) override { return Widget(control)->isEnabled(); }
  bool Focused(std::string_view control) override {
    return window->focusWidget() == Widget(control);
  }
  bool FirstLineInView(std::string_view control) override {
    return qobject_cast<QPlainTextEdit*>(Widget(control))->verticalScrollBar()->value() == 0;
  }
  std::size_t Caret(std::string_view control) override {
    if (auto* edit = qobject_cast<QPlainTextEdit*>(Widget(control))) {
      return static_cast<std::size_t>(edit->textCursor().position());
    }
    return static_cast<std::size_t>(qobject_cast<QLineEdit*>(Widget(control))->cursorPosition());
  }
  zorvane::HashKey KeyBytes() override { return window->form().CurrentKeyBytes(); }
  std::u16string Tooltip(std::string_view control) override {
    return std::u16string(View(Widget(control)->toolTip()));
  }

  std::unique_ptr<QtWindow> window;

 private:
  QWidget* Widget(std::string_view name) const {
    auto* w = window->findChild<QWidget*>(
        QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    if (w == nullptr) qFatal("no control %s", std::string(name).c_str());
    return w;
  }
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

  // The window's scenarios, which every binding's suite runs (tests/window/scenarios.txt).
  void scenarios_data() {
    QTest::addColumn<int>("index");
    const auto all = zorvane::ScenariosFor("qt");
    for (std::size_t i = 0; i < all.size(); ++i) {
      QTest::newRow(all[i].name.c_str()) << static_cast<int>(i);
    }
  }

  void scenarios() {
    QFETCH(int, index);
    QtDriver driver;
    const auto failures = zorvane::RunScenario(
        zorvane::ScenariosFor("qt").at(static_cast<std::size_t>(index)), driver);
    QString message;
    for (const std::string& f : failures) message += QString::fromStdString(f) + '\n';
    QVERIFY2(failures.empty(), qPrintable(message));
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

  void searchWithinOneSliceNeverEntersTheEventLoop() {
    open();
    window->form().SetEventSlice(1h);
    prepare("BAG", "2016", "1", "12");
    QTimer::singleShot(0, window.get(),
                       [this] { QTest::mouseClick(button("Finish"), Qt::LeftButton); });
    search();
    QCOMPARE(results()->toPlainText(), CoreResults("BAG", 2016, 1, 12));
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

  // During a search the view follows a reader at the bottom and stays where a reader scrolled;
  // when the search ends, Results shows its first line unless the reader scrolled it.
  void appendingKeepsTheReadersPlace_data() {
    QTest::addColumn<bool>("readerScrolls");
    QTest::newRow("view follows a reader at the bottom") << false;
    QTest::newRow("view stays where the reader scrolled") << true;
  }

  void appendingKeepsTheReadersPlace() {
    QFETCH(bool, readerScrolls);
    open();
    window->form().SetEventSlice(0ms);
    prepare("BAG", "2016", "1", "2");
    QScrollBar* bar = results()->verticalScrollBar();
    bool scrolled = false;
    bool followed = false;
    connect(results()->document(), &QTextDocument::contentsChanged, window.get(), [&] {
      if (!scrolled && results()->blockCount() > 60) {
        scrolled = true;
        // Seen at the search's next pass of events, once the lines are in.
        QTimer::singleShot(0, window.get(), [&, bar] {
          followed = bar->value() == bar->maximum() && bar->maximum() > 0;
          if (readerScrolls) bar->setValue(5);
        });
      }
    });
    search();
    QVERIFY(results()->blockCount() > 80);
    QVERIFY(bar->maximum() > 0);
    QVERIFY(followed);
    QCOMPARE(bar->value(), readerScrolls ? 5 : 0);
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
    const auto capacity = static_cast<qsizetype>(zorvane::kKeyFieldCapacity);
    const std::u16string refused = zorvane::KeyTextRefusedText(static_cast<zorvane::Field>(field));
    edit->setFocus();
    // Far beyond the limit, cut to the field's capacity; and one character past it.
    for (const qsizetype length : {limit + 1000, limit + 1}) {
      longest = 0;
      status()->clear();
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QApplication::clipboard()->setText(QString(length, QLatin1Char('7')));
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(longest, std::min(length, capacity));
      QCOMPARE(text(), before);
      QCOMPARE(window->form().CurrentKeyBytes(), key);
      QCOMPARE(status()->text(), QString::fromStdU16String(refused));
    }

    // The limit itself is taken, in the hex key with its line break too.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QString(limit, QLatin1Char('7')));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text().size(), limit);
    if (lineEdit == nullptr) {
      QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
      QApplication::clipboard()->setText(QString(limit, QLatin1Char('7')) + QLatin1String("\r\n"));
      QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
      QCOMPARE(text(), QString(limit, QLatin1Char('7')) + QLatin1Char('\n'));
      QCOMPARE(window->form().CurrentKeyBytes(),
               zorvane::HashKey({0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77, 0x77}));
    }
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
    QTest::newRow("Status") << "Status" << QRect(360, 6300, 4935, 405);
  }

  void layoutFollowsTheTable() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    open();
    auto* control = window->findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->geometry(),
             QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    // The client area has the table's size, the menu bar standing above it.
    QCOMPARE(window->centralWidget()->size(), QSize(374, 449));
    QCOMPARE(window->centralWidget()->geometry().top(), window->menuBar()->geometry().bottom() + 1);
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
