// Drives the real window under the offscreen platform, with keystrokes and clicks.
#include "window/qt/qt_window.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "fixtures.h"
#include "form/dialogs.h"
#include "form/form1.h"
#include "form/menus.h"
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

  // The menu bar's action for an item of the menu table.
  QAction* menuAction(const char* menu, const char* item) const {
    for (QAction* top : window->menuBar()->actions()) {
      if (top->text().remove(QLatin1Char('&')) != QLatin1String(menu)) continue;
      for (QAction* action : top->menu()->actions()) {
        if (action->text().remove(QLatin1Char('&')) == QLatin1String(item)) return action;
      }
    }
    qFatal("no menu item %s, %s", menu, item);
  }

  // Runs `answer` on the modal dialog of type Dialog once it is open.
  template <class Dialog>
  void whenOpen(std::function<void(Dialog*)> answer) {
    auto* timer = new QTimer(window.get());
    connect(timer, &QTimer::timeout, window.get(), [timer, answer] {
      if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
        timer->stop();
        timer->deleteLater();
        answer(dialog);
      }
    });
    timer->start(20);
  }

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

  // Run under X11 (zorvane_window_x11_tests): selecting in a key field offers the primary
  // selection nothing, while Results offers its lines as ever.
  void keyFieldsOfferNothingToThePrimarySelection() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) QSKIP("no primary selection on this platform");
    open(QStringLiteral("secret phrase"));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    const auto selectByMouseAndKeys = [](QWidget* field, QWidget* surface) {
      field->setFocus();
      QTest::mouseDClick(surface, Qt::LeftButton, {}, QPoint(8, surface->height() / 2));
      QTest::keyClick(field, Qt::Key_Home);
      QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
      QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
      QCoreApplication::processEvents();
    };
    clipboard->setText(QStringLiteral("before"), QClipboard::Selection);
    selectByMouseAndKeys(line("PassPhrase"), line("PassPhrase"));
    QVERIFY(line("PassPhrase")->hasSelectedText());
    QVERIFY(!clipboard->text(QClipboard::Selection).contains(QLatin1String("secret")));
    selectByMouseAndKeys(hexCode(), hexCode()->viewport());
    QVERIFY(hexCode()->textCursor().hasSelection());
    const QString key = QString::fromStdString(*zorvane::DeriveKey(u"secret phrase"));
    QVERIFY(!clipboard->text(QClipboard::Selection).contains(key.left(8)));

    line("Triad")->setText(QStringLiteral("BAG"));
    search();
    selectByMouseAndKeys(results(), results()->viewport());
    QVERIFY(clipboard->text(QClipboard::Selection).contains(QLatin1Char('/')));
  }

  // Results shows where the focus is: a caret that the arrow keys move.
  void resultsShowsACaretWhenFocused() {
    open();
    prepare("BAG", "2016", "2", "2");
    search();
    results()->setFocus();
    QVERIFY(results()->textInteractionFlags().testFlag(Qt::TextSelectableByKeyboard));
    QCOMPARE(results()->textCursor().position(), 0);
    QTest::keyClick(results(), Qt::Key_Down);
    QCOMPARE(results()->textCursor().blockNumber(), 1);
    QVERIFY(results()->cursorWidth() > 0);
  }

  // Every text the form can show fits the status line whole, within its two lines (run at 144
  // dots per inch too, as zorvane_window_tests_144dpi).
  void everyStatusTextFitsTheStatusLine() {
    open();
    QLabel* line = status();
    const QFontMetricsF metrics(line->font());
    const QRectF box = line->contentsRect();
    QStringList cut;
    for (const std::u16string& text : zorvane::AllStatusTexts()) {
      const QString shown = QString::fromStdU16String(text);
      const QRectF needed = metrics.boundingRect(QRectF(0, 0, box.width(), 1000),
                                                 Qt::TextWordWrap | line->alignment(), shown);
      if (needed.width() > box.width() ||
          needed.height() - (metrics.lineSpacing() - metrics.height()) > box.height()) {
        cut << shown;
      }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
  }

  void menuBarFollowsTheTable() {
    open();
    QStringList built;
    for (QAction* top : window->menuBar()->actions()) {
      for (QAction* action : top->menu()->actions()) {
        if (action->isSeparator()) continue;
        built << top->text() + '/' + action->text() + '/' + action->shortcut().toString();
      }
    }
    QStringList table;
    for (const zorvane::Menu& menu : zorvane::kMenus) {
      for (const zorvane::MenuItem& item : menu.items) {
        if (item.caption.empty()) continue;
        table << QString::fromStdU16String(std::u16string(menu.caption)) + '/' +
                     QString::fromStdU16String(std::u16string(item.caption)) + '/' +
                     QString::fromStdU16String(std::u16string(item.shortcut));
      }
    }
    QCOMPARE(built, table);
  }

  // Save writes exactly the lines Results shows, or them as CSV.
  void saveWritesTheLinesShown_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("lines as shown") << 0;
    QTest::newRow("csv") << 1;
  }

  void saveWritesTheLinesShown() {
    QFETCH(int, format);
    open();
    prepare("BAG", "2016", "2", "2");
    search();
    QTemporaryDir folder;
    // A name without its extension gets the chosen format's.
    const QString path = folder.filePath(QStringLiteral("found"));
    whenOpen<QFileDialog>([&](QFileDialog* dialog) {
      dialog->selectNameFilter(dialog->nameFilters().at(format));
      // Typed into the file name's field, as a user would, once the dialog has settled.
      QTimer::singleShot(0, dialog, [dialog, path] {
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
      });
    });
    menuAction("File", "Save Results As...")->trigger();
    const QString saved = path + (format == 0 ? QLatin1String(".txt") : QLatin1String(".csv"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QFileInfo(saved).fileName()});
    QFile file(saved);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(saved));
    const std::u16string shown = zorvane::CoreResults("BAG", 2016, 2, 2);
    QCOMPARE(file.readAll().toStdString(),
             format == 0 ? zorvane::SavedLines(shown) : zorvane::SavedCsv(shown));
    QCOMPARE(status()->text(), QString::fromStdU16String(std::u16string(zorvane::kSavedText)));
  }

  // What Print prints holds the heading and the lines and never the key; the menu item asks
  // for a printer first.
  void printHoldsTheHeadingAndLinesNeverTheKey() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) QSKIP("no pdftotext (poppler-utils) to read the printed file");
    open(QStringLiteral("secret phrase"));
    line("Triad")->setText(QStringLiteral("BAG"));
    line("Ytext")->setText(QStringLiteral("2016"));
    line("StMntext")->setText(QStringLiteral("2"));
    line("EnMnText")->setText(QStringLiteral("2"));
    search();
    bool asked = false;
    whenOpen<QPrintDialog>([&](QPrintDialog* dialog) {
      asked = true;
      dialog->reject();
    });
    menuAction("File", "Print...")->trigger();
    QVERIFY(asked);

    QTemporaryDir folder;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
    const QString shown = results()->toPlainText();
    zorvane::SearchSummary summary{
        u"BAG", 2016, 2, 2, static_cast<std::uint64_t>(shown.count('\n')), true};
    const QString lines = QString(shown).replace('\n', QLatin1String("\r\n"));
    QVERIFY(zorvane::PrintOn(printer, zorvane::PrintJobFor(summary, View(lines))));
    QProcess reader;
    reader.start(pdftotext,
                 {QStringLiteral("-layout"), printer.outputFileName(), QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    const QString printed = QString::fromUtf8(reader.readAllStandardOutput());
    QVERIFY2(printed.contains(QLatin1String("Dates for timecode BAG")), qPrintable(printed));
    QVERIFY(printed.contains(
        QString::fromStdU16String(zorvane::FoundText(summary.minutes, 2016, 2, 2))));
    // The PDF's text comes back with its own spacing between a line's date and time.
    const QString printedWords = printed.simplified();
    for (const QString& l : shown.split('\n', Qt::SkipEmptyParts)) {
      QVERIFY2(printedWords.contains(l.simplified()), qPrintable(l));
    }
    const QString key = QString::fromStdString(*zorvane::DeriveKey(u"secret phrase"));
    QVERIFY(!printed.contains(key.left(4)));
    QVERIFY(!printed.contains(QLatin1String("secret")));
  }

  void newWindowOpensWithEmptyKeyFields() {
    open(QStringLiteral("secret phrase"));
    const auto before = QApplication::topLevelWidgets();
    menuAction("File", "New Window")->trigger();
    QtWindow* fresh = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* opened = qobject_cast<QtWindow*>(w); opened != nullptr && !before.contains(w)) {
        fresh = opened;
      }
    }
    QVERIFY(fresh != nullptr);
    QVERIFY(fresh->isVisible());
    QCOMPARE(fresh->findChild<QLineEdit*>(QStringLiteral("PassPhrase"))->text(), QString());
    QCOMPARE(fresh->findChild<QPlainTextEdit*>(QStringLiteral("HexCode"))->toPlainText(),
             QString());
    QCOMPARE(fresh->findChild<QLineEdit*>(QStringLiteral("Ytext"))->text(),
             QStringLiteral(" 2026"));
    QVERIFY(fresh->testAttribute(Qt::WA_DeleteOnClose));
    QPointer<QtWindow> closing(fresh);
    fresh->close();
    QTRY_VERIFY(closing.isNull());
    QVERIFY(window->isVisible());  // the first window stays
  }

  void helpShowsTheLettersAndAbout() {
    open();
    QString about;
    whenOpen<QMessageBox>([&](QMessageBox* box) {
      about = box->windowTitle() + '\n' + box->text();
      box->accept();
    });
    menuAction("Help", "About Zorvane")->trigger();
    QVERIFY2(about.contains(QLatin1String("Zorvane 1.00")), qPrintable(about));
    QVERIFY(about.contains(QLatin1String("never leaves this computer")));
    QString letters;
    whenOpen<QMessageBox>([&](QMessageBox* box) {
      letters = box->text();
      box->accept();
    });
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    QVERIFY2(letters.contains(QLatin1String("B C D F G H J K L M N P R T V W X Z")),
             qPrintable(letters));
  }

  void editMenuCopiesAndSelectsResults() {
    open();
    prepare("BAG", "2016", "2", "2");
    search();
    line("Triad")->setFocus();
    menuAction("Edit", "Select All")->trigger();
    QCOMPARE(QApplication::focusWidget(), results());
    QCOMPARE(results()->textCursor().selectedText().size(), results()->toPlainText().size());
    QApplication::clipboard()->clear();
    menuAction("Edit", "Copy")->trigger();
    QCOMPARE(QApplication::clipboard()->text(), results()->toPlainText());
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
