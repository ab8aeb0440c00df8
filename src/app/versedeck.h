#pragma once

#include "app/textlines.h"
#include "framework/exceptions.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Receives the dealt verse: its reference, then its text, decoded from the
// deck's encoding.
using TVerseEvent = std::function<void(const QString& Reference, const QString& Text)>;

// The data folder is held by another copy of the program for longer than a
// deal ever takes.
class EDeckBusyError : public EStreamError {
public:
    explicit EDeckBusyError(const QString& folder)
        : EStreamError(
              QStringLiteral("Cannot lock folder %1: another copy of the program is using it")
                  .arg(folder)) {}
};

// Deals one verse per call from a shuffled deck of the verse library. All
// of its state lives in two files: the library it reads, and the deck of
// verses still to come, which it rewrites at every deal.
class TVerseDeck {
public:
    TVerseDeck(QString LibraryFileName, QString DeckFileName, TVerseEvent OnVerse);

    // Deals the deck's top line, or reshuffles the whole library into a new
    // deck first when the deck is missing, empty or its top line is not a
    // verse line, or when the library changed after the deck was last
    // written (see ChangedAfterWritten). A new deck holds only the library's verse lines, so that
    // headings and blank lines never end a round early; a library without
    // any is shuffled whole. Calls OnVerse at most once. Copies of the
    // program dealing from the same folder at the same moment take turns.
    //
    // The deck is written in its library's encoding: Windows-1252 libraries
    // give Windows-1252 decks, byte for byte; any other gives a UTF-8 deck
    // with its byte-order mark.
    void NextVerse();

    QString LibraryFileName;
    QString DeckFileName;
    TVerseEvent OnVerse;

private:
    void Deal(TLineText& deck);
    void Reshuffle();
};

// Splits a verse line at its first '*' into reference and text. A line with
// no '*' is all text.
std::pair<QByteArray, QByteArray> SplitCard(const QByteArray& Line);

// The order in which a shuffle draws N lines: each draw is Random over the
// lines not yet drawn, bounded by N, N - 1, ..., 1, and picks the line of
// that rank among them.
std::vector<std::uint32_t> ShuffleOrder(std::uint32_t count);

// How the deck takes its folder's lock: flock() where there is one. Tests
// replace it to see how a deal meets a file system whose locks fail; an empty
// function restores the system's.
using TLockCall = std::function<int(int fd, int operation)>;
void SetFolderLockCall(TLockCall call);

template <class List> List ShuffleLines(const List& lines) {
    List deck;
    deck.reserve(lines.size());
    for (const std::uint32_t index : ShuffleOrder(static_cast<std::uint32_t>(lines.size())))
        deck.append(lines[index]);
    return deck;
}
