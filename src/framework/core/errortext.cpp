#include "framework/core/errortext.h"

#include <QCoreApplication>

TErrorText::TErrorText(const char* source, QList<TErrorText> values)
    : m_source(source), m_values(std::move(values)) {}

TErrorText::TErrorText(QString plain) : m_plain(std::move(plain)) {}

QString TErrorText::English() const {
    return m_source ? fill(QString::fromUtf8(m_source), false) : m_plain;
}

QString TErrorText::Translated() const {
    return m_source ? fill(QCoreApplication::translate("Errors", m_source), true) : m_plain;
}

// Each %N is replaced once, in one pass, so that a value holding "%2" (a
// file name may) is never taken for a marker.
QString TErrorText::fill(QString sentence, bool translated) const {
    QString text;
    qsizetype i = 0;
    while (i < sentence.size()) {
        const QChar c = sentence[i];
        if (c == u'%' && i + 1 < sentence.size() && sentence[i + 1].isDigit()) {
            const int index = sentence[i + 1].digitValue() - 1;
            if (index >= 0 && index < m_values.size()) {
                const TErrorText& value = m_values[index];
                text += translated ? value.Translated() : value.English();
                i += 2;
                continue;
            }
        }
        text += c;
        ++i;
    }
    return text;
}
