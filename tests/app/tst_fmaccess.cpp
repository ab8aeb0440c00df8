/*
 * Checks what a screen reader and the keyboard get from the verse window. Before each test, init
 * points XDG_DATA_HOME at a temporary folder, writes a one-verse library there and only then
 * creates and shows fm, so every test starts from the same verse. cleanup deletes the window, so
 * each data row gets a fresh one. The tests cover the accessible tree, the window's description,
 * Tab order, the keys that press the close picture, and what Ctrl+C copies.
 */
#include "app/fm.h"
#include "common/accessibility.h"
#include "common/testregistry.h"
#include "framework/core/application.h"
#include "skin/vsimage.h"
#include "skin/vslabel.h"

#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

class TestFmAccess : public QObject {
    Q_OBJECT
    QTemporaryDir m_home;

private slots:
    void init() {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        const QString folder = m_home.path() + "/ovrel/";
        // m_home lives as long as the test object, so files from an earlier test are removed here
        // before the library is written again.
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        QFile library(folder + "VRDAT.VLN");
        QVERIFY(library.open(QIODevice::WriteOnly));
        library.write("Giovanni 11:35*Ges\xf9 pianse.\r\n");
        library.close();

        fm = new Tfm;
        fm->show();
        // The window must be active, because later tests check which widget holds the focus and
        // send keys to it.
        QVERIFY(QTest::qWaitForWindowActive(fm));
        QCOMPARE(fm->Label1->Caption(), QStringLiteral("Gesù pianse."));
    }
    void cleanup() {
        delete fm;
        fm = nullptr;
    }

    // Each row names a child control by object name, with the role, name and description it must
    // report.
    void controlsTellAssistiveTechnology_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("verse") << "Label1" << QAccessible::StaticText << "Gesù pianse."
                               << "Versetto";
        QTest::newRow("reference") << "Label2" << QAccessible::StaticText << "Giovanni 11:35"
                                   << "Riferimento";
        QTest::newRow("about picture")
            << "VsImage1" << QAccessible::Button << "Notizie"
            << "Mostra informazioni riguardanti l'autore del programma e le fonti citate";
        QTest::newRow("close picture") << "VsImage2" << QAccessible::Button << "Chiudi"
                                       << "Cliccare qui per chiudere questa finestra";
    }
    void controlsTellAssistiveTechnology() {
        QFETCH(QString, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        // Reachable from the window's tree, as a screen reader walks it.
        VerifyToldAccessible(fm->findChild<QWidget*>(control), {role, name, description, {}}, fm,
                             3);
        // The helper reports failure through QTest instead of returning a value, so this check
        // stops the test before the window is queried.
        if (QTest::currentTestFailed())
            return;
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(fm);
        QCOMPARE(window->text(QAccessible::Name), Application::Title());
    }

    // A screen reader announces the window as it comes up by its title and
    // description, then the focused object, which is the window itself: the
    // description is the verse, then its reference, as on the scroll.
    void windowIsDescribedByTheVerse_data() {
        // When asDealt is true, the captions set at init stay and the reference and text columns
        // are ignored. When it is false, both labels are replaced before the window is queried.
        QTest::addColumn<bool>("asDealt");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description");
        // The verse dealt at init gives text, a newline, then reference: "Gesù pianse.\nGiovanni
        // 11:35".
        QTest::newRow("dealt verse") << true << ""
                                     << ""
                                     << "Gesù pianse.\nGiovanni 11:35";
        // With an empty reference only the text is left, with no trailing newline.
        QTest::newRow("no reference") << false << ""
                                      << "Gesù pianse."
                                      << "Gesù pianse.";
        QTest::newRow("nothing shown") << false << ""
                                       << ""
                                       << "";
    }
    void windowIsDescribedByTheVerse() {
        QFETCH(bool, asDealt);
        QFETCH(QString, reference);
        QFETCH(QString, text);
        QFETCH(QString, description);
        if (!asDealt) {
            fm->Label2->SetCaption(reference);
            fm->Label1->SetCaption(text);
        }
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(fm);
        QVERIFY(window);
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), Application::Title());
        QCOMPARE(window->text(QAccessible::Description), description);
        QVERIFY(window->state().focused);
        QCOMPARE(window->focusChild(), window);
    }

    void tabGoesRoundThePictures() {
        // No picture holds the focus before the keyboard is used.
        QCOMPARE(QApplication::focusWidget(), fm);
        // Tab cycles between the two pictures alone: the third Tab wraps from VsImage2 back to
        // VsImage1, and Backtab from VsImage1 goes back to VsImage2.
        const QList<QWidget*> order{fm->VsImage1, fm->VsImage2, fm->VsImage1};
        for (QWidget* expected : order) {
            // Each key goes to whatever holds the focus now, as a real key press would.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), expected);
        }
        QTest::keyClick(fm->VsImage1, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), fm->VsImage2);
    }

    // A message loop that has ended once doesn't run again in the same
    // process, so the keys are checked against the close picture's click;
    // that the click ends the program is TestFm's.
    void keysPressTheClosePicture_data() {
        QTest::addColumn<bool>("onThePicture");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("presses");
        QTest::newRow("Esc") << false << int(Qt::Key_Escape) << 1;
        QTest::newRow("Esc with the picture focused") << true << int(Qt::Key_Escape) << 1;
        QTest::newRow("Space on the picture") << true << int(Qt::Key_Space) << 1;
        QTest::newRow("Enter on the picture") << true << int(Qt::Key_Return) << 1;
        // Esc presses the close picture from anywhere, but Space does so only when the picture has
        // the focus.
        QTest::newRow("Space on the window") << false << int(Qt::Key_Space) << 0;
    }
    void keysPressTheClosePicture() {
        QFETCH(bool, onThePicture);
        QFETCH(int, key);
        QFETCH(int, presses);
        int pressed = 0;
        fm->VsImage2->OnClick = [&pressed](QObject* sender) {
            QCOMPARE(sender, fm->VsImage2);
            ++pressed;
        };
        if (onThePicture)
            fm->VsImage2->setFocus(Qt::TabFocusReason);
        // When onThePicture is false, the key goes to the window itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(pressed, presses);
    }

    // A copy is the reference, a space, an em dash, a space, then the text. With no reference only
    // the text is copied. With nothing shown the clipboard keeps its earlier contents.
    void copyPutsReferenceAndText_data() {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("copied");
        QTest::newRow("verse") << "Giovanni 11:35"
                               << "Gesù pianse."
                               << "Giovanni 11:35 \u2014 Gesù pianse.";
        QTest::newRow("no reference") << ""
                                      << "Gesù pianse."
                                      << "Gesù pianse.";
        QTest::newRow("nothing shown") << ""
                                       << ""
                                       << "unchanged";
    }
    void copyPutsReferenceAndText() {
        QFETCH(QString, reference);
        QFETCH(QString, text);
        QFETCH(QString, copied);
        fm->Label2->SetCaption(reference);
        fm->Label1->SetCaption(text);
        // This value is a marker: in the "nothing shown" row it must still be there after Ctrl+C.
        QGuiApplication::clipboard()->setText(QStringLiteral("unchanged"));
        QTest::keyClick(fm, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    }
};
ORVALIA_REGISTER_TEST(TestFmAccess)

#include "tst_fmaccess.moc"
