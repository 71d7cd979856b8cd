// Duplicate resolution against the plain all-pairs scan it replaces. Whole
// runs are timed by bench/time_run.sh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "duplicates.h"
#include "report.h"
#include "reference_scans.h"
#include "word_list.h"

namespace {

// About a fifth of the entries repeat an earlier one exactly and about one in
// two hundred repeats a word with another translation.
PlainEntries realisticEntries(std::size_t n) {
  // A fixed seed, so that repeated runs and both benchmarks work on the same entries.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> kind(0, 999);
  PlainEntries entries;
  for (std::size_t i = 0; i < n; ++i) {
    const int k = kind(random);
    // Of 1000 values, 0 to 199 repeat a whole entry and 200 to 204 only its word. The first entry
    // has none before it, and i = 0 would make the remainder below a division by zero.
    if (i > 0 && k < 205) {
      // The entry picked may be a repeat itself, so a word can occur many times.
      const std::size_t earlier = random() % i;
      entries.emplace_back(entries[earlier].first,
                           k < 200 ? entries[earlier].second
                                   : "other " + std::to_string(i));
    } else {
      entries.emplace_back("word" + std::to_string(i),
                           "translation " + std::to_string(i));
    }
  }
  return entries;
}

void BM_Resolve(benchmark::State& state) {
  const PlainEntries input =
      realisticEntries(static_cast<std::size_t>(state.range(0)));
  WordList loaded;
  for (const auto& e : input) loaded.add(e.first, e.second);
  std::FILE* messages = std::tmpfile();
  for (auto _ : state) {
    state.PauseTiming();
    // The list is handed over to be changed, so each iteration starts from a fresh copy, made
    // while the clock is stopped.
    WordList list = loaded;
    // Each iteration writes over the messages of the one before, so the file does not grow with
    // the number of iterations.
    std::rewind(messages);
    Report out(messages);
    state.ResumeTiming();
    benchmark::DoNotOptimize(resolveDuplicates(&list, &out));
    // Inside the timed part: writing the last held messages belongs to the cost.
    out.flush();
  }
  std::fclose(messages);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Resolve)
    ->Arg(1 << 10)->Arg(1 << 14)->Arg(65535)->Arg(1 << 20)->Arg(1 << 22)
    ->Unit(benchmark::kMillisecond);

void BM_AllPairsScan(benchmark::State& state) {
  const PlainEntries input =
      realisticEntries(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    // The scan clears the entries it drops, so a second pass over the same ones would find less to
    // do.
    PlainEntries entries = input;
    std::ostringstream out;
    state.ResumeTiming();
    benchmark::DoNotOptimize(allPairsScan(&entries, out));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// The sizes stop at 65535, where the scan already looks at about 4.3 billion pairs.
BENCHMARK(BM_AllPairsScan)
    ->Arg(1 << 10)->Arg(1 << 14)->Arg(65535)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
