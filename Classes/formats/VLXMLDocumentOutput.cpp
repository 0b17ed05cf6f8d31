#include "VLXMLDocumentOutput.h"

#include <QtCore/QByteArray>
#include <QtCore/QIODevice>

VLXMLDocumentOutput::VLXMLDocumentOutput(QIODevice *device)
    : m_device(device)
{
    m_text.reserve(SendSize + SendSize / 4);
}

void VLXMLDocumentOutput::send()
{
    if (!m_failed && !m_text.isEmpty()) {
        // The text is ASCII but for the odd name or note: narrowed in one
        // pass into a buffer that is kept, with any character above ASCII
        // noted on the way. Text with one is encoded by Qt instead.
        const qsizetype length = m_text.size();
        if (m_bytes.size() < length)
            m_bytes.resize(length);
        const char16_t *from = reinterpret_cast<const char16_t *>(m_text.constData());
        char *to = m_bytes.data();
        char16_t high = 0;
        for (qsizetype i = 0; i < length; ++i) {
            high |= from[i];
            to[i] = char(from[i]);
        }
        const QByteArray encoded = high >= 0x80 ? QStringView(m_text).toUtf8() : QByteArray();
        const char *bytes = high >= 0x80 ? encoded.constData() : m_bytes.constData();
        const qsizetype count = high >= 0x80 ? encoded.size() : length;
        if (!m_device || m_device->write(bytes, count) != count) {
            m_failed = true;
            m_errorString = m_device ? m_device->errorString() : QString();
        }
    }
    // Emptied, not released: the next piece reuses the room. After a failed
    // write the rest of the document is dropped as it comes.
    m_text.resize(0);
}

bool VLXMLDocumentOutput::finish()
{
    send();
    return !m_failed;
}
