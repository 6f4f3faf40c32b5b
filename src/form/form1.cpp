#include "form/form1.h"

#include <array>
#include <cstdio>
#include <optional>
#include <variant>

#include "form/internal/ascii_text.h"
#include "form/search_fields.h"
#include "key/pass_phrase.h"
#include "key/secret_limit.h"
#include "key/word_ops.h"
#include "timecode/calendar.h"
#include "timecode/search.h"

namespace zorvane {
namespace {

// Clock reads are spaced this many candidates apart: a few microseconds of searching.
constexpr std::uint64_t kCandidatesPerClockRead = 2048;

}  // namespace

// Binds the search's per-candidate hook to the window: pending events are processed once a
// time slice has passed since the last pass, or at every candidate with a zero slice. Lines
// found between two passes are shown together, since nothing could see them sooner.
class Form1::SearchPacer final : public SearchDriver {
 public:
  explicit SearchPacer(Form1& form) : form_(form), lastPass_(form.clock_()) {}

  Allowance BeforeCandidate() override {
    if (form_.eventSlice_.count() <= 0) {
      ProcessEvents();
      return StopOrAllow(1);
    }
    if (form_.clock_() - lastPass_ >= form_.eventSlice_) {
      ProcessEvents();
      lastPass_ = form_.clock_();
    }
    return StopOrAllow(kCandidatesPerClockRead);
  }

  std::optional<std::u16string_view> TriadTextIfChanged() override {
    std::u16string text = form_.fields_.Text(Field::Triad);
    if (text == triad_) return std::nullopt;
    triad_ = std::move(text);
    return triad_;
  }

  void Matched(const CivilMinute& minute) override {
    const MinuteText line = FormatDateText(minute);
    pending_.append(line.view().begin(), line.view().end());
    pending_ += u"\r\n";
    ++matches_;
  }

  void ShowPending() {
    if (pending_.empty()) return;
    form_.fields_.Append(Field::Results, pending_);
    pending_.clear();
  }

  std::uint64_t matches() const { return matches_; }

 private:
  void ProcessEvents() {
    ShowPending();
    form_.toolkit_.ProcessEvents();
  }

  // A stop request seen at a candidate is used up by the search it ends.
  Allowance StopOrAllow(std::uint64_t candidates) {
    if (!form_.StopRequested) return Allowance::Candidates(candidates);
    form_.StopRequested = false;
    return Allowance::Stop();
  }

  Form1& form_;
  std::chrono::steady_clock::time_point lastPass_;
  std::u16string triad_;
  std::u16string pending_;
  std::uint64_t matches_ = 0;
};

Form1::Form1(FormFields& fields, FormToolkit& toolkit, Clock clock)
    : fields_(fields), toolkit_(toolkit), clock_(std::move(clock)) {}

void Form1::Changed(const ControlLayout& control) {
  if (!control.field || !Has(control.flags, ControlFlags::Secret) || restoring_) return;
  const Field field = *control.field;
  // Whatever changed a locked field, a paste, a script or another program, the key stays.
  if (keyLocked_) {
    if (fields_.Text(field) != AcceptedText(field)) Refuse(field, kKeyLockedText);
    return;
  }
  std::u16string text = fields_.Text(field);
  // Taking part of the text would show one key and use another.
  if (!WithinSecretLimit(text)) {
    Refuse(field, KeyTextRefusedText(field));
    return;
  }
  AcceptedText(field) = std::move(text);
  if (field == Field::PassPhrase) PassPhrase_Change();
  if (field == Field::HexCode) HexCode_Change();
}

// The field's last accepted text has the current key: it comes back without running the
// field's change handling again.
void Form1::Refuse(Field keyField, std::u16string_view why) {
  restoring_ = true;
  fields_.SetText(keyField, AcceptedText(keyField));
  restoring_ = false;
  fields_.SetText(Field::Status, why);
}

void Form1::Activated(const ControlLayout& control) { Run(control.command); }

void Form1::Chosen(const MenuItem& item) { Run(item.command, item.field); }

// Which handler or operation each command runs, whichever control or item gave it.
void Form1::Run(Command command, std::optional<Field> field) {
  switch (command) {
    case Command::Search:
      GO_Click();
      return;
    case Command::Stop:
      Finish_Click();
      return;
    case Command::TurnToHexKey:
      HexCode_Click();
      return;
    case Command::SaveResults:
    case Command::PrintResults:
      SaveOrPrint(command);
      return;
    case Command::NewWindow:
      toolkit_.OpenWindow();
      return;
    case Command::CloseWindow:
      toolkit_.CloseWindow();
      return;
    case Command::Copy:
      if (field) fields_.Edit(*field, EditAction::Copy);
      return;
    case Command::SelectAll:
      if (field) fields_.Edit(*field, EditAction::SelectAll);
      return;
    case Command::ShowLetters:
      toolkit_.ShowMessage(TimecodeLettersMessage());
      return;
    case Command::ShowAbout:
      toolkit_.ShowMessage(AboutMessage());
      return;
    case Command::None:
      return;
  }
}

void Form1::SaveOrPrint(Command command) {
  const bool save = command == Command::SaveResults;
  if (searching_) {
    fields_.SetText(Field::Status, kSearchRunningText);
    return;
  }
  if (!shownSearch_) {
    fields_.SetText(Field::Status, save ? kNothingToSaveText : kNothingToPrintText);
    return;
  }
  const std::u16string results = fields_.Text(Field::Results);
  const DialogEnd end = save ? toolkit_.Save(SaveOfferFor(*shownSearch_, results))
                             : toolkit_.Print(PrintJobFor(*shownSearch_, results));
  switch (end) {
    case DialogEnd::Done:
      fields_.SetText(Field::Status, save ? kSavedText : kPrintedText);
      return;
    case DialogEnd::Failed:
      fields_.SetText(Field::Status, save ? kNotSavedText : kNotPrintedText);
      return;
    case DialogEnd::Cancelled:
      return;
  }
}

std::u16string& Form1::AcceptedText(Field keyField) {
  return keyField == Field::PassPhrase ? acceptedPassPhrase_ : acceptedHexCode_;
}

void Form1::Rotate16Left(std::int32_t& x, std::int32_t count) { zorvane::Rotate16Left(x, count); }

void Form1::Rotate16Right(std::int32_t& x, std::int32_t count) { zorvane::Rotate16Right(x, count); }

std::string Form1::FormatHex(std::int32_t x) { return zorvane::FormatHex(x); }

void Form1::DoKey() { KeyBytes = ReadKeyBytes(fields_.Text(Field::HexCode)); }

void Form1::Form_Load(std::u16string_view commandLine, int currentYear) {
  if (!commandLine.empty()) fields_.SetText(Field::PassPhrase, commandLine);
  StopRequested = false;
  // Written with the place of a sign, as a blank before a year of 0 or more.
  fields_.SetText(Field::Ytext,
                  (currentYear >= 0 ? u" " : u"") + Widen(std::to_string(currentYear)));
}

void Form1::PassPhrase_Change() {
  const std::optional<std::string> key = DeriveKey(fields_.Text(Field::PassPhrase));
  if (!key) return;
  KeyHex = *key;
  fields_.SetText(Field::HexCode, Widen(KeyHex) + u"\r\n");
  fields_.SetText(Field::Triad, u"");
  DoKey();
  fields_.SetText(Field::Status,
                  QuestionMarksText(CountedAsQuestionMarks(fields_.Text(Field::PassPhrase))));
}

void Form1::HexCode_Change() {
  const std::u16string text = fields_.Text(Field::HexCode);
  const std::u16string kept = RemoveBlanks(text);
  if (kept.size() != text.size()) fields_.SetText(Field::HexCode, kept);
  DoKey();
  fields_.SetText(Field::Status, KeyReadingText(DescribeKeyText(fields_.Text(Field::HexCode))));
}

void Form1::HexCode_Click() { fields_.SetText(Field::PassPhrase, u""); }

void Form1::GO_Click() {
  // A press during a search ends it at its next candidate; the search then starts over here,
  // with the fields as they stand, so searches never nest.
  if (searching_) {
    restartRequested_ = true;
    StopRequested = true;
    return;
  }
  searching_ = true;
  do {
    restartRequested_ = false;
    SearchDates();
  } while (restartRequested_ && !closing_);
  searching_ = false;
}

void Form1::Finish_Click() { StopRequested = true; }

void Form1::Form_Unload() {
  closing_ = true;
  StopRequested = true;  // a running search ends at its next candidate, and with it the program
}

bool Form1::Form_KeyPress(const ControlLayout* focused, FormKey key) {
  const ControlLayout* button = nullptr;
  switch (key) {
    case FormKey::Enter:
      if (focused == nullptr || !Has(focused->flags, ControlFlags::EnterPressesDefault)) {
        return false;
      }
      button = ControlWith(ControlFlags::DefaultButton);
      break;
    case FormKey::Escape:
      if (!searching_) return false;
      button = ControlWith(ControlFlags::CancelButton);
      break;
  }
  if (button == nullptr) return false;
  Activated(*button);
  return true;
}

void Form1::SearchDates() {
  fields_.SetText(Field::Results, u"");
  shownSearch_.reset();
  fields_.Disable(Field::PassPhrase);
  fields_.Disable(Field::HexCode);
  keyLocked_ = true;
  fields_.SetText(Field::Triad, toolkit_.UpperCase(fields_.Text(Field::Triad)));

  const std::u16string triad = fields_.Text(Field::Triad);
  const auto planned = PlanSearch(triad, fields_.Text(Field::Ytext), fields_.Text(Field::StMntext),
                                  fields_.Text(Field::EnMnText));
  if (const auto* error = std::get_if<SearchError>(&planned)) {
    fields_.SetText(Field::Results, MessageFor(*error));
    fields_.SetText(Field::Status, SearchRefusedText(*error, triad));
    return;
  }
  const KeyTextReading key = DescribeKeyText(fields_.Text(Field::HexCode));
  const FieldSearch& search = std::get<FieldSearch>(planned);
  fields_.SetText(Field::Status, kSearchingText);
  // A stop requested while no search ran is not carried into this one.
  StopRequested = false;
  SearchPacer pacer(*this);
  const SearchEnd end = RunSearch(search.plan, KeyBytes, pacer);
  pacer.ShowPending();
  shownSearch_ = SearchSummary{
      triad,           search.plan.first.year,     search.firstMonth, search.lastMonth,
      pacer.matches(), end == SearchEnd::Completed};
  const SearchSummary& s = *shownSearch_;
  fields_.SetText(Field::Status,
                  (s.completed ? FoundText(s.minutes, s.year, s.firstMonth, s.lastMonth)
                               : StoppedText(s.minutes, s.year, s.firstMonth, s.lastMonth)) +
                      SearchKeyNote(key));
  fields_.ReturnToFirstLine(Field::Results);
}

}  // namespace zorvane
