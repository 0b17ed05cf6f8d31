#include "MppTestCompoundFile.h"

#include "VLMppFixedMeta.h"
#include "VLOleFile.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QtEndian>

#include <gsf/gsf-doc-meta-data.h>
#include <gsf/gsf-meta-names.h>
#include <gsf/gsf-msole-utils.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-timestamp.h>
#include <gsf/gsf-utils.h>

namespace {

void mppTestInsertText(GsfDocMetaData *meta, const char *name, const QString &text)
{
    if (text.isEmpty())
        return;
    GValue *value = g_new0(GValue, 1);
    g_value_init(value, G_TYPE_STRING);
    g_value_set_string(value, text.toUtf8().constData());
    gsf_doc_meta_data_insert(meta, g_strdup(name), value);
}

void mppTestWriteSet(GsfOutfile *root, const char *name, GsfDocMetaData *meta, bool documentSet)
{
    GsfOutput *stream = gsf_outfile_new_child(root, name, FALSE);
    gsf_doc_meta_data_write_to_msole(meta, stream, documentSet);
    gsf_output_close(stream);
    g_object_unref(stream);
}

void mppTestWriteSummary(GsfOutfile *root, const MppTestSummary &summary)
{
    GsfDocMetaData *meta = gsf_doc_meta_data_new();
    mppTestInsertText(meta, GSF_META_NAME_TITLE, summary.title);
    mppTestInsertText(meta, GSF_META_NAME_LAST_SAVED_BY, summary.lastAuthor);
    mppTestInsertText(meta, GSF_META_NAME_REVISION_COUNT, summary.revision);
    if (summary.created.isValid()) {
        GsfTimestamp *stamp = gsf_timestamp_new();
        gsf_timestamp_set_time(stamp, guint64(summary.created.toSecsSinceEpoch()));
        GValue *value = g_new0(GValue, 1);
        g_value_init(value, GSF_TIMESTAMP_TYPE);
        gsf_timestamp_to_value(stamp, value);
        gsf_timestamp_free(stamp);
        gsf_doc_meta_data_insert(meta, g_strdup(GSF_META_NAME_DATE_CREATED), value);
    }
    mppTestWriteSet(root, "\005SummaryInformation", meta, false);
    g_object_unref(meta);

    GsfDocMetaData *document = gsf_doc_meta_data_new();
    mppTestInsertText(document, GSF_META_NAME_COMPANY, summary.company);
    mppTestWriteSet(root, "\005DocumentSummaryInformation", document, true);
    g_object_unref(document);
}

} // namespace

QByteArray mppTestLE16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray mppTestLE32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

QByteArray mppTestCompoundFile(const QList<MppTestStream> &streams, const MppTestSummary *summary)
{
    gsf_init();
    GsfOutput *sink = gsf_output_memory_new();
    GsfOutfile *root = gsf_outfile_msole_new(sink);
    // Storages are made as the paths name them, at any depth, and closed
    // innermost first.
    QMap<QByteArray, GsfOutfile *> storages;
    QList<GsfOutfile *> storageOrder;
    auto storageAt = [&](const QByteArray &folder) {
        GsfOutfile *parent = root;
        QByteArray walked;
        for (const QByteArray &part : folder.split('/')) {
            if (part.isEmpty())
                continue;
            walked += '/' + part;
            GsfOutfile *storage = storages.value(walked);
            if (!storage) {
                storage = GSF_OUTFILE(gsf_outfile_new_child(parent, part.constData(), TRUE));
                storages.insert(walked, storage);
                storageOrder.append(storage);
            }
            parent = storage;
        }
        return parent;
    };
    for (const MppTestStream &stream : streams) {
        const qsizetype slash = stream.path.lastIndexOf('/');
        GsfOutfile *parent = slash < 0 ? root : storageAt(stream.path.left(slash));
        GsfOutput *child = gsf_outfile_new_child(parent, stream.path.mid(slash + 1).constData(), FALSE);
        gsf_output_write(child, size_t(stream.bytes.size()), reinterpret_cast<const guint8 *>(stream.bytes.constData()));
        gsf_output_close(child);
        g_object_unref(child);
    }
    if (summary)
        mppTestWriteSummary(root, *summary);
    for (auto storage = storageOrder.rbegin(); storage != storageOrder.rend(); ++storage) {
        gsf_output_close(GSF_OUTPUT(*storage));
        g_object_unref(*storage);
    }
    gsf_output_close(GSF_OUTPUT(root));
    g_object_unref(root);
    const QByteArray bytes(reinterpret_cast<const char *>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink))),
        qsizetype(gsf_output_size(sink)));
    g_object_unref(sink);
    return bytes;
}

QByteArray mppTestCompObj(const QByteArray &userType, const QByteArray &format, const QByteArray &programId)
{
    QByteArray bytes(28, '\0');
    for (const QByteArray &text : { userType, format, programId }) {
        if (text.isEmpty()) {
            bytes += mppTestLE32(0);
            continue;
        }
        bytes += mppTestLE32(quint32(text.size() + 1)) + text + '\0';
    }
    return bytes;
}

QByteArray mppTestPropsStream(const QList<QPair<qint32, QByteArray>> &items)
{
    QByteArray bytes(16, '\0');
    qToLittleEndian(quint32(items.size()), bytes.data() + 12);
    for (const auto &[typeId, data] : items) {
        bytes += mppTestLE32(quint32(data.size())) + mppTestLE32(quint32(typeId)) + QByteArray(4, '\0') + data;
        if (data.size() % 2 != 0)
            bytes += '\0';
    }
    return bytes;
}

QList<MppTestStream> mppTestEmptyEntityFolders(const QByteArray &topFolder, const QList<QByteArray> &leaveOut)
{
    const QByteArray magic = mppTestLE32(quint32(VLMppMetaMagic));
    QList<MppTestStream> streams;
    for (const QByteArray entity : { "TBkndCal", "TBkndTask", "TBkndCons", "TBkndRsc", "TBkndAssn" }) {
        if (leaveOut.contains(entity))
            continue;
        const QByteArray folder = topFolder + '/' + entity + '/';
        streams += { { folder + "FixedMeta", magic + QByteArray(12, '\0') }, { folder + "FixedData", QByteArray() },
            { folder + "VarMeta", magic + QByteArray(20, '\0') }, { folder + "Var2Data", QByteArray() },
            { folder + "Fixed2Meta", magic + QByteArray(12, '\0') }, { folder + "Fixed2Data", QByteArray() },
            { folder + "Props", mppTestPropsStream({}) } };
    }
    return streams;
}

void mppTestStreamsOfFile(const VLOleFile &file, const QByteArray &path, QList<MppTestStream> &streams)
{
    QStringList names;
    if (!file.entryNames(path, &names))
        return;
    for (const QString &name : std::as_const(names)) {
        const QByteArray child = (path == "/" ? path : path + "/") + name.toLatin1();
        QStringList inner;
        if (file.entryNames(child, &inner)) {
            mppTestStreamsOfFile(file, child, streams);
            continue;
        }
        auto stream = file.openStream(child, QByteArray());
        if (!stream)
            continue;
        QByteArray bytes(stream->size(), Qt::Uninitialized);
        if (stream->readCopy(bytes.size(), bytes.data()))
            streams.append({ child, bytes });
    }
}
