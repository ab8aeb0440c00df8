#include "skin/vscliprect.h"

#include "framework/core/exceptions.h"

void TVsClipRect::SetClip(int ALeft, int ATop, int AWidth, int AHeight) {
    if (ALeft == m_left && ATop == m_top && AWidth == m_width && AHeight == m_height)
        return;
    m_left = ALeft;
    m_top = ATop;
    m_width = AWidth;
    m_height = AHeight;
    Changed();
}

void TVsClipRect::Assign(const QObject* Source) {
    const auto* other = qobject_cast<const TVsClipRect*>(Source);
    if (!other) {
        const QString from =
            Source ? QString::fromLatin1(Source->metaObject()->className()) : QStringLiteral("nil");
        throw EConvertError(
            TErrorText(QT_TRANSLATE_NOOP("Errors", "Cannot assign a %1 to a TVsClipRect"), {from}));
    }
    const TVsUpdateGuard update(*this);
    SetLeft(other->Left());
    SetTop(other->Top());
    SetWidth(other->Width());
    SetHeight(other->Height());
}
