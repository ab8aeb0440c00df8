// Start-up benchmark: runs programs that each end at their first paint (see
// firstpaint.h), in turn, round after round, so that a noisy machine weighs
// on all of them alike, and prints for each the median time to first paint
// and the median peak memory, with their ratios to the first program given.
//
//   startup ROUNDS NAME=PROGRAM [NAME=PROGRAM...]

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Program {
    std::string name;
    std::string path;
    std::vector<double> paintMs;
    std::vector<double> peakMb;
};

long long monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One run: the time to first paint the program reports, and its peak
// resident memory. False if the program failed.
bool runOnce(Program& program) {
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    const std::string start = "ORVALIA_BENCH_T0=" + std::to_string(monotonicNs());
    std::vector<char*> env{const_cast<char*>(start.c_str())};
    for (char** entry = environ; *entry; ++entry)
        env.push_back(*entry);
    env.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.path.c_str()), nullptr};

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.path.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, size_t(got));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    long long ns = 0;
    if (std::sscanf(output.c_str(), "first paint %lld", &ns) != 1)
        return false;
    program.paintMs.push_back(ns / 1e6);
    program.peakMb.push_back(usage.ru_maxrss / 1024.0);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROUNDS NAME=PROGRAM [NAME=PROGRAM...]\n", argv[0]);
        return 2;
    }
    const int rounds = std::max(1, std::atoi(argv[1]));
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t equals = arg.find('=');
        if (equals == std::string::npos) {
            std::fprintf(stderr, "not NAME=PROGRAM: %s\n", argv[i]);
            return 2;
        }
        programs.push_back({arg.substr(0, equals), arg.substr(equals + 1), {}, {}});
    }

    // One run of each first, not counted: it fills the disk cache and the
    // font cache as the second start of the day finds them.
    for (Program& program : programs) {
        if (!runOnce(program)) {
            std::fprintf(stderr, "%s failed\n", program.path.c_str());
            return 1;
        }
        program.paintMs.clear();
        program.peakMb.clear();
    }
    for (int round = 0; round < rounds; ++round) {
        // Each round starts with a different program.
        for (size_t k = 0; k < programs.size(); ++k) {
            Program& program = programs[(round + k) % programs.size()];
            if (!runOnce(program)) {
                std::fprintf(stderr, "%s failed\n", program.path.c_str());
                return 1;
            }
        }
    }

    const Program& base = programs.front();
    const double basePaint = median(base.paintMs);
    const double basePeak = median(base.peakMb);
    std::printf("%d rounds; medians; ratios to %s\n", rounds, base.name.c_str());
    std::printf("%-22s %12s %8s %12s %8s\n", "program", "first paint", "ratio", "peak memory", "ratio");
    for (const Program& program : programs) {
        const double paint = median(program.paintMs);
        const double peak = median(program.peakMb);
        std::printf("%-22s %9.2f ms %7.2fx %9.1f MB %7.2fx\n", program.name.c_str(), paint,
                    paint / basePaint, peak, peak / basePeak);
    }
    return 0;
}
