#include "VLOleFile.h"

#include <QtCore/QFile>


#include <gsf/gsf-doc-meta-data.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>
#include <gsf/gsf-meta-names.h>
#include <gsf/gsf-msole-utils.h>
#include <gsf/gsf-timestamp.h>
#include <gsf/gsf-utils.h>

#include <mutex>

namespace {

void ensureGsfInitialised()
{
    static std::once_flag once;
    std::call_once(once, [] { gsf_init(); });
}

QString takeGErrorText(GError *error, const char *fallback)
{
    if (!error)
        return QString::fromUtf8(fallback);
    QString text = QString::fromUtf8(error->message);
    g_error_free(error);
    return text;
}

// Splits "/a/b" into its non-empty parts.
QList<QByteArray> oleStoragePathParts(const QByteArray &path)
{
    QList<QByteArray> parts;
    for (const QByteArray &part : path.split('/')) {
        if (!part.isEmpty())
            parts.append(part);
    }
    return parts;
}

} // namespace

VLOleStream::VLOleStream(GsfInput *input)
    : m_input(input)
{
}

VLOleStream::~VLOleStream()
{
    if (m_input)
        g_object_unref(m_input);
}

std::unique_ptr<VLOleStream> VLOleStream::fromBytes(const QByteArray &bytes)
{
    ensureGsfInitialised();
    GsfInput *input = gsf_input_memory_new_clone(reinterpret_cast<const guint8 *>(bytes.constData()), bytes.size());
    if (!input)
        input = gsf_input_memory_new(reinterpret_cast<const guint8 *>(""), 0, FALSE);
    return std::unique_ptr<VLOleStream>(new VLOleStream(input));
}

qint64 VLOleStream::size() const
{
    return gsf_input_size(m_input);
}

qint64 VLOleStream::tell() const
{
    return gsf_input_tell(m_input);
}

bool VLOleStream::readCopy(qint64 n, void *destination)
{
    if (n < 0 || n > gsf_input_remaining(m_input))
        return false;
    if (n == 0)
        return true;
    return gsf_input_read(m_input, size_t(n), static_cast<guint8 *>(destination)) != nullptr;
}

bool VLOleStream::seek(qint64 offset)
{
    if (offset < 0 || offset > size())
        return false;
    return !gsf_input_seek(m_input, offset, G_SEEK_SET);
}

bool VLOleStream::seekRelative(qint64 delta)
{
    return seek(tell() + delta);
}

QString VLOleStream::name() const
{
    const char *text = gsf_input_name(m_input);
    return text ? QString::fromUtf8(text) : QString();
}

VLOleFile::VLOleFile(GsfInfile *root)
    : m_root(root)
{
}

VLOleFile::~VLOleFile()
{
    if (m_root)
        g_object_unref(m_root);
}

namespace {

GsfInfile *oleRootFromInput(GsfInput *input, GError *openError, QString *error)
{
    if (!input) {
        if (error)
            *error = takeGErrorText(openError, "cannot read the file");
        else if (openError)
            g_error_free(openError);
        return nullptr;
    }
    GError *parseError = nullptr;
    GsfInfile *root = gsf_infile_msole_new(input, &parseError);
    g_object_unref(input);
    if (!root) {
        if (error)
            *error = takeGErrorText(parseError, "not an OLE2 compound file");
        else if (parseError)
            g_error_free(parseError);
        return nullptr;
    }
    return root;
}

} // namespace

std::unique_ptr<VLOleFile> VLOleFile::open(const QString &path, QString *error)
{
    ensureGsfInitialised();
    GError *openError = nullptr;
    GsfInput *input = gsf_input_stdio_new(QFile::encodeName(path).constData(), &openError);
    GsfInfile *root = oleRootFromInput(input, openError, error);
    return root ? std::unique_ptr<VLOleFile>(new VLOleFile(root)) : nullptr;
}

std::unique_ptr<VLOleFile> VLOleFile::fromBytes(const QByteArray &bytes, QString *error)
{
    ensureGsfInitialised();
    GsfInput *input = gsf_input_memory_new_clone(reinterpret_cast<const guint8 *>(bytes.constData()), bytes.size());
    GsfInfile *root = oleRootFromInput(input, nullptr, error);
    return root ? std::unique_ptr<VLOleFile>(new VLOleFile(root)) : nullptr;
}

GsfInfile *VLOleFile::storageAtPath(const QByteArray &path) const
{
    // Returns a new reference (the root included).
    GsfInfile *storage = m_root;
    g_object_ref(storage);
    for (const QByteArray &part : oleStoragePathParts(path)) {
        GsfInput *child = gsf_infile_child_by_name(storage, part.constData());
        g_object_unref(storage);
        if (!child)
            return nullptr;
        if (!GSF_IS_INFILE(child) || gsf_infile_num_children(GSF_INFILE(child)) < 0) {
            g_object_unref(child);
            return nullptr;
        }
        storage = GSF_INFILE(child);
    }
    return storage;
}

bool VLOleFile::entryNames(const QByteArray &path, QStringList *names) const
{
    names->clear();
    GsfInfile *storage = storageAtPath(path);
    if (!storage)
        return false;
    const int count = gsf_infile_num_children(storage);
    for (int i = 0; i < count; ++i) {
        const char *name = gsf_infile_name_by_index(storage, i);
        names->append(name ? QString::fromUtf8(name) : QString());
    }
    g_object_unref(storage);
    return count >= 0;
}

std::unique_ptr<VLOleStream> VLOleFile::openStream(const QByteArray &path, const QByteArray &name) const
{
    QList<QByteArray> parts = oleStoragePathParts(path);
    if (!name.isEmpty())
        parts.append(name);
    if (parts.isEmpty())
        return nullptr;
    const QByteArray leaf = parts.takeLast();
    QByteArray storagePath;
    for (const QByteArray &part : parts)
        storagePath += '/' + part;
    GsfInfile *storage = storageAtPath(storagePath);
    if (!storage)
        return nullptr;
    GsfInput *child = gsf_infile_child_by_name(storage, leaf.constData());
    g_object_unref(storage);
    if (!child)
        return nullptr;
    if (GSF_IS_INFILE(child) && gsf_infile_num_children(GSF_INFILE(child)) >= 0) {
        // A storage, not a stream.
        g_object_unref(child);
        return nullptr;
    }
    return std::unique_ptr<VLOleStream>(new VLOleStream(child));
}

namespace {

// libgsf files the standard properties under the names of its own metadata
// vocabulary; these are the ones the summary sets map to.
struct OleSummaryText {
    const char *gsfName;
    std::optional<QString> VLOleSummaryProperties::*field;
};
const OleSummaryText oleSummaryTexts[] = {
    { GSF_META_NAME_TITLE, &VLOleSummaryProperties::title },
    { GSF_META_NAME_SUBJECT, &VLOleSummaryProperties::subject },
    { GSF_META_NAME_LAST_SAVED_BY, &VLOleSummaryProperties::lastAuthor },
    { GSF_META_NAME_REVISION_COUNT, &VLOleSummaryProperties::revisionNumber },
    { GSF_META_NAME_MANAGER, &VLOleSummaryProperties::manager },
    { GSF_META_NAME_COMPANY, &VLOleSummaryProperties::company },
};
struct OleSummaryTime {
    const char *gsfName;
    std::optional<QDateTime> VLOleSummaryProperties::*field;
};
const OleSummaryTime oleSummaryTimes[] = {
    { GSF_META_NAME_DATE_CREATED, &VLOleSummaryProperties::creationTime },
    { GSF_META_NAME_DATE_MODIFIED, &VLOleSummaryProperties::lastSaveTime },
};

const GValue *oleSummaryValue(GsfDocMetaData *meta, const char *name)
{
    GsfDocProp *prop = gsf_doc_meta_data_lookup(meta, name);
    return prop ? gsf_doc_prop_get_val(prop) : nullptr;
}

} // namespace

bool VLOleFile::readSummaryProperties(const QByteArray &streamName, VLOleSummaryProperties *properties) const
{
    std::unique_ptr<VLOleStream> stream = openStream(QByteArray("/"), streamName);
    if (!stream)
        return false;
    GsfDocMetaData *meta = gsf_doc_meta_data_new();
    if (GError *error = gsf_doc_meta_data_read_from_msole(meta, stream->m_input)) {
        g_error_free(error);
        g_object_unref(meta);
        return false;
    }
    for (const OleSummaryText &text : oleSummaryTexts) {
        const GValue *value = oleSummaryValue(meta, text.gsfName);
        if (value && G_VALUE_HOLDS_STRING(value))
            properties->*text.field = QString::fromUtf8(g_value_get_string(value));
    }
    for (const OleSummaryTime &time : oleSummaryTimes) {
        const GValue *value = oleSummaryValue(meta, time.gsfName);
        if (!value || !VAL_IS_GSF_TIMESTAMP(value))
            continue;
        if (const auto *stamp = static_cast<const GsfTimestamp *>(g_value_get_boxed(value)))
            properties->*time.field = QDateTime::fromSecsSinceEpoch(qint64(stamp->timet), Qt::UTC);
    }
    g_object_unref(meta);
    return true;
}
