#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;
class TImage;
class TPanel;
class TProUrlLabel;
class TRxLabel;
class TSecretPanel;

// The about box: what the program is and which version, that it is free,
// where the text of its verses is published and where its verses come from,
// over a panel that scrolls the credits while the box is open. Created
// hidden at start and shown modally from the main window's about picture as
// often as the user asks; closing only hides it.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    TPanel* Panel1 = nullptr;
    TImage* ProgramIcon = nullptr;
    QPushButton* OKButton = nullptr;
    TSecretPanel* SecretPanel1 = nullptr;
    TRxLabel* RxLabel1 = nullptr;         // the program's name and version
    TRxLabel* RxLabel2 = nullptr;         // the free-use notice
    TProUrlLabel* ProUrlLabel1 = nullptr; // where the verses' text is published

    void FormShow(QObject* Sender);
    void OKButtonClick(QObject* Sender);
    void FormClose(QObject* Sender);

    // Widens the box where the platform draws a frame that would cut its
    // caption short; called on construction with the running platform.
    void MakeRoomForCaption(const QString& platform);

    // The page where the text of the verses is published, as the link shows
    // it and the credits name it.
    static QString BiblePage();
    // The credits, one entry per row of the scroll.
    static QStringList Credits();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    void buildLayout();
    void buildAccessibility();
    bool knownFrame() const;
    QPoint centredFramePosition() const;
    void showPictureForScreen();

    // Set from each showing until the box's client area has been placed
    // inside a frame the window knows.
    bool m_placing = false;
    // Whether the program's picture is the one drawn for dense screens.
    bool m_densePicture = false;
};

extern TAboutBox* AboutBox;
