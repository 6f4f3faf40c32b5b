// The window on Qt: builds each control as its row of the window's description says, gives the
// form its field operations and reports the controls' events to the form by their rows.
#pragma once

#include <QString>
#include <QWidget>
#include <array>

#include "form/fields.h"
#include "form/form1.h"
#include "form/layout.h"

namespace zorvane {

class QtWindow : public QWidget, private FormFields, private FormToolkit {
  Q_OBJECT

 public:
  // `commandLine` becomes the pass phrase when not empty; `currentYear` fills the year field.
  QtWindow(const QString& commandLine, int currentYear, QWidget* parent = nullptr);
  ~QtWindow() override;

  Form1& form() { return form_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::u16string Text(Field field) override;
  void SetText(Field field, std::u16string_view text) override;
  void Append(Field field, std::u16string_view text) override;
  void Disable(Field field) override;
  void ProcessEvents() override;
  std::u16string UpperCase(std::u16string_view text) override;

  // The control made from a row.
  QWidget* Control(const ControlLayout& row) const { return controls_[RowOf(row)]; }
  // The row of a control, or nullptr for a widget that is none (such as a field's viewport).
  const ControlLayout* RowOfWidget(const QObject* widget) const;

  Form1 form_;
  std::array<QWidget*, kLayout.size()> controls_{};
};

}  // namespace zorvane
