// Duplicate resolution against the plain all-pairs scan it replaces.
#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

#include "duplicates.h"

namespace {

// About a fifth of the entries repeat an earlier one exactly and about one in
// two hundred repeats a word with another translation.
WordList realisticList(std::size_t n) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> kind(0, 999);
  WordList list;
  for (std::size_t i = 0; i < n; ++i) {
    const int k = kind(random);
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

bool allPairs(WordList* list, std::ostream& out) {
  std::vector<std::string>& w = list->words;
  std::vector<std::string>& t = list->translations;
  bool removedAny = false;
  for (std::size_t j = 0; j < w.size(); ++j) {
    for (std::size_t i = 0; i < w.size(); ++i) {
      if (i == j || w[i] != w[j] || w[j].empty()) continue;
      if (t[i] == t[j]) {
        out << "warning: duplicate string - " << w[j] << std::endl;
        w[i].clear();
        t[i].clear();
        removedAny = true;
      } else {
        out << "error: duplicate string - " << w[j] << std::endl;
      }
    }
  }
  return removedAny;
}

template <bool (*Resolve)(WordList*, std::ostream&)>
void BM_Resolve(benchmark::State& state) {
  const WordList input = realisticList(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    WordList list = input;
    std::ostringstream out;
    state.ResumeTiming();
    benchmark::DoNotOptimize(Resolve(&list, out));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK_TEMPLATE(BM_Resolve, resolveDuplicates)
    ->Arg(1 << 10)->Arg(1 << 14)->Arg(65535)->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Resolve, allPairs)
    ->Arg(1 << 10)->Arg(1 << 14)->Arg(65535)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
