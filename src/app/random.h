#pragma once

#include <QTime>

#include <cstdint>
#include <functional>

// The process-wide pseudo-random generator the deck shuffles with. Its one
// 32-bit seed starts at 0 and lives as long as the process.
std::uint32_t RandSeed();
void SetRandSeed(std::uint32_t seed);

// Seeds from the time of day in UTC: milliseconds since midnight.
void Randomize();

// Advances the seed, then returns a value from 0 to n - 1 (n >= 1).
std::uint32_t Random(std::uint32_t n);

// Where Randomize reads the time of day (UTC). Replaced by tests that need a
// known seed; an empty function restores the system clock.
void SetUtcClock(std::function<QTime()> clock);
