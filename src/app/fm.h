#pragma once

#include <QWidget>
#include <memory>

class CursorGuard;
class QMenu;
class TAboutBox;
class TBibleChoice;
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
    ~Tfm() override;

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

    // The scroll's context menu, made afresh each time it opens, for the
    // caller to show and delete.
    QMenu* ContextMenu();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The about box, made the first time it is asked for and ended with the
    // main window, unless someone else made it first.
    TAboutBox* aboutBox();

    void buildLayout();
    // Gives the reference label the height its face needs.
    void fitReference();
    void buildAccessibility();
    void buildContextMenu();
    // Puts "reference — text" on the clipboard.
    void copyVerse();
    // The menu of the Bibles the verses can come from, filled as it opens.
    void fillBibleMenu(QMenu* menu);
    TBibleChoice* bibleChoice();
    void showContextMenu(const QPoint& globalPosition);

    bool m_madeAboutBox = false;
    bool m_iconAsked = false;
    TBibleChoice* m_bibleChoice = nullptr;
    // The busy pointer while a Bible is being written.
    std::unique_ptr<CursorGuard> m_busy;
};

extern Tfm* fm;
