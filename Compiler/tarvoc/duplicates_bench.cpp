// Duplicate resolution against the plain all-pairs scan it replaces.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "all_pairs_scan.h"
#include "duplicates.h"

namespace {

// About a fifth of the entries repeat an earlier one exactly and about one in
// two hundred repeats a word with another translation.
WordList realisticList(std::size_t n) {
  // The seed is fixed, so a given n yields the same list in each run and for both resolvers, which
  // keeps their timings comparable.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> kind(0, 999);
  WordList list;
  for (std::size_t i = 0; i < n; ++i) {
    const int k = kind(random);
    // Without i > 0 the first entry could take random() % 0, which is undefined. Of the 1,000
    // values of k, 0 to 199 copy an earlier entry whole and 200 to 204 copy its word alone.
    if (i > 0 && k < 205) {
      const std::size_t earlier = random() % i;
      list.words.push_back(list.words[earlier]);
      list.translations.push_back(k < 200 ? list.translations[earlier]
                                          : "other " + std::to_string(i));
    } else {
      list.words.push_back("word" + std::to_string(i));
      list.translations.push_back("translation " + std::to_string(i));
    }
  }
  return list;
}

template <bool (*Resolve)(WordList*, std::ostream&)>
void BM_Resolve(benchmark::State& state) {
  const WordList input = realisticList(static_cast<std::size_t>(state.range(0)));
  std::size_t messages = 0;
  for (auto _ : state) {
    // Resolving empties entries in place, so each iteration needs a fresh copy. The copy and the
    // stream are made with the clock stopped, and so is the count below.
    state.PauseTiming();
    WordList list = input;
    std::ostringstream out;
    state.ResumeTiming();
    benchmark::DoNotOptimize(Resolve(&list, out));
    state.PauseTiming();
    const std::string text = out.str();
    // Each message ends in one line feed, so the count of those is the number of messages. The
    // last iteration's value is the one reported.
    messages = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["messages"] = static_cast<double>(messages);
}

BENCHMARK_TEMPLATE(BM_Resolve, resolveDuplicates)
    ->Arg(1 << 10)->Arg(1 << 14)->Arg(65535)->Arg(1 << 20)->Arg(1 << 22)
    ->Unit(benchmark::kMillisecond);
// Comparing pairs grows with the square of the list: 65,535 entries give about 2.1 billion pairs,
// and 1 << 20 would give about 550 billion.
BENCHMARK_TEMPLATE(BM_Resolve, allPairsScan)
    ->Arg(1 << 10)->Arg(1 << 14)->Arg(65535)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
