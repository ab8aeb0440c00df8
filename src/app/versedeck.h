#pragma once

#include "app/textlines.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

// Receives the dealt verse: its reference, then its text, as the data file's
// bytes.
using TVerseEvent = std::function<void(const QByteArray& Reference, const QByteArray& Text)>;

// Deals one verse per call from a shuffled deck of the verse library. All
// of its state lives in two files: the library it reads, and the deck of
// verses still to come, which it rewrites at every deal.
class TVerseDeck {
public:
    TVerseDeck(QString LibraryFileName, QString DeckFileName, TVerseEvent OnVerse);

    // Deals the deck's top line, or reshuffles the whole library into a new
    // deck first when the deck is missing, empty or its top line is not a
    // verse line. Calls OnVerse at most once. Copies of the program dealing
    // from the same folder at the same moment take turns.
    void NextVerse();

    QString LibraryFileName;
    QString DeckFileName;
    TVerseEvent OnVerse;

private:
    void Deal(TLineViews& deck);
    void Reshuffle();
};

// Splits a verse line at its first '*' into reference and text. A line with
// no '*' is all text.
std::pair<QByteArray, QByteArray> SplitCard(const QByteArray& Line);

// The order in which a shuffle draws N lines: each draw is Random over the
// lines not yet drawn, bounded by N, N - 1, ..., 1, and picks the line of
// that rank among them.
std::vector<std::uint32_t> ShuffleOrder(std::uint32_t count);

template <class List>
List ShuffleLines(const List& lines) {
    List deck;
    deck.reserve(lines.size());
    for (const std::uint32_t index : ShuffleOrder(static_cast<std::uint32_t>(lines.size())))
        deck.append(lines[index]);
    return deck;
}
