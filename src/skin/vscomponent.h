#pragma once

#include <QObject>

// Base of the skin library's non-visual components. The owner (the QObject
// parent) frees the component; objectName() is the component's Name.
class TVsComponent : public QObject {
    Q_OBJECT
public:
    explicit TVsComponent(QObject* AOwner = nullptr) : QObject(AOwner) {}
};
