#include "skin/vsgraphics.h"

#include "framework/core/exceptions.h"
#include "framework/io/bytestream.h"
#include "framework/io/filestream.h"
#include "framework/text/ansi.h"
#include "framework/text/convert.h"
#include "skin/vsstream.h"

#include <QBuffer>
#include <QIODevice>

void TVsGraphic::SetName(const QString& Value) {
    if (m_name == Value) {
        return;
    }
    m_name = Value;
    Changed();
}

void TVsGraphic::Assign(const QObject* Source) {
    const auto* source = qobject_cast<const TVsGraphic*>(Source);
    if (!source) {
        return;
    }
    const TVsUpdateGuard update(*this);
    m_name = source->m_name;
    m_bitmap.Assign(source->m_bitmap);
}

void TVsGraphic::ReadEntry(QIODevice& Stream) {
    const qint32 nameLength = vsstream::readInt32(Stream);
    m_name = nameLength >= 1 ? AnsiToString(ReadBytes(Stream, nameLength)) : QString();
    if (vsstream::readByte(Stream) != 0) {
        m_bitmap.Clear();
    } else if (auto* buffer = qobject_cast<QBuffer*>(&Stream)) {
        // A stream in memory keeps the pictures' pixels until they are
        // drawn: the skin decodes only those its screen shows.
        m_bitmap.LoadFromBuffer(*buffer);
    } else {
        m_bitmap.LoadFromStream(Stream);
    }
}

void TVsGraphic::WriteEntry(QIODevice& Stream) const {
    const QByteArray name = StringToAnsi(m_name);
    vsstream::writeInt32(Stream, qint32(name.size()));
    WriteExactly(Stream, name);
    vsstream::writeByte(Stream, m_bitmap.Empty() ? 1 : 0);
    m_bitmap.SaveToStream(Stream);
}

TVsGraphics::~TVsGraphics() {
    OnChange = nullptr;
    m_items.clear();
}

TVsGraphic* TVsGraphics::Items(int Index) const {
    if (Index < 0 || Index >= Count()) {
        throw EListError(Index);
    }
    return m_items[Index].get();
}

int TVsGraphics::Add(const TVsGraphic* Source) {
    auto graphic = std::make_unique<TVsGraphic>();
    graphic->Assign(Source);
    m_items.push_back(std::move(graphic));
    Changed();
    return Count() - 1;
}

void TVsGraphics::Delete(int Index) {
    if (Index < 0 || Index >= Count()) {
        throw EListError(Index);
    }
    m_items.erase(m_items.begin() + Index);
    Changed();
}

void TVsGraphics::Clear() {
    const TVsUpdateGuard update(*this);
    while (Count() >= 1) {
        Delete(0);
    }
}

int TVsGraphics::IndexOf(const QString& Name) const {
    for (int i = 0; i < Count(); ++i) {
        if (AnsiSameText(m_items[i]->Name(), Name)) {
            return i;
        }
    }
    return -1;
}

void TVsGraphics::Assign(const QObject* Source) {
    if (!Source) {
        Clear();
        return;
    }
    const auto* source = qobject_cast<const TVsGraphics*>(Source);
    // Copying a collection onto itself would empty it before the copy.
    if (!source || source == this) {
        return;
    }
    const TVsUpdateGuard update(*this);
    Clear();
    for (const auto& graphic : source->m_items) {
        Add(graphic.get());
    }
}

void TVsGraphics::LoadFromStream(QIODevice& Stream) {
    Clear();
    TVsGraphic scratch;
    if (quint32(vsstream::readInt32(Stream)) != VsGraphicsMagic) {
        throw EReadError(TErrorText(QT_TRANSLATE_NOOP("Errors", "Invalid file format.")));
    }
    const qint32 count = vsstream::readInt32(Stream);
    for (qint32 i = 0; i < count; ++i) {
        scratch.ReadEntry(Stream);
        Add(&scratch);
    }
}

void TVsGraphics::SaveToStream(QIODevice& Stream) const {
    vsstream::writeInt32(Stream, qint32(VsGraphicsMagic));
    vsstream::writeInt32(Stream, Count());
    for (const auto& graphic : m_items) {
        graphic->WriteEntry(Stream);
    }
}

void TVsGraphics::LoadFromFile(const QString& FileName) {
    ReadFileStream(FileName, [this](QIODevice& stream) {
        const TVsUpdateGuard update(*this);
        LoadFromStream(stream);
    });
}

void TVsGraphics::SaveToFile(const QString& FileName) const {
    WriteFileStream(FileName, [this](QIODevice& stream) { SaveToStream(stream); });
}

void TVsGraphics::ReadGraphicsData(QIODevice& Stream) {
    const TVsUpdateGuard update(*this);
    Clear();
    LoadFromStream(Stream);
}

void TVsGraphics::WriteGraphicsData(QIODevice& Stream) {
    const TVsUpdateGuard update(*this);
    SaveToStream(Stream);
}
