// The window on Qt: builds each control as its row of the window's description says and the
// menu bar as the menu table says, gives the form its field operations and dialogs, and reports
// the controls' events and the chosen menu items to the form by their rows.
#pragma once

#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <array>
#include <functional>

#include "form/fields.h"
#include "form/form1.h"
#include "form/layout.h"

class QPrinter;

namespace zorvane {

class QtWindow : public QMainWindow, private FormFields, private FormToolkit {
  Q_OBJECT

 public:
  // `commandLine` becomes the pass phrase when not empty; `currentYear` fills the year field.
  QtWindow(const QString& commandLine, int currentYear, QWidget* parent = nullptr);
  ~QtWindow() override;

  Form1& form() { return form_; }

  // Where a window opened by File, New Window takes its year from; by default this window's.
  void SetYearSource(std::function<int()> yearNow) { yearNow_ = std::move(yearNow); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::u16string Text(Field field) override;
  void SetText(Field field, std::u16string_view text) override;
  void Append(Field field, std::u16string_view text) override;
  void Disable(Field field) override;
  void ReturnToFirstLine(Field field) override;
  void Edit(Field field, EditAction action) override;
  void ProcessEvents() override;
  std::u16string UpperCase(std::u16string_view text) override;
  DialogEnd Save(const SaveOffer& offer) override;
  DialogEnd Print(const PrintJob& job) override;
  void ShowMessage(const MessageText& message) override;
  void OpenWindow() override;
  void CloseWindow() override;

  void BuildControls();
  void BuildMenus();
  // Tells a screen reader of the live status line's text, once, unless it was told already.
  void Announce(const ControlLayout& row);
  // Takes back from the primary selection what a key field just offered it.
  void KeepKeysOutOfTheSelection();

  // The control made from a row.
  QWidget* Control(const ControlLayout& row) const { return controls_[RowOf(row)]; }
  // The row of a control, or nullptr for a widget that is none (such as a field's viewport).
  const ControlLayout* RowOfWidget(const QObject* widget) const;

  Form1 form_;
  std::array<QWidget*, kLayout.size()> controls_{};
  // Whether the reader scrolled a field since the program last set its whole text.
  std::array<bool, kLayout.size()> scrolledByReader_{};
  bool writing_ = false;  // the program, not the reader, moves a field's view
  std::array<QTimer*, kLayout.size()> announceTimers_{};
  std::array<QString, kLayout.size()> announced_{};
  std::function<int()> yearNow_;
};

// Prints the job's heading and lines on `printer`; false when the printer failed.
bool PrintOn(QPrinter& printer, const PrintJob& job);

}  // namespace zorvane
