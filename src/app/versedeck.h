#pragma once

#include "app/textlines.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <utility>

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
    void Deal(const QByteArray& line, TLines& rest);
    void Reshuffle();
};

// Splits a verse line at its first '*' into reference and text. A line with
// no '*' is all text.
std::pair<QByteArray, QByteArray> SplitCard(const QByteArray& Line);

// Draws every line once, in the generator's order: draw k among the lines
// not yet drawn, for k bounded by N, N - 1, ..., 1.
TLines ShuffleLines(const TLines& lines);
