#pragma once

#include <QSettings>
#include <QString>

// A settings store of named string values in sections, kept in an
// initialisation file. The skin controls save and restore their state
// through it; values reach the file by UpdateFile or when the store is
// destroyed.
class TVsIni {
public:
    explicit TVsIni(const QString& FileName);
    TVsIni(const TVsIni&) = delete;
    TVsIni& operator=(const TVsIni&) = delete;

    QString FileName() const { return m_settings.fileName(); }

    bool ValueExists(const QString& Section, const QString& Ident) const;
    // The stored text, or Default when the key is absent.
    QString ReadString(const QString& Section, const QString& Ident, const QString& Default) const;
    void WriteString(const QString& Section, const QString& Ident, const QString& Value);
    // "true" or "1" reads as True, "false" or "0" as False; an absent key or
    // any other text gives Default.
    bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;
    void WriteBool(const QString& Section, const QString& Ident, bool Value);
    void DeleteKey(const QString& Section, const QString& Ident);

    // Writes pending changes to the file; raises EFCreateError when the file
    // can't be written and EReadError when it can't be understood.
    void UpdateFile();

private:
    static QString key(const QString& Section, const QString& Ident);

    mutable QSettings m_settings;
};
