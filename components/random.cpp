// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#include "random.h"

#include <chrono>
#include <random>

namespace {
// Holds the one Mersenne Twister engine that seeding and drawing share; unseeded, it gives the
// same sequence in every run.
std::mt19937& Generator()
{
    static std::mt19937 Engine;
    return Engine;
}

std::optional<std::uint32_t> PinnedSeed;
}

void PinRandomizeSeed(std::optional<std::uint32_t> Seed)
{
    PinnedSeed = Seed;
}

void Randomize()
{
    if (PinnedSeed) {
        SetRandSeed(*PinnedSeed);
        return;
    }
    const auto Now = std::chrono::system_clock::now().time_since_epoch();
    const auto Ticks = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Now).count());
    // A seed_seq keeps 32 bits of each value, so the tick count goes in as two halves.
    std::seed_seq Seed { std::uint32_t(Ticks), std::uint32_t(Ticks >> 32) };
    Generator().seed(Seed);
}

void SetRandSeed(std::uint32_t Seed)
{
    Generator().seed(Seed);
}

int Random(int Range)
{
    // The distribution needs a lower bound no greater than its upper one.
    if (Range <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, Range - 1)(Generator());
}
