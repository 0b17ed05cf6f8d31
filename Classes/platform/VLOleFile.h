// An OLE2 compound file (the container of MPP files) and the streams in it,
// read through libgsf. The MPP readers only see these two classes, so no GLib
// type leaks into their headers.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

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

private:
    explicit VLOleFile(_GsfInfile *root);
    _GsfInfile *storageAtPath(const QByteArray &path) const;
    _GsfInfile *m_root;
};
