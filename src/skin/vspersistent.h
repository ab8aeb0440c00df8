#pragma once

#include "framework/core/events.h"

#include <QObject>

// Base of the skin library's persistent objects that report their changes.
// Changes made between BeginUpdate and the matching EndUpdate are reported
// once, by that EndUpdate.
class TVsPersistent : public QObject {
    Q_OBJECT
public:
    explicit TVsPersistent(QObject* parent = nullptr) : QObject(parent) {}

    void BeginUpdate() { ++m_updateCount; }
    // Closes one BeginUpdate (if any is open) and calls Changed in every case,
    // so an EndUpdate always reports, even when nothing changed.
    void EndUpdate();
    // Calls OnChange with this object as sender, unless an update is open.
    void Changed();

    int UpdateCount() const { return m_updateCount; }

    TNotifyEvent OnChange;

private:
    int m_updateCount = 0;
};

// Holds one update of Target open for the guard's lifetime: BeginUpdate when
// made, EndUpdate when it goes out of scope, whether the code in between
// returns or throws. Either way the change is reported, once.
//
// On a normal exit an exception from the report (an OnChange handler)
// reaches the caller as from any call. When the code in between threw, the
// report runs while that exception is on its way out; one from the report
// then cannot travel with it and is dropped, so the caller sees the first
// failure instead of the program ending.
class TVsUpdateGuard {
public:
    explicit TVsUpdateGuard(TVsPersistent& Target);
    ~TVsUpdateGuard() noexcept(false);

    TVsUpdateGuard(const TVsUpdateGuard&) = delete;
    TVsUpdateGuard& operator=(const TVsUpdateGuard&) = delete;

private:
    TVsPersistent& m_target;
    int m_exceptionsWhenOpened;
};
