// Preloaded into a program under test, makes the creation of files whose
// names match a pattern fail with the error given, as a full disk, a quota,
// a lack of file handles or a folder that denies new files would:
//
//   LD_PRELOAD=libfaultyopen.so FAULTY_OPEN_NAMES='*/.VCURR.IX.*' FAULTY_OPEN_ERROR=28 program
//
// Only opens that may create a file (O_CREAT) are refused; every other call
// goes to the C library as usual.
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <fnmatch.h>

namespace {

bool refused(const char* path, int flags) {
    const char* pattern = std::getenv("FAULTY_OPEN_NAMES");
    const char* error = std::getenv("FAULTY_OPEN_ERROR");
    if (!(flags & O_CREAT) || !pattern || !error || !path || fnmatch(pattern, path, 0) != 0)
        return false;
    errno = std::atoi(error);
    return true;
}

mode_t modeOf(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

template <class Call> Call next(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (refused(path, flags))
        return -1;
    static const auto call = next<int (*)(const char*, int, ...)>("open");
    return call(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (refused(path, flags))
        return -1;
    static const auto call = next<int (*)(const char*, int, ...)>("open64");
    return call(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (refused(path, flags))
        return -1;
    static const auto call = next<int (*)(int, const char*, int, ...)>("openat");
    return call(folder, path, flags, mode);
}

int openat64(int folder, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    if (refused(path, flags))
        return -1;
    static const auto call = next<int (*)(int, const char*, int, ...)>("openat64");
    return call(folder, path, flags, mode);
}
}
