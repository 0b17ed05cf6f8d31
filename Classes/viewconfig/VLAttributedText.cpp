#include "VLAttributedText.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLArchiveReading.h"
#include "VLCoding.h"
#include "VLPrintTokenAttachmentCell.h"

#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

namespace
{

inline const QString VLAttributedTextStringKey = QStringLiteral("VLString");
inline const QString VLAttributedTextRunsKey = QStringLiteral("VLRuns");
inline const QString VLAttributedTextRunLengthKey = QStringLiteral("VLRunLength");
inline const QString VLAttributedTextRunAttributesKey = QStringLiteral("VLRunAttributes");
inline const QString VLAttributedTextRunTokenKey = QStringLiteral("VLRunToken");

// The archive objects: the text, and each of its runs.
class VLAttributedTextRunArchive : public VLCoding
{
public:
    VLAttributedText::Run run;

    QString archiveClassName() const override { return QStringLiteral("VLAttributedTextRun"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeInteger(VLAttributedTextRunLengthKey, run.length);
        encodeTextAttributes(coder, VLAttributedTextRunAttributesKey, run.attributes);
        if (run.token)
            coder.encodeObject(VLAttributedTextRunTokenKey,
                std::make_shared<VLPrintTokenAttachmentCell>(*run.token));
    }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        const QVariant length = coder.decodeVariant(VLAttributedTextRunLengthKey);
        run.length = VLArchiveReading::holdsNumberOrFlag(length) ? qsizetype(length.toLongLong()) : -1;
        run.attributes = decodeTextAttributes(coder, VLAttributedTextRunAttributesKey);
        run.token = VLCoding::fromVariant<VLPrintTokenAttachmentCell>(coder.decodeVariant(VLAttributedTextRunTokenKey));
    }
};

class VLAttributedTextArchive : public VLCoding
{
public:
    VLAttributedText text;

    QString archiveClassName() const override { return QStringLiteral("VLAttributedText"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override
    {
        coder.encodeString(VLAttributedTextStringKey, text.string());
        std::vector<VLCodingPtr> runs;
        runs.reserve(text.runs().size());
        for (const VLAttributedText::Run &run : text.runs()) {
            auto archive = std::make_shared<VLAttributedTextRunArchive>();
            archive->run = run;
            runs.push_back(archive);
        }
        coder.encodeObjectList(VLAttributedTextRunsKey, runs);
    }
    void initWithCoder(VLArchiveDecoder &coder) override
    {
        const QVariant string = coder.decodeVariant(VLAttributedTextStringKey);
        const QString characters = VLArchiveReading::holdsString(string) ? string.toString() : QString();
        VLAttributedText read;
        qsizetype position = 0;
        bool sound = true;
        for (const QVariant &value : coder.decodeVariant(VLAttributedTextRunsKey).toList()) {
            const auto archive = VLCoding::fromVariant<VLAttributedTextRunArchive>(value);
            if (!archive || archive->run.length <= 0 || archive->run.length > characters.size() - position) {
                sound = false;
                break;
            }
            const VLAttributedText::Run &run = archive->run;
            if (run.token) {
                // A token stands for exactly one object replacement character.
                for (qsizetype i = 0; i < run.length; ++i) {
                    if (characters.at(position + i) != QChar::ObjectReplacementCharacter) {
                        sound = false;
                        break;
                    }
                    read.appendToken(run.token, run.attributes);
                }
            } else {
                read.append(characters.mid(position, run.length), run.attributes);
            }
            position += run.length;
        }
        text = sound && position == characters.size() ? read : VLAttributedText(characters);
    }
};

const VLStartupAction attributedTextArchiveClasses([] {
    VLArchiveClassRegistry::shared().registerClass<VLAttributedTextArchive>(QStringLiteral("VLAttributedText"));
    VLArchiveClassRegistry::shared().registerClass<VLAttributedTextRunArchive>(QStringLiteral("VLAttributedTextRun"));
});

VLTextAttributes attributesOfFormat(const QTextCharFormat &format, const QTextBlockFormat &block)
{
    VLTextAttributes attributes;
    static constexpr int fontProperties[] = { QTextFormat::FontFamilies, QTextFormat::FontPointSize,
        QTextFormat::FontPixelSize, QTextFormat::FontWeight, QTextFormat::FontItalic, QTextFormat::FontUnderline,
        QTextFormat::FontStrikeOut };
    if (std::any_of(std::begin(fontProperties), std::end(fontProperties),
            [&format](int property) { return format.hasProperty(property); }))
        attributes.insert(VLFontAttributeName, format.font());
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        attributes.insert(VLForegroundColorAttributeName, format.foreground().color());
    if (block.hasProperty(QTextFormat::BlockAlignment)) {
        VLParagraphStyle style;
        const Qt::Alignment alignment = block.alignment() & Qt::AlignHorizontal_Mask;
        style.alignment = alignment & Qt::AlignJustify ? VLJustifiedTextAlignment
            : alignment & Qt::AlignHCenter             ? VLCenterTextAlignment
            : alignment & (Qt::AlignRight | Qt::AlignTrailing) ? VLRightTextAlignment
            : alignment & (Qt::AlignLeft | Qt::AlignLeading)   ? VLLeftTextAlignment
                                                                 : VLNaturalTextAlignment;
        attributes.insert(VLParagraphStyleAttributeName, QVariant::fromValue(style));
    }
    return attributes;
}

QTextCharFormat charFormatOfAttributes(const VLTextAttributes &attributes)
{
    QTextCharFormat format;
    if (const auto font = fontAttribute(attributes))
        format.setFont(*font);
    const QColor color = foregroundColorAttribute(attributes);
    if (color.isValid())
        format.setForeground(color);
    return format;
}

QTextBlockFormat blockFormatOfAttributes(const VLTextAttributes &attributes)
{
    QTextBlockFormat format;
    const auto style = paragraphStyleAttribute(attributes);
    if (!style)
        return format;
    switch (style->alignment) {
    case VLLeftTextAlignment: format.setAlignment(Qt::AlignLeft); break;
    case VLRightTextAlignment: format.setAlignment(Qt::AlignRight); break;
    case VLCenterTextAlignment: format.setAlignment(Qt::AlignHCenter); break;
    case VLJustifiedTextAlignment: format.setAlignment(Qt::AlignJustify); break;
    default: format.setAlignment(Qt::AlignLeading); break;
    }
    return format;
}

} // namespace

bool VLAttributedText::Run::operator==(const Run &other) const
{
    if (length != other.length || attributes != other.attributes || bool(token) != bool(other.token))
        return false;
    return !token || *token == *other.token;
}

VLAttributedText::VLAttributedText(const QString &text, const VLTextAttributes &attributes)
{
    append(text, attributes);
}

void VLAttributedText::append(const QString &text, const VLTextAttributes &attributes)
{
    if (text.isEmpty())
        return;
    m_string += text;
    if (!m_runs.empty() && !m_runs.back().token && m_runs.back().attributes == attributes)
        m_runs.back().length += text.size();
    else
        m_runs.push_back({ text.size(), attributes, nullptr });
}

void VLAttributedText::appendToken(
    const std::shared_ptr<const VLPrintTokenAttachmentCell> &token, const VLTextAttributes &attributes)
{
    if (!token)
        return;
    m_string += QChar::ObjectReplacementCharacter;
    m_runs.push_back({ 1, attributes, token });
}

VLAttributedText VLAttributedText::fromTextDocument(const QTextDocument &document)
{
    VLAttributedText text;
    VLTextAttributes previous;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text.append(QStringLiteral("\n"), previous);
        previous = attributesOfFormat(block.charFormat(), block.blockFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const VLTextAttributes attributes = attributesOfFormat(format, block.blockFormat());
            if (const auto token = VLPrintTokenAttachmentCell::fromCharFormat(format)) {
                for (qsizetype i = 0; i < fragment.length(); ++i)
                    text.appendToken(token, attributes);
            } else {
                text.append(fragment.text(), attributes);
            }
            previous = attributes;
        }
    }
    return text;
}

void VLAttributedText::setInTextDocument(QTextDocument &document) const
{
    document.clear();
    QTextCursor cursor(&document);
    bool blockStarts = true;
    qsizetype position = 0;
    for (const Run &run : m_runs) {
        const QTextCharFormat format = charFormatOfAttributes(run.attributes);
        if (blockStarts) {
            cursor.setBlockFormat(blockFormatOfAttributes(run.attributes));
            cursor.setBlockCharFormat(format);
            blockStarts = false;
        }
        if (run.token) {
            cursor.insertText(QString(QChar::ObjectReplacementCharacter), run.token->charFormat(format));
        } else {
            const QStringList lines = m_string.mid(position, run.length).split(QLatin1Char('\n'));
            for (qsizetype line = 0; line < lines.size(); ++line) {
                if (line > 0) {
                    cursor.insertBlock(QTextBlockFormat(), format);
                    blockStarts = true;
                }
                if (!lines.at(line).isEmpty()) {
                    if (blockStarts) {
                        cursor.setBlockFormat(blockFormatOfAttributes(run.attributes));
                        blockStarts = false;
                    }
                    cursor.insertText(lines.at(line), format);
                }
            }
        }
        position += run.length;
    }
}

std::unique_ptr<QTextDocument> VLAttributedText::textDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    setInTextDocument(*document);
    return document;
}

void VLAttributedText::encode(VLArchiveEncoder &coder, const QString &key) const
{
    auto archive = std::make_shared<VLAttributedTextArchive>();
    archive->text = *this;
    coder.encodeObject(key, archive);
}

std::optional<VLAttributedText> VLAttributedText::decode(VLArchiveDecoder &coder, const QString &key)
{
    const QVariant value = coder.decodeVariant(key);
    if (VLArchiveReading::holdsString(value))
        return VLAttributedText(value.toString());
    if (const auto archive = VLCoding::fromVariant<VLAttributedTextArchive>(value))
        return archive->text;
    return std::nullopt;
}
