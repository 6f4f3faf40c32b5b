#include "window/qt/qt_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

#include "form/caret.h"
#include "form/layout.h"
#include "form/menus.h"

namespace zorvane {
namespace {

QString FromView(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string ToU16(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// Positions and sizes are in twips, 15 to a device-independent pixel.
QRect PixelsOf(const TwipsRect& r) {
  return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
          r.height / kTwipsPerPixel};
}

Qt::Alignment AlignmentOf(TextAlignment a) {
  switch (a) {
    case TextAlignment::Centre:
      return Qt::AlignHCenter;
    case TextAlignment::Right:
      return Qt::AlignRight;
    case TextAlignment::Left:
      break;
  }
  return Qt::AlignLeft;
}

// The window's own families first, then metric-compatible free ones, then any sans serif.
QFont FontOf(const FontSpec& wanted) {
  const QString family = FromView(wanted.family);
  QStringList families{family};
  if (family == QLatin1String("MS Sans Serif")) families << QStringLiteral("Microsoft Sans Serif");
  QFont font;
  font.setFamilies(families + QStringList{QStringLiteral("Liberation Sans"),
                                          QStringLiteral("Arimo"), QStringLiteral("Arial")});
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(wanted.points);
  // MS Sans Serif runs about 6% narrower than the Arial-like fonts that stand in for it; the
  // layout was drawn for its widths, so a stand-in is narrowed to them.
  if (families.size() > 1 && !families.contains(QFontInfo(font).family())) font.setStretch(94);
  return font;
}

// A line field that cuts a paste to the room its maximum length leaves before handing it over.
// Given a longer text, the line edit copies the text's first part again for each character it
// takes, some hundreds of milliseconds for a paste beyond the form's limit.
class CappedLineEdit final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
      PasteCut(QClipboard::Clipboard);
      return;
    }
    QLineEdit::keyPressEvent(event);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    // A middle click pastes the selection where the system has one.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
        !isReadOnly()) {
      deselect();
      PasteCut(QClipboard::Selection);
      return;
    }
    QLineEdit::mouseReleaseEvent(event);
  }

  void contextMenuEvent(QContextMenuEvent* event) override {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
      if (action->objectName() != QLatin1String("edit-paste")) continue;
      action->disconnect();
      connect(action, &QAction::triggered, this, [this] { PasteCut(QClipboard::Clipboard); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  }

 private:
  void PasteCut(QClipboard::Mode mode) {
    const qsizetype room = maxLength() - (text().size() - selectedText().size());
    insert(QGuiApplication::clipboard()->text(mode).left(std::max<qsizetype>(room, 0)));
  }
};

// A multi-line field whose pastes and drops are cut to what leaves it at most `cap` characters.
class CappedPlainTextEdit final : public QPlainTextEdit {
 public:
  CappedPlainTextEdit(const QString& text, int cap, QWidget* parent)
      : QPlainTextEdit(text, parent), cap_(cap) {}

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    const QTextCursor cursor = textCursor();
    const int kept =
        document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    const int room = std::max(0, cap_ - kept);
    if (!source->hasText() || source->text().size() <= room) {
      QPlainTextEdit::insertFromMimeData(source);
      return;
    }
    QMimeData cut;
    cut.setText(source->text().left(room));
    QPlainTextEdit::insertFromMimeData(&cut);
  }

 private:
  int cap_;
};

// Moves the caret so that the field's first line is in view, as the form's rule has it. The
// field holds line feeds where the form sees CR LF; the rule reads either alike.
void PutFirstLineInView(QPlainTextEdit* edit) {
  QTextCursor cursor = edit->textCursor();
  const Selection shown = SelectionShowingFirstLine(
      ToU16(edit->toPlainText()), {.anchor = static_cast<std::size_t>(cursor.anchor()),
                                   .caret = static_cast<std::size_t>(cursor.position())});
  cursor.setPosition(static_cast<int>(shown.anchor));
  cursor.setPosition(static_cast<int>(shown.caret), QTextCursor::KeepAnchor);
  edit->setTextCursor(cursor);
}

// Multi-line fields hold line feeds; the form sees and writes their line breaks as CR LF.
QString WithLineFeeds(std::u16string_view text) {
  return FromView(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// The property that marks a label as a live status line for the accessible factory, which
// meets the label before any row can be looked up.
constexpr char kLiveStatusProperty[] = "zorvaneLiveStatus";

// A live status line as screen readers know one: a notification, named by its text. Its new
// texts are told by showing it again (AT-SPI's object:state-changed:showing), which Orca, and
// other readers that follow GNOME's status bars, speak for a notification that is not focused.
class LiveStatusAccessible final : public QAccessibleWidget {
 public:
  explicit LiveStatusAccessible(QWidget* label)
      : QAccessibleWidget(label, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* LiveStatusFactory(const QString& key, QObject* object) {
  if (key == QLatin1String("QLabel") && object->property(kLiveStatusProperty).toBool()) {
    return new LiveStatusAccessible(static_cast<QWidget*>(object));
  }
  return nullptr;
}

// Writes the file whole or not at all: a failed save leaves a file of that name as it was.
bool WriteFile(const QString& path, const std::string& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  return file.commit();
}

}  // namespace

QtWindow::QtWindow(const QString& commandLine, int currentYear, QWidget* parent)
    : QMainWindow(parent), form_(*this, *this), yearNow_([currentYear] { return currentYear; }) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(LiveStatusFactory);
    return true;
  }();
  (void)factoryInstalled;
  setWindowTitle(FromView(kWindowCaption));
  setFont(FontOf(kDefaultFont));
  BuildControls();
  BuildMenus();
  // The client area keeps the table's size; the menu bar stands above it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  connect(QGuiApplication::clipboard(), &QClipboard::selectionChanged, this,
          &QtWindow::KeepKeysOutOfTheSelection);

  // Labels hold places in the tab order but never take the focus.
  const auto order = FocusOrder();
  for (std::size_t i = 1; i < order.size(); ++i) {
    setTabOrder(Control(*order[i - 1]), Control(*order[i]));
  }
  Control(*order.front())->setFocus();

  form_.Form_Load(ToU16(commandLine), currentYear);
}

void QtWindow::BuildControls() {
  auto* client = new QWidget(this);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(kClientWidthTwips / kTwipsPerPixel, kClientHeightTwips / kTwipsPerPixel);
  setCentralWidget(client);

  for (const ControlLayout& c : kLayout) {
    QWidget* control = nullptr;
    const QString text = FromView(c.text);
    const int capacity = c.capacity > 0 ? static_cast<int>(c.capacity) : 0;
    switch (c.kind) {
      case ControlKind::Label: {
        auto* label = new QLabel(client);
        if (Has(c.flags, ControlFlags::LiveStatus)) {
          label->setProperty(kLiveStatusProperty, true);
          auto* timer = new QTimer(this);
          timer->setSingleShot(true);
          timer->setInterval(kLiveStatusDelayMs);
          connect(timer, &QTimer::timeout, this, [this, &c] { Announce(c); });
          announceTimers_[RowOf(c)] = timer;
        }
        label->setText(text);
        label->setAlignment(AlignmentOf(c.alignment) | Qt::AlignTop);
        label->setWordWrap(true);
        control = label;
        break;
      }
      case ControlKind::LineField: {
        auto* edit = capacity > 0 ? new CappedLineEdit(text, client) : new QLineEdit(text, client);
        edit->setAlignment(AlignmentOf(c.alignment));
        edit->setMaxLength(capacity > 0 ? capacity : std::numeric_limits<int>::max());
        edit->setReadOnly(Has(c.flags, ControlFlags::ReadOnly));
        connect(edit, &QLineEdit::textChanged, this, [this, &c] { form_.Changed(c); });
        connect(edit, &QLineEdit::returnPressed, this,
                [this, &c] { form_.Form_KeyPress(&c, FormKey::Enter); });
        control = edit;
        break;
      }
      case ControlKind::MultiLineField: {
        auto* edit = capacity > 0 ? new CappedPlainTextEdit(text, capacity, client)
                                  : new QPlainTextEdit(text, client);
        edit->setTabChangesFocus(true);
        if (Has(c.flags, ControlFlags::OneLineView)) {
          edit->setLineWrapMode(QPlainTextEdit::NoWrap);
          edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
          edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
          edit->document()->setDocumentMargin(1);  // room for one line of text in 19 pixels
        }
        if (Has(c.flags, ControlFlags::VerticalScrollBar)) {
          edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        if (Has(c.flags, ControlFlags::ReadOnly)) {
          edit->setReadOnly(true);
          // A caret shows where the focus is, and the keys move it, as in a field to write in.
          edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        }
        connect(edit, &QPlainTextEdit::textChanged, this, [this, &c] { form_.Changed(c); });
        connect(edit->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, &c] {
          if (!writing_) scrolledByReader_[RowOf(c)] = true;
        });
        // Taking the focus: Tab selects the whole text, and a field may show its first line.
        edit->installEventFilter(this);
        // Clicks land on the viewport, which the field draws its text in.
        if (c.command != Command::None) edit->viewport()->installEventFilter(this);
        control = edit;
        break;
      }
      case ControlKind::Button: {
        auto* button = new QPushButton(text, client);
        if (c.command != Command::None) {
          connect(button, &QPushButton::clicked, this, [this, &c] { form_.Activated(c); });
        }
        control = button;
        break;
      }
    }
    if (c.kind == ControlKind::LineField && c.command != Command::None) {
      control->installEventFilter(this);
    }
    control->setObjectName(QLatin1String(c.name.data(), static_cast<qsizetype>(c.name.size())));
    control->setGeometry(PixelsOf(c.twips));
    if (c.font.family != kDefaultFont.family || c.font.points != kDefaultFont.points) {
      control->setFont(FontOf(c.font));
    }
    if (!c.tooltip.empty()) control->setToolTip(FromView(c.tooltip));
    if (IsTextField(c)) control->setAccessibleName(QString::fromStdU16String(AccessibleNameOf(c)));
    controls_[RowOf(c)] = control;
  }
  for (const ControlLayout& c : kLayout) {
    if (c.names) static_cast<QLabel*>(Control(c))->setBuddy(Control(LayoutOf(*c.names)));
  }
}

void QtWindow::BuildMenus() {
  for (const Menu& menu : kMenus) {
    QMenu* built = menuBar()->addMenu(FromView(menu.caption));
    for (const MenuItem& item : menu.items) {
      if (item.caption.empty()) {
        built->addSeparator();
        continue;
      }
      QAction* action = built->addAction(FromView(item.caption));
      if (!item.shortcut.empty()) action->setShortcut(QKeySequence(FromView(item.shortcut)));
      connect(action, &QAction::triggered, this, [this, &item] { form_.Chosen(item); });
    }
  }
}

QtWindow::~QtWindow() = default;

const ControlLayout* QtWindow::RowOfWidget(const QObject* widget) const {
  for (const ControlLayout& c : kLayout) {
    if (Control(c) == widget) return &c;
  }
  return nullptr;
}

std::u16string QtWindow::Text(Field field) {
  const ControlLayout& row = LayoutOf(field);
  switch (row.kind) {
    case ControlKind::LineField:
      return ToU16(static_cast<QLineEdit*>(Control(row))->text());
    case ControlKind::MultiLineField:
      return ToU16(static_cast<QPlainTextEdit*>(Control(row))
                       ->toPlainText()
                       .replace(QLatin1Char('\n'), QLatin1String("\r\n")));
    case ControlKind::Label:
      return ToU16(static_cast<QLabel*>(Control(row))->text());
    case ControlKind::Button:
      break;
  }
  return ToU16(static_cast<QPushButton*>(Control(row))->text());
}

void QtWindow::SetText(Field field, std::u16string_view text) {
  const ControlLayout& row = LayoutOf(field);
  switch (row.kind) {
    case ControlKind::LineField: {
      auto* edit = static_cast<QLineEdit*>(Control(row));
      const QString value = FromView(text);
      if (edit->text() != value) edit->setText(value);
      return;
    }
    case ControlKind::MultiLineField: {
      auto* edit = static_cast<QPlainTextEdit*>(Control(row));
      const QString value = WithLineFeeds(text);
      const QString before = edit->toPlainText();
      if (before == value) return;
      const auto caret = static_cast<std::size_t>(edit->textCursor().position());
      writing_ = true;
      edit->setPlainText(value);
      QTextCursor cursor = edit->textCursor();
      cursor.setPosition(static_cast<int>(CaretAfterRewrite(ToU16(before), caret, ToU16(value))));
      edit->setTextCursor(cursor);
      writing_ = false;
      scrolledByReader_[RowOf(row)] = false;
      return;
    }
    case ControlKind::Label: {
      auto* label = static_cast<QLabel*>(Control(row));
      if (label->text() == FromView(text)) return;
      label->setText(FromView(text));
      if (QTimer* timer = announceTimers_[RowOf(row)]) timer->start();
      form_.Changed(row);  // a label has no change signal of its own
      return;
    }
    case ControlKind::Button:
      static_cast<QPushButton*>(Control(row))->setText(FromView(text));
      return;
  }
}

void QtWindow::Append(Field field, std::u16string_view text) {
  const ControlLayout& row = LayoutOf(field);
  if (row.kind != ControlKind::MultiLineField) {
    SetText(field, Text(field) + std::u16string(text));
    return;
  }
  auto* edit = static_cast<QPlainTextEdit*>(Control(row));
  // The view follows only a reader who is already at the bottom. The insertion is a change,
  // which the field reports.
  QScrollBar* bar = edit->verticalScrollBar();
  const bool following = bar->value() == bar->maximum();
  writing_ = true;
  QTextCursor end(edit->document());
  end.movePosition(QTextCursor::End);
  end.insertText(WithLineFeeds(text));
  if (following) bar->setValue(bar->maximum());
  writing_ = false;
}

void QtWindow::Disable(Field field) {
  const ControlLayout& row = LayoutOf(field);
  if (row.kind == ControlKind::MultiLineField && Has(row.flags, ControlFlags::ShowsFirstLine)) {
    PutFirstLineInView(static_cast<QPlainTextEdit*>(Control(row)));
  }
  Control(row)->setEnabled(false);
}

void QtWindow::ReturnToFirstLine(Field field) {
  const ControlLayout& row = LayoutOf(field);
  auto* edit = qobject_cast<QPlainTextEdit*>(Control(row));
  if (edit == nullptr || scrolledByReader_[RowOf(row)]) return;
  writing_ = true;
  edit->moveCursor(QTextCursor::Start);
  edit->verticalScrollBar()->setValue(0);
  writing_ = false;
}

void QtWindow::Edit(Field field, EditAction action) {
  QWidget* control = Control(LayoutOf(field));
  auto* plain = qobject_cast<QPlainTextEdit*>(control);
  auto* line = qobject_cast<QLineEdit*>(control);
  switch (action) {
    case EditAction::Copy:
      if (plain != nullptr) plain->copy();
      if (line != nullptr) line->copy();
      return;
    case EditAction::SelectAll:
      control->setFocus(Qt::ShortcutFocusReason);
      if (plain != nullptr) plain->selectAll();
      if (line != nullptr) line->selectAll();
      return;
  }
}

void QtWindow::ProcessEvents() { QCoreApplication::processEvents(); }

std::u16string QtWindow::UpperCase(std::u16string_view text) {
  return ToU16(FromView(text).toUpper());
}

DialogEnd QtWindow::Save(const SaveOffer& offer) {
  QStringList filters;
  for (const SaveFormat& format : offer.formats)
    filters << QString::fromStdU16String(format.filter);
  QString chosenFilter = filters.value(0);
  const QString suggested = QString::fromStdU16String(offer.fileName) + QLatin1Char('.') +
                            QString::fromStdU16String(offer.formats.at(0).extension);
  QString path =
      QFileDialog::getSaveFileName(this, QString::fromStdU16String(offer.title), suggested,
                                   filters.join(QLatin1String(";;")), &chosenFilter);
  if (path.isEmpty()) return DialogEnd::Cancelled;
  const SaveFormat& format = offer.formats.at(
      static_cast<std::size_t>(std::max<qsizetype>(filters.indexOf(chosenFilter), 0)));
  const QString extension = QLatin1Char('.') + QString::fromStdU16String(format.extension);
  if (!path.endsWith(extension, Qt::CaseInsensitive) && QFileInfo(path).suffix().isEmpty()) {
    path += extension;
  }
  return WriteFile(path, format.bytes) ? DialogEnd::Done : DialogEnd::Failed;
}

DialogEnd QtWindow::Print(const PrintJob& job) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(QString::fromStdU16String(job.title));
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return DialogEnd::Cancelled;
  return PrintOn(printer, job) ? DialogEnd::Done : DialogEnd::Failed;
}

void QtWindow::ShowMessage(const MessageText& message) {
  QStringList paragraphs;
  for (const std::u16string& p : message.paragraphs) paragraphs << QString::fromStdU16String(p);
  QMessageBox box(QMessageBox::Information, QString::fromStdU16String(message.title),
                  paragraphs.join(QLatin1String("\n\n")), QMessageBox::Ok, this);
  box.exec();
}

void QtWindow::OpenWindow() {
  auto* fresh = new QtWindow(QString(), yearNow_());
  fresh->setAttribute(Qt::WA_DeleteOnClose);
  fresh->SetYearSource(yearNow_);
  fresh->show();
}

void QtWindow::CloseWindow() { close(); }

void QtWindow::Announce(const ControlLayout& row) {
  QWidget* label = Control(row);
  const QString text = static_cast<QLabel*>(label)->text();
  if (text.isEmpty() || text == announced_[RowOf(row)]) return;
  announced_[RowOf(row)] = text;
  QAccessibleEvent shown(label, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

void QtWindow::KeepKeysOutOfTheSelection() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const ControlLayout* row = RowOfWidget(QApplication::focusWidget());
  if (row != nullptr && Has(row->flags, ControlFlags::Secret) && clipboard->ownsSelection()) {
    clipboard->clear(QClipboard::Selection);
  }
}

bool PrintOn(QPrinter& printer, const PrintJob& job) {
  QTextDocument document;
  QFont font = document.defaultFont();
  font.setPointSizeF(11);
  document.setDefaultFont(font);
  QTextCursor cursor(&document);
  QTextCharFormat heading;
  heading.setFontWeight(QFont::Bold);
  heading.setFontPointSize(14);
  QTextCharFormat plain;
  for (std::size_t i = 0; i < job.heading.size(); ++i) {
    if (i > 0) cursor.insertBlock();
    cursor.insertText(QString::fromStdU16String(job.heading[i]), i == 0 ? heading : plain);
  }
  QTextCharFormat line;
  line.setFontFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"),
                        QStringLiteral("monospace")});
  cursor.insertBlock();
  for (const std::u16string& text : job.lines) {
    cursor.insertBlock();
    cursor.insertText(QString::fromStdU16String(text), line);
  }
  document.print(&printer);
  return printer.printerState() != QPrinter::Error;
}

void QtWindow::closeEvent(QCloseEvent* event) {
  form_.Form_Unload();
  event->accept();
}

void QtWindow::keyPressEvent(QKeyEvent* event) {
  // Escape when the focused control leaves it unused.
  if (event->key() == Qt::Key_Escape && form_.Form_KeyPress(nullptr, FormKey::Escape)) return;
  QWidget::keyPressEvent(event);
}

bool QtWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const ControlLayout* row = RowOfWidget(watched);
    if (row != nullptr && row->kind == ControlKind::MultiLineField) {
      auto* edit = static_cast<QPlainTextEdit*>(Control(*row));
      // As a line field does: what is typed next replaces the text.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      if (!edit->isReadOnly() &&
          (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)) {
        edit->selectAll();
      }
      if (Has(row->flags, ControlFlags::ShowsFirstLine)) PutFirstLineInView(edit);
    }
  }
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    // A multi-line field's clicks come from its viewport.
    const auto* widget = qobject_cast<QWidget*>(watched);
    const ControlLayout* row = RowOfWidget(watched);
    if (row == nullptr && widget != nullptr) row = RowOfWidget(widget->parentWidget());
    if (row != nullptr && row->command != Command::None) form_.Activated(*row);
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zorvane
