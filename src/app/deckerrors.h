#pragma once

// The verse deck's own errors. Their texts belong to the error catalogue
// (see framework/core/errortext.h), which is gathered from this file and from
// the layers below, not to the interface's: the deck speaks English, as
// the framework's file errors do, and is shown translated.
#include "framework/core/exceptions.h"

// The deck is held by another copy of the program for longer than a deal
// ever takes.
class EDeckBusyError : public EStreamError {
public:
    explicit EDeckBusyError(const QString& deck)
        : EStreamError(
              TErrorText(
                  QT_TRANSLATE_NOOP("Errors",
                                    "Cannot lock file %1: another copy of the program is using it"),
                  {deck}),
              deck) {}
};

// A deck that is the verse library itself, under another name: never
// written, lest the library be lost.
class EDeckIsLibraryError : public EFCreateError {
public:
    explicit EDeckIsLibraryError(const QString& deck)
        : EFCreateError(deck, TErrorText(QT_TRANSLATE_NOOP("Errors", "it is the verse library"))) {}
};

// A deck that is a link to a file, or a file with other names, that does
// not read as a deck: never written or removed.
class ENotADeckError : public EFCreateError {
public:
    ENotADeckError(const QString& deck, const QString& target)
        : EFCreateError(
              deck, TErrorText(QT_TRANSLATE_NOOP("Errors", "%1 is not a verse deck"), {target})) {}
};
