/*
 * Sets an application-wide override cursor while the guard lives and restores it afterwards, but
 * only inside a GUI application and on its thread.
 */
#include "framework/controls/cursorguard.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

CursorGuard::CursorGuard(Qt::CursorShape shape) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    m_active = app && QThread::currentThread() == app->thread();
    if (m_active) {
        QGuiApplication::setOverrideCursor(QCursor(shape));
    }
}

CursorGuard::~CursorGuard() {
    if (m_active) {
        QGuiApplication::restoreOverrideCursor();
    }
}
