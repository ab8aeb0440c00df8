#pragma once

#include <QWidget>

class TVsComposer;
class TVsImage;
class TVsLabel;
class TVsSkin;

// The main window: one verse on the skin, an about picture and a close
// picture.
class Tfm : public QWidget {
    Q_OBJECT
public:
    explicit Tfm(QWidget* parent = nullptr);

    TVsComposer* VsComposer1 = nullptr;
    TVsSkin* VsSkin1 = nullptr;
    TVsLabel* Label1 = nullptr;   // the verse
    TVsLabel* Label2 = nullptr;   // its reference
    TVsImage* VsImage1 = nullptr; // opens the about box
    TVsImage* VsImage2 = nullptr; // ends the program

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormClose(QObject* Sender);
    void VsImage1Click(QObject* Sender);
    void VsImage2Click(QObject* Sender);

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildAccessibility();
    // Puts "reference — text" on the clipboard.
    void copyVerse();
};

extern Tfm* fm;
