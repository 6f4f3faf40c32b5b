#include "cli/triad_case.h"

#include <gtest/gtest.h>

namespace zorvane {
namespace {

TEST(UpperCaseTriadTextTest, UpperCasesWhatCanSpellATriad) {
  EXPECT_EQ(UpperCaseTriadText(u"bAg\u00e9"), u"BAG\u00e9");
  // The two characters outside ASCII whose upper-case form can spell a triad.
  EXPECT_EQ(UpperCaseTriadText(u"b\u0131g"), u"BIG");
  EXPECT_EQ(UpperCaseTriadText(u"\uFB01x"), u"FIX");
}

}  // namespace
}  // namespace zorvane
