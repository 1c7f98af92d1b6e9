// Reading the registry store's text: one key of many values, or of many keys, as a store grows when a
// tool writes entry after entry into it. The time per entry must stay flat as the key grows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/registry_tree.h"

namespace {

std::string StoreWithOneKeyOfValues(std::int64_t values) {
    std::string text = "Dunel registry 1\n\n[HKEY_LOCAL_MACHINE\\Software\\Dunel\\Settings]\n";
    for (std::int64_t i = 0; i < values; ++i)
        text += "\"Value " + std::to_string(i) + "\"=\"" + std::to_string(i * 7) + "\"\n";
    return text;
}

std::string StoreWithOneKeyOfKeys(std::int64_t keys) {
    std::string text = "Dunel registry 1\n";
    for (std::int64_t i = 0; i < keys; ++i) text += "\n[HKEY_CLASSES_ROOT\\Key " + std::to_string(i) + "]\n@=\"x\"\n";
    return text;
}

void Parse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        dunel::RegistryTextDamage damage;
        benchmark::DoNotOptimize(dunel::ParseRegistryText(text, damage));
        if (damage.Any()) state.SkipWithError("the store text is damaged");
    }
    state.SetComplexityN(state.range(0));
    state.counters["per entry"] =
        benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                    benchmark::Counter::kInvert);
}

void ParseKeyOfValues(benchmark::State& state) { Parse(state, StoreWithOneKeyOfValues(state.range(0))); }
BENCHMARK(ParseKeyOfValues)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

void ParseKeyOfKeys(benchmark::State& state) { Parse(state, StoreWithOneKeyOfKeys(state.range(0))); }
BENCHMARK(ParseKeyOfKeys)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
