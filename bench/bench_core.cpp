// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Costs of the recompute cycle and of each arithmetic operation, on the extended type this binary
// was built with (bench_core: x87 long double here; bench_core_emulated: the emulated type).

#include "arithmetic/number_text.h"
#include "arithmetic/size_arithmetic.h"
#include "cycle/recompute_cycle.h"
#include "default_inputs.h"
#include "recording_fields.h"

#include <benchmark/benchmark.h>

using namespace morvellan;

namespace {

// One full cycle with the pauses stubbed; the argument is the total it produces (4010 with the
// defaults, about 2,000,000,000 with a huge bonus on a huge medium).
void BM_Cycle(benchmark::State& state)
{
    testing::RecordingFields fields;
    testing::RecordingServices services;
    if (state.range(0) > 4010) {
        fields.bonus = std::to_string(state.range(0) - 4010);
        fields.medium = "2100000000";
    }
    for (auto _ : state) {
        fields.shownPercentages.clear();
        SpeedButton1Click(fields, services);
        benchmark::DoNotOptimize(fields.gaugeProgress);
    }
    if (fields.result != std::to_string(state.range(0)) || !services.warnings.empty()) {
        state.SkipWithError("the cycle did not give the expected total");
    }
}
BENCHMARK(BM_Cycle)->Arg(4010)->Arg(2000000000);

void BM_TotalMegabytes(benchmark::State& state)
{
    const SizeInputs in = testing::DefaultInputs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TotalMegabytes(in));
    }
}
BENCHMARK(BM_TotalMegabytes);

void BM_FitVideoBitrate(benchmark::State& state)
{
    const SizeInputs in = testing::DefaultInputs();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FitVideoBitrate(in, 4460));
    }
}
BENCHMARK(BM_FitVideoBitrate);

void BM_FillPercent(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(FillPercent(689, 650));
    }
}
BENCHMARK(BM_FillPercent);

void BM_KbitPerSecond(benchmark::State& state)
{
    const Extended bitrate = 6000000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KbitPerSecond(bitrate));
    }
}
BENCHMARK(BM_KbitPerSecond);

void BM_ParseDouble(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseDouble("6000000", '.'));
    }
}
BENCHMARK(BM_ParseDouble);

void BM_ParseDoubleFraction(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseDouble("2.41", '.'));
    }
}
BENCHMARK(BM_ParseDoubleFraction);

void BM_FormatFigure(benchmark::State& state)
{
    const Extended figure = 6700012;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFigure(figure, '.'));
    }
}
BENCHMARK(BM_FormatFigure);

void BM_ParseInteger(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseInteger("4460"));
    }
}
BENCHMARK(BM_ParseInteger);

} // namespace

BENCHMARK_MAIN();
