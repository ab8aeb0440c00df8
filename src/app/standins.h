#pragma once

#include "framework/events.h"

#include <QLabel>
#include <QWidget>

// Plain widgets that give the main window the four members it works with
// until the skin controls take their places.
class TStandInLabel : public QLabel {
    Q_OBJECT
public:
    explicit TStandInLabel(QWidget* parent);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
};

class TStandInImage : public QWidget {
    Q_OBJECT
public:
    TStandInImage(const QString& caption, QWidget* parent);
    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_caption;
    bool m_pressed = false;
};
