// An OLE2 compound file (the container of MPP files) and the streams in it,
// read through libgsf. The MPP readers only see these two classes, so no GLib
// type leaks into their headers.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

struct _GsfInput;
struct _GsfInfile;

// One open stream: its size, sequential reads that copy, seeking and the
// current position. Reads never go past the stream's end.
class VLOleStream
{
public:
    ~VLOleStream();
    VLOleStream(const VLOleStream &) = delete;
    VLOleStream &operator=(const VLOleStream &) = delete;

    // A stream over bytes in memory (tests, and blocks read from other streams).
    static std::unique_ptr<VLOleStream> fromBytes(const QByteArray &bytes);

    qint64 size() const;
    qint64 tell() const;
    // Copies n bytes from the current position and moves past them; false
    // (and nothing moved) when the stream ends before n bytes.
    bool readCopy(qint64 n, void *destination);
    // Absolute, or relative to the current position; false when the target
    // lies outside the stream.
    bool seek(qint64 offset);
    bool seekRelative(qint64 delta);
    QString name() const;

private:
    explicit VLOleStream(_GsfInput *input);
    friend class VLOleFile;
    _GsfInput *m_input;
};

// What the summary property sets of a compound file say about the document.
// libgsf decodes the sets: texts arrive converted from the set's code page,
// times in UTC. A property the set does not hold stays empty.
struct VLOleSummaryProperties {
    // "\005SummaryInformation"
    std::optional<QString> title;
    std::optional<QString> subject;
    std::optional<QString> lastAuthor;
    // A text in the set ("1", "12").
    std::optional<QString> revisionNumber;
    std::optional<QDateTime> creationTime;
    std::optional<QDateTime> lastSaveTime;
    // "\005DocumentSummaryInformation"
    std::optional<QString> manager;
    std::optional<QString> company;
};

class VLOleFile
{
public:
    ~VLOleFile();
    VLOleFile(const VLOleFile &) = delete;
    VLOleFile &operator=(const VLOleFile &) = delete;

    // Null when the file cannot be read or is no OLE2 compound file; the
    // reason goes to `error` when given.
    static std::unique_ptr<VLOleFile> open(const QString &path, QString *error = nullptr);
    static std::unique_ptr<VLOleFile> fromBytes(const QByteArray &bytes, QString *error = nullptr);

    // Names of the entries of the storage at `path` ("/", "/   114", ...), in
    // the container's order; false when the path names no storage.
    bool entryNames(const QByteArray &path, QStringList *names) const;
    // The stream `name` in the storage at `path`; an empty name takes `path`
    // itself as the stream's full path. Null when there is no such stream.
    std::unique_ptr<VLOleStream> openStream(const QByteArray &path, const QByteArray &name) const;

    // Adds what the property set in the root stream `streamName` holds to
    // `properties`; false when the file has no such stream or the set cannot
    // be decoded.
    bool readSummaryProperties(const QByteArray &streamName, VLOleSummaryProperties *properties) const;

private:
    explicit VLOleFile(_GsfInfile *root);
    _GsfInfile *storageAtPath(const QByteArray &path) const;
    _GsfInfile *m_root;
};
