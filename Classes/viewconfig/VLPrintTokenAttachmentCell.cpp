#include "VLPrintTokenAttachmentCell.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveReading.h"

#include <QtGui/QTextCursor>

namespace
{

const VLStartupAction printTokenArchiveClasses([] {
    VLArchiveClassRegistry::shared().registerClass<VLPrintTokenAttachmentCell>(
        QStringLiteral("VLPrintTokenAttachmentCell"));
});

} // namespace

VLPrintTokenAttachmentCell::VLPrintTokenAttachmentCell(const QString &fieldName)
    : m_fieldName(fieldName)
{
    // Weight hint 4 is the face just below regular, as small token captions
    // are drawn.
    m_textAttributes.insert(VLFontAttributeName, fontWithFamily(QStringLiteral("Helvetica Neue"), 4, false, false, 8));
    m_textAttributes.insert(VLForegroundColorAttributeName, VLControlTextColor());
}

void VLPrintTokenAttachmentCell::setTextAttributes(const VLTextAttributes &attributes)
{
    if (attributes.isEmpty())
        return;
    m_textAttributes = attributes;
    m_textAttributes.remove(VLAttachmentAttributeName);
}

QTextCharFormat VLPrintTokenAttachmentCell::charFormat(const QTextCharFormat &base) const
{
    QTextCharFormat format = base;
    format.setObjectType(VLPrintTokenObjectType);
    format.setProperty(VLPrintTokenFieldProperty, m_fieldName);
    format.setProperty(VLPrintTokenAttributesProperty, m_textAttributes);
    return format;
}

std::shared_ptr<VLPrintTokenAttachmentCell> VLPrintTokenAttachmentCell::fromCharFormat(const QTextCharFormat &format)
{
    if (format.objectType() != VLPrintTokenObjectType)
        return nullptr;
    auto cell = std::make_shared<VLPrintTokenAttachmentCell>(format.stringProperty(VLPrintTokenFieldProperty));
    cell->setTextAttributes(format.property(VLPrintTokenAttributesProperty).toMap());
    return cell;
}

void VLPrintTokenAttachmentCell::insertAt(QTextCursor &cursor) const
{
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), charFormat(cursor.charFormat()));
}

QStringList VLPrintTokenAttachmentCell::archiveClassHierarchy() const
{
    return { archiveClassName(), QStringLiteral("NSTextAttachmentCell"), QStringLiteral("NSCell"),
        QStringLiteral("NSObject") };
}

void VLPrintTokenAttachmentCell::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeString(VLPrintTokenContentsKey, m_fieldName);
    encodeTextAttributes(coder, VLPrintTokenTextAttributesKey, m_textAttributes);
}

void VLPrintTokenAttachmentCell::initWithCoder(VLArchiveDecoder &coder)
{
    const QVariant name = coder.decodeVariant(VLPrintTokenContentsKey);
    m_fieldName = VLArchiveReading::holdsString(name) ? name.toString() : QString();
    setTextAttributes(decodeTextAttributes(coder, VLPrintTokenTextAttributesKey));
}
