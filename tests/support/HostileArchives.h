// Keyed archives made to make their reader work, for the tests and the
// benchmark that times them: written object by object in the archive's
// layout, so that they can hold what no archiver of objects writes
// (thousands of empty objects, lists nested or shared without end,
// references in a circle, counts beyond the data).
#pragma once

#include "VLArchiveEncoder.h"
#include "VLBinaryPlistWriter.h"
#include "VLColumnPasteboardData.h"
#include "VLDataExtensions.h"
#include "VLEntryPasteboardData.h"
#include "VLNativeProjectFormat.h"
#include "VLProject.h"
#include "VLTaskColumns.h"

#include <QtCore/QByteArray>
#include <QtCore/QCryptographicHash>
#include <QtCore/QtEndian>
#include <QtCore/QHash>
#include <QtCore/QString>

#include <vector>

struct VLHostileArchive {
    const char *name;
    QByteArray archive;
};

// A keyed archive built from its objects: "$objects" grows with every
// object added, top-level keys are set as wanted.
class VLRawKeyedArchive
{
public:
    using Writer = VLBinaryPlistWriter;

    VLRawKeyedArchive()
    {
        m_root = m_writer.newDictionary();
        m_top = m_writer.newDictionary();
        m_objects = m_writer.newArray();
        m_writer.set(m_root, "$archiver", m_writer.string("NSKeyedArchiver"));
        m_writer.set(m_root, "$version", Writer::integer(100000));
        m_writer.set(m_root, "$top", Writer::dictionary(m_top));
        m_writer.set(m_root, "$objects", Writer::array(m_objects));
        add(m_writer.string("$null"));
    }

    quint64 add(Writer::Value value)
    {
        m_writer.append(m_objects, value);
        return m_count++;
    }

    quint64 text(const QString &value) { return add(m_writer.string(value.toUtf8())); }

    quint64 classNamed(const QString &name)
    {
        if (const auto it = m_classes.constFind(name); it != m_classes.cend())
            return *it;
        const Writer::Container chain = m_writer.newArray();
        m_writer.append(chain, m_writer.string(name.toUtf8()));
        m_writer.append(chain, m_writer.string("NSObject"));
        const Writer::Container description = m_writer.newDictionary();
        m_writer.set(description, "$classname", m_writer.string(name.toUtf8()));
        m_writer.set(description, "$classes", Writer::array(chain));
        const quint64 uid = add(Writer::dictionary(description));
        m_classes.insert(name, uid);
        return uid;
    }

    // An object of the class with no keys but its class (set by the caller
    // through `keys` when wanted).
    quint64 object(const QString &className, Writer::Container *keys = nullptr)
    {
        const Writer::Container dictionary = m_writer.newDictionary();
        m_writer.set(dictionary, "$class", Writer::uid(classNamed(className)));
        if (keys)
            *keys = dictionary;
        return add(Writer::dictionary(dictionary));
    }

    // A list object whose elements are filled in afterwards through `elements`.
    quint64 list(Writer::Container *elements, const char *className = "NSArray")
    {
        Writer::Container keys = 0;
        const quint64 uid = object(QString::fromLatin1(className), &keys);
        *elements = m_writer.newArray();
        m_writer.set(keys, "NS.objects", Writer::array(*elements));
        return uid;
    }

    quint64 list(const std::vector<quint64> &uids)
    {
        Writer::Container elements = 0;
        const quint64 uid = list(&elements);
        for (quint64 element : uids)
            m_writer.append(elements, Writer::uid(element));
        return uid;
    }

    quint64 map(const std::vector<quint64> &keys, const std::vector<quint64> &values)
    {
        Writer::Container dictionary = 0;
        const quint64 uid = object(QStringLiteral("NSDictionary"), &dictionary);
        const Writer::Container keyList = m_writer.newArray();
        const Writer::Container valueList = m_writer.newArray();
        for (quint64 key : keys)
            m_writer.append(keyList, Writer::uid(key));
        for (quint64 value : values)
            m_writer.append(valueList, Writer::uid(value));
        m_writer.set(dictionary, "NS.keys", Writer::array(keyList));
        m_writer.set(dictionary, "NS.objects", Writer::array(valueList));
        return uid;
    }

    void setTop(const char *key, Writer::Value value) { m_writer.set(m_top, key, value); }
    void setTopObject(const char *key, quint64 uid) { setTop(key, Writer::uid(uid)); }
    // The keys a saved plan always has, with a plan of no tasks.
    void setPlanKeys()
    {
        setTopObject("FileVersion", text(QStringLiteral("3.0")));
        setTopObject("Tasks", list(std::vector<quint64>()));
    }

    Writer &writer() { return m_writer; }
    quint64 count() const { return m_count; }
    QByteArray bytes() const { return m_writer.write(m_root); }

private:
    Writer m_writer;
    Writer::Container m_root = 0;
    Writer::Container m_top = 0;
    Writer::Container m_objects = 0;
    quint64 m_count = 0;
    QHash<QString, quint64> m_classes;
};

struct VLHostileArchives {
    // A native file of the body, as the program writes one.
    static QByteArray nativeFile(const QByteArray &archive)
    {
        const QByteArray properties = VLArchiveEncoder::archivedDataWithRootObject(QVariant(QVariantMap()));
        const QByteArray body = zlibCompressed(archive).value_or(QByteArray());
        QByteArray header(VLNativeProjectFormat::VLP3HeaderSize, '\0');
        header.replace(16, 4, "3bLv");
        qToLittleEndian(qint32(properties.size()), header.data() + 20);
        header.replace(0, 16, QCryptographicHash::hash(body, QCryptographicHash::Md5));
        return header + properties + body;
    }

    // A body whose "DisplayConfigs" holds `count` empty views.
    static QByteArray viewsArchive(int count, bool withPlanKeys)
    {
        VLRawKeyedArchive archive;
        if (withPlanKeys)
            archive.setPlanKeys();
        std::vector<quint64> names;
        std::vector<quint64> configs;
        for (int i = 0; i < count; ++i) {
            names.push_back(archive.text(QString::number(i)));
            configs.push_back(archive.object(QStringLiteral("VLGanttViewDisplayConfig")));
        }
        archive.setTopObject("DisplayConfigs", archive.map(names, configs));
        return archive.bytes();
    }

    // Native bodies, each under the inflated size a 21 KB file may have.
    static std::vector<VLHostileArchive> nativeBodies()
    {
        std::vector<VLHostileArchive> archives;
        // Views decoded by the thousand from a few bytes each; the same
        // without the keys of a plan once opened as an empty plan.
        archives.push_back({ "repeated empty views", viewsArchive(2500, true) });
        archives.push_back({ "no plan's keys", viewsArchive(3, false) });
        {
            VLRawKeyedArchive archive;
            archive.setTopObject("FileVersion", archive.text(QStringLiteral("3.0")));
            archives.push_back({ "no tasks", archive.bytes() });
        }
        {
            // Tasks by the thousand, empty, all of one plan.
            VLRawKeyedArchive archive;
            archive.setTopObject("FileVersion", archive.text(QStringLiteral("3.0")));
            std::vector<quint64> tasks;
            for (int i = 0; i < 3000; ++i)
                tasks.push_back(archive.object(QStringLiteral("VLTask")));
            archive.setTopObject("Tasks", archive.list(tasks));
            archives.push_back({ "repeated empty tasks", archive.bytes() });
        }
        {
            // One empty task in every slot of the list.
            VLRawKeyedArchive archive;
            archive.setTopObject("FileVersion", archive.text(QStringLiteral("3.0")));
            const quint64 task = archive.object(QStringLiteral("VLTask"));
            archive.setTopObject("Tasks", archive.list(std::vector<quint64>(20000, task)));
            archives.push_back({ "one task in every slot", archive.bytes() });
        }
        {
            VLRawKeyedArchive archive;
            archive.setPlanKeys();
            quint64 inner = archive.text(QStringLiteral("x"));
            for (int i = 0; i < 20000; ++i)
                inner = archive.list({ inner });
            archive.setTopObject("FilterValues", inner);
            archives.push_back({ "lists nested 20,000 deep", archive.bytes() });
        }
        {
            VLRawKeyedArchive archive;
            archive.setPlanKeys();
            VLRawKeyedArchive::Writer::Container elements = 0;
            const quint64 self = archive.list(&elements);
            archive.writer().append(elements, VLRawKeyedArchive::Writer::uid(self));
            archive.setTopObject("FilterValues", self);
            archives.push_back({ "list holding itself", archive.bytes() });
        }
        {
            // Each list holds the one before twice: 2^60 elements in all.
            VLRawKeyedArchive archive;
            archive.setPlanKeys();
            quint64 inner = archive.text(QStringLiteral("x"));
            for (int i = 0; i < 60; ++i)
                inner = archive.list({ inner, inner });
            archive.setTopObject("FilterValues", inner);
            archives.push_back({ "lists shared exponentially", archive.bytes() });
        }
        {
            // A list whose declared count lies far beyond the data.
            VLRawKeyedArchive archive;
            archive.setPlanKeys();
            const quint64 element = archive.text(QStringLiteral("counted"));
            archive.setTopObject("FilterValues", archive.list(std::vector<quint64>(14, element)));
            QByteArray bytes = archive.bytes();
            // The list's fourteen references (one each, to the same
            // reference object) follow the marker 0xae; with the marker of a
            // long count they become a count of hundreds of millions.
            for (qsizetype at = 0; at + 15 <= bytes.size(); ++at) {
                if (uchar(bytes.at(at)) == 0xae && bytes.mid(at + 1, 14) == QByteArray(14, bytes.at(at + 1))) {
                    bytes[at] = char(0xaf);
                    bytes[at + 1] = char(0x12);
                    break;
                }
            }
            archives.push_back({ "count beyond the data", bytes });
        }
        return archives;
    }

    // Task rows as another program may put them on the pasteboard.
    static std::vector<VLHostileArchive> pasteboardRows()
    {
        std::vector<VLHostileArchive> archives;
        {
            // About 8 MB of sound rows, none of them a copied task.
            QVariantList rows;
            for (int i = 0; i < 21000; ++i) {
                auto row = std::make_shared<VLEntryPasteboardData>();
                row->setEntryType(0);
                for (const QString &column : { VLTaskName, VLTaskGuid, VLTaskNotes }) {
                    auto cell = std::make_shared<VLColumnPasteboardData>();
                    cell->setColumnIdentifier(column);
                    cell->setValue(QStringLiteral("%1 of row %2 ........................").arg(column).arg(i));
                    row->columnData().append(cell);
                }
                rows.append(VLCoding::toVariant(row));
            }
            archives.push_back({ "8 MB of rows", VLArchiveEncoder::archivedDataWithRootObject(QVariant(rows)) });
        }
        {
            // Every row shares one list of a thousand cells.
            VLRawKeyedArchive archive;
            VLRawKeyedArchive::Writer::Container cellList = 0;
            const quint64 cells = archive.list(&cellList);
            for (int i = 0; i < 1000; ++i) {
                VLRawKeyedArchive::Writer::Container keys = 0;
                const quint64 cell = archive.object(QStringLiteral("VLColumnPasteboardData"), &keys);
                archive.writer().set(keys, "Indentifier",
                    VLRawKeyedArchive::Writer::uid(archive.text(QStringLiteral("C%1").arg(i))));
                archive.writer().append(cellList, VLRawKeyedArchive::Writer::uid(cell));
            }
            std::vector<quint64> rows;
            for (int i = 0; i < 100000; ++i) {
                VLRawKeyedArchive::Writer::Container keys = 0;
                rows.push_back(archive.object(QStringLiteral("VLEntryPasteboardData"), &keys));
                archive.writer().set(keys, "ColumnData", VLRawKeyedArchive::Writer::uid(cells));
            }
            archive.setTopObject("root", archive.list(rows));
            archives.push_back({ "rows sharing a thousand cells", archive.bytes() });
        }
        return archives;
    }
};
