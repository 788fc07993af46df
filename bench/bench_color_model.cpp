/*
 * Times the colour conversions with Google Benchmark. Single HslToRgb and RgbToHsl calls are
 * driven by a counter that steps through 24-bit values, and the whole colour field is built two
 * ways: pixel by pixel, and row by row through HueRow. The two field timings compare two ways of
 * filling the same plane with the same colours.
 */
#include "color_model.h"
#include "hue_row.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

using namespace palette;

namespace {

void BM_HslToRgb(benchmark::State& state)
{
    std::int32_t i = 0;
    for (auto _ : state) {
        std::int32_t r, g, b;
        // Each byte of i feeds one argument, so every call gets a different triple on the 0..255
        // scale.
        HslToRgb(float(i & 255), float((i >> 8) & 255), float((i >> 16) & 255), r, g, b);
        benchmark::DoNotOptimize(r + g + b);
        // 40503 is odd, so stepping by it modulo 2^24 visits every 24-bit value before any
        // repeats.
        i = (i + 40503) & 0xFFFFFF;
    }
}
BENCHMARK(BM_HslToRgb);

void BM_RgbToHsl(benchmark::State& state)
{
    std::int32_t i = 0;
    for (auto _ : state) {
        std::int32_t h, l, s;
        RgbToHsl(i & 255, (i >> 8) & 255, (i >> 16) & 255, h, l, s);
        benchmark::DoNotOptimize(h + l + s);
        i = (i + 40503) & 0xFFFFFF;
    }
}
BENCHMARK(BM_RgbToHsl);

// The field plane: 255 x 255 conversions and packs into a 257 x 257 buffer.
void BM_FieldPlane(benchmark::State& state)
{
    std::vector<PackedRgb> pixels(257 * 257);
    for (auto _ : state) {
        for (int s = 1; s <= 255; ++s) {
            for (int h = 1; h <= 255; ++h) {
                std::int32_t r, g, b;
                HslToRgb(float(h), 127.5f, float(s), r, g, b);
                // Row 256 - s puts saturation 255 on row 1 and saturation 1 on row 255, at column
                // h. Rows 0 and 256 and columns 0 and 256 are never written.
                pixels[std::size_t(256 - s) * 257 + std::size_t(h)] = PackRgb(r, g, b);
            }
        }
        // The buffer is never read, so these two calls keep the compiler from dropping the stores.
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FieldPlane)->Unit(benchmark::kMicrosecond);

// The same plane row by row, as the field image is made: the same colours.
void BM_FieldPlaneByRows(benchmark::State& state)
{
    std::vector<PackedRgb> pixels(257 * 257);
    for (auto _ : state) {
        // The row's tables are built inside the timed loop, so each iteration pays for their
        // set-up.
        const HueRow hues;
        std::array<PackedRgb, HueRow::hueCount> row;
        for (int s = 1; s <= 255; ++s) {
            hues.Convert(127.5f, float(s), row);
            // Entry 0 of the row is hue firstHue, so the copy starts at column 1, the same layout
            // as BM_FieldPlane.
            std::copy(row.begin(), row.end(), pixels.begin() + std::ptrdiff_t(256 - s) * 257 + HueRow::firstHue);
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FieldPlaneByRows)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
