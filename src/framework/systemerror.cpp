#include "framework/systemerror.h"

#include <cstring>

QString SystemErrorText(int Code) {
    QString text = QString::fromLocal8Bit(std::strerror(Code));
    // The system capitalises its texts as sentences of their own.
    if (text.size() > 1 && text[0].isUpper() && text[1].isLower())
        text[0] = text[0].toLower();
    return text;
}
