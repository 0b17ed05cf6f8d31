// Whole compound files for the MPP tests, written through libgsf; the byte
// builders of single streams are in MppTestBytes.h.
#pragma once

#include "MppTestBytes.h"
#include "VLOleFile.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <map>
#include <vector>

// A compound file holding `streams` (paths below the root, storages made as
// the paths name them), written by libgsf as Microsoft Project writes them.
inline QByteArray mppCompoundFile(const std::map<QByteArray, QByteArray> &streams)
{
    VLOleStream::fromBytes(QByteArray()); // makes sure libgsf is set up
    GsfOutput *sink = gsf_output_memory_new();
    GsfOutfile *root = gsf_outfile_msole_new(sink);
    std::map<QByteArray, GsfOutfile *> storages;
    std::vector<QByteArray> order;
    auto storage = [&](const QByteArray &path) {
        GsfOutfile *parent = root;
        QByteArray walked;
        for (const QByteArray &part : path.split('/')) {
            walked += '/' + part;
            auto found = storages.find(walked);
            if (found == storages.end()) {
                found = storages.emplace(walked, GSF_OUTFILE(gsf_outfile_new_child(parent, part.constData(), TRUE)))
                            .first;
                order.push_back(walked);
            }
            parent = found->second;
        }
        return parent;
    };
    for (const auto &[path, bytes] : streams) {
        const qsizetype slash = path.lastIndexOf('/');
        GsfOutfile *parent = slash < 0 ? root : storage(path.left(slash));
        GsfOutput *child = gsf_outfile_new_child(parent, path.mid(slash + 1).constData(), FALSE);
        gsf_output_write(child, size_t(bytes.size()), reinterpret_cast<const guint8 *>(bytes.constData()));
        gsf_output_close(child);
        g_object_unref(child);
    }
    for (auto path = order.rbegin(); path != order.rend(); ++path) {
        gsf_output_close(GSF_OUTPUT(storages[*path]));
        g_object_unref(storages[*path]);
    }
    gsf_output_close(GSF_OUTPUT(root));
    g_object_unref(root);
    const QByteArray bytes(reinterpret_cast<const char *>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(sink))),
        qsizetype(gsf_output_size(sink)));
    g_object_unref(sink);
    return bytes;
}
