#include "framework/core/systemerror.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace {

struct Known {
    int code;
    const char* text;
};

// The system's own English texts for these codes, as sentences begin
// inside another.
const Known kKnown[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("Errors", "no space left on device")},
#ifdef EDQUOT
    {EDQUOT, QT_TRANSLATE_NOOP("Errors", "disk quota exceeded")},
#endif
    {EACCES, QT_TRANSLATE_NOOP("Errors", "permission denied")},
    {EPERM, QT_TRANSLATE_NOOP("Errors", "operation not permitted")},
    {EROFS, QT_TRANSLATE_NOOP("Errors", "read-only file system")},
    {EIO, QT_TRANSLATE_NOOP("Errors", "input/output error")},
    {EFBIG, QT_TRANSLATE_NOOP("Errors", "file too large")},
    {EMFILE, QT_TRANSLATE_NOOP("Errors", "too many open files")},
    {ENFILE, QT_TRANSLATE_NOOP("Errors", "too many open files in system")},
    {ENOENT, QT_TRANSLATE_NOOP("Errors", "no such file or directory")},
    {ENOTDIR, QT_TRANSLATE_NOOP("Errors", "not a directory")},
    {EISDIR, QT_TRANSLATE_NOOP("Errors", "is a directory")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("Errors", "file name too long")},
    {ENOMEM, QT_TRANSLATE_NOOP("Errors", "cannot allocate memory")},
};

// The system's text in English, whatever the locale.
QString englishSystemText(int Code) {
#ifdef Q_OS_UNIX
    if (const locale_t english = newlocale(LC_ALL_MASK, "C", locale_t(nullptr))) {
        QString text = QString::fromLocal8Bit(strerror_l(Code, english));
        freelocale(english);
        return text;
    }
#endif
    return QString::fromLocal8Bit(std::strerror(Code));
}

} // namespace

TErrorText SystemErrorText(int Code) {
    for (const Known& known : kKnown) {
        if (known.code == Code)
            return TErrorText(known.text);
    }
    QString text = englishSystemText(Code);
    // The system capitalises its texts as sentences of their own.
    if (text.size() > 1 && text[0].isUpper() && text[1].isLower())
        text[0] = text[0].toLower();
    return text;
}
