// The program's one window without its toolkit: the handlers, the state they share and the
// pacing of a running search. A binding (Qt, Win32, the web page) builds the controls and
// reports their events here; all the behaviour lives in this class.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "form/dialogs.h"
#include "form/fields.h"
#include "form/layout.h"
#include "form/menus.h"
#include "form/status_texts.h"
#include "key/key_bytes.h"

namespace zorvane {

enum class FormKey { Enter, Escape };

class Form1 {
 public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  Form1(FormFields& fields, FormToolkit& toolkit, Clock clock = std::chrono::steady_clock::now);

  // The events a binding reports, each by its control's row of kLayout; the form runs the
  // handler that the event and the row call for, if any.
  // Every change of a field's text, typed or written by the program, before the write returns.
  void Changed(const ControlLayout& control);
  // A press of a button, or a click into a field, whose row gives a command.
  void Activated(const ControlLayout& control);
  // A menu item chosen, by mouse, keyboard or its shortcut.
  void Chosen(const MenuItem& item);

  // The handlers, named after their control and event.
  void Form_Load(std::u16string_view commandLine, int currentYear);
  void PassPhrase_Change();
  void HexCode_Change();
  void HexCode_Click();
  void GO_Click();
  void Finish_Click();
  void Form_Unload();
  // Enter or Escape in `focused` (nullptr for none). Enter in a field whose row asks for it
  // presses the default button, and Escape presses the cancel button while a search runs.
  // True when the key was used here, so that the focused control does not also act on it.
  bool Form_KeyPress(const ControlLayout* focused, FormKey key);

  void Rotate16Left(std::int32_t& x, std::int32_t count);
  void Rotate16Right(std::int32_t& x, std::int32_t count);
  std::string FormatHex(std::int32_t x);
  void DoKey();

  // How long a search may run between two passes of event processing; zero gives a pass at
  // every candidate.
  void SetEventSlice(std::chrono::milliseconds slice) { eventSlice_ = slice; }
  // Whether a search is running, its handler not yet returned.
  bool IsSearching() const { return searching_; }
  // Whether the window is closing, so that a binding ends its event loop after the search.
  bool IsClosing() const { return closing_; }
  // The key bytes the next search uses.
  const HashKey& CurrentKeyBytes() const { return KeyBytes; }

 private:
  class SearchPacer;

  void SearchDates();
  void Run(Command command, std::optional<Field> field = {});
  // Save and Print: what they are given, or why not.
  void SaveOrPrint(Command command);
  std::u16string& AcceptedText(Field keyField);
  // Gives a key field back its last accepted text, without its change handling, and says why.
  void Refuse(Field keyField, std::u16string_view why);

  FormFields& fields_;
  FormToolkit& toolkit_;
  Clock clock_;

  std::string KeyHex;
  HashKey KeyBytes{};
  bool StopRequested = false;

  std::chrono::milliseconds eventSlice_{4};
  bool searching_ = false;
  bool restartRequested_ = false;
  bool closing_ = false;
  // Set by the first Search: from then on the key fields keep their texts, whatever a binding
  // reports.
  bool keyLocked_ = false;
  // The search whose lines Results shows, if it shows one's.
  std::optional<SearchSummary> shownSearch_;
  // The key fields' last texts within the length limit, which a refused text gives way to.
  std::u16string acceptedPassPhrase_;
  std::u16string acceptedHexCode_;
  bool restoring_ = false;
};

}  // namespace zorvane
