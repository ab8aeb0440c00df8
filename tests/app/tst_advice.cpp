/*
 * Tests the advice given for errors about the data files. Each row's lambda throws one error, the
 * test catches it as std::exception and hands it to TAdvice::ForDataFiles with files under a fixed
 * home. The result must begin with the row's Italian text, or be empty when the error is about no
 * library or deck file. A second test checks ForAutostart on a file error and on one that names no
 * file.
 */
#include "app/advice.h"
#include "app/datafiles.h"
#include "app/deckerrors.h"
#include "common/testregistry.h"
#include "framework/core/exceptions.h"

#include <QTest>
#include <functional>

// Lets std::function<void()> serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(std::function<void()>)

// What each error of the data files advises, in the interface's own
// language: which file, and what about it.
class TestAdvice : public QObject {
    Q_OBJECT
    const TDataFiles m_files = TDataFiles::Under(QStringLiteral("/home/lettore/.local/share"));

private slots:
    void forDataFiles_data() {
        QTest::addColumn<std::function<void()>>("raise");
        QTest::addColumn<QString>("advice"); // how it begins; "" for none
        const TDataFiles f = m_files;
        // Advice is read as UTF-8 so accented letters in the expected text compare correctly.
        const auto row = [](const char* name, std::function<void()> raise, const char* advice) {
            QTest::newRow(name) << raise << QString::fromUtf8(advice);
        };
        row(
            "no library", [f] { throw EFOpenError(f.Library); },
            "Orvalia legge i versetti da questo file");
        row(
            "library too large", [f] { throw EFTooLargeError(f.Library, 64 << 20); },
            "La raccolta dei versetti è troppo grande");
        // Too many lines earns the same advice as a library too large in bytes.
        row(
            "library of too many lines", [f] { throw ETooManyLinesError(f.Library, 5); },
            "La raccolta dei versetti è troppo grande");
        row(
            "deck in use", [f] { throw EDeckBusyError(f.Deck); },
            "Un'altra copia di Orvalia sta usando il mazzo");
        row(
            "deck is the library", [f] { throw EDeckIsLibraryError(f.Deck); },
            "Il mazzo deve essere un file a sé");
        row(
            "not a deck", [f] { throw ENotADeckError(f.Deck, QStringLiteral("/etc/passwd")); },
            "Eliminare il mazzo (o il collegamento)");
        row(
            "full disk", [f] { throw EWriteError(f.Deck, QStringLiteral("no space left")); },
            "Risolta la causa (il più delle volte un disco pieno)");
        row(
            "read-only deck", [f] { throw EFCreateError(f.Deck); },
            "Il mazzo tiene i versetti ancora da mostrare: controllare");
        row(
            "deck too large", [f] { throw EFTooLargeError(f.Deck, 64 << 20); },
            "Il mazzo tiene i versetti ancora da mostrare e si può eliminare");
        // The font, a file outside the data files, an error naming no file and a non-file error
        // all expect no advice.
        row(
            "the font", [f] { throw EFOpenError(f.Font); }, "");
        row(
            "another file", [] { throw EFOpenError(QStringLiteral("/tmp/altro")); }, "");
        row(
            "no file named", [] { throw EReadError(); }, "");
        row(
            "not a file error", [] { throw EOutOfResources(QStringLiteral("no timers")); }, "");
    }
    void forDataFiles() {
        QFETCH(std::function<void()>, raise);
        QFETCH(QString, advice);
        // Throwing for real hands ForDataFiles the exception as a catch site would see it; QFAIL
        // marks a lambda that returned.
        try {
            raise();
            QFAIL("nothing raised");
        } catch (const std::exception& error) {
            const QString given = TAdvice::ForDataFiles(error, m_files);
            // An empty expectation requires an exactly empty result, not merely any prefix.
            if (advice.isEmpty())
                QCOMPARE(given, QString());
            else
                QVERIFY2(given.startsWith(advice), qPrintable(given));
        }
    }

    void forAutostartNamesTheFolder() {
        const QString advice =
            TAdvice::ForAutostart(EFCreateError(QStringLiteral("/x/autostart/orvalia.desktop")));
        // From "/x/autostart/orvalia.desktop" the advice must name the folder "/x/autostart"
        // followed by a colon.
        QVERIFY2(advice.contains(QStringLiteral("/x/autostart:")), qPrintable(advice));
        QCOMPARE(TAdvice::ForAutostart(EReadError()), QString());
    }
};
ORVALIA_REGISTER_TEST(TestAdvice)

#include "tst_advice.moc"
