/*
 * Turns an exception into a line of advice in Italian for the user, or into an empty string when
 * it has none. Only EStreamError and its subclasses are considered. ForDataFiles picks the advice
 * by which data file the error names and then by its exact error type. ForAutostart points at the
 * folder of whatever file the error names.
 */
#include "app/advice.h"

#include "app/datafiles.h"
#include "app/deckerrors.h"
#include "framework/core/exceptions.h"
#include "framework/io/replacefile.h"

#include <QFileInfo>

namespace {

// Whether the error names the file, as the program names it or as the
// file a link leads to.
bool concerns(const EStreamError& error, const QString& file) {
    // An empty file name concerns no file.
    return !error.FileName().isEmpty() &&
           (error.FileName() == file || error.FileName() == FinalTarget(file));
}

} // namespace

QString TAdvice::ForDataFiles(const std::exception& error, const TDataFiles& files) {
    // Errors that are not stream errors get no advice.
    const auto* stream = dynamic_cast<const EStreamError*>(&error);
    if (!stream)
        return {};
    // The library is tested before the deck, so an error naming a file that is both gets the
    // library's advice.
    if (concerns(*stream, files.Library)) {
        // Only the two size errors get the advice to use a smaller collection; every other library
        // error gets the general description of the file.
        if (dynamic_cast<const EFTooLargeError*>(stream) ||
            dynamic_cast<const ETooManyLinesError*>(stream))
            return tr("La raccolta dei versetti è troppo grande per Orvalia: mettere al suo "
                      "posto una raccolta più piccola.");
        return tr("Orvalia legge i versetti da questo file, uno per riga (riferimento, "
                  "asterisco, testo). Avviato dal menu delle applicazioni o con il comando "
                  "orvalia, Orvalia vi copia da sé la raccolta predefinita; si può anche "
                  "copiare lì una raccolta propria.");
    }
    if (concerns(*stream, files.Deck)) {
        // The types are tried in this order and the first match wins. Any other error on the deck
        // falls through to the general advice at the end.
        if (dynamic_cast<const EDeckBusyError*>(stream))
            return tr("Un'altra copia di Orvalia sta usando il mazzo: chiuderla, poi avviare "
                      "di nuovo Orvalia.");
        if (dynamic_cast<const EDeckIsLibraryError*>(stream))
            return tr("Il mazzo deve essere un file a sé: togliere il collegamento che lo rende "
                      "tutt'uno con la raccolta dei versetti, che resta com'è; al prossimo "
                      "avvio verrà mescolato un mazzo nuovo.");
        if (dynamic_cast<const ENotADeckError*>(stream))
            return tr("Eliminare il mazzo (o il collegamento) per cominciare un nuovo giro: al "
                      "prossimo avvio verrà mescolato dalla raccolta dei versetti.");
        if (dynamic_cast<const EWriteError*>(stream))
            return tr("Risolta la causa (il più delle volte un disco pieno), avviare di nuovo "
                      "Orvalia; finché il mazzo non si può salvare torna lo stesso versetto. Il "
                      "mazzo si può anche eliminare per cominciare un nuovo giro.");
        if (dynamic_cast<const EFCreateError*>(stream))
            return tr("Il mazzo tiene i versetti ancora da mostrare: controllare che la sua "
                      "cartella si possa scrivere e che il file non sia di sola lettura; finché "
                      "non si può salvare torna lo stesso versetto. Il mazzo si può anche "
                      "eliminare per cominciare un nuovo giro.");
        return tr("Il mazzo tiene i versetti ancora da mostrare e si può eliminare: al prossimo "
                  "avvio ne verrà mescolato uno nuovo dalla raccolta dei versetti.");
    }
    // Errors about any other file get no advice.
    return {};
}

QString TAdvice::ForAutostart(const std::exception& error) {
    const auto* stream = dynamic_cast<const EStreamError*>(&error);
    // Without a file name there is no folder to point at.
    if (!stream || stream->FileName().isEmpty())
        return {};
    // The folder is the file's path without its last part, so "a/b/entry.desktop" gives "a/b".
    return tr("La voce di avvio automatico sta nella cartella %1: controllare che si possa "
              "scrivere, poi scegliere di nuovo la voce del menu.")
        .arg(QFileInfo(stream->FileName()).path());
}
