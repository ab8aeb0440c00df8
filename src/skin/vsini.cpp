#include "skin/vsini.h"

#include "framework/core/application.h"
#include "framework/core/exceptions.h"
#include "framework/io/filelock.h"
#include "framework/io/filestream.h"
#include "framework/io/replacefile.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

// Far more than any settings file holds, and little enough that a mistaken
// name (a disc image, a device) is refused instead of read into memory.
constexpr qint64 kMaxSettingsBytes = 16 * 1024 * 1024;

// Far longer than any update takes: a writer that holds the file this long
// is stuck, or is a program that does not let go.
constexpr std::chrono::seconds kLockWait(10);

// The file's bytes; a file that is not there is empty.
QByteArray readSettingsFile(const QString& fileName) {
    if (!QFileInfo::exists(fileName))
        return {};
    return ReadRegularFile(fileName, kMaxSettingsBytes);
}

} // namespace

TVsIni::TVsIni(const QString& FileName) : m_fileName(FileName) {
    // A file that cannot be read reads as empty; UpdateFile then refuses to
    // replace it, and raises.
    try {
        m_fileBytes = readSettingsFile(FileName);
        m_text = TProfileText(m_fileBytes);
    } catch (const EStreamError&) {
    }
}

TVsIni::~TVsIni() {
    if (m_changes.empty())
        return;
    const bool unheard = m_changes.size() > m_refusedChanges;
    try {
        UpdateFile();
    } catch (const std::exception& error) {
        // A destructor can't raise it: the framework reports it as it does
        // an error that escaped a handler, unless UpdateFile already raised
        // it for every change still pending.
        if (unheard)
            Application::HandleException(nullptr, error);
    }
}

bool TVsIni::ValueExists(const QString& Section, const QString& Ident) const {
    return m_text.ValueExists(Section, Ident);
}

QString TVsIni::ReadString(const QString& Section, const QString& Ident,
                           const QString& Default) const {
    return m_text.ReadString(Section, Ident, Default);
}

void TVsIni::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    change({Section, Ident, Value});
}

bool TVsIni::ReadBool(const QString& Section, const QString& Ident, bool Default) const {
    return m_text.ReadBool(Section, Ident, Default);
}

void TVsIni::WriteBool(const QString& Section, const QString& Ident, bool Value) {
    change({Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0")});
}

void TVsIni::DeleteKey(const QString& Section, const QString& Ident) {
    change({Section, Ident, std::nullopt});
}

void TVsIni::UpdateFile() {
    if (m_changes.empty())
        return;
    // Whatever this raises, the caller has heard of the changes made so far.
    m_refusedChanges = m_changes.size();
    // The file is replaced beside the file a symbolic link points to, so it
    // is locked there.
    const QString file = FinalTarget(m_fileName);
    const bool existed = QFileInfo::exists(file);
    const TFileLock lock(file, kLockWait);
    if (lock.State() == TFileLock::lsBusy)
        throw ESettingsBusyError(m_fileName);
    const bool locked = lock.State() == TFileLock::lsLocked;
    if (locked)
        RemoveStrayReplacements(file);
    // Where the lock had to be taken on the file itself, it made the missing
    // file, empty, to have something to lock; no settings file is left where
    // none was unless the changes are in it.
    const auto removeMadeFile = qScopeGuard([&] {
        if (locked && !existed && QFileInfo(file).size() == 0)
            QFile::remove(file);
    });

    const QByteArray current = readSettingsFile(m_fileName);
    if (current != m_fileBytes) {
        TProfileText merged(current);
        for (const Change& pending : m_changes)
            apply(merged, pending);
        m_text = std::move(merged);
    }
    const QByteArray bytes = m_text.Bytes();
    // A text the store would refuse to read would leave the settings
    // unreadable, and so never saved again.
    if (bytes.size() > kMaxSettingsBytes)
        throw EFCreateError(
            m_fileName,
            {QT_TRANSLATE_NOOP("Errors", "the settings would be larger than %1 MB, which "
                                         "cannot be read back"),
             {QString::number(kMaxSettingsBytes / (1024 * 1024))}});
    if (bytes != current)
        ReplaceFile(m_fileName, bytes);
    m_fileBytes = bytes;
    m_changes.clear();
    m_refusedChanges = 0;
}

void TVsIni::apply(TProfileText& Text, const Change& Change) {
    if (Change.Value)
        Text.WriteString(Change.Section, Change.Ident, *Change.Value);
    else
        Text.DeleteKey(Change.Section, Change.Ident);
}

void TVsIni::change(Change Change) {
    apply(m_text, Change);
    m_changes.push_back(std::move(Change));
}
