/*
 * Checks the verse deck: the clock-seeded random generator, the shuffle, the split of a card into
 * reference and text, and whole deals through the Deal helper. Deal runs one deal over its library
 * and deck files in a folder of its own, and keeps the verse handed over, the number of calls and
 * any error. A deal hands over the deck's top card and writes back the rest. An empty or missing
 * deck, or a top line that is empty or has no asterisk, makes it shuffle the library into a new
 * round. init fixes the UTC clock so every shuffle repeats, and cleanup restores the real clock.
 */
#include "app/random.h"
#include "app/textlines.h"
#include "app/versedeck.h"
#include "common/testregistry.h"
#include "decktestsupport.h"
#include "framework/core/exceptions.h"
#include "framework/io/filelock.h"
#include "framework/io/replacefile.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>

namespace {
// The seed is the clock's milliseconds since midnight: 12·3,600,000 + 34·60,000 + 56·1,000 + 789 =
// 45,296,789.
const QTime kWorkedExampleClock(12, 34, 56, 789);
} // namespace

class TestVerseDeck : public QObject {
    Q_OBJECT
private slots:
    void init() {
        SetUtcClock([] { return kWorkedExampleClock; });
    }
    void cleanup() { SetUtcClock(nullptr); }

    void generatorFollowsItsFormula() {
        Randomize();
        QCOMPARE(RandSeed(), 45296789u);
        QList<quint32> draws;
        // Random(n) yields an index below n; drawing with n from 5 down to 1 gives exactly the
        // draws a five-line shuffle makes.
        for (quint32 n = 5; n >= 1; --n)
            draws << Random(n);
        QCOMPARE(draws, (QList<quint32>{2, 1, 1, 0, 0}));

        // The last millisecond of the day gives the largest seed the clock can produce,
        // 86,399,999.
        SetUtcClock([] { return QTime(23, 59, 59, 999); });
        Randomize();
        QCOMPARE(RandSeed(), 86399999u);
    }

    void shuffleDrawsFromTheRemainingLines_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<TLines>("deck");
        // Worked example: taking the draws 2, 1, 1, 0, 0 out of A B C D E picks C (leaving A B D
        // E), then B, then D, then A, then E.
        QTest::newRow("worked example") << 45296789u << TLines{"C", "B", "D", "A", "E"};
        QTest::newRow("seed 0") << 0u << TLines{"A", "B", "E", "C", "D"};
    }
    void shuffleDrawsFromTheRemainingLines() {
        QFETCH(quint32, seed);
        QFETCH(TLines, deck);
        SetRandSeed(seed);
        QCOMPARE(ShuffleLines(TLines{"A", "B", "C", "D", "E"}), deck);
    }

    // The tree-based shuffle must pick exactly the line that deleting drawn
    // lines one by one from a list would pick.
    void shuffleMatchesListRemoval_data() {
        QTest::addColumn<int>("count");
        for (const int count : {1, 2, 63, 64, 65, 128, 5000})
            QTest::addRow("%d lines", count) << count;
    }
    void shuffleMatchesListRemoval() {
        QFETCH(int, count);
        TLines library;
        for (int i = 0; i < count; ++i)
            library << QByteArray::number(i);
        SetRandSeed(123456789u);
        const TLines fast = ShuffleLines(library);

        // Reseeding makes the list version consume the identical draws: an index below the count
        // still left, then that line taken out.
        SetRandSeed(123456789u);
        TLines remaining = library;
        TLines slow;
        while (!remaining.isEmpty())
            slow << remaining.takeAt(Random(static_cast<quint32>(remaining.size())));
        QCOMPARE(fast, slow);
        // An empty library shuffles to an empty list.
        QCOMPARE(ShuffleLines(TLines{}), TLines{});
    }

    void splitsCards_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("reference");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("verse") << QByteArray("Giovanni 11:35*Gesù pianse.")
                               << QByteArray("Giovanni 11:35") << QByteArray("Gesù pianse.");
        // Only the first asterisk splits; later ones stay in the text, and spaces on either side
        // are kept.
        QTest::newRow("second asterisk is text")
            << QByteArray("a*b*c") << QByteArray("a") << QByteArray("b*c");
        QTest::newRow("spaces kept")
            << QByteArray("Rif * testo ") << QByteArray("Rif ") << QByteArray(" testo ");
        // With no asterisk the whole line is text and the reference is empty.
        QTest::newRow("no asterisk")
            << QByteArray("solo testo") << QByteArray() << QByteArray("solo testo");
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
        QTest::newRow("asterisk only") << QByteArray("*") << QByteArray() << QByteArray();
    }
    void splitsCards() {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, reference);
        QFETCH(QByteArray, text);
        const auto [ref, txt] = SplitCard(line);
        QCOMPARE(ref, reference);
        QCOMPARE(txt, text);
    }

    void deals_data() {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<QByteArray>("deckBefore");
        QTest::addColumn<QStringList>("delivered");
        QTest::addColumn<QByteArray>("deckAfter");
        QTest::addColumn<QString>("error");
        using V = QStringList;
        const QByteArray abcde = "A\r\nB\r\nC\r\nD\r\nE\r\n";
        const QByteArray worked = "B\r\nD\r\nA\r\nE\r\n";

        // The fixed clock shuffles A to E into C B D A E as in the worked example. C is handed
        // over with an empty reference, since no line has an asterisk, and the other four become
        // the deck.
        QTest::newRow("no deck: worked example") << abcde << kMissing << V{"", "C"} << worked << "";
        QTest::newRow("empty deck") << abcde << QByteArray("") << V{"", "C"} << worked << "";
        // The deck's lone LF is read as a break like CR LF, and the rest is rewritten with CR LF
        // after every line.
        QTest::newRow("top verse dealt, rest kept with CR LF")
            << abcde << QByteArray("Gv 3:16*Dio ama\r\nX*y\nZ*w") << V{"Gv 3:16", "Dio ama"}
            << QByteArray("X*y\r\nZ*w\r\n") << "";
        QTest::newRow("top begins with the asterisk")
            << abcde << QByteArray("*solo testo\r\nX*y\r\n") << V{"", "solo testo"}
            << QByteArray("X*y\r\n") << "";
        // Dealing the last card leaves an empty deck file, not a missing one.
        QTest::newRow("last verse leaves an empty deck")
            << abcde << QByteArray("Rif*\r\n") << V{"Rif", ""} << QByteArray("") << "";
        // An empty or asterisk-less top line drops the whole deck and starts a new round from the
        // library, so the worked example comes again.
        QTest::newRow("empty top line reshuffles")
            << abcde << QByteArray("\r\nX*y\r\n") << V{"", "C"} << worked << "";
        QTest::newRow("top line without asterisk reshuffles")
            << abcde << QByteArray("nostar\r\nX*y\r\n") << V{"", "C"} << worked << "";
        QTest::newRow("verse lines reshuffled")
            << QByteArray("A*1\r\nB*2\r\nC*3\r\nD*4\r\nE*5\r\n") << kMissing << V{"C", "3"}
            << QByteArray("B*2\r\nD*4\r\nA*1\r\nE*5\r\n") << "";
        QTest::newRow("lone LF library")
            << QByteArray("A\nB\nC\nD\nE") << kMissing << V{"", "C"} << worked << "";
        QTest::newRow("lone CR library")
            << QByteArray("A\rB\rC\rD\rE\r") << kMissing << V{"", "C"} << worked << "";
        // The library stops at its NUL, so only A, B and C are shuffled; D and E never reach the
        // deck.
        QTest::newRow("NUL ends the library")
            << QByteArray("A\r\nB\r\nC\0D\r\nE\r\n", 14) << kMissing << V{"", "B"}
            << QByteArray("A\r\nC\r\n") << "";
        QTest::newRow("blank library line dealt first")
            << QByteArray("A\r\n\r\nB\r\n") << kMissing << V{"", ""} << QByteArray("A\r\nB\r\n")
            << "";
        QTest::newRow("one-line library") << QByteArray("Gv 11:35*Gesù pianse.\r\n") << kMissing
                                          << V{"Gv 11:35", "Gesù pianse."} << QByteArray("") << "";
        // An empty library hands nothing over and raises no error, yet an empty deck file is still
        // left.
        QTest::newRow("empty library") << QByteArray("") << kMissing << V{} << QByteArray("") << "";
        // A deck is only ever written by the program: a NUL in it is damage
        // (a crash can leave zeros behind), which spoils its own line only.
        QTest::newRow("NUL spoils only its deck line")
            << abcde << QByteArray("X*1\r\nY\0z*2\r\nZ*3\r\n", 17) << V{"X", "1"}
            << QByteArray("Z*3\r\n") << "";
        // A top line of zeros is passed over, not taken as an unusable top, so X is dealt and no
        // new round starts.
        QTest::newRow("zeros at the top of the deck")
            << abcde << QByteArray("\0\0\0\0\r\nX*1\r\nZ*3\r\n", 16) << V{"X", "1"}
            << QByteArray("Z*3\r\n") << "";
        // Without a library the deal fails with the open error naming it, hands over nothing and
        // creates no deck.
        QTest::newRow("missing library")
            << kMissing << kMissing << V{} << kMissing << "Cannot open file %L";
        // The unusable deck is deleted even though no new round can be shuffled to replace it.
        QTest::newRow("missing library, unusable deck deleted")
            << kMissing << QByteArray("bad\r\nX*y\r\n") << V{} << kMissing << "Cannot open file %L";
    }
    void deals() {
        QFETCH(QByteArray, library);
        QFETCH(QByteArray, deckBefore);
        QFETCH(QStringList, delivered);
        QFETCH(QByteArray, deckAfter);
        QFETCH(QString, error);

        Deal deal;
        writeFile(deal.library, library);
        writeFile(deal.deck, deckBefore);
        deal.run();

        // %L and %D in the expected error stand for the library and deck paths, which differ from
        // run to run.
        error.replace("%L", deal.library).replace("%D", deal.deck);
        QCOMPARE(deal.error, error);
        // A deal hands over at most one verse: one call when a verse is expected, none otherwise.
        QCOMPARE(deal.calls, delivered.isEmpty() ? 0 : 1);
        QCOMPARE(deal.delivered, delivered);
        QCOMPARE(readFile(deal.deck), deckAfter);
        QCOMPARE(readFile(deal.library), library);
        // Nothing else is left beside them but the deck's lock file.
        QCOMPARE(QDir(deal.dir.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                     .size(),
                 (library == kMissing ? 0 : 1) + (deckAfter == kMissing ? 0 : 1) + 1);
        // The deck's lock file exists after every deal, even when the library is missing and
        // nothing else was written.
        QVERIFY(QFileInfo::exists(TFileLock::LockFileName(deal.deck)));
    }

    void everyLineComesOnceBeforeAnyComesBack() {
        Deal deal;
        writeFile(deal.library, "A*1\r\nB*2\r\nC*3\r\nD*4\r\n");
        QStringList seen;
        // Eight deals over four verses span two rounds: the first four must all differ, and so
        // must the next four, drawn after the deck emptied and was reshuffled.
        for (int round = 0; round < 8; ++round) {
            deal.run();
            QCOMPARE(deal.error, QString());
            seen << deal.delivered.first();
        }
        QCOMPARE(QSet<QString>(seen.begin(), seen.begin() + 4).size(), 4);
        QCOMPARE(QSet<QString>(seen.begin() + 4, seen.end()).size(), 4);
    }

    // Libraries as editors save them. Two starts deal both verses, the first
    // from a fresh deck and the second from the deck the first wrote, so the
    // deck must read back in the library's encoding.
    void readsTheLibrarysEncoding_data() {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QByteArray>("deckMark");
        const QString italian = QStringLiteral("Salmi 23:1*L\u2019Eterno \u00e8 il mio pastore\r\n"
                                               "Giovanni 11:35*Ges\u00f9 pianse.\r\n");
        const QStringList texts{QStringLiteral("L\u2019Eterno \u00e8 il mio pastore"),
                                QStringLiteral("Ges\u00f9 pianse.")};
        const QByteArray utf8Mark = "\xEF\xBB\xBF";
        // Encodes the same Italian text as UTF-16 with a leading byte-order mark.
        auto utf16 = [&](QStringConverter::Encoding encoding) {
            return QByteArray(QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(italian));
        };

        // Windows-1252 and ASCII libraries give a deck with no mark; every UTF-8 or UTF-16 library
        // gives a deck in UTF-8 with one mark.
        QTest::newRow("Windows-1252") << QByteArray("Salmi 23:1*L\x92"
                                                    "Eterno \xe8 il mio pastore\r\n"
                                                    "Giovanni 11:35*Ges\xf9 pianse.\r\n")
                                      << texts << QByteArray();
        QTest::newRow("UTF-8") << italian.toUtf8() << texts << utf8Mark;
        QTest::newRow("UTF-8 with its mark") << utf8Mark + italian.toUtf8() << texts << utf8Mark;
        QTest::newRow("UTF-16 LE") << utf16(QStringConverter::Utf16LE) << texts << utf8Mark;
        QTest::newRow("UTF-16 BE") << utf16(QStringConverter::Utf16BE) << texts << utf8Mark;
        QTest::newRow("ASCII") << QByteArray("A*uno\r\nB*due\r\n") << QStringList{"due", "uno"}
                               << QByteArray();
        // Dealt first, the line that is not UTF-8 leaves one that alone would
        // pass for it: the deck keeps that line as marked UTF-8.
        QTest::newRow("not all valid UTF-8: Windows-1252")
            << QByteArray("A*Perch\xe9 \x93"
                          "citato\x94\r\nB*\xc3\xa8\r\n")
            << QStringList{QStringLiteral("Perch\u00e9 \u201ccitato\u201d"),
                           QStringLiteral("\u00c3\u00a8")}
            << utf8Mark;
        // The broken sequence decodes to U+FFFD inside the UTF-8 text; the library is not read as
        // Windows-1252 instead.
        QTest::newRow("marked UTF-8 with a broken sequence")
            << utf8Mark + QByteArray("A*a\xe8z\r\nB*b\r\n")
            << QStringList{QStringLiteral("a\ufffdz"), QStringLiteral("b")} << utf8Mark;
    }
    void readsTheLibrarysEncoding() {
        QFETCH(QByteArray, library);
        QFETCH(QStringList, texts);
        QFETCH(QByteArray, deckMark);
        Deal deal;
        writeFile(deal.library, library);
        QStringList dealt;
        // The first start shuffles the two lines and writes a one-line deck; the second deals that
        // line and leaves the deck empty.
        for (int start = 0; start < 2; ++start) {
            deal.run();
            QCOMPARE(deal.error, QString());
            dealt << deal.delivered.last();
            if (start == 0) {
                const QByteArray deck = readFile(deal.deck);
                // Checks for the expected mark and no second one after it; for a deck expected
                // unmarked, this also rules out a UTF-8 mark at its start.
                QVERIFY2(deck.startsWith(deckMark) && !deck.mid(deckMark.size()).startsWith("\xEF"),
                         deck.left(8).toHex().constData());
            }
        }
        QCOMPARE(readFile(deal.deck), QByteArray());
        // Sorted because only which verses came is checked, not their shuffled order.
        dealt.sort();
        texts.sort();
        QCOMPARE(dealt, texts);
    }

    // Headings and blank lines never reach a new deck, so every verse is dealt
    // exactly once a round and nothing else is ever shown.
    void headingsAndBlankLinesStayOutOfTheDeck() {
        Deal deal;
        // Besides 12 verses the library holds 9 lines that are not verses: a heading and a blank
        // at the top, a heading and a blank before verses 4, 8 and 12, and a blank at the end.
        QByteArray library = "LIBRO DEI SALMI\r\n\r\n";
        QSet<QString> verses;
        for (int i = 1; i <= 12; ++i) {
            if (i % 4 == 0)
                library += "Salmo " + QByteArray::number(i) + "\r\n\r\n";
            library +=
                "Sal " + QByteArray::number(i) + ":1*testo " + QByteArray::number(i) + "\r\n";
            verses << "testo " + QString::number(i);
        }
        writeFile(deal.library, library + "\r\n");
        for (int round = 0; round < 3; ++round) {
            QSet<QString> seen;
            // Twelve starts make one round: every verse exactly once, then an empty deck, so the
            // next round's first start reshuffles.
            for (int start = 0; start < verses.size(); ++start) {
                deal.run();
                QCOMPARE(deal.error, QString());
                // A non-empty reference shows that no heading or blank line was dealt.
                QVERIFY2(!deal.delivered.first().isEmpty(), qPrintable(deal.delivered.last()));
                seen << deal.delivered.last();
            }
            QCOMPARE(seen, verses);
            QCOMPARE(readFile(deal.deck), QByteArray());
        }
    }

    void readOnlyDeckIsKeptByteForByte_data() {
        QTest::addColumn<QByteArray>("deckBefore");
        QTest::addColumn<int>("calls");
        QTest::newRow("usable top: verse shown, same verse next time")
            << QByteArray("X*1\r\nY*2\r\n") << 1;
        // The new round cannot be saved: its first verse is shown all the
        // same, and the next start tries again.
        QTest::newRow("unusable top: new round shown, not saved")
            << QByteArray("bad\r\nY*2\r\n") << 1;
    }
    void readOnlyDeckIsKeptByteForByte() {
        QFETCH(QByteArray, deckBefore);
        QFETCH(int, calls);
        Deal deal;
        writeFile(deal.library, "A*1\r\nB*2\r\n");
        writeFile(deal.deck, deckBefore);
        // Owner and group can read the deck but not write it, so it cannot be replaced.
        QVERIFY(QFile::setPermissions(deal.deck, QFile::ReadOwner | QFile::ReadGroup));
        for (int start = 0; start < 2; ++start) {
            deal.run();
            // Every start reports that the deck cannot be written, yet still hands over a verse;
            // calls add up across runs of the same Deal.
            QCOMPARE(deal.error, QStringLiteral("Cannot create file ") + deal.deck);
            QCOMPARE(deal.calls, calls * (start + 1));
            QCOMPARE(readFile(deal.deck), deckBefore);
        }
        // Nothing was written, so with a usable top both starts hand over the same card X.
        if (deckBefore.startsWith("X"))
            QCOMPARE(deal.delivered, (QStringList{"X", "1"}));
    }

    void deckThatIsAFolderCannotBeCreated() {
        Deal deal;
        writeFile(deal.library, "A*1\r\n");
        // A folder under the deck's name still lets the library be read and a verse dealt, but no
        // deck file can be created there.
        QVERIFY(QDir(deal.dir.path()).mkdir("VCURR.IX"));
        deal.run();
        QCOMPARE(deal.error, QStringLiteral("Cannot create file ") + deal.deck);
        QCOMPARE(deal.delivered, (QStringList{"A", "1"}));
    }

    void missingFolderReportsTheLibrary() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("ovrel/");
        // The data folder is never created, so neither file exists; the error names the library,
        // not the deck.
        TVerseDeck deck(folder + "VRDAT.VLN", folder + "VCURR.IX", nullptr);
        try {
            deck.NextVerse();
            QFAIL("no error raised");
        } catch (const EFOpenError& e) {
            QCOMPARE(e.Message(), "Cannot open file " + folder + "VRDAT.VLN");
        }
    }

    // A write cut short (here by a file-size limit, as on a full disk) is
    // reported, with the file and the reason, and leaves the previous deck
    // exactly as it was; the verse dealt is shown all the same.
    void shortWriteKeepsThePreviousDeck_data() {
        QTest::addColumn<bool>("withDeck");
        QTest::newRow("shortened deck") << true;
        QTest::newRow("new deck after reshuffle") << false;
    }
    void shortWriteKeepsThePreviousDeck() {
        QFETCH(bool, withDeck);
        Deal deal;
        QByteArray lines;
        // Rows of 68 to 70 bytes make 13,890 bytes in all, far above the 4,096-byte limit below,
        // so any deck written from them is cut short.
        for (int i = 0; i < 200; ++i)
            lines += "Rif " + QByteArray::number(i) + "*" + QByteArray(60, 'x') + "\r\n";
        writeFile(deal.library, lines);
        if (withDeck)
            writeFile(deal.deck, lines);

        // The process's file-size limit is lowered only around the deal and restored at once, so
        // the checks below and later tests are not limited.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 4096;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        deal.run();
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &saved), 0);

        // The error names the deck and gives the system's reason for the failed write.
        QCOMPARE(deal.error, "Stream write error: " + deal.deck + ": file too large");
        QCOMPARE(deal.calls, 1);
        // The failed write replaced nothing: the old deck stays byte for byte, or, after a
        // reshuffle with no deck, none appears; no partly written replacement is left beside it.
        QCOMPARE(readFile(deal.deck), withDeck ? lines : kMissing);
        QCOMPARE(replacementsBeside(deal.deck), QStringList());
    }

    // Temporary files of writers killed midway are removed; anything else
    // beside the deck stays, even under a name a temporary file once had.
    void strayTemporaryFilesAreRemoved() {
        Deal deal;
        writeFile(deal.library, "A*1\r\nB*2\r\n");
        const QDir folder(deal.dir.path());
        writeFile(folder.filePath(".VCURR.IX.new"), "half a deck");
        writeFile(folder.filePath(".VCURR.IX.Xy12Zq"), "half another");
        writeFile(folder.filePath(".VCURR.IX.keep-me"), "someone's file");
        QVERIFY(folder.mkdir(".VCURR.IX.abcdef"));
        deal.run();
        QCOMPARE(deal.error, QString());
        // After the deal, the folder is the only leftover replacementsBeside still reports, and
        // the keep-me file is still in place.
        QCOMPARE(replacementsBeside(deal.deck), QStringList{".VCURR.IX.abcdef"});
        QVERIFY(QFileInfo::exists(folder.filePath(".VCURR.IX.keep-me")));
    }
};
ORVALIA_REGISTER_TEST(TestVerseDeck)

#include "tst_versedeck.moc"
