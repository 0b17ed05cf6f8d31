// A print field inside a header, footer or legend text: the field's name and
// the text attributes its caption is drawn with while the text is edited.
// In a QTextDocument the field is one object replacement character whose
// character format carries the object type VLPrintTokenObjectType and the
// two properties below; in the archive it is an object of its own kept with
// the text run it stands in.
#pragma once

#include "VLCoding.h"
#include "VLTextAttributes.h"

#include <QtGui/QTextFormat>

class QTextCursor;

// The attribute under which the desktop platform keeps a text attachment; a
// token's own attributes never hold it.
inline const QString VLAttachmentAttributeName = QStringLiteral("NSAttachment");
inline const QString VLPrintTokenTextAttributesKey = QStringLiteral("VLTextAttributes");
// The base cell's key for its string value.
inline const QString VLPrintTokenContentsKey = QStringLiteral("NSContents");

inline constexpr int VLPrintTokenObjectType = QTextFormat::UserObject + 17;
inline constexpr int VLPrintTokenFieldProperty = QTextFormat::UserProperty + 170;
inline constexpr int VLPrintTokenAttributesProperty = QTextFormat::UserProperty + 171;

class VLPrintTokenAttachmentCell : public VLCoding
{
public:
    // A token for the field; its caption is drawn in a small system face in
    // the control text colour.
    explicit VLPrintTokenAttachmentCell(const QString &fieldName = QString());

    const QString &fieldName() const { return m_fieldName; }
    const VLTextAttributes &textAttributes() const { return m_textAttributes; }
    // Empty or missing attributes keep the current ones; the attachment
    // attribute is never taken over.
    void setTextAttributes(const VLTextAttributes &attributes);

    // The character format that makes an object replacement character stand
    // for this token, on top of the format of the text around it.
    QTextCharFormat charFormat(const QTextCharFormat &base = QTextCharFormat()) const;
    // The token a character format stands for; none for ordinary text.
    static std::shared_ptr<VLPrintTokenAttachmentCell> fromCharFormat(const QTextCharFormat &format);
    // Inserts the token at the cursor in the format of the text there.
    void insertAt(QTextCursor &cursor) const;

    bool operator==(const VLPrintTokenAttachmentCell &other) const
    {
        return m_fieldName == other.m_fieldName && m_textAttributes == other.m_textAttributes;
    }

    QString archiveClassName() const override { return QStringLiteral("VLPrintTokenAttachmentCell"); }
    QStringList archiveClassHierarchy() const override;
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

private:
    QString m_fieldName;
    VLTextAttributes m_textAttributes;
};
