/*
 * Tests the form's output helpers: plain-text and CSV saves, the save offer, the print job, the
 * help and about texts, the menu table and the list of status texts. The shared kResults and
 * kSearch feed the save, offer and print tests, so the offer and print checks rest on the same two
 * lines as the plain save and CSV checks. Each test goes only by returned values and exceptions.
 */
#include "form/dialogs.h"

#include <gtest/gtest.h>

#include <set>

#include "form/menus.h"
#include "form/status_texts.h"

namespace zorvane {
namespace {

// Two result lines, each ended by CR LF; the second has a year below 1000, written with four
// digits.
const std::u16string kResults = u"2016/02/01   12:20\r\n0987/12/31   23:59\r\n";
// A completed search for BAG in 2016, month 2 to month 2, that found two minutes.
const SearchSummary kSearch = {u"BAG", 2016, 2, 2, 2, true};

TEST(SaveTest, WritesTheLinesExactlyAsShown) {
  EXPECT_EQ(SavedLines(kResults), "2016/02/01   12:20\r\n0987/12/31   23:59\r\n");
  EXPECT_EQ(SavedLines(u""), "");
}

TEST(SaveTest, WritesCsvWithOneMinuteColumn) {
  // CSV keeps each line's order but writes dashes for slashes and one blank for the three, under a
  // "minute" header; empty results still give the header row.
  EXPECT_EQ(SavedCsv(kResults), "minute\r\n2016-02-01 12:20\r\n0987-12-31 23:59\r\n");
  EXPECT_EQ(SavedCsv(u""), "minute\r\n");
}

TEST(SaveTest, OffersTheLinesFirstThenCsv) {
  const SaveOffer offer = SaveOfferFor(kSearch, kResults);
  // The offered name joins the triad and the year.
  EXPECT_EQ(offer.fileName, u"timecode-BAG-2016");
  ASSERT_EQ(offer.formats.size(), 2u);
  EXPECT_EQ(offer.formats[0].extension, u"txt");
  EXPECT_EQ(offer.formats[0].bytes, SavedLines(kResults));
  EXPECT_EQ(offer.formats[1].extension, u"csv");
  EXPECT_EQ(offer.formats[1].bytes, SavedCsv(kResults));
}

TEST(PrintTest, HeadsTheLinesWithTheSearchAndNeverTheKey) {
  const PrintJob job = PrintJobFor(kSearch, kResults);
  EXPECT_EQ(job.heading, (std::vector<std::u16string>{u"Dates for timecode BAG",
                                                      u"2 minutes in 2016, months 2 to 2"}));
  EXPECT_EQ(job.lines, (std::vector<std::u16string>{u"2016/02/01   12:20", u"0987/12/31   23:59"}));
  // Clearing completed and setting one minute switches the heading to the "Stopped after" wording
  // with the singular "minute".
  SearchSummary stopped = kSearch;
  stopped.completed = false;
  stopped.minutes = 1;
  EXPECT_EQ(PrintJobFor(stopped, u"2016/02/01   12:20\r\n").heading.at(1),
            u"Stopped after 1 minute in 2016, months 2 to 2");
  EXPECT_TRUE(PrintJobFor(kSearch, u"").lines.empty());
}

TEST(HelpTest, LettersAndAboutSayWhatTheIssueAsks) {
  const MessageText letters = TimecodeLettersMessage();
  std::u16string all;
  for (const std::u16string& p : letters.paragraphs) all += p + u"\n";
  // The letters are matched with their separating blanks, so the message must list them in exactly
  // this order and spacing.
  EXPECT_NE(all.find(u"B C D F G H J K L M N P R T V W X Z"), std::u16string::npos);
  EXPECT_NE(all.find(u"A E I O U Y"), std::u16string::npos);
  const MessageText about = AboutMessage();
  EXPECT_EQ(about.paragraphs.at(0), u"Zorvane 1.00");
  all.clear();
  for (const std::u16string& p : about.paragraphs) all += p + u"\n";
  EXPECT_NE(all.find(u"MIT License"), std::u16string::npos);
  EXPECT_NE(all.find(u"never leaves this computer"), std::u16string::npos);
}

TEST(MenusTest, EachCommandAndShortcutOnce) {
  std::set<Command> commands;
  std::set<std::u16string_view> shortcuts;
  for (const Menu& menu : kMenus) {
    for (const MenuItem& item : menu.items) {
      // A blank caption marks a separator, which carries no command and so stays out of the
      // command count.
      if (item.caption.empty()) {
        EXPECT_EQ(item.command, Command::None);
        continue;
      }
      // insert().second is false for a repeat, so a second item with the same command fails and
      // names it.
      EXPECT_TRUE(commands.insert(item.command).second) << NameOf(item.command);
      if (!item.shortcut.empty()) {
        EXPECT_TRUE(shortcuts.insert(item.shortcut).second);
      }
      // Edit commands name the field they act on, and only they.
      EXPECT_EQ(item.field.has_value(),
                item.command == Command::Copy || item.command == Command::SelectAll);
    }
  }
  // Eight distinct commands across all menus, separators excluded.
  EXPECT_EQ(commands.size(), 8u);
  EXPECT_EQ(MenuItemOf(u"File", u"Save Results As...").shortcut, u"Ctrl+S");
  EXPECT_EQ(MenuItemOf(u"Help", u"Timecode Letters").shortcut, u"F1");
  // An item missing from the table makes MenuItemOf throw std::out_of_range.
  EXPECT_THROW(MenuItemOf(u"File", u"Open"), std::out_of_range);
}

TEST(StatusTextsTest, ListsEachTextOnceAndNoneEmpty) {
  const std::vector<std::u16string> texts = AllStatusTexts();
  const std::set<std::u16string> distinct(texts.begin(), texts.end());
  // The set and the vector are the same size only when no text repeats.
  EXPECT_EQ(distinct.size(), texts.size());
  EXPECT_FALSE(distinct.contains(u""));
  EXPECT_TRUE(distinct.contains(std::u16string(kKeyLockedText)));
}

}  // namespace
}  // namespace zorvane
