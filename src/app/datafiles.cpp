/*
 * Builds the data file paths under a system folder, for the DataFiles global that the program
 * fills at start-up.
 */
#include "app/datafiles.h"

#include "framework/core/exceptions.h"
#include "framework/io/systempaths.h"

TDataFiles DataFiles;

TDataFiles TDataFiles::Under(const QString& systemFolder) {
    if (systemFolder.isEmpty())
        throw EHomeFolderUnknown();
    TDataFiles files;
    files.Folder = systemFolder;
    // A folder that already ends in "/" or "\" gets no second separator before "ovrel".
    if (!files.Folder.endsWith(u'\\') && !files.Folder.endsWith(u'/'))
        files.Folder += PathDelimiter();
    files.Folder += QStringLiteral("ovrel") + PathDelimiter();
    files.Library = files.Folder + QStringLiteral("VRDAT.VLN");
    files.Deck = files.Folder + QStringLiteral("VCURR.IX");
    files.Font = files.Folder + QStringLiteral("DUT766I.TTF");
    return files;
}
