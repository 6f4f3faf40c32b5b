// find: every minute whose timecode is a triad, or every combination of minutes that carries a
// sequence of triads, over a span of years, months, minutes, hours and weekdays; or the same
// for each query of a batch.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/cli_error.h"
#include "cli/command.h"
#include "cli/common_arguments.h"
#include "cli/input_file.h"
#include "cli/output.h"
#include "cli/query.h"
#include "cli/sequence_output.h"
#include "cli/span.h"
#include "os/os.h"
#include "timecode/batch_search.h"
#include "timecode/sequence.h"
#include "timecode/timecode.h"
#include "timecode/year_search.h"

namespace zorvane {
namespace {

constexpr std::string_view kName = "find";
constexpr OptionSet kYears[] = {{Option::Year}, {Option::Years}, {Option::From, Option::To}};
constexpr OptionSet kMonths[] = {{Option::Months}};
constexpr OptionSet kHours[] = {{Option::Hours}};
constexpr OptionSet kWeekdays[] = {{Option::Weekdays}};
constexpr OptionSet kOutput[] = {{Option::Format}, {Option::Count}};
constexpr OptionSet kBatch[] = {{Option::Batch}};
constexpr OptionGroup kSynopsis[] = {kKeyGroup,       {false, kYears},    {false, kMonths},
                                     {false, kHours}, {false, kWeekdays}, {false, kOutput},
                                     {false, kBatch}};

// One triad on any weekday: years that share their matches share their lines, which the
// workers write once.
int FindTriad(const SearchSpan& span, const Triad& triad, const HashKey& key, OutputFormat format,
              bool countOnly, CliContext& context) {
  const std::vector<SearchPlan> plans = YearPlans(span, triad);
  OutputWriter out(context.out);
  if (!countOnly) out.Write(FindHeader(format));
  std::uint64_t found = 0;
  YearSearchOptions options;
  options.threads = os::UsableProcessors();
  if (!countOnly) {
    options.prepare = [format](const YearMatches& m) {
      return FoundLines(format, std::vector<CivilMinute>(m.begin(), m.end()));
    };
  }
  SearchYears(
      plans, key,
      [&](const YearMatches& matches, std::string_view lines) {
        found += matches.size();
        if (!countOnly && !matches.empty()) WriteFoundLines(out, format, lines, matches.year());
      },
      options);
  if (countOnly) out.Write(std::to_string(found) + "\n");
  out.Flush();
  return found > 0 ? kExitPrinted : kExitNoMatch;
}

// A sequence, or one triad on some weekdays.
int FindSequence(const SearchSpan& span, const Sequence& sequence, const HashKey& key,
                 OutputFormat format, bool countOnly, CliContext& context) {
  const CombinationLayout layout{format, sequence.size(), false};
  OutputWriter out(context.out);
  if (!countOnly) out.Write(CombinationHeader(layout));
  std::uint64_t found = 0;
  SearchSequence(span, sequence, key, [&](int, std::span<const CivilMinute> minutes) {
    found += minutes.size() / sequence.size();
    for (std::size_t i = 0; !countOnly && i < minutes.size(); i += sequence.size()) {
      WriteCombination(out, layout, minutes.subspan(i, sequence.size()), 0);
    }
  });
  if (countOnly) WriteCount(out, false, 0, found);
  out.Flush();
  return found > 0 ? kExitPrinted : kExitNoMatch;
}

// Each query of the batch in the order of its lines, the lines that are no query told on
// standard error first.
int FindBatch(const SearchSpan& span, const Batch& batch, const HashKey& key, OutputFormat format,
              bool countOnly, CliContext& context) {
  for (const std::string& refusal : batch.refusals)
    context.err << "zorvane-cli: " << refusal << '\n';
  context.err.flush();
  std::size_t columns = 1;
  for (const BatchQuery& query : batch.queries) columns = std::max(columns, query.sequence.size());
  const CombinationLayout layout{format, columns, true};
  BatchSearch search(span, key);
  OutputWriter out(context.out);
  if (!countOnly) out.Write(CombinationHeader(layout));
  bool found = false;
  for (const BatchQuery& query : batch.queries) {
    if (countOnly) {
      const std::uint64_t count = search.Count(query.sequence);
      WriteCount(out, true, query.line, count);
      found = found || count > 0;
      continue;
    }
    WriteQueryMark(out, layout, query.line);
    const std::size_t length = query.sequence.size();
    search.Search(query.sequence, [&](int, std::span<const CivilMinute> minutes) {
      for (std::size_t i = 0; i < minutes.size(); i += length) {
        WriteCombination(out, layout, minutes.subspan(i, length), query.line);
        found = true;
      }
    });
  }
  out.Flush();
  if (!batch.refusals.empty()) return kExitError;
  return found ? kExitPrinted : kExitNoMatch;
}

int RunFind(const Arguments& arguments, CliContext& context) {
  const OutputFormat format = FormatFromArguments(arguments);
  const bool countOnly = arguments.Has(Option::Count);
  if (countOnly && arguments.Has(Option::Format)) {
    throw CliError(BothGiven(Option::Format, Option::Count));
  }
  const std::optional<std::string_view> batchFile = arguments.Value(Option::Batch);
  const std::string batchName(Name(Option::Batch));
  if (batchFile && !arguments.operands.empty()) {
    throw CliError(batchName + " stands in place of TRIAD; give the queries in its file or after " +
                   std::string(kName) + "'s options, not both");
  }
  if (!batchFile && arguments.operands.empty()) {
    throw CliError(std::string(kName) +
                   " needs a triad after its options, as BAG, or a sequence, as BAG +7 TOK");
  }
  if (batchFile == "-" && KeyFromStandardInput(arguments)) {
    throw CliError(batchName +
                   " - and the key both read standard input; give one of them in a file");
  }

  // Checked in the window's order: the triads, then the years, then the months; a batch's
  // lines are told but end nothing.
  std::optional<Sequence> query;
  Batch batch;
  if (batchFile == "-") {
    batch = ReadBatch(context.in);
  } else if (batchFile) {
    std::ifstream file = OpenInputFile(*batchFile, Option::Batch);
    batch = ReadBatch(file);
  } else {
    std::vector<std::string_view> words;
    for (const Operand& operand : arguments.operands) words.push_back(operand.text);
    query = ReadQuery(words,
                      [&](std::size_t i) { return WordPlace(kName, arguments.operands[i].place); });
  }
  const SearchSpan span = ReadSpan(arguments, context.now);
  const HashKey key = KeyFromArguments(arguments, context);

  if (!query) return FindBatch(span, batch, key, format, countOnly, context);
  if (query->next.empty() && !span.weekdays) {
    return FindTriad(span, query->first, key, format, countOnly, context);
  }
  return FindSequence(span, *query, key, format, countOnly, context);
}

}  // namespace

const Command kFindCommand = {
    .shape = {kName, OptionsOf(kSynopsis)},
    .synopsis = kSynopsis,
    .operands = {"TRIAD [[GAP] TRIAD]...",
                 "triad (consonant, vowel, consonant), or a gap +N or +N..M", true},
    .summary = "every minute whose timecode is a triad, or the minutes of a sequence",
    .description =
        "Every minute whose timecode is TRIAD, in time order: of the years and months\n"
        "(the current year and 1-12 by default), or from one minute to another, both\n"
        "included. --hours keeps the minutes whose hour lies in the range; 22-5 wraps\n"
        "past midnight. --weekdays keeps the days of those weekdays. --count prints only\n"
        "the number of matches.\n"
        "Triads in a row are a sequence: each combination of minutes, one a triad, that\n"
        "lie the gaps apart (+N minutes, or +N..M, up to 527040; +1 when none is given).\n"
        "--batch FILE reads one query a line (a triad or a sequence; '-' for standard\n"
        "input; blank lines and lines starting with '#' skipped) and answers each in\n"
        "turn, after '# line N' in text and iso, with a column or field 'line' in csv and\n"
        "json, or as N,COUNT.\n",
    .run = RunFind,
};

}  // namespace zorvane
