#pragma once

#include "framework/events.h"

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
