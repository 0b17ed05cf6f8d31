// Small OLE2 compound files for the MPP import tests, written with libgsf:
// streams at paths such as "/   114/Props" or "/   114/TBkndCal/FixedMeta"
// (storages made as the paths name them), and the summary property sets
// as Microsoft Project writes them.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

class VLOleFile;

struct MppTestStream {
    QByteArray path;
    QByteArray bytes;
};

// Empty texts and invalid times are left out of the sets.
struct MppTestSummary {
    QString title;
    QString lastAuthor;
    QString revision;
    QDateTime created;
    QString company;
};

QByteArray mppTestCompoundFile(const QList<MppTestStream> &streams, const MppTestSummary *summary = nullptr);

// Little-endian integers as the streams hold them.
QByteArray mppTestLE16(quint16 value);
QByteArray mppTestLE32(quint32 value);

// A CompObj stream with its three texts.
QByteArray mppTestCompObj(const QByteArray &userType, const QByteArray &format, const QByteArray &programId);
// A property stream of the MPP9 to MPP14 layout with these items.
QByteArray mppTestPropsStream(const QList<QPair<qint32, QByteArray>> &items);

// The entity folders without records below a version's top folder
// ("/   114", ...): calendars, tasks, links, resources and assignments, each
// with the streams of every layout (empty blocks, empty property stream).
// Folders named in leaveOut are not written.
QList<MppTestStream> mppTestEmptyEntityFolders(const QByteArray &topFolder, const QList<QByteArray> &leaveOut = {});

// Every stream below the storage at `path` of an open compound file ("/" for
// all), storages walked in the container's order, appended to `streams`.
void mppTestStreamsOfFile(const VLOleFile &file, const QByteArray &path, QList<MppTestStream> &streams);
