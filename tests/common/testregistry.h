#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Test classes of one executable register themselves here by name; the
// shared main runs each in turn, or the one named first on its command line
// (CTest has one entry per class, so that a failing class runs alone).
namespace testing_registry {

using Factory = std::function<std::unique_ptr<QObject>()>;

struct Entry {
    const char* name;
    Factory make;
};

inline std::vector<Entry>& entries() {
    static std::vector<Entry> all;
    return all;
}

template <class T>
struct Registration {
    explicit Registration(const char* name) {
        entries().push_back({name, [] { return std::make_unique<T>(); }});
    }
};

} // namespace testing_registry

// On a line of its own at the end of the test's file: the build reads the
// class names from these lines.
#define ORVALIA_REGISTER_TEST(Class)                                                               \
    static const testing_registry::Registration<Class> registration_##Class(#Class);
