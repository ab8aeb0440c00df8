#pragma once

#include "framework/bitmap/bitmap.h"
#include "skin/vspersistent.h"

#include <QString>
#include <memory>
#include <vector>

class QIODevice;

// The magic number that opens a composer stream (bytes B6 FD B2 04).
inline constexpr quint32 VsGraphicsMagic = 0x04B2FDB6;

// One named picture of the composer. The name is 8-bit text (Windows-1252)
// in the stream; the graphic owns its bitmap.
class TVsGraphic : public TVsPersistent {
    Q_OBJECT
public:
    explicit TVsGraphic(QObject* parent = nullptr) : TVsPersistent(parent) {}

    const QString& Name() const { return m_name; }
    void SetName(const QString& Value);

    TBitmap& Bitmap() { return m_bitmap; }
    const TBitmap& Bitmap() const { return m_bitmap; }

    // Copies name and bitmap from another TVsGraphic; any other source is
    // ignored. Reports one change.
    void Assign(const QObject* Source);

    // One entry of the composer stream: name length, name bytes, the empty
    // flag, then (unless empty) the bitmap as a BMP file image.
    void ReadEntry(QIODevice& Stream);
    void WriteEntry(QIODevice& Stream) const;

private:
    QString m_name;
    TBitmap m_bitmap;
};

// The composer's ordered list of graphics, which it owns. Names need not be
// unique; lookups find the first match. Every change calls Changed (once per
// BeginUpdate/EndUpdate bracket).
class TVsGraphics : public TVsPersistent {
    Q_OBJECT
public:
    explicit TVsGraphics(QObject* parent = nullptr) : TVsPersistent(parent) {}
    // Tears down without reporting any change.
    ~TVsGraphics() override;

    int Count() const { return int(m_items.size()); }
    // Raises EListError for an index out of range.
    TVsGraphic* Items(int Index) const;

    // Appends a copy of Source (never Source itself); returns its index.
    int Add(const TVsGraphic* Source);
    void Delete(int Index);
    void Clear();
    // The first graphic whose name equals Name in the user's locale, ignoring
    // case; -1 when there is none. Never raises.
    int IndexOf(const QString& Name) const;

    // Copies another TVsGraphics (none: clears); any other source is ignored.
    void Assign(const QObject* Source);

    // The composer stream. Loading first clears the collection; an error
    // leaves the entries read before it in place.
    virtual void LoadFromStream(QIODevice& Stream);
    virtual void SaveToStream(QIODevice& Stream) const;
    // Each reports one change for the whole load.
    virtual void LoadFromFile(const QString& FileName);
    virtual void SaveToFile(const QString& FileName) const;

    // The binary property "Graphics" that carries the collection in a form
    // layout: it has data to store when there is at least one graphic; its
    // reader and writer each report one change.
    bool HasGraphicsData() const { return Count() >= 1; }
    void ReadGraphicsData(QIODevice& Stream);
    void WriteGraphicsData(QIODevice& Stream);

private:
    std::vector<std::unique_ptr<TVsGraphic>> m_items;
};
