#include "app/commandline.h"

#include "app/datafiles.h"
#include "app/version.h"
#include "framework/core/exceptions.h"
#include "framework/io/systempaths.h"

#include <QCoreApplication>

namespace {

// The data folder as the program names it, or why it has none.
QString dataFolder() {
    try {
        return TDataFiles::Under(WindowsDirectory()).Folder;
    } catch (const Exception& error) {
        return error.LocalMessage();
    }
}

// Short, in the interface's language: what the program does, its two
// options, and the folder it reads, as the program itself names it. Lines
// stay within 80 columns in every language.
QString helpText() {
    return QCoreApplication::translate(
               "CommandLine",
               "Uso: orvalia [--help | --version]\n"
               "\n"
               "Mostra un versetto della Bibbia a ogni avvio. I versetti escono da un mazzo\n"
               "mescolato: nessuno torna finché non sono stati mostrati tutti.\n"
               "\n"
               "  --help     mostra questo aiuto ed esce\n"
               "  --version  mostra la versione ed esce\n"
               "\n"
               "Cartella dei dati (versetti VRDAT.VLN, mazzo VCURR.IX, carattere DUT766I.TTF):\n"
               "  %1\n")
        .arg(dataFolder());
}

} // namespace

std::optional<QString> CommandLineAnswer(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--help"))
            return helpText();
        if (argument == QLatin1String("--version"))
            return ProgramName() + u' ' + ProgramVersion() + u'\n';
    }
    return std::nullopt;
}
