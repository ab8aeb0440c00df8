#pragma once

#include <QDialog>

// The about box: created hidden at start and shown modally from the main
// window's about picture, as often as the user asks.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

extern TAboutBox* AboutBox;
