// orvalia-bible: the Bibles installed as SWORD modules, for Orvalia. Lists
// them, and writes one of them, whole or a selection of its verses, as a
// verse library the program reads like any other. A program of its own so
// that the main program never links libsword (see swordbibles.h).

#include "bible/selection.h"
#include "bible/swordbibles.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <swlog.h>
#include <unistd.h>
#include <vector>

namespace {

// The values are the process exit status; 2 and 3 reach main through error.Fault() in exportBible.
enum ExitCode {
    Done = 0,
    Failed = 1,
    // 2 and 3 are TBibleFault's.
    CannotWrite = 4,
};

constexpr char kUsage[] = "usage: orvalia-bible list\n"
                          "       orvalia-bible export [--selection FILE] NAME OUTPUT\n";

constexpr char kHelp[] =
    "\n"
    "list    one line per installed Bible module, sorted by name:\n"
    "        NAME, LANGUAGE (ISO 639-1 where it has one), LOCKED (1 when the\n"
    "        module is enciphered and no working key is configured, else 0)\n"
    "        and DESCRIPTION, separated by tabs\n"
    "export  writes module NAME to OUTPUT as a verse library, one verse a line\n"
    "        (\"Book C:V*text\", book names in the module's language), UTF-8\n"
    "        with its byte-order mark, CR LF line ends; the whole Bible, or\n"
    "        with --selection only the verses FILE lists (\"John 3:16\", one a\n"
    "        line), in its order; prints how many verses it wrote. OUTPUT is\n"
    "        replaced whole or not at all.\n"
    "\n"
    "Exit status: 0 written, 1 usage or other error, 2 the module is locked,\n"
    "3 the module gives no verse, 4 OUTPUT cannot be written.\n";

// Every message goes to stderr with the program's name, so stdout carries only the list or the
// count of verses written.
void complain(const std::string& message) {
    std::fprintf(stderr, "orvalia-bible: %s\n", message.c_str());
}

int usage() {
    std::fputs(kUsage, stderr);
    return Failed;
}

std::string local(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

// Relative names resolve against the current working directory, so this must run before
// leaveWorkingDirectory changes it to the root; exportBible resolves both the selection and the
// output first.
QString absolute(const char* fileName) {
    return QFileInfo(QFile::decodeName(fileName)).absoluteFilePath();
}

// libsword looks for modules in the working directory before anywhere
// else: a folder the helper happens to be started in must not supply them.
// Names given relative to the caller's directory are made absolute first.
bool leaveWorkingDirectory() {
    // Only a non-empty relative SWORD_PATH is rewritten. It must be made absolute before the chdir
    // below, because absolute() resolves it against the directory being left.
    if (const char* path = std::getenv("SWORD_PATH"); path && *path && path[0] != '/')
        setenv("SWORD_PATH", local(absolute(path)).c_str(), 1);
    if (chdir("/") != 0) {
        complain(std::string("cannot change to the root folder: ") + std::strerror(errno));
        return false;
    }
    // libsword's own messages ("corrupt data during decompression" for a
    // wrong key) would only repeat ours less clearly.
    sword::SWLog::getSystemLog()->setLogLevel(0);
    return true;
}

int list() {
    if (!leaveWorkingDirectory())
        return Failed;
    const TSwordBibles library;
    for (const TBibleInfo& bible : library.Bibles())
        std::printf("%s\t%s\t%d\t%s\n", bible.Name.c_str(), bible.Language.c_str(),
                    bible.Locked ? 1 : 0, bible.Description.c_str());
    // A failed flush, as with a closed or full stdout, turns an otherwise complete listing into
    // Failed.
    return std::fflush(stdout) == 0 ? Done : Failed;
}

bool readSelection(const QString& fileName, std::vector<TVerseReference>& references) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        complain("cannot read the selection " + local(fileName) + ": " +
                 file.errorString().toStdString());
        return false;
    }
    // At most one byte past the limit is read, which is enough to tell an oversized file without
    // reading it all; a file of exactly kMaxSelectionBytes passes.
    const QByteArray text = file.read(static_cast<qint64>(kMaxSelectionBytes) + 1);
    if (file.error() != QFileDevice::NoError) {
        complain("cannot read the selection " + local(fileName) + ": " +
                 file.errorString().toStdString());
        return false;
    }
    if (static_cast<std::size_t>(text.size()) > kMaxSelectionBytes) {
        complain("the selection " + local(fileName) + " is larger than " +
                 std::to_string(kMaxSelectionBytes / (1024 * 1024)) + " MiB");
        return false;
    }
    std::string error;
    if (!parseSelection(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                        references, error)) {
        complain(local(fileName) + ": " + error);
        return false;
    }
    return true;
}

// Replaces the file whole: the lines go to a temporary file beside it,
// which is flushed to disk and renamed over it.
int writeLibrary(const QString& fileName, const std::vector<TVerseLine>& lines) {
    const QFileInfo target(fileName);
    const auto cannot = [&](const QString& why) {
        complain("cannot write " + local(fileName) + ": " + why.toStdString());
        return CannotWrite;
    };
    // An existing target that is not a regular file, or not writable, is refused with CannotWrite
    // before any temporary file is made.
    if (target.exists() && !target.isFile())
        return cannot(QStringLiteral("it is not a regular file"));
    if (target.exists() && !target.isWritable())
        return cannot(QStringLiteral("permission denied"));
    QByteArray bytes("\xEF\xBB\xBF");
    std::size_t size = bytes.size();
    for (const TVerseLine& line : lines)
        size += line.Reference.size() + line.Text.size() + 3;
    bytes.reserve(static_cast<qsizetype>(size));
    for (const TVerseLine& line : lines) {
        bytes.append(line.Reference.data(), static_cast<qsizetype>(line.Reference.size()));
        bytes.append('*');
        bytes.append(line.Text.data(), static_cast<qsizetype>(line.Text.size()));
        bytes.append("\r\n", 2);
    }
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return cannot(file.errorString());
    // On a short write the reason is taken before cancelWriting, which discards the temporary file
    // and leaves the target as it was.
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return cannot(why);
    }
    // Only commit replaces the target; if it fails, the old file remains.
    if (!file.commit())
        return cannot(file.errorString());
    return Done;
}

int exportBible(int argc, char** argv) {
    QString selectionFile;
    std::vector<const char*> operands;
    // Only the first "--selection" with a non-empty value is taken. A second one, or any other
    // argument starting with '-' and longer than "-", is a usage error, while a lone "-" counts as
    // an operand. For example, "export --selection s.txt KJV out.txt" gives the selection s.txt
    // and the operands KJV and out.txt.
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--selection") == 0 && selectionFile.isEmpty() && i + 1 < argc &&
            argv[i + 1][0])
            selectionFile = absolute(argv[++i]);
        else if (argv[i][0] == '-' && argv[i][1])
            return usage();
        else
            operands.push_back(argv[i]);
    }
    // Exactly two non-empty operands, NAME and OUTPUT, are required.
    if (operands.size() != 2 || !operands[0][0] || !operands[1][0])
        return usage();
    const std::string name = operands[0];
    const QString output = absolute(operands[1]);
    std::vector<TVerseReference> references;
    // The selection is read and parsed before any module is opened, so a bad selection ends with
    // Failed before libsword is touched.
    if (!selectionFile.isEmpty() && !readSelection(selectionFile, references))
        return Failed;
    if (!leaveWorkingDirectory())
        return Failed;

    std::vector<TVerseLine> lines;
    try {
        const TSwordBibles library;
        lines = selectionFile.isEmpty() ? library.WholeBible(name)
                                        : library.Selection(name, references);
    } catch (const EBibleError& error) {
        complain(error.what());
        // An EBibleError ends the program with its fault as the exit status, and nothing is
        // written.
        return static_cast<int>(error.Fault());
    }
    if (const int written = writeLibrary(output, lines); written != Done)
        return written;
    // The count is printed only once the file has been committed.
    std::printf("%zu\n", lines.size());
    return std::fflush(stdout) == 0 ? Done : Failed;
}

} // namespace

int main(int argc, char** argv) {
    try {
        // Help goes to stdout and exits with Done, unlike a usage error, which goes to stderr and
        // exits with Failed.
        if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return Done;
        }
        if (argc == 2 && std::strcmp(argv[1], "list") == 0)
            return list();
        if (argc >= 2 && std::strcmp(argv[1], "export") == 0)
            return exportBible(argc, argv);
        return usage();
    } catch (const std::exception& error) {
        complain(error.what());
        return Failed;
    }
}
