#pragma once

#include "framework/controls/control.h"

#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>

class QMenu;
class TPanel;
class TProLabel;
class TProUrlLabel;
class TRxLabel;
class TSecretPanel;
class TVsComposer;
class TVsImage;
class TVsLabel;
class TVsSkin;

// A skinned window holding one of each component, with every event of each
// one logged. A line reads "<component> <event>", followed for mouse events
// by the button, the shift state and the position:
//
//   VsImage1 OnMouseDown left [ssLeft] 12,4
//   VsImage1 OnClick
//   ProLabel1 OnContextPopup 30,8
//
// Each component offers the same context menu ("Menu") and a hint naming
// it; the skin shows hints and its components take that from it. The two
// plain labels can be dragged onto the credits panel, which adds their
// caption to its lines:
//
//   RxLabel1 OnStartDrag
//   SecretPanel1 OnDragDrop RxLabel1 40,30
//   RxLabel1 OnEndDrag SecretPanel1 40,30
class Gallery : public QWidget {
    Q_OBJECT
public:
    explicit Gallery(QWidget* parent = nullptr);
    ~Gallery() override;

    // Every line logged so far.
    const QStringList& Log() const { return m_log; }
    void ClearLog() { m_log.clear(); }
    // The components, by their names.
    QList<TControl*> Components() const;

    TVsComposer* Composer = nullptr;
    TVsSkin* Skin = nullptr;
    TVsImage* VsImage1 = nullptr;
    TVsLabel* VsLabel1 = nullptr;
    TProLabel* ProLabel1 = nullptr;
    TProUrlLabel* ProUrlLabel1 = nullptr;
    TRxLabel* RxLabel1 = nullptr;
    TSecretPanel* SecretPanel1 = nullptr;
    // A panel with a label that takes its colour and reads right to left.
    TPanel* Panel1 = nullptr;
    TRxLabel* RxLabel2 = nullptr;
    QMenu* Menu = nullptr;

signals:
    void logged(const QString& line);

private:
    void watch(TControl* control);
    void dropLabelsOnThePanel();
    void log(const QObject* sender, const QString& what);

    QStringList m_log;
    // Where links went before the gallery took them over.
    std::function<void(const QUrl&)> m_urlOpener;
};

// "left", "right", "middle" or the button's number.
QString ButtonName(Qt::MouseButton button);
// The set flags in order, as "[ssShift,ssLeft]".
QString ShiftStateText(TShiftState shift);
