#include "skin/vsini.h"

#include "framework/exceptions.h"

#include <QStringList>

TVsIni::TVsIni(const QString& FileName) : m_settings(FileName, QSettings::IniFormat) {}

QString TVsIni::key(const QString& Section, const QString& Ident) {
    return Section + u'/' + Ident;
}

bool TVsIni::ValueExists(const QString& Section, const QString& Ident) const {
    return m_settings.contains(key(Section, Ident));
}

QString TVsIni::ReadString(const QString& Section, const QString& Ident,
                           const QString& Default) const {
    const QVariant value = m_settings.value(key(Section, Ident));
    if (!value.isValid())
        return Default;
    // A value edited by hand with unquoted commas ("1,2,3,4") comes back from
    // the INI reader as a list of its parts.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(u',');
    return value.toString();
}

void TVsIni::WriteString(const QString& Section, const QString& Ident, const QString& Value) {
    m_settings.setValue(key(Section, Ident), Value);
}

bool TVsIni::ReadBool(const QString& Section, const QString& Ident, bool Default) const {
    const QString text = ReadString(Section, Ident, QString()).trimmed();
    if (text.compare(u"true", Qt::CaseInsensitive) == 0 || text == u"1")
        return true;
    if (text.compare(u"false", Qt::CaseInsensitive) == 0 || text == u"0")
        return false;
    return Default;
}

void TVsIni::WriteBool(const QString& Section, const QString& Ident, bool Value) {
    m_settings.setValue(key(Section, Ident), Value);
}

void TVsIni::DeleteKey(const QString& Section, const QString& Ident) {
    m_settings.remove(key(Section, Ident));
}

void TVsIni::UpdateFile() {
    m_settings.sync();
    switch (m_settings.status()) {
    case QSettings::NoError:
        return;
    case QSettings::AccessError:
        throw EFCreateError(m_settings.fileName());
    case QSettings::FormatError:
        throw EReadError(QStringLiteral("Invalid file format."));
    }
}
