#pragma once

#include <Qt>

// Shows a cursor over the whole application for as long as the guard lives and
// puts the previous one back when it goes, also when the work in between
// fails. Without a GUI application, or off the main thread, it does nothing.
class CursorGuard {
public:
    explicit CursorGuard(Qt::CursorShape shape);
    ~CursorGuard();

    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

private:
    bool m_active = false;
};
