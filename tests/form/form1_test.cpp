// The form through a fake binding: fields are plain texts, writes run the change handlers as a
// toolkit would, and event passes run whatever the test has queued for them.
#include "form/form1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "fixtures.h"
#include "form/layout.h"
#include "key/pass_phrase.h"
#include "row_name.h"
#include "timecode/search.h"

namespace zorvane {
namespace {

using namespace std::chrono_literals;

// The lines a search of one month finds under `key`, each ended by CR LF.
std::u16string ResultsUnder(const HashKey& key, std::u16string_view triad, int year, int month) {
  std::u16string text;
  // Each UTF-16 unit of the triad is cast to char, so only ASCII triads give a meaningful search;
  // the month is both first and last, so a single month is searched.
  FindMatches(MonthsOfYear({static_cast<char>(triad[0]), static_cast<char>(triad[1]),
                            static_cast<char>(triad[2])},
                           year, month, month),
              key, [&](const CivilMinute& m) {
                // Each match is formatted as the form shows it and ended by CR LF, so the text can
                // be compared whole with the results field.
                const MinuteText line = FormatDateText(m);
                text.append(line.view().begin(), line.view().end());
                text += u"\r\n";
              });
  return text;
}

// Counts line feeds; since each result line ends in CR LF, this is the number of result lines.
std::uint64_t Lines(std::u16string_view text) {
  return static_cast<std::uint64_t>(std::count(text.begin(), text.end(), u'\n'));
}

// One object serves as both the fields and the toolkit of the Form1 it owns, so every write the
// form makes lands in texts and every dialog or event pass is recorded for the test to inspect.
class FakeWindow final : public FormFields, public FormToolkit {
 public:
  // Each field starts with the text its layout row gives it, as a window built from the layout
  // would.
  FakeWindow() {
    for (const ControlLayout& c : kLayout) {
      if (c.field) texts[*c.field] = std::u16string(c.text);
    }
  }

  // operator[] inserts an empty text for a field never written, so unknown fields read as empty.
  std::u16string Text(Field field) override { return texts[field]; }
  void SetText(Field field, std::u16string_view text) override {
    // A write of the same text runs no handler, so a handler that writes back what it read does
    // not call itself again.
    if (texts[field] == text) return;
    texts[field] = text;
    form.Changed(LayoutOf(field));
  }
  void Append(Field field, std::u16string_view text) override {
    texts[field] += text;
    // An empty append reports no change, matching the guard in SetText.
    if (!text.empty()) form.Changed(LayoutOf(field));
  }
  void Disable(Field field) override { disabled.insert(field); }
  void ReturnToFirstLine(Field field) override { firstLineShown.push_back(field); }
  void Edit(Field field, EditAction action) override { edits.emplace_back(field, action); }
  // Save and Print record what they were given and answer with dialogEnd, which tests set to
  // Failed or Cancelled to drive the form's other branches.
  DialogEnd Save(const SaveOffer& offer) override {
    saved.push_back(offer);
    return dialogEnd;
  }
  DialogEnd Print(const PrintJob& job) override {
    printed.push_back(job);
    return dialogEnd;
  }
  void ShowMessage(const MessageText& message) override { messages.push_back(message); }
  void OpenWindow() override { ++windowsOpened; }
  void CloseWindow() override { ++closed; }
  // Each pass is counted, and atEvents, if set, runs inside it; tests use it to act while a search
  // is under way.
  void ProcessEvents() override {
    ++eventPasses;
    if (atEvents) atEvents();
  }
  // A toolkit's upper case, as far as these tests need it.
  std::u16string UpperCase(std::u16string_view text) override {
    std::u16string upper(text);
    for (char16_t& c : upper) {
      // Subtracting 32 maps a to z and the a-umlaut to their capitals in UTF-16; every other
      // character is left as it is.
      if ((c >= u'a' && c <= u'z') || c == u'\u00e4') c = static_cast<char16_t>(c - 32);
    }
    return upper;
  }

  std::map<Field, std::u16string> texts;
  std::set<Field> disabled;
  std::vector<Field> firstLineShown;
  std::vector<std::pair<Field, EditAction>> edits;
  std::vector<SaveOffer> saved;
  std::vector<PrintJob> printed;
  std::vector<MessageText> messages;
  DialogEnd dialogEnd = DialogEnd::Done;
  int windowsOpened = 0;
  int closed = 0;
  std::function<void()> atEvents;
  std::uint64_t eventPasses = 0;
  // The fake clock stands still unless atClockRead moves it.
  std::chrono::steady_clock::time_point now{};
  std::function<void()> atClockRead;
  // Declared last, so it is built after every member the form and its clock callback reach; each
  // clock read first runs atClockRead, then returns now.
  Form1 form{*this, *this, [this] {
               if (atClockRead) atClockRead();
               return now;
             }};
};

class Form1Test : public testing::Test {
 protected:
  // Loads with 2026 as the current year, which the year field then shows as " 2026".
  void Load(std::u16string_view commandLine = u"") { w.form.Form_Load(commandLine, 2026); }

  // The key as the form reports it, by the control's row.
  bool KeyIn(Field field, FormKey key) { return w.form.Form_KeyPress(&LayoutOf(field), key); }

  // The counting key typed into the hex key field, and the search fields filled.
  void Prepare(std::u16string_view triad, std::u16string_view year, std::u16string_view first,
               std::u16string_view last) {
    // The click into the hex field clears the pass phrase before the counting key is written; each
    // write below runs the form's change handler.
    Load();
    w.form.HexCode_Click();
    w.SetText(Field::HexCode, kCountingKey);
    w.SetText(Field::Triad, triad);
    w.SetText(Field::Ytext, year);
    w.SetText(Field::StMntext, first);
    w.SetText(Field::EnMnText, last);
  }

  // Runs `action` once, at the first event pass that has a result line to show.
  void AtFirstMatch(std::function<void()> action) {
    // done lives in the mutable lambda, so the action runs once; it waits for the first pass at
    // which Results is no longer empty, that is, just after the first match was appended.
    w.atEvents = [this, action, done = false]() mutable {
      if (done || w.texts[Field::Results].empty()) return;
      done = true;
      action();
    };
  }

  FakeWindow w;
};

TEST_F(Form1Test, LoadsWithTheDefaults) {
  Load();
  EXPECT_EQ(w.texts[Field::Ytext], u" 2026");
  EXPECT_EQ(w.texts[Field::StMntext], u"1");
  EXPECT_EQ(w.texts[Field::EnMnText], u"12");
  EXPECT_EQ(w.texts[Field::HexCode], u"");
  // An empty hex field gives the all-zero HashKey.
  EXPECT_EQ(w.form.CurrentKeyBytes(), HashKey{});
}

TEST_F(Form1Test, TakesThePassPhraseFromTheCommandLine) {
  // A triad written before Form_Load is cleared by it.
  w.SetText(Field::Triad, u"BAG");
  Load(u"blue harbour lantern");
  const std::string key = *DeriveKey(u"blue harbour lantern");
  EXPECT_EQ(w.texts[Field::PassPhrase], u"blue harbour lantern");
  // The derived key is written with a trailing CR LF; the key bytes are read from the digits
  // alone.
  EXPECT_EQ(w.texts[Field::HexCode], std::u16string(key.begin(), key.end()) + u"\r\n");
  EXPECT_EQ(w.form.CurrentKeyBytes(), ReadKeyBytes(std::u16string(key.begin(), key.end())));
  EXPECT_EQ(w.texts[Field::Triad], u"");
}

TEST_F(Form1Test, DerivesTheKeyAtEveryChangeAndKeepsTheLastOne) {
  Load();
  std::u16string typed;
  // The phrase is typed one character at a time, including an e-grave, and the key is derived
  // again at each step.
  for (const char16_t c : std::u16string_view(u"Tr\u00e8s")) {
    typed += c;
    w.SetText(Field::PassPhrase, typed);
    const std::string key = *DeriveKey(typed);
    EXPECT_EQ(w.texts[Field::HexCode], std::u16string(key.begin(), key.end()) + u"\r\n");
  }
  const std::u16string lastKey = w.texts[Field::HexCode];
  w.SetText(Field::PassPhrase, u"");
  // Clearing the phrase leaves the last key standing.
  EXPECT_EQ(w.texts[Field::HexCode], lastKey);
}

TEST_F(Form1Test, HexKeyDropsItsBlanksAndReadsTheDigits) {
  Load();
  // Blanks are dropped as the text is written, leaving the sixteen digits of the counting key.
  w.SetText(Field::HexCode, u"0123 4567 89AB CDEF");
  EXPECT_EQ(w.texts[Field::HexCode], kCountingKey);
  EXPECT_EQ(w.form.CurrentKeyBytes(), kCountingKeyBytes);
}

TEST_F(Form1Test, ClickIntoTheHexKeyClearsThePhraseButKeepsTheKey) {
  Load(u"secret");
  const HashKey key = w.form.CurrentKeyBytes();
  w.form.HexCode_Click();
  EXPECT_EQ(w.texts[Field::PassPhrase], u"");
  EXPECT_EQ(w.form.CurrentKeyBytes(), key);
}

TEST_F(Form1Test, EventsRunTheHandlersTheirRowsCallFor) {
  Load(u"secret");
  const HashKey key = w.form.CurrentKeyBytes();
  // A click into a field without a command, and a change of a field without handling, do nothing.
  w.form.Activated(LayoutOf(Field::Triad));
  w.texts[Field::Results] = u"kept";
  w.form.Changed(LayoutOf(Field::Results));
  EXPECT_EQ(w.texts[Field::PassPhrase], u"secret");
  EXPECT_EQ(w.texts[Field::Results], u"kept");

  w.form.Activated(LayoutOf(Field::HexCode));  // HexCode_Click
  EXPECT_EQ(w.texts[Field::PassPhrase], u"");
  EXPECT_EQ(w.form.CurrentKeyBytes(), key);

  w.texts[Field::HexCode] = u"0123 4567 89AB CDEF";
  w.form.Changed(LayoutOf(Field::HexCode));  // HexCode_Change
  EXPECT_EQ(w.texts[Field::HexCode], kCountingKey);
  EXPECT_EQ(w.form.CurrentKeyBytes(), kCountingKeyBytes);

  w.texts[Field::Triad] = u"BQB";
  // The button is found by its name; BQB fails the triad check, so no search runs.
  w.form.Activated(LayoutOf("GO"));  // GO_Click
  EXPECT_EQ(w.texts[Field::Results], u"Invalid Triad");
  // Enter on a button is the button's own: the form leaves it.
  EXPECT_FALSE(w.form.Form_KeyPress(&LayoutOf("GO"), FormKey::Enter));
}

struct SearchCase {
  const char* name;
  std::u16string triad, year, first, last;
  std::u16string shownTriad;
  std::u16string error;   // the results text when the search cannot run
  // found picks between the two expected results texts: the core's February 2016 results for BAG,
  // or error.
  bool found;             // else the core's results for BAG in February 2016, or none
  std::u16string status;  // when nothing was found
};

class Form1SearchTest : public Form1Test, public testing::WithParamInterface<SearchCase> {};

TEST_P(Form1SearchTest, ShowsTheResultsAndLocksTheKey) {
  const SearchCase& c = GetParam();
  Prepare(c.triad, c.year, c.first, c.last);
  w.form.GO_Click();
  EXPECT_EQ(w.texts[Field::Triad], c.shownTriad);
  const std::u16string results = c.found ? CoreResults("BAG", 2016, 2, 2) : c.error;
  EXPECT_EQ(w.texts[Field::Results], results);
  EXPECT_EQ(w.texts[Field::Status], c.found ? FoundText(Lines(results), 2016, 2, 2) : c.status);
  // Both key fields are disabled after any press of Search, even one the triad or year refused.
  EXPECT_TRUE(w.disabled.contains(Field::PassPhrase));
  EXPECT_TRUE(w.disabled.contains(Field::HexCode));
}

const std::u16string kConsonants = u"B C D F G H J K L M N P R T V W X Z";
const std::u16string kVowels = u"A E I O U Y";
const std::u16string kMiddleRefused = u"Middle letter not allowed: use a vowel, " + kVowels;

INSTANTIATE_TEST_SUITE_P(
    Fields, Form1SearchTest,
    testing::Values(
        SearchCase{"LowerCaseUpperCased", u"bag", u"2016", u"2", u"2", u"BAG", u"", true, u""},
        SearchCase{"BlankBeforeTheYear", u"BAG", u" 2016", u"2", u"2", u"BAG", u"", true, u""},
        SearchCase{"WholeTextUpperCased", u"b\u00e4g", u"2016", u"2", u"2", u"B\u00c4G",
                   u"Invalid Triad", false, kMiddleRefused},
        SearchCase{"TooLong", u"bags", u"2016", u"2", u"2", u"BAGS", u"Invalid Triad", false,
                   u"A timecode is 3 letters: " + kConsonants + u" first and last, " + kVowels +
                       u" in the middle"},
        SearchCase{"FirstNotAConsonant", u"SOT", u"2016", u"2", u"2", u"SOT", u"Invalid Triad",
                   false, u"First letter not allowed: use a consonant, " + kConsonants},
        SearchCase{"LastOnlyAVowel", u"bay", u"2016", u"2", u"2", u"BAY", u"Invalid Triad", false,
                   u"Last letter not allowed: use a consonant, " + kConsonants},
        SearchCase{"MiddleNotAVowel", u"BBB", u"2016", u"2", u"2", u"BBB", u"Invalid Triad", false,
                   kMiddleRefused},
        SearchCase{"TriadCheckedBeforeYear", u"BQB", u"99999", u"2", u"2", u"BQB", u"Invalid Triad",
                   false, kMiddleRefused},
        SearchCase{"YearTooLarge", u"BAG", u"10000", u"2", u"2", u"BAG", u"Invalid Year", false,
                   u"Year not allowed: use a whole number from 0 to 9999"},
        SearchCase{"MonthWithAFraction", u"BAG", u"2016", u"1.5", u"2", u"BAG", u"Invalid Month",
                   false, u"Month not allowed: use whole numbers, such as 1 and 12"},
        SearchCase{"MonthsAbove12", u"BAG", u"2016", u"13", u"13", u"BAG", u"", false,
                   u"0 minutes in 2016, months 13 to 13"},
        SearchCase{"FirstMonthAfterLast", u"BAG", u"2016", u"5", u"3", u"BAG", u"", false,
                   u"0 minutes in 2016, months 5 to 3"}),
    RowName());

TEST_F(Form1Test, StopEndsTheSearchAtTheNextCandidateAndSaysSo) {
  Prepare(u"BAG", u"2016", u"2", u"2");
  // A zero slice lets the window process events at every candidate, so AtFirstMatch acts right
  // after the first match.
  w.form.SetEventSlice(0ms);
  std::u16string statusWhileRunning;
  AtFirstMatch([this, &statusWhileRunning] {
    statusWhileRunning = w.texts[Field::Status];
    w.form.Finish_Click();
  });
  w.form.GO_Click();
  const std::u16string all = CoreResults("BAG", 2016, 2, 2);
  // While the search runs, the status line shows kSearchingText.
  EXPECT_EQ(statusWhileRunning, kSearchingText);
  // Stop takes effect at the next candidate, so only the first line was appended.
  EXPECT_EQ(w.texts[Field::Results], FirstLine(all));
  EXPECT_EQ(w.texts[Field::Status], u"Stopped after 1 minute in 2016, months 2 to 2");

  // The stop was used up by the search it ended: the next one runs to its end.
  w.atEvents = nullptr;
  w.form.GO_Click();
  EXPECT_EQ(w.texts[Field::Results], all);
}

TEST_F(Form1Test, EditedTriadIsComparedFromTheNextCandidate) {
  Prepare(u"BAG", u"2016", u"2", u"2");
  w.form.SetEventSlice(0ms);
  // Editing the triad field does not change the search already running: the results are still the
  // first line of the core's BAG results.
  AtFirstMatch([this] { w.texts[Field::Triad] = u"xyz"; });
  w.form.GO_Click();
  EXPECT_EQ(w.texts[Field::Results], FirstLine(CoreResults("BAG", 2016, 2, 2)));
}

TEST_F(Form1Test, SecondPressRestartsWithTheFieldsAsTheyStand) {
  Prepare(u"BAG", u"2016", u"2", u"2");
  w.form.SetEventSlice(0ms);
  // A second press from inside the search restarts it with the triad and months as they stand
  // then.
  AtFirstMatch([this] {
    w.texts[Field::Triad] = u"tok";
    w.texts[Field::StMntext] = u"3";
    w.texts[Field::EnMnText] = u"3";
    w.form.GO_Click();
  });
  w.form.GO_Click();
  EXPECT_FALSE(w.form.IsSearching());
  EXPECT_EQ(w.texts[Field::Triad], u"TOK");
  // Only TOK's results for March remain, upper-cased in the field, and no search is left running.
  EXPECT_EQ(w.texts[Field::Results], CoreResults("TOK", 2016, 3, 3));
}

TEST_F(Form1Test, UnloadDuringASearchEndsItForGood) {
  Prepare(u"BAG", u"2016", u"1", u"12");
  w.form.SetEventSlice(0ms);
  AtFirstMatch([this] {
    // The form closes without carrying out the restart, so only the first January line remains.
    w.form.GO_Click();  // a restart asked for just before the close is not carried out
    w.form.Form_Unload();
  });
  w.form.GO_Click();
  EXPECT_FALSE(w.form.IsSearching());
  EXPECT_TRUE(w.form.IsClosing());
  EXPECT_EQ(w.texts[Field::Results], FirstLine(CoreResults("BAG", 2016, 1, 1)));
}

TEST_F(Form1Test, EnterInTheSearchFieldsSearchesAndEscapeStops) {
  Prepare(u"bag", u"2016", u"2", u"2");
  // Enter in the multi-line hex field is left to the field, and Enter with no control is not taken
  // either, so no search runs.
  EXPECT_FALSE(KeyIn(Field::HexCode, FormKey::Enter));  // a line break there
  EXPECT_FALSE(w.form.Form_KeyPress(nullptr, FormKey::Enter));
  EXPECT_EQ(w.texts[Field::Results], u"");
  // Escape while idle leaves nothing behind that could stop the next search.
  EXPECT_FALSE(KeyIn(Field::Triad, FormKey::Escape));
  // Enter in a search field is taken and runs the search to its end.
  EXPECT_TRUE(KeyIn(Field::EnMnText, FormKey::Enter));
  const std::u16string all = CoreResults("BAG", 2016, 2, 2);
  EXPECT_EQ(w.texts[Field::Results], all);

  w.form.SetEventSlice(0ms);
  bool escaped = false;
  // Escape during the search is taken and stops it after the first line.
  AtFirstMatch([this, &escaped] { escaped = KeyIn(Field::Ytext, FormKey::Escape); });
  EXPECT_TRUE(KeyIn(Field::Triad, FormKey::Enter));
  EXPECT_TRUE(escaped);
  EXPECT_EQ(w.texts[Field::Results], FirstLine(all));
}

struct StatusCase {
  const char* name;
  std::u16string year, first, last;
  int readYear, readFirst, readLast;  // what the search makes of the texts
  std::u16string searched;            // what the status line says after the count
};

class Form1StatusTest : public Form1Test, public testing::WithParamInterface<StatusCase> {};

TEST_P(Form1StatusTest, SaysHowManyMinutesInWhichYearAndMonths) {
  const StatusCase& c = GetParam();
  Prepare(u"bag", c.year, c.first, c.last);
  w.form.GO_Click();
  const std::u16string results = CoreResults("BAG", c.readYear, c.readFirst, c.readLast);
  EXPECT_EQ(w.texts[Field::Results], results);
  const auto lines = std::count(results.begin(), results.end(), u'\n');
  // The status count uses "minute" only for exactly one.
  const std::string count = std::to_string(lines) + (lines == 1 ? " minute" : " minutes");
  EXPECT_EQ(w.texts[Field::Status], std::u16string(count.begin(), count.end()) + c.searched);
}

INSTANTIATE_TEST_SUITE_P(
    Searches, Form1StatusTest,
    testing::Values(StatusCase{"YearWithoutANumberIsYearZero", u"abc", u"5", u"12", 0, 5, 12,
                               u" in 0000, months 5 to 12"},
                    StatusCase{"BlankBeforeTheYear", u" 2016", u"2", u"2", 2016, 2, 2,
                               u" in 2016, months 2 to 2"},
                    StatusCase{"MonthsInTheWrongOrder", u" 2026", u"5", u"3", 2026, 5, 3,
                               u" in 2026, months 5 to 3"},
                    StatusCase{"NegativeZeroMonthIsZero", u"2016", u"-0", u"1", 2016, 0, 1,
                               u" in 2016, months 0 to 1"},
                    StatusCase{"MonthsAtMostTenDigits", u"2016", u"1", u"99999999999999999999",
                               2016, 1, 12, u" in 2016, months 1 to 1e+20"},
                    StatusCase{"MonthsBeyondTheCalendar", u"2016", u"13", u"14", 2016, 13, 14,
                               u" in 2016, months 13 to 14"}),
    RowName());

struct RefusalCase {
  const char* name;
  Field field;
  std::u16string_view refusedText;
};

class Form1KeyLimitTest : public Form1Test, public testing::WithParamInterface<RefusalCase> {};

TEST_P(Form1KeyLimitTest, RefusesAnOverLongTextWholeAndKeepsTheKey) {
  const Field field = GetParam().field;
  Load(u"blue harbour lantern");
  const HashKey key = w.form.CurrentKeyBytes();

  // A text exactly kMaxSecretLength long is accepted and changes the key.
  const std::u16string atTheLimit(kMaxSecretLength, u'7');
  w.SetText(field, atTheLimit);
  EXPECT_EQ(w.texts[field], atTheLimit);
  // The other key field's text after the accepted change, since writing one key field also
  // rewrites the other.
  const std::u16string acceptedOther =
      w.texts[field == Field::PassPhrase ? Field::HexCode : Field::PassPhrase];
  const HashKey acceptedKey = w.form.CurrentKeyBytes();
  EXPECT_NE(acceptedKey, key);

  // One character more is refused whole: the field returns to the accepted text, the other field
  // and the key stay, and the status names the refusal.
  w.SetText(field, atTheLimit + u"7");
  EXPECT_EQ(w.texts[field], atTheLimit);
  EXPECT_EQ(w.texts[field == Field::PassPhrase ? Field::HexCode : Field::PassPhrase],
            acceptedOther);
  EXPECT_EQ(w.form.CurrentKeyBytes(), acceptedKey);
  EXPECT_EQ(w.texts[Field::Status], GetParam().refusedText);
}

INSTANTIATE_TEST_SUITE_P(
    KeyFields, Form1KeyLimitTest,
    testing::Values(
        RefusalCase{"PassPhrase", Field::PassPhrase,
                    u"Pass phrase not changed: the text was longer than 65,536 characters"},
        RefusalCase{"HexCode", Field::HexCode,
                    u"Hex key not changed: the text was longer than 65,536 characters"}),
    RowName());

// The key's text as the status line tells it: how the hex key is read, and for a phrase the
// characters that count as '?'. None of it repeats the key.
struct KeyNoticeCase {
  const char* name;
  Field field;
  std::u16string text;
  std::u16string status;
};

class Form1KeyNoticeTest : public Form1Test, public testing::WithParamInterface<KeyNoticeCase> {};

TEST_P(Form1KeyNoticeTest, SaysHowTheKeyIsRead) {
  const KeyNoticeCase& c = GetParam();
  Load(u"secret");
  // The status line is set by the change handler, so it can be read right after the write.
  w.SetText(c.field, c.text);
  EXPECT_EQ(w.texts[Field::Status], c.status);
  // The classic readings stand: the lenient hex key, the phrase's '?'.
  if (c.field == Field::HexCode) {
    EXPECT_EQ(w.form.CurrentKeyBytes(), ReadKeyBytes(w.texts[Field::HexCode]));
  } else {
    EXPECT_EQ(w.form.CurrentKeyBytes(), DeriveKeyBytes(c.text));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Form1KeyNoticeTest,
    testing::Values(
        KeyNoticeCase{"SixteenDigits", Field::HexCode, u"0123456789ABCDEF", u""},
        KeyNoticeCase{"SixteenDigitsAndALineBreak", Field::HexCode, u"0123456789ABCDEF\r\n", u""},
        KeyNoticeCase{"EightDigits", Field::HexCode, u"0123 ABCD",
                      u"Hex key: 8 of 16 digits read, the other 8 count as 0"},
        KeyNoticeCase{"Empty", Field::HexCode, u"", u"No hex key: every key byte is 0"},
        KeyNoticeCase{"NotHexadecimal", Field::HexCode, u"GHIJKLMNOPQRSTUV",
                      u"Hex key: 0 of 16 digits read, the other 16 count as 0; 8 pairs are not "
                      u"hexadecimal"},
        KeyNoticeCase{"OneDigitShort", Field::HexCode, u"0123456789ABCDE",
                      u"Hex key: 15 of 16 digits read, the other 1 counts as 0"},
        KeyNoticeCase{"TwoKeys", Field::HexCode, u"E1E7FB569DD949C60123456789ABCDEF",
                      u"Hex key: 16 of 16 digits read; text after 16 characters is ignored"},
        KeyNoticeCase{"OnTwoLines", Field::HexCode, u"01234567\r\n89ABCDEF",
                      u"Hex key: 14 of 16 digits read, the other 2 count as 0; 1 pair is not "
                      u"hexadecimal; text after 16 characters is ignored"},
        KeyNoticeCase{"PhraseInWindows1252", Field::PassPhrase, u"Tr\u00e8s \u20ac", u""},
        KeyNoticeCase{"PhraseInCyrillic", Field::PassPhrase,
                      u"\u043f\u0430\u0440\u043e\u043b\u044c",
                      u"6 characters of the pass phrase count as '?': phrases differing only in "
                      u"them give the same key"},
        KeyNoticeCase{"PhraseWithOneEmoji", Field::PassPhrase, u"key \U0001F511",
                      u"2 characters of the pass phrase count as '?': phrases differing only in "
                      u"them give the same key"},
        KeyNoticeCase{"PhraseWithOneHanCharacter", Field::PassPhrase, u"\u65e5",
                      u"1 character of the pass phrase counts as '?': phrases differing only in "
                      u"it give the same key"}),
    RowName());

TEST_F(Form1Test, SearchKeepsTheKeyWarningInItsCount) {
  Load();
  w.SetText(Field::HexCode, u"0123ABCD");
  w.SetText(Field::Triad, u"BAG");
  w.SetText(Field::Ytext, u"2016");
  w.SetText(Field::StMntext, u"2");
  w.SetText(Field::EnMnText, u"2");
  w.form.GO_Click();
  // The search runs under the key read from the 8 digits, and its count carries the warning about
  // that key.
  const std::u16string results = ResultsUnder(ReadKeyBytes(u"0123ABCD"), u"BAG", 2016, 2);
  EXPECT_EQ(w.texts[Field::Results], results);
  EXPECT_EQ(w.texts[Field::Status],
            FoundText(Lines(results), 2016, 2, 2) + u", under a key of 8 of 16 digits");
}

TEST_F(Form1Test, EndedSearchShowsResultsFirstLine) {
  Prepare(u"BAG", u"2016", u"1", u"12");
  w.form.GO_Click();
  // A completed search asks the binding to show the results' first line once.
  EXPECT_EQ(w.firstLineShown, std::vector<Field>{Field::Results});
  // A stopped search ends too; a refused one shows no lines.
  w.form.SetEventSlice(0ms);
  // A stopped search asks for it again, and a refused one, such as SOT, does not.
  AtFirstMatch([this] { w.form.Finish_Click(); });
  w.form.GO_Click();
  EXPECT_EQ(w.firstLineShown.size(), 2u);
  w.SetText(Field::Triad, u"SOT");
  w.form.GO_Click();
  EXPECT_EQ(w.firstLineShown.size(), 2u);
}

// Once the first Search has locked the key fields, no change reported by a binding takes: the
// field gets its text back, the key stays, and the status line says why.
struct LockCase {
  const char* name;
  Field field;
  bool duringTheSearch;
};

class Form1LockTest : public Form1Test, public testing::WithParamInterface<LockCase> {};

TEST_P(Form1LockTest, LockedKeyFieldsRefuseEveryChange) {
  const LockCase& c = GetParam();
  Load(u"blue harbour lantern");
  w.SetText(Field::Triad, u"BAG");
  w.SetText(Field::Ytext, u"2016");
  w.SetText(Field::StMntext, u"2");
  w.SetText(Field::EnMnText, u"2");
  const std::u16string phrase = w.texts[Field::PassPhrase];
  const std::u16string hex = w.texts[Field::HexCode];
  const HashKey key = w.form.CurrentKeyBytes();
  // Each refused change is tried twice: through the fake's write, which runs the handler, and as a
  // direct write followed by Changed.
  const auto change = [&] {
    w.SetText(c.field, u"changed");
    EXPECT_EQ(w.texts[Field::PassPhrase], phrase);
    EXPECT_EQ(w.texts[Field::HexCode], hex);
    EXPECT_EQ(w.form.CurrentKeyBytes(), key);
    EXPECT_EQ(w.texts[Field::Status], kKeyLockedText);
    // A change the binding reports without the form's write: a script setting the value.
    w.texts[c.field] = u"0000000000000000";
    w.form.Changed(LayoutOf(c.field));
    EXPECT_EQ(w.texts[c.field], c.field == Field::PassPhrase ? phrase : hex);
    EXPECT_EQ(w.form.CurrentKeyBytes(), key);
  };
  // During the search, the changes are tried inside the first event pass after a match; otherwise
  // they are tried after the search ends.
  if (c.duringTheSearch) {
    w.form.SetEventSlice(0ms);
    AtFirstMatch(change);
  }
  w.form.GO_Click();
  if (!c.duringTheSearch) change();
  // The search ran to its end under the key it was given.
  EXPECT_EQ(w.texts[Field::Results], ResultsUnder(key, u"BAG", 2016, 2));
}

INSTANTIATE_TEST_SUITE_P(KeyFields, Form1LockTest,
                         testing::Values(LockCase{"PassPhraseAfter", Field::PassPhrase, false},
                                         LockCase{"HexCodeAfter", Field::HexCode, false},
                                         LockCase{"PassPhraseDuring", Field::PassPhrase, true},
                                         LockCase{"HexCodeDuring", Field::HexCode, true}),
                         RowName());

// The menu's commands, each as its item gives it.
class Form1MenuTest : public Form1Test {
 protected:
  void Choose(std::u16string_view menu, std::u16string_view item) {
    // Goes through the menu table, so each command is reached by its caption as a user would
    // choose it.
    w.form.Chosen(MenuItemOf(menu, item));
  }
};

TEST_F(Form1MenuTest, SaveAndPrintWaitForASearch) {
  Load(u"blue harbour lantern");
  Choose(u"File", u"Save Results As...");
  // With no search yet, Save and Print each put a status text and open no dialog.
  EXPECT_EQ(w.texts[Field::Status], kNothingToSaveText);
  Choose(u"File", u"Print...");
  EXPECT_EQ(w.texts[Field::Status], kNothingToPrintText);
  // "Invalid Triad" is no search's lines.
  w.SetText(Field::Triad, u"SOT");
  w.form.GO_Click();
  Choose(u"File", u"Save Results As...");
  EXPECT_EQ(w.texts[Field::Status], kNothingToSaveText);
  EXPECT_TRUE(w.saved.empty());
  EXPECT_TRUE(w.printed.empty());
}

TEST_F(Form1MenuTest, SaveOffersTheLinesShownAndSaysHowItEnded) {
  Prepare(u"BAG", u"2016", u"2", u"2");
  w.form.GO_Click();
  const std::u16string results = w.texts[Field::Results];
  Choose(u"File", u"Save Results As...");
  ASSERT_EQ(w.saved.size(), 1u);
  // The plain-text bytes equal the results cast unit by unit to char, which holds for the ASCII
  // result lines.
  EXPECT_EQ(w.saved[0].formats.at(0).bytes, std::string(results.begin(), results.end()));
  EXPECT_EQ(w.texts[Field::Status], kSavedText);
  w.dialogEnd = DialogEnd::Failed;
  Choose(u"File", u"Save Results As...");
  // A failed save changes the status to kNotSavedText.
  EXPECT_EQ(w.texts[Field::Status], kNotSavedText);
  w.texts[Field::Status] = u"kept";
  w.dialogEnd = DialogEnd::Cancelled;
  Choose(u"File", u"Print...");
  // A cancelled print leaves the status as it was.
  EXPECT_EQ(w.texts[Field::Status], u"kept");
  ASSERT_EQ(w.printed.size(), 1u);
  EXPECT_EQ(w.printed[0].heading,
            (std::vector<std::u16string>{u"Dates for timecode BAG",
                                         FoundText(Lines(results), 2016, 2, 2)}));
}

TEST_F(Form1MenuTest, SaveWaitsForARunningSearch) {
  Prepare(u"BAG", u"2016", u"2", u"2");
  w.form.SetEventSlice(0ms);
  std::u16string status;
  AtFirstMatch([&] {
    // Saving while a search runs is refused with kSearchRunningText and opens no dialog.
    Choose(u"File", u"Save Results As...");
    status = w.texts[Field::Status];
  });
  w.form.GO_Click();
  EXPECT_EQ(status, kSearchRunningText);
  EXPECT_TRUE(w.saved.empty());
}

TEST_F(Form1MenuTest, OtherItemsAskTheBinding) {
  Load();
  Choose(u"File", u"New Window");
  EXPECT_EQ(w.windowsOpened, 1);
  Choose(u"File", u"Close");
  EXPECT_EQ(w.closed, 1);
  Choose(u"Edit", u"Copy");
  Choose(u"Edit", u"Select All");
  // Copy and Select All are passed to the binding with the results field as their target.
  const std::vector<std::pair<Field, EditAction>> edits = {{Field::Results, EditAction::Copy},
                                                           {Field::Results, EditAction::SelectAll}};
  EXPECT_EQ(w.edits, edits);
  Choose(u"Help", u"Timecode Letters");
  Choose(u"Help", u"About Zorvane");
  ASSERT_EQ(w.messages.size(), 2u);
  EXPECT_EQ(w.messages[0].title, u"Timecode Letters");
  EXPECT_EQ(w.messages[1].title, u"About Zorvane");
}

// How often a search lets the window process its events, by the clock it is given.
class Form1PacingTest : public Form1Test {
 protected:
  // February 2016 has 29 days of 1440 minutes: 41,760 candidates.
  static constexpr std::uint64_t kFebruary2016 = 29 * 1440;
  void SetUp() override { Prepare(u"BAG", u"2016", u"2", u"2"); }
};

TEST_F(Form1PacingTest, ZeroSliceProcessesEventsAtEveryCandidate) {
  w.form.SetEventSlice(0ms);
  w.form.GO_Click();
  // With a zero slice, every candidate gets one event pass.
  EXPECT_EQ(w.eventPasses, kFebruary2016);
}

TEST_F(Form1PacingTest, SearchWithinOneSliceProcessesNoEvents) {
  w.form.SetEventSlice(4ms);
  w.form.GO_Click();  // the clock stands still
  // The clock never moves, so the 4 ms slice never elapses and no pass is made.
  EXPECT_EQ(w.eventPasses, 0u);
  EXPECT_EQ(w.texts[Field::Results], CoreResults("BAG", 2016, 2, 2));
}

TEST_F(Form1PacingTest, EventsAreProcessedOncePerSlice) {
  w.form.SetEventSlice(4ms);
  w.atClockRead = [this] { w.now += 1ms; };
  w.form.GO_Click();
  // The clock is read every 2048 candidates and after each pass; a pass comes at every
  // fourth millisecond.
  const std::uint64_t reads = (kFebruary2016 + 2047) / 2048;
  EXPECT_GE(w.eventPasses, reads / 5);
  EXPECT_LE(w.eventPasses, reads / 4 + 1);
  EXPECT_EQ(w.texts[Field::Results], CoreResults("BAG", 2016, 2, 2));
}

}  // namespace
}  // namespace zorvane
