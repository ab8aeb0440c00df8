#pragma once

#include "app/standins.h"

#include <QWidget>

// The main window: one verse on the skin, an about picture and a close
// picture.
class Tfm : public QWidget {
    Q_OBJECT
public:
    explicit Tfm(QWidget* parent = nullptr);

    TStandInLabel* Label1 = nullptr; // the verse
    TStandInLabel* Label2 = nullptr; // its reference
    TStandInImage* VsImage1 = nullptr; // opens the about box
    TStandInImage* VsImage2 = nullptr; // ends the program

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender);
    void VsImage1Click(QObject* Sender);
    void VsImage2Click(QObject* Sender);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

extern Tfm* fm;
