// The text of an exported document on its way to a device. The writers
// append to text(); after each complete piece (an element of the document's
// top level, a task, a resource, an assignment) pieceDone() sends what has
// gathered, as UTF-8, once it is large enough. A document of hundreds of
// megabytes so never stands whole in memory, neither as text nor as bytes.
//
// Pieces end with a line end, so no character is cut between two sends and
// the bytes are those that encoding the whole text at once would give.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class QIODevice;

class VLXMLDocumentOutput
{
public:
    explicit VLXMLDocumentOutput(QIODevice *device);
    VLXMLDocumentOutput(const VLXMLDocumentOutput &) = delete;
    VLXMLDocumentOutput &operator=(const VLXMLDocumentOutput &) = delete;

    QString *text() { return &m_text; }
    void pieceDone()
    {
        if (m_text.size() >= SendSize)
            send();
    }
    // Sends the rest; true when every byte reached the device.
    bool finish();
    // The device's account of a failed write.
    QString errorString() const { return m_errorString; }

    // Characters gathered before they are sent.
    static constexpr qsizetype SendSize = 256 * 1024;

private:
    void send();

    QIODevice *m_device; // not owned
    QString m_text;
    QByteArray m_bytes;
    bool m_failed = false;
    QString m_errorString;
};
