#include "form/layout.h"

#include <gtest/gtest.h>

#include "form/status_texts.h"
#include "key/pass_phrase.h"
#include "key/secret_limit.h"
#include "timecode/triad_check.h"

#include <set>
#include <string>
#include <vector>

namespace zorvane {
namespace {

TEST(LayoutTest, FocusGoesThroughTheInputsInTheTablesTabOrder) {
  std::vector<std::string_view> names;
  for (const ControlLayout* c : FocusOrder()) names.push_back(c->name);
  // Tab places 0, 1, 4, 6, 7, 8, 9, 12, 14; the labels between them never take the focus.
  const std::vector<std::string_view> expected = {
      "PassPhrase", "HexCode", "Triad", "GO", "Results", "Finish", "Ytext", "StMntext", "EnMnText"};
  EXPECT_EQ(names, expected);
}

TEST(LayoutTest, ReadingOrderPutsEachCaptionBeforeItsFieldAndHoldsEveryControlOnce) {
  std::vector<std::string_view> names;
  for (const ControlLayout* c : ReadingOrder()) names.push_back(c->name);
  const std::vector<std::string_view> expected = {
      "Label2", "PassPhrase", "Label1", "HexCode", "Label5",   "Triad",  "GO",       "Results",
      "Finish", "Label3",     "Ytext",  "Label4",  "StMntext", "Label6", "EnMnText", "Status"};
  EXPECT_EQ(names, expected);
}

TEST(LayoutTest, EveryLabelCaptionsAFieldAndEveryFieldHasOneControl) {
  std::set<Field> fields;
  for (const ControlLayout& c : kLayout) {
    if (c.field) {
      EXPECT_TRUE(fields.insert(*c.field).second) << c.name;
    } else if (c.kind == ControlKind::Label) {
      ASSERT_TRUE(c.names.has_value()) << c.name;
      EXPECT_NE(LayoutOf(*c.names).kind, ControlKind::Label) << c.name;
    }
  }
  EXPECT_EQ(fields.size(), 8u);  // the seven text fields and the status line
}

TEST(LayoutTest, EveryControlLiesInsideTheClientArea) {
  for (const ControlLayout& c : kLayout) {
    EXPECT_GE(c.twips.left, 0) << c.name;
    EXPECT_GE(c.twips.top, 0) << c.name;
    EXPECT_LE(c.twips.left + c.twips.width, kClientWidthTwips) << c.name;
    EXPECT_LE(c.twips.top + c.twips.height, kClientHeightTwips) << c.name;
  }
}

TEST(LayoutTest, FieldsAreNamedByTheirCaptionsOrElseTheirControls) {
  EXPECT_EQ(AccessibleNameOf(LayoutOf(Field::HexCode)), u"Hex Key");
  EXPECT_EQ(AccessibleNameOf(LayoutOf(Field::StMntext)), u"Start Month (1 -12)");
  EXPECT_EQ(AccessibleNameOf(LayoutOf(Field::Results)), u"Results");
}

TEST(LayoutTest, LooksControlsUpByNameAndByField) {
  EXPECT_EQ(LayoutOf("Triad").field, Field::Triad);
  EXPECT_EQ(LayoutOf(Field::HexCode).name, "HexCode");
  EXPECT_THROW(LayoutOf("Label7"), std::out_of_range);
  for (const ControlLayout& c : kLayout) EXPECT_EQ(ControlAt(RowOf(c)), &c) << c.name;
  EXPECT_EQ(ControlAt(kLayout.size()), nullptr);
}

// What the rows say of their controls beyond the layout, as the bindings read it.
TEST(LayoutTest, RowsDescribeWhatEachControlDoes) {
  std::vector<std::string_view> commands, secret, enterSearches;
  for (const ControlLayout& c : kLayout) {
    if (c.command != Command::None) commands.push_back(c.name);
    if (Has(c.flags, ControlFlags::Secret)) secret.push_back(c.name);
    if (Has(c.flags, ControlFlags::EnterPressesDefault)) enterSearches.push_back(c.name);
    // Key fields alone hold a capacity, the one that lets the form refuse an over-long paste.
    EXPECT_EQ(c.capacity, Has(c.flags, ControlFlags::Secret) ? kKeyFieldCapacity : 0) << c.name;
    // Commands come from buttons and clicks into fields, never from labels.
    if (c.command != Command::None) {
      EXPECT_NE(c.kind, ControlKind::Label) << c.name;
    }
    // Only a multi-line field can be one line tall with a line break to hide.
    if (Has(c.flags, ControlFlags::ShowsFirstLine) || Has(c.flags, ControlFlags::OneLineView)) {
      EXPECT_EQ(c.kind, ControlKind::MultiLineField) << c.name;
    }
  }
  EXPECT_EQ(commands, (std::vector<std::string_view>{"HexCode", "GO", "Finish"}));
  EXPECT_EQ(secret, (std::vector<std::string_view>{"PassPhrase", "HexCode"}));
  EXPECT_EQ(enterSearches,
            (std::vector<std::string_view>{"Ytext", "StMntext", "EnMnText", "Triad"}));
  ASSERT_NE(ControlWith(ControlFlags::DefaultButton), nullptr);
  EXPECT_EQ(ControlWith(ControlFlags::DefaultButton)->command, Command::Search);
  ASSERT_NE(ControlWith(ControlFlags::CancelButton), nullptr);
  EXPECT_EQ(ControlWith(ControlFlags::CancelButton)->command, Command::Stop);
  EXPECT_TRUE(Has(LayoutOf(Field::Results).flags,
                  ControlFlags::ReadOnly | ControlFlags::VerticalScrollBar));
  EXPECT_TRUE(Has(LayoutOf(Field::Status).flags, ControlFlags::LiveStatus));
}

// A key field holds the longest secret with its final line break, and whatever a paste cut to
// its capacity leaves it holding is too long, and so refused whole.
TEST(LayoutTest, KeyFieldCapacityHoldsTheLimitAndNoMore) {
  const std::u16string atTheLimit(kMaxSecretLength, u'7');
  EXPECT_TRUE(WithinSecretLimit(atTheLimit + u"\r\n"));
  EXPECT_LE(atTheLimit.size() + 2, kKeyFieldCapacity);
  for (const std::u16string_view end : {u"", u"7", u"\n", u"\r\n", u"\r\n\r\n", u"\n\n"}) {
    std::u16string cut(kKeyFieldCapacity - end.size(), u'7');
    cut += end;
    EXPECT_FALSE(WithinSecretLimit(cut));
  }
}

// The timecode field's tip names the letters the search takes, place by place.
TEST(LayoutTest, TriadTipListsTheLettersOfEachPlace) {
  const std::u16string_view tip = LayoutOf(Field::Triad).tooltip;
  EXPECT_EQ(tip, u"First and last " + SpacedLetters(LettersAllowed(TriadPlace::First)) +
                     u", middle " + SpacedLetters(LettersAllowed(TriadPlace::Middle)));
}

TEST(LayoutTest, NamesTheKindsAndFlagsAsTheyAreSpelt) {
  EXPECT_EQ(NameOf(ControlKind::MultiLineField), "MultiLineField");
  EXPECT_EQ(NameOf(TextAlignment::Centre), "Centre");
  EXPECT_EQ(NameOf(Command::TurnToHexKey), "TurnToHexKey");
  std::vector<std::string_view> names;
  ForEachFlagName(LayoutOf(Field::HexCode).flags, [&](std::string_view n) { names.push_back(n); });
  EXPECT_EQ(names, (std::vector<std::string_view>{"OneLineView", "ShowsFirstLine", "Secret"}));
  names.clear();
  ForEachFlagName(ControlFlags::ReadOnly | ControlFlags::Secret,
                  [&](std::string_view n) { names.push_back(n); });
  EXPECT_EQ(names, (std::vector<std::string_view>{"ReadOnly", "Secret"}));
}

}  // namespace
}  // namespace zorvane
