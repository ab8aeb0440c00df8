#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <vector>

// Test classes of one executable register themselves here; the shared main
// runs each in turn.
namespace testing_registry {

using Factory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<Factory>& factories() {
    static std::vector<Factory> all;
    return all;
}

template <class T>
struct Registration {
    Registration() { factories().push_back([] { return std::make_unique<T>(); }); }
};

} // namespace testing_registry

#define ORVALIA_REGISTER_TEST(Class)                                                               \
    static const testing_registry::Registration<Class> registration_##Class;
