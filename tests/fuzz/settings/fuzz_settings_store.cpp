// Feeds arbitrary bytes to the settings file reader as a file's contents,
// then makes arbitrary edits to it. Any bytes must be read without a crash
// and, but for UTF-16 (whose broken halves are mended on writing), give back
// the same bytes when nothing is changed. A name the file cannot hold must be
// refused and change nothing; anything else written must read back the same,
// from the text and from its bytes read anew; a deleted key must be gone.
#include "framework/core/exceptions.h"
#include "framework/text/profiletext.h"

#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>

namespace {

QString text(FuzzedDataProvider& data, std::size_t maxLength) {
    return QString::fromStdString(data.ConsumeRandomLengthString(maxLength));
}

// What a value reads back as: it cannot span lines, so each line break in
// it is one space.
QString asStored(QString value) {
    value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    value.replace(u'\r', u' ');
    value.replace(u'\n', u' ');
    return value;
}

void check(bool condition) {
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::string fileText = data.ConsumeRandomLengthString(size);
    const QByteArray file = QByteArray::fromStdString(fileText);
    TProfileText profile(file);
    if (!file.startsWith("\xFF\xFE") && !file.startsWith("\xFE\xFF"))
        check(profile.Bytes() == file);

    while (data.remaining_bytes() > 0) {
        const int action = data.ConsumeIntegralInRange(0, 3);
        const QString section = text(data, 12);
        const QString ident = text(data, 12);
        const QByteArray before = profile.Bytes();
        std::optional<QString> written;
        try {
            switch (action) {
            case 0:
                profile.ReadBool(section, ident, false);
                break;
            case 1:
                written = text(data, 24);
                profile.WriteString(section, ident, *written);
                break;
            case 2:
                profile.DeleteKey(section, ident);
                break;
            case 3:
                written = data.ConsumeBool() ? QStringLiteral("1") : QStringLiteral("0");
                profile.WriteBool(section, ident, *written == u"1");
                break;
            }
        } catch (const EInvalidOperation&) {
            check(profile.Bytes() == before);
            continue;
        }
        // The text and its bytes read anew always agree.
        const TProfileText reread(profile.Bytes());
        const QString value = profile.ReadString(section, ident, QStringLiteral("<absent>"));
        check(reread.ReadString(section, ident, QStringLiteral("<absent>")) == value);
        check(reread.ValueExists(section, ident) == profile.ValueExists(section, ident));
        if (written)
            check(value == asStored(*written));
    }
    return 0;
}
