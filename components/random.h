// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include <cstdint>
#include <optional>

// The runtime's pseudo-random generator: one uniform generator for the
// whole program.

// Seeds the generator from the clock, or with the pinned seed if there is one.
void Randomize();

// Makes Randomize seed with Seed instead of the clock, so that a test can
// repeat a run that seeds itself; std::nullopt goes back to the clock.
void PinRandomizeSeed(std::optional<std::uint32_t> Seed);

// Seeds the generator with a known value, so that a run can be repeated.
void SetRandSeed(std::uint32_t Seed);

// A uniform whole number from 0 to Range - 1, without modulo bias;
// 0 when Range is not positive.
int Random(int Range);
