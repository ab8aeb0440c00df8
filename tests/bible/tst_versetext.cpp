/*
 * Tests cleanVerse, which turns a raw module entry into one line of plain text, and
 * windows1252ToUtf8. cleansEntries compares exact output across markup formats, entities, leftover
 * USFM and raw bytes. givesOneCleanLine reuses the same rows but checks only properties every
 * result must have, so each row added to cleansEntries_data is checked both ways. readsWindows1252
 * checks the byte decoder on its own.
 */
#include "bible/versetext.h"
#include "common/testregistry.h"

#include <QRegularExpression>
#include <QTest>
#include <string>

// The cleaner on small entries written as the modules write them: each
// known fault of the Debian modules, then the markup cases around them.
class TestVerseText : public QObject {
    Q_OBJECT
private slots:
    void cleansEntries_data() {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("text");
        // Raw input stays a QByteArray so invalid UTF-8 reaches cleanVerse unchanged; only the
        // expected text is decoded as UTF-8.
        const auto row = [](const char* name, const char* raw, const char* text) {
            QTest::newRow(name) << QByteArray(raw) << QString::fromUtf8(text);
        };

        // The cases found in the Debian modules.
        row("Reina-Valera: a word with two Strong's numbers",
            R"(<w lemma="strong:H0834">en que</w> <w lemma="strong:H5315 H2416">hay vida</w>, )"
            R"(<w lemma="strong:H3605">toda</w> <w lemma="strong:H6212">hierba</w>)",
            "en que hay vida, toda hierba");
        // A bare \nd marker and an unmatched </divineName> both vanish, leaving one space between
        // the words.
        row("KJV: a USFM marker where the divine name starts",
            R"(but by my <w lemma="strong:H8034">name</w> \nd <w lemma="strong:H3068">JEHOVAH</w>)"
            R"(</divineName> was I not <w lemma="strong:H3045">known</w> to them.)",
            "but by my name JEHOVAH was I not known to them.");
        // The footnote is removed with its whole body, nested reference included, and one space
        // replaces it so the two words stay apart.
        row("WEB: a footnote between two words",
            R"(<w lemma="strong:H0430">God</w><note placement="foot"><reference )"
            R"(type="annotateRef">1:1 </reference>The Hebrew word rendered “God” is )"
            R"(“אֱלֹהִ֑ים” (Elohim).</note><w lemma="strong:H1254">created</w> the heavens)",
            "God created the heavens");
        // Removed markup after a comma still leaves a space before the next word.
        row("WEB: a footnote after a comma",
            R"(and she conceived,<note placement="foot">Or, acquired</note><w>and</w> bore)",
            "and she conceived, and bore");
        // A note directly between two letters also separates them into two words.
        row("WEB: a footnote after a possessive",
            R"(Yahweh’s<note placement="foot">That is, the command</note>word)", "Yahweh’s word");
        row("WEB: a footnote between two quotations",
            R"(<q marker="" who="Jesus">his <w>only</w> born</q><note placement="foot">The )"
            R"(phrase “only born” is from the Greek word.</note><q marker="" who="Jesus">)"
            R"(<w>Son</w>, that</q>)",
            "his only born Son, that");
        // No space is put before a full stop that follows removed markup.
        row("WEB: a footnote before a full stop",
            R"(to <w>Sheol</w><note placement="foot">Sheol is the place of the dead.</note>.)",
            "to Sheol.");
        // Nothing after the end markers may appear, neither the glossary's title nor its words,
        // and the trailing spaces go too.
        row("WEB: the glossary after the last verse",
            R"(<w>The</w> <w>grace</w> be with all the saints. Amen.  <chapter eID="Rev.22"/>)"
            R"(<div eID="gen35836" type="x-p"/> <div canonical="true" eID="gen35575" )"
            R"(osisID="Rev" type="book"/> <div sID="gen35837" type="glossary"/> <milestone )"
            R"(n="Glossary" type="x-usfm-h"/> <title level="1" type="main">World English Bible )"
            R"(Glossary</title> <div sID="gen35838" type="introduction"/> <div sID="gen35839" )"
            R"(type="x-p"/> The following words are not very common.<div eID="gen35839" )"
            R"(type="x-p"/> <list> <item subType="x-introduction" type="x-indent-1"><seg )"
            R"(type="keyword">Abaddon</seg> Abaddon is Hebrew for destruction.</item> </list>)",
            "The grace be with all the saints. Amen.");
        // A canonical title is kept as text before the verse, and the milestones and line markers
        // between them become a single space.
        row("KJV: a psalm title, canonical, before the verse",
            R"(<div type="x-milestone" subType="x-preverse" sID="pv2376"/><title )"
            R"(canonical="true" type="psalm">A <w lemma="strong:H4210">Psalm</w> of <w )"
            R"(lemma="strong:H1732">David</w>.</title> <lg sID="gen2897"/> <l level="1" )"
            R"(sID="gen2898"/> <div type="x-milestone" subType="x-preverse" eID="pv2376"/>The )"
            R"(<divineName><w lemma="strong:H3068">LORD</w></divineName> <transChange )"
            R"(type="added">is</transChange> my <w lemma="strong:H7462">shepherd</w>; I shall )"
            R"(not <w lemma="strong:H2637">want</w>. <l eID="gen2898" level="1"/>)",
            "A Psalm of David. The LORD is my shepherd; I shall not want.");
        // A title ending in a full stop right against the verse still gets a space after it.
        row("a psalm title against the verse",
            R"(<title canonical="true" type="psalm">A )"
            R"(Psalm by David.</title><w>Yahweh</w> is my shepherd)",
            "A Psalm by David. Yahweh is my shepherd");
        // Without a full stop, the title and the verse are joined by one space.
        row("a psalm title without a full stop",
            R"(<title canonical="true" type="psalm">To the chief Musician</title>Hear me)",
            "To the chief Musician Hear me");
        // A note inside a title is removed like anywhere else, and the full stop after it stays
        // attached.
        row("a psalm title's footnote",
            R"(<title canonical="true">A Psalm<note>Hebrew mizmor</note>.</title>Sing)",
            "A Psalm. Sing");
        // A title without canonical="true" is dropped with its contents, as the next two rows also
        // expect.
        row("KJV: an acrostic heading, not canonical",
            R"(<title><foreign>ב BETH.</foreign></title> <lg sID="g1"/>Wherewithal shall)",
            "Wherewithal shall");
        row("a section heading", R"(<title type="section">The Creation</title>In the beginning)",
            "In the beginning");
        row("KJV: the subscription after an epistle's last verse",
            R"(Christ for ever. <w>Amen</w>.  <div eID="gen9005" type="x-p"/> <chapter )"
            R"(eID="Rom.16"/> <title>Written to the Romans from Corinthus, <transChange )"
            R"(type="added">and sent</transChange> by Phebe.</title> <div canonical="true" )"
            R"(eID="gen8965" osisID="Rom" type="book"/>)",
            "Christ for ever. Amen.");
        // The paragraph sign goes together with the space after it, so no leading or double space
        // is left.
        row("KJV: the paragraph sign", R"(<q marker="" who="Jesus">¶ <w>For</w> God so loved)",
            "For God so loved");
        row("the paragraph sign within a verse", "he said, ¶ And", "he said, And");
        row("WEB: speakers' labels",
            R"(<speaker>Beloved</speaker> <lg sID="g1"/> <l level="1" sID="g2"/>Let him kiss me)",
            "Let him kiss me");
        row("a cross-reference",
            R"(heaven<note type="crossReference"><reference osisRef="Gen.1.1">Gen 1:1</reference>)"
            R"(</note> and earth)",
            "heaven and earth");
        // Added words are set apart from the word that follows.
        row("Reina-Valera: added words against the next word",
            R"(<transChange type="added">que es</transChange><w lemma="strong:H7414">Ramat</w>)",
            "que es Ramat");
        row("Reina-Valera: added words against the word before",
            R"(<w lemma="strong:H8033">allí</w><transChange type="added">también</transChange>)",
            "allí también");
        // Unlike the two rows above, the added word must join the word before it, while the next
        // word is still set apart.
        row("Reina-Valera: a pronoun written onto its verb",
            R"(<w>oyéndo</w><transChange type="added">lo</transChange><w>Jesús</w>, se apartó)",
            "oyéndolo Jesús, se apartó");
        // Adjacent <w> elements with nothing between them are joined without a space.
        row("words of one entry are not parted", "<w>oyéndo</w><w>lo</w>", "oyéndolo");

        // Nested and malformed markup.
        row("a note inside a note", "A<note>x<note>y</note>z</note> B", "A B");
        // An unterminated note drops everything to the end of the entry.
        row("a note that never ends", "Word<note>never closed", "Word");
        row("an empty note", "A<note/>B", "A B");
        // An unfinished tag is dropped to the end of the entry, along with the space before it.
        row("a tag that never ends", R"(Text <w lemma="strong:H1)", "Text");
        // With an unclosed quote, the tag still ends at the first >, so the word survives.
        row("an attribute whose quote never closes", R"(<w lemma="x>word</w> more)", "word more");
        // Inside a closed quote, > does not end the tag.
        row("a > inside a quoted attribute", R"(<w gloss="a>b">word</w>)", "word");
        // A lone < or > starts no tag; both are removed and the spaces collapse.
        row("a lone less-than and greater-than", "a < b > c", "a b c");
        row("a stray end tag", "Word</note> more", "Word more");
        // A comment leaves no space, unlike a note.
        row("a comment", "A<!-- x -->B", "AB");
        row("a processing instruction", R"(<?xml version="1.0"?>Text)", "Text");
        // CDATA content is kept as text, but its angle brackets are still removed.
        row("CDATA", "<![CDATA[a <b>]]> c", "a b c");
        // Only the backslash is dropped: inside CDATA, \nd is not taken as a USFM marker, so nd
        // stays.
        row("a backslash in CDATA", R"(<![CDATA[a \nd b]]>)", "a nd b");
        // A backslash produced by an entity is removed as well.
        row("a backslash as an entity", "a&#92;b", "ab");
        // A glossary opened and closed by milestones within the entry drops only what lies between
        // them.
        row("a milestone glossary closed in the entry",
            R"(A. <div sID="g1" type="glossary"/>Words.<div eID="g1" type="glossary"/> B.)",
            "A. B.");
        row("a container introduction",
            R"(<div type="introduction"><p>About this book.</p></div>Text)", "Text");
        row("a line break between words", "line<lb/>break", "line break");
        row("lines of poetry", R"(want;<l eID="a" level="1"/><l level="2" sID="b"/>I shall)",
            "want; I shall");
        row("removed markup after opening punctuation", "(<note>x</note>word)", "(word)");
        // Quotation marks carried in marker attributes are put into the text.
        row("quotation marks given as markers",
            R"(said, <q marker="“" sID="q1"/>Come<q marker="”" eID="q1"/>.)", "said, “Come”.");
        row("a quotation mark given as a milestone", R"(<milestone type="cQuote" marker="«"/>Ven)",
            "«Ven");
        // GBF tags vanish, and an RF note is dropped with its body.
        row("GBF", "In the beginning<WH7225> God<WH0430> created<RF>Heb. bara<Rf> the heaven",
            "In the beginning God created the heaven");
        // A GBF heading is dropped with its text, and CM becomes a space.
        row("GBF heading and paragraph", "<TS>The Creation<Ts>end.<CM>And", "end. And");
        row("ThML",
            R"(In the beginning<sync type="Strongs" value="H07225" /> God<note )"
            R"(n="a">Elohim</note> created<br/>the heaven)",
            "In the beginning God created the heaven");
        row("ThML heading", R"(<div class="sechead">The Creation</div>In the)", "In the");

        // Entities.
        row("XML entities", "a &amp; b &lt;c&gt; &quot;d&quot; &apos;e&apos;", "a & b c \"d\" 'e'");
        row("numeric entities", "caf&#233; caf&#xE9; caf&#XE9;", "café café café");
        row("HTML entities", "caf&eacute; &ndash; &ldquo;x&rdquo;", "café – “x”");
        // A no-break space from an entity is kept, not collapsed to a plain space.
        row("a no-break space entity", "a&nbsp;b", "a\u00A0b");
        // An unknown named entity is dropped whole.
        row("an unknown entity", "a&bogus;b", "ab");
        // An & that starts no well-formed entity stays literal: AT&T has no semicolon, & co; holds
        // a space, and &; is empty.
        row("an ampersand that starts no entity", "AT&T & co; x&;y", "AT&T & co; x&;y");
        // Each numeric entity here names no valid character, including one too large to fit; each
        // yields nothing.
        row("entities for no character", "a&#0;b&#x110000;c&#55296;d&#99999999999;e", "abcde");

        // USFM left in the text.
        row("USFM character markers", R"(\wj Jesus said\wj*.)", "Jesus said.");
        // A USFM footnote is dropped from \f through \f* with its body.
        row("a USFM footnote", R"(text\f + \fr 1:1 \ft A note.\f* more)", "text more");
        // A USFM footnote that never closes drops the rest of the entry.
        row("a USFM footnote that never ends", R"(text\f + \ft A note.)", "text");
        // Lone backslashes are removed, the last one included.
        row("a lone backslash", R"(a \ b\)", "a b");

        // Characters.
        row("white space collapsed",
            " \t a\tb\nc\r\nd  \v\f e \xE2\x80\xA8"
            "f\xE3\x80\x80"
            "g ",
            "a b c d e f g");
        // Control characters are removed without leaving a space, whereas the white-space row
        // above collapses every kind of separator to one space.
        row("control characters",
            "a\x01"
            "b\x1F"
            "c\x7F"
            "d\xC2\x90"
            "e",
            "abcde");
        // Next line, although a control character, counts as a break and leaves a space.
        row("next line is a break",
            "a\xC2\x85"
            "b",
            "a b");
        // Byte-order marks vanish anywhere, and the spaces around an inner one collapse.
        row("byte-order marks",
            "\xEF\xBB\xBF"
            "text\xEF\xBB\xBF more",
            "text more");
        // Both kinds of no-break space are kept and not collapsed.
        row("no-break spaces stay",
            "10\xE2\x80\xAF"
            "000 \xC2\xA0!",
            "10\u202F000 \u00A0!");
        // Bytes that are not valid UTF-8 are read as Windows-1252 instead of being rejected.
        row("invalid UTF-8 is read as Windows-1252",
            "caf\xE9 \x93"
            "quoted\x94 \x80",
            "café “quoted” €");
        // An encoded surrogate is invalid UTF-8, so each of its bytes falls back to Windows-1252.
        row("a UTF-16 surrogate in UTF-8",
            "a\xED\xA0\x80"
            "b",
            "aí\u00A0€b");
        // Overlong and truncated sequences fall back the same way, byte by byte.
        row("an overlong encoding",
            "a\xC0\xAF"
            "b",
            "aÀ¯b");
        row("a truncated sequence at the end", "ab\xE2\x80", "abâ€");
        // Four-byte sequences are valid and kept.
        row("characters beyond the basic plane", "\xF0\x9F\x95\x8A peace", "🕊 peace");

        // Nothing left.
        row("empty", "", "");
        // When only removed markup remains, the result is empty rather than a space.
        row("only a note", R"(<note placement="foot">Verse 5 is omitted.</note> <l eID="a"/>)", "");
        row("only markup", R"(<chapter eID="Num.12"/><div eID="gen134" type="x-p"/>)", "");
    }
    void cleansEntries() {
        QFETCH(QByteArray, raw);
        QFETCH(QString, text);
        // The view carries the length, so bytes are seen exactly as given.
        const std::string cleaned = cleanVerse(std::string_view(raw.constData(), raw.size()));
        QCOMPARE(QString::fromStdString(cleaned), text);
    }

    // Whatever the entry, the result is one line that a verse library can
    // hold: valid UTF-8, no markup characters, no control characters, no
    // tab or line break, one space between words and none at either end.
    void givesOneCleanLine_data() { cleansEntries_data(); }
    void givesOneCleanLine() {
        QFETCH(QByteArray, raw);
        const std::string cleaned = cleanVerse(std::string_view(raw.constData(), raw.size()));
        const QByteArray bytes = QByteArray::fromStdString(cleaned);
        // Decoding and re-encoding through QString gives back the same bytes only for valid UTF-8,
        // since invalid input would be replaced.
        QCOMPARE(QString::fromUtf8(bytes).toUtf8(), bytes);
        // Matches any angle bracket or backslash, C0 or C1 control, byte-order mark, double space,
        // or space at either end.
        static const QRegularExpression forbidden(
            QStringLiteral("[<>\\\\\\x{0}-\\x{1F}\\x{7F}-\\x{9F}\\x{FEFF}]|  |^ | $"));
        const QString text = QString::fromUtf8(bytes);
        QVERIFY2(!forbidden.match(text).hasMatch(), qPrintable(text));
    }

    void readsWindows1252_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QByteArray("abc") << QStringLiteral("abc");
        QTest::newRow("Latin-1 letters") << QByteArray("caf\xE9 \xE0") << QStringLiteral("café à");
        QTest::newRow("Windows' own")
            << QByteArray("\x80 \x93x\x94 \x85") << QStringLiteral("€ “x” …");
        // Bytes that Windows-1252 leaves undefined produce nothing.
        QTest::newRow("undefined bytes dropped") << QByteArray("a\x81\x8D\x8F\x90\x9D"
                                                               "b")
                                                 << QStringLiteral("ab");
        // The decoder keeps a NUL; dropping control characters is left to cleanVerse.
        QTest::newRow("a NUL stays")
            << QByteArray("a\0b", 3)
            << QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b");
    }
    void readsWindows1252() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(
                     windows1252ToUtf8(std::string_view(bytes.constData(), bytes.size()))),
                 text);
    }
};

ORVALIA_REGISTER_TEST(TestVerseText)
#include "tst_versetext.moc"
