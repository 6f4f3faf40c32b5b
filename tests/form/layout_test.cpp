#include "form/layout.h"

#include <gtest/gtest.h>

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
}

}  // namespace
}  // namespace zorvane
