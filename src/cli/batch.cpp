#include "cli/batch.h"

#include <algorithm>
#include <string_view>

#include "cli/arguments.h"
#include "cli/cli_error.h"
#include "cli/query.h"

namespace zorvane {
namespace {

void WordsOf(std::string_view line, std::vector<std::string_view>& words) {
  words.clear();
  for (std::size_t at = 0; at < line.size();) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
    words.push_back(line.substr(start, end - start));
    at = end;
  }
}

}  // namespace

Batch ReadBatch(std::istream& in) {
  Batch batch;
  std::string line;
  std::vector<std::string_view> words;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    WordsOf(line, words);
    if (words.empty() || words.front().starts_with('#')) continue;
    try {
      batch.queries.push_back({number, ReadQuery(words, [](std::size_t i) {
                                 return "its " + Ordinal(i + 1) + " word";
                               })});
    } catch (const CliError& refused) {
      batch.refusals.push_back("line " + std::to_string(number) +
                               " of the batch: " + refused.what());
    }
  }
  if (in.bad()) throw CliError("the batch could not be read to its end");
  return batch;
}

}  // namespace zorvane
