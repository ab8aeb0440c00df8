#include "skin/vsini.h"

#include "framework/exceptions.h"
#include "framework/filestream.h"
#include "framework/replacefile.h"

#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcSettings, "orvalia.settings")

// Far more than any settings file holds, and little enough that a mistaken
// name (a disc image, a device) is refused instead of read into memory.
constexpr qint64 kMaxSettingsBytes = 16 * 1024 * 1024;

// The file's bytes; a file that is not there is empty.
QByteArray readSettingsFile(const QString& fileName) {
    if (!QFileInfo::exists(fileName))
        return {};
    return ReadRegularFile(fileName, kMaxSettingsBytes);
}

} // namespace

TVsIni::TVsIni(const QString& FileName) : m_fileName(FileName) {
    // A file that cannot be read reads as empty; UpdateFile then refuses to
    // replace it.
    try {
        m_fileBytes = readSettingsFile(FileName);
        m_text = TProfileText(m_fileBytes);
    } catch (const EStreamError& error) {
        qCWarning(lcSettings, "%s", error.what());
    }
}

TVsIni::~TVsIni() {
    if (m_changes.empty())
        return;
    try {
        UpdateFile();
    } catch (const Exception& error) {
        qCWarning(lcSettings, "settings not saved: %s", error.what());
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
    const QByteArray current = readSettingsFile(m_fileName);
    if (current != m_fileBytes) {
        TProfileText merged(current);
        for (const Change& pending : m_changes)
            apply(merged, pending);
        m_text = std::move(merged);
    }
    const QByteArray bytes = m_text.Bytes();
    if (bytes != current)
        ReplaceFile(m_fileName, bytes);
    m_fileBytes = bytes;
    m_changes.clear();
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
