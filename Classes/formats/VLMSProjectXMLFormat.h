// Microsoft Project XML (type "public.xml", extension xml): the whole project
// read by VLXMLParser and written as one document in UTF-8, the project's
// settings and WBS code mask followed by the calendars, tasks, resources and
// assignments, each written by its element writer.
#pragma once

#include "VLFileFormat.h"

class VLMSProjectXMLFormat : public VLFileFormat
{
public:
    QString typeIdentifier() const override { return VLMSProjectXMLType; }
    QStringList extensions() const override { return { QStringLiteral("xml") }; }
    Roles roles() const override { return ReadsProject | WritesProject; }

    // Reads a whole document into the (new) project. A file that is not MS
    // Project XML or cannot be read whole leaves the project empty and
    // answers false. The UID counters start past the file's UIDs, and the
    // calendars take the numbers this format writes them under.
    bool readProject(VLProject &project, const QByteArray &data, VLError *error) const override;
    // The same from a file, read piece by piece as the parser goes.
    bool readProjectFromFile(VLProject &project, const QString &path, VLError *error) const override;
    // The options are accepted and not read. Writing changes nothing in the
    // model.
    QByteArray writeProject(VLProject &project, const QVariantMap &options, VLError *error) const override;

    // Whether the first 1000 bytes declare the MS Project XML namespace: read
    // as UTF-16 in the byte order of a UTF-16 byte-order mark when they start
    // with one; otherwise as UTF-8 and, when that gives text without the
    // declaration, as UTF-16. Bytes that are neither a UTF-16 byte-order mark
    // nor valid UTF-8 give no text and are refused at once.
    // A character the end of the head cuts is no fault of the file.
    static bool declaresProjectNamespace(const QByteArray &data);
    static constexpr qsizetype ProjectNamespaceHeadBytes = 1000;

protected:
    // The document goes to the device piece by piece as it is made
    // (VLXMLDocumentOutput): it is never held whole in memory.
    bool writeProjectToDevice(
        VLProject &project, QIODevice &device, const QVariantMap &options, VLError *error) const override;

private:
    // The document of data or, without data, of the device; head is its
    // first bytes, which say whether it is MS Project XML.
    static bool readDocument(
        VLProject &project, const QByteArray &head, const QByteArray *data, QIODevice *device, VLError *error);
};
