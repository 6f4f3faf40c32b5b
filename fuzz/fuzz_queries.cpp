// find's query grammar and its batch reader: any bytes read as a batch. Each line is a query,
// refused by its number, or skipped; a query written back as text reads as itself; a refusal
// shows no control character; and a batch's tables find what the search finds, for the first
// query over two days.
#include <cstdlib>
#include <sstream>
#include <string>

#include "cli/batch.h"
#include "timecode/batch_search.h"
#include "timecode/sequence.h"

namespace {

using namespace zorvane;

std::string TextOf(const Sequence& sequence) {
  std::string text = ToString(sequence.first);
  for (const SequenceStep& step : sequence.next) {
    text.append(" +").append(std::to_string(step.gap.least));
    text.append("..").append(std::to_string(step.gap.most));
    text.append(" ").append(ToString(step.triad));
  }
  return text;
}

std::vector<CivilMinute> Collected(const std::function<void(const CombinationsFound&)>& search) {
  std::vector<CivilMinute> minutes;
  search([&](int, std::span<const CivilMinute> m) {
    minutes.insert(minutes.end(), m.begin(), m.end());
  });
  return minutes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  const Batch batch = ReadBatch(in);

  std::size_t lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  if (!text.empty() && text.back() != '\n') ++lines;
  if (batch.queries.size() + batch.refusals.size() > lines) std::abort();

  std::size_t previous = 0;
  for (const BatchQuery& query : batch.queries) {
    if (query.line <= previous || query.line > lines) std::abort();
    previous = query.line;
    for (const SequenceStep& step : query.sequence.next) {
      if (step.gap.least < 1 || step.gap.least > step.gap.most || step.gap.most > kLongestGap) {
        std::abort();
      }
    }
    std::istringstream again(TextOf(query.sequence) + "\n");
    const Batch reread = ReadBatch(again);
    if (reread.queries.size() != 1 || !(reread.queries[0].sequence == query.sequence)) std::abort();
  }
  for (const std::string& refusal : batch.refusals) {
    if (!refusal.starts_with("line ")) std::abort();
    for (const char c : refusal) {
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    }
  }

  if (!batch.queries.empty() && batch.queries.front().sequence.size() <= 4) {
    const Sequence& sequence = batch.queries.front().sequence;
    SearchSpan span;
    span.first = {2099, 12, 31, 22, 0};
    span.last = {2100, 1, 1, 3, 0};
    const HashKey key = {data[0], static_cast<std::uint8_t>(size), 7, 1, 2, 3, 4, 5};
    BatchSearch tables(span, key);
    const auto bySearch =
        Collected([&](const CombinationsFound& f) { SearchSequence(span, sequence, key, f); });
    const auto byTables =
        Collected([&](const CombinationsFound& f) { tables.Search(sequence, f); });
    if (bySearch != byTables || tables.Count(sequence) != bySearch.size() / sequence.size()) {
      std::abort();
    }
  }
  return 0;
}
