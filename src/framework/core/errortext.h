#pragma once

#include <QList>
#include <QString>

// The text of an error, kept as its sentence of the error catalogue and the
// values put into it, so that it can be read in English (logs, tests,
// what()) and shown in the interface's language.
//
// The catalogue's sentences are written in English, the language the
// framework's errors have always spoken, and live in the translation
// context "Errors": each is marked where it is written with
// QT_TRANSLATE_NOOP("Errors", "..."), and lupdate gathers them into a
// catalogue of their own whose source language is English, apart from the
// interface's, which is written in Italian. A sentence holds its values as
// %1, %2 ...; a value is plain text (a file name, a number, a text the
// system gave) or a sentence of the catalogue itself (a reason).
class TErrorText {
public:
    TErrorText() = default;
    // A sentence of the catalogue: `source` is the marked English text, a
    // string literal that outlives the error.
    TErrorText(const char* source, QList<TErrorText> values = {});
    // Plain text, shown as it is in every language.
    TErrorText(QString plain);

    QString English() const;
    // In the language of the installed catalogues, English where they have
    // no translation of the sentence.
    QString Translated() const;

private:
    QString fill(QString sentence, bool translated) const;

    const char* m_source = nullptr;
    QString m_plain;
    QList<TErrorText> m_values;
};
