#include "app/random.h"

#include <QDateTime>

namespace {
std::uint32_t g_seed = 0;
std::function<QTime()> g_clock;
} // namespace

std::uint32_t RandSeed() {
    return g_seed;
}

void SetRandSeed(std::uint32_t seed) {
    g_seed = seed;
}

void SetUtcClock(std::function<QTime()> clock) {
    g_clock = std::move(clock);
}

void Randomize() {
    const QTime now = g_clock ? g_clock() : QDateTime::currentDateTimeUtc().time();
    g_seed = static_cast<std::uint32_t>(now.msecsSinceStartOfDay());
}

std::uint32_t Random(std::uint32_t n) {
    g_seed = g_seed * 134775813u + 1u;
    return static_cast<std::uint32_t>((std::uint64_t{n} * g_seed) >> 32);
}
