// A text with attributes by runs, as the print settings keep their header,
// footer and legend texts: the characters, and runs of text attributes
// (font, colour, paragraph alignment) over them, where a run of one object
// replacement character may stand for a print field token. It is a plain
// value, safe to make on the thread that reads a file; editing and drawing go
// through a QTextDocument made from it and read back into it.
//
// In the keyed archive it is an object of its own ("VLAttributedText"); files
// of earlier versions kept the bands as plain strings, which read back as
// text without attributes.
#pragma once

#include "VLTextAttributes.h"

#include <QtCore/QString>

#include <memory>
#include <optional>
#include <vector>

class QTextDocument;
class VLArchiveEncoder;
class VLArchiveDecoder;
class VLPrintTokenAttachmentCell;

class VLAttributedText
{
public:
    struct Run {
        qsizetype length = 0;
        VLTextAttributes attributes;
        // Set on a run of one object replacement character that is a token.
        std::shared_ptr<const VLPrintTokenAttachmentCell> token;
        bool operator==(const Run &other) const;
    };

    VLAttributedText() = default;
    explicit VLAttributedText(const QString &text, const VLTextAttributes &attributes = {});

    const QString &string() const { return m_string; }
    const std::vector<Run> &runs() const { return m_runs; }
    qsizetype length() const { return m_string.size(); }
    bool isEmpty() const { return m_string.isEmpty(); }

    // Appends text with the attributes, joined to the last run when that has
    // the same attributes and is no token.
    void append(const QString &text, const VLTextAttributes &attributes = {});
    void appendToken(const std::shared_ptr<const VLPrintTokenAttachmentCell> &token,
        const VLTextAttributes &attributes = {});

    // Paragraphs become lines ended by "\n" in the string; the paragraph's
    // alignment travels as the paragraph style attribute of its runs.
    static VLAttributedText fromTextDocument(const QTextDocument &document);
    // Replaces the document's contents with this text.
    void setInTextDocument(QTextDocument &document) const;
    std::unique_ptr<QTextDocument> textDocument() const;

    bool operator==(const VLAttributedText &other) const
    {
        return m_string == other.m_string && m_runs == other.m_runs;
    }

    // Writes the text as its own object under the key.
    void encode(VLArchiveEncoder &coder, const QString &key) const;
    // Reads the object written by encode, or the plain string earlier files
    // hold under the key; none when the key holds neither. Runs that do not
    // cover the string exactly (a damaged archive) are dropped and the
    // characters kept as plain text.
    static std::optional<VLAttributedText> decode(VLArchiveDecoder &coder, const QString &key);

private:
    QString m_string;
    std::vector<Run> m_runs;
};
