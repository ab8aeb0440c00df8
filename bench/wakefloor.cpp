// The floor for a thread that wakes every 30 ms and does nothing else: the
// processor time its wake-ups alone cost on this machine, as a share of one
// core. The credits panel's worker cannot cost less than this.
//
//   wakefloor [seconds]
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

int main(int argc, char* argv[]) {
    using Clock = std::chrono::steady_clock;
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    std::mutex mutex;
    std::condition_variable wake;
    timespec used{};
    const auto start = Clock::now();
    std::thread worker([&] {
        std::unique_lock lock(mutex);
        const auto end = start + std::chrono::seconds(seconds);
        while (Clock::now() < end) {
            const auto deadline = Clock::now() + std::chrono::milliseconds(30);
            while (Clock::now() < deadline)
                wake.wait_until(lock, deadline);
        }
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    });
    worker.join();
    const double span = std::chrono::duration<double>(Clock::now() - start).count();
    const double ms = used.tv_sec * 1e3 + used.tv_nsec / 1e6;
    std::printf("floor    a thread waking every 30 ms %6.3f %% of a core (%.1f ms in %.0f s)\n",
                ms / span / 10, ms, span);
}
