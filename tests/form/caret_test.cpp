#include "form/caret.h"

#include <gtest/gtest.h>

#include "row_name.h"

namespace zorvane {
namespace {

struct CaretCase {
  const char* name;
  std::u16string_view before;
  std::size_t caret;
  std::u16string_view after;
  std::size_t expected;
};

class CaretTest : public testing::TestWithParam<CaretCase> {};

TEST_P(CaretTest, PlacesTheCaret) {
  const CaretCase& c = GetParam();
  EXPECT_EQ(CaretAfterRewrite(c.before, c.caret, c.after), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rewrites, CaretTest,
    testing::Values(
        // A typed blank dropped: the caret stays after the digit it followed.
        CaretCase{"StaysAfterItsCharacterWhenABlankGoes", u"0123 4567", 5, u"01234567", 4},
        // The derived key, with its line break, written into a field one line tall.
        CaretCase{"StaysBeforeTheKeysLineBreak", u"", 0, u"0123456789ABCDEF\r\n", 16},
        CaretCase{"StaysBeforeALineFeedToo", u"", 0, u"0123456789ABCDEF\n", 16},
        // The user's own caret on the line after the break stays there.
        CaretCase{"StaysOnTheLineTheUserWentTo", u"0123456789ABCDEF\r\n ", 19,
                  u"0123456789ABCDEF\r\n", 18},
        CaretCase{"NeverBeforeTheStart", u"  ab", 1, u"ab", 0}),
    RowName());

struct FirstLineCase {
  const char* name;
  std::u16string_view text;
  Selection selection;
  Selection expected;
};

class FirstLineTest : public testing::TestWithParam<FirstLineCase> {};

TEST_P(FirstLineTest, PutsTheFirstLineInView) {
  const FirstLineCase& c = GetParam();
  EXPECT_EQ(SelectionShowingFirstLine(c.text, c.selection), c.expected);
}

constexpr std::u16string_view kKeyLine = u"0123456789ABCDEF\r\n";

INSTANTIATE_TEST_SUITE_P(
    FocusAndDisable, FirstLineTest,
    testing::Values(
        // Tab selects the whole text, its caret on the empty line after the key.
        FirstLineCase{"WholeTextStaysSelectedWithItsCaretAtTheStart", kKeyLine, {0, 18}, {18, 0}},
        FirstLineCase{"CaretAfterTheLineBreakGoesToTheKeysEnd", kKeyLine, {18, 18}, {16, 16}},
        FirstLineCase{"CaretBetweenCrAndLfGoesToTheKeysEnd", kKeyLine, {17, 17}, {16, 16}},
        FirstLineCase{"CaretOnTheFirstLineStays", kKeyLine, {4, 4}, {4, 4}},
        FirstLineCase{"CaretAtTheFirstLinesEndStays", kKeyLine, {16, 16}, {16, 16}},
        FirstLineCase{"SelectionOnTheFirstLineStays", kKeyLine, {10, 2}, {10, 2}},
        FirstLineCase{"SelectionFromTheFirstLineIsTurned", kKeyLine, {3, 17}, {17, 3}},
        FirstLineCase{"SelectionPastTheFirstLineGoes", u"01234567\r\n89ABCDEF", {12, 18}, {8, 8}},
        FirstLineCase{"LineFeedAloneEndsTheFirstLine", u"0123\n4567", {0, 9}, {9, 0}},
        FirstLineCase{"TextOfOneLineKeepsItsCaret", u"0123456789ABCDEF", {0, 16}, {0, 16}},
        FirstLineCase{"EmptyText", u"", {0, 0}, {0, 0}},
        FirstLineCase{"PlacesBeyondTheTextAreItsEnd", u"01\r\n", {9, 9}, {2, 2}}),
    RowName());

}  // namespace
}  // namespace zorvane
