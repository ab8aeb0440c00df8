#include "credits/secretpanel.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();

    QWidget window;
    window.setWindowTitle(QStringLiteral("Orvalia credits"));
    auto* layout = new QVBoxLayout(&window);

    auto* panel = new TSecretPanel(&window);
    panel->setFixedSize(280, 95);
    panel->SetCycled(true);
    QStringList lines{QStringLiteral("Orvalia")};
    for (int i = 2; i <= 37; ++i)
        lines.append(i % 6 == 0 ? QString() : QStringLiteral("Riga %1").arg(i));
    panel->SetLines(lines);
    if (arguments.contains(QStringLiteral("--horizontal")))
        panel->SetScrollDirection(sdHorizontal);
    if (arguments.contains(QStringLiteral("--rtl")))
        panel->setLayoutDirection(Qt::RightToLeft);
    if (arguments.contains(QStringLiteral("--sync")))
        panel->SetAsyncDrawing(false);
    new QLabel(QStringLiteral("Orvalia"), panel);

    auto* toggle = new QPushButton(QStringLiteral("Avvia / ferma"), &window);
    QObject::connect(toggle, &QPushButton::clicked, panel,
                     [panel] { panel->SetActive(!panel->Active()); });
    layout->addWidget(panel);
    layout->addWidget(toggle);

    window.show();
    panel->SetActive(true);
    return QApplication::exec();
}
