#pragma once

#include "app/deckerrors.h"
#include "app/textlines.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Receives the dealt verse: its reference, then its text, decoded from the
// deck's encoding.
using TVerseEvent = std::function<void(const QString& Reference, const QString& Text)>;

// Deals one verse per call from a shuffled deck of the verse library. All
// of its state lives in two files: the library it reads, and the deck of
// verses still to come, which it rewrites at every deal.
class TVerseDeck {
public:
    TVerseDeck(QString LibraryFileName, QString DeckFileName, TVerseEvent OnVerse);

    // Deals the deck's top line, or reshuffles the whole library into a new
    // deck first when the deck is missing, empty or its top line is not a
    // verse line, or when the library changed after the deck was last
    // written (see ChangedAfterWritten). A new deck holds only the library's
    // verse lines, so that headings and blank lines never end a round early;
    // a library without any is shuffled whole. Calls OnVerse at most once,
    // before the deck is written: a verse dealt from a deck that cannot be
    // saved is still shown, and the failure raised after it. Copies of the
    // program dealing from the same deck at the same moment take turns (see
    // TFileLock).
    //
    // The deck is written in its library's encoding: Windows-1252 libraries
    // give Windows-1252 decks, byte for byte; any other gives a UTF-8 deck
    // with its byte-order mark.
    //
    // In a folder that takes no new file, where the deck can only be changed
    // in place, a dealt line is blanked where it stands (spaces over its
    // bytes), so that nothing moves and a process killed at any moment
    // leaves every other line whole; blanked lines are passed over. A new
    // round there is written over the old deck, which a kill can leave torn;
    // so there the deck is read back against the library: lines that are no
    // lines of the library, and lines more often in the deck than in the
    // library, are dropped. A NUL byte in a deck spoils only its own line.
    //
    // A deck that is the library itself is refused, and so is one that is a
    // link to a file, or a file with other names, that does not read as a
    // deck: neither is ever written or removed.
    void NextVerse();

    QString LibraryFileName;
    QString DeckFileName;
    TVerseEvent OnVerse;

private:
    // Deals the top line of a deck read from its file; false when the deck
    // has no verse to deal and a new round is due.
    bool Deal(TLineText& deck);
    void Reshuffle();
};

// Splits a verse line at its first '*' into reference and text. A line with
// no '*' is all text.
std::pair<QByteArray, QByteArray> SplitCard(const QByteArray& Line);

// The order in which a shuffle draws N lines: each draw is Random over the
// lines not yet drawn, bounded by N, N - 1, ..., 1, and picks the line of
// that rank among them.
std::vector<std::uint32_t> ShuffleOrder(std::uint32_t count);

template <class List> List ShuffleLines(const List& lines) {
    List deck;
    deck.reserve(lines.size());
    for (const std::uint32_t index : ShuffleOrder(static_cast<std::uint32_t>(lines.size())))
        deck.append(lines[index]);
    return deck;
}
