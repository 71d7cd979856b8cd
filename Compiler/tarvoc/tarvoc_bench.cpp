// The in-memory stages of a run: loading, duplicate resolution against the
// plain all-pairs scan it replaces, and the whole pipeline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

#include "all_pairs_scan.h"
#include "duplicates.h"
#include "line_reader.h"
#include "output_buffer.h"
#include "word_list.h"
#include "word_table.h"

namespace {

// The two lists of bench/time_run.sh. The largest table that fits: 5,000
// distinct entries of ten bytes. A dictionary-sized list: 60% of the lines
// repeat an earlier word, a third of those with another translation.
std::string maxTableList() {
  std::string text;
  for (int i = 0; i < 5000; ++i) {
    const std::string n = std::to_string(1000 + i);
    text += "w" + n + "\tt" + n + "\n";
  }
  return text;
}

std::string dictionaryList(std::size_t lines) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> roll(0, 1);
  std::vector<std::size_t> fresh;
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) {
    const double r = roll(random);
    if (fresh.empty() || r < 0.4) {
      fresh.push_back(i);
      text += "Wort" + std::to_string(i) + "\tthe translation of " +
              std::to_string(i) + "\n";
    } else {
      const std::size_t j = fresh[random() % fresh.size()];
      text += "Wort" + std::to_string(j) + "\tthe translation of " +
              (r < 0.8 ? std::to_string(j) : "other " + std::to_string(i)) +
              "\n";
    }
  }
  return text;
}

const std::string& listText(int which) {
  static const std::string lists[] = {maxTableList(), dictionaryList(400000)};
  return lists[which];
}

WordList load(const std::string& text) {
  std::istringstream in(text);
  LineReader reader(&in);
  WordList list;
  loadWordList(&reader, &list);
  return list;
}

void BM_Load(benchmark::State& state) {
  const std::string& text = listText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    WordList list = load(text);
    benchmark::DoNotOptimize(list.size());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
}
BENCHMARK(BM_Load)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Load, resolve, compact, the cleaned list's text and the table's bytes.
void BM_Pipeline(benchmark::State& state) {
  const std::string& text = listText(static_cast<int>(state.range(0)));
  std::size_t messages = 0;
  for (auto _ : state) {
    WordList list = load(text);
    OutputBuffer out;
    if (resolveDuplicates(&list, &out)) {
      compactWordList(&list);
      OutputBuffer cleaned;
      appendWordListText(list, &cleaned);
      benchmark::DoNotOptimize(cleaned.held().data());
    }
    std::string table;
    encodeWordTable(list, &table);
    benchmark::DoNotOptimize(table.data());
    messages = static_cast<std::size_t>(
        std::count(out.held().begin(), out.held().end(), '\n'));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(text.size()));
  state.counters["messages"] = static_cast<double>(messages);
}
BENCHMARK(BM_Pipeline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// About a fifth of the entries repeat an earlier one exactly and about one in
// two hundred repeats a word with another translation.
PlainEntries realisticEntries(std::size_t n) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> kind(0, 999);
  PlainEntries entries;
  for (std::size_t i = 0; i < n; ++i) {
    const int k = kind(random);
    if (i > 0 && k < 205) {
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
  std::size_t messages = 0;
  for (auto _ : state) {
    state.PauseTiming();
    WordList list = loaded;
    OutputBuffer out;
    state.ResumeTiming();
    benchmark::DoNotOptimize(resolveDuplicates(&list, &out));
    messages = static_cast<std::size_t>(
        std::count(out.held().begin(), out.held().end(), '\n'));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["messages"] = static_cast<double>(messages);
}
BENCHMARK(BM_Resolve)
    ->Arg(1 << 10)->Arg(1 << 14)->Arg(65535)->Arg(1 << 20)->Arg(1 << 22)
    ->Unit(benchmark::kMillisecond);

void BM_AllPairsScan(benchmark::State& state) {
  const PlainEntries input =
      realisticEntries(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    PlainEntries entries = input;
    std::ostringstream out;
    state.ResumeTiming();
    benchmark::DoNotOptimize(allPairsScan(&entries, out));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AllPairsScan)
    ->Arg(1 << 10)->Arg(1 << 14)->Arg(65535)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
