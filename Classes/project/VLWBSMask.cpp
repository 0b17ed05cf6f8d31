#include "VLWBSMask.h"

#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLStringExtensions.h"

namespace
{

// A shorter text is filled at the front, a longer one loses its first
// characters; length 0 leaves it as it is.
QString fitted(QString text, qint32 length, QChar fill)
{
    if (length <= 0)
        return text;
    if (text.size() < length)
        return QString(length - text.size(), fill) + text;
    return text.right(length);
}

} // namespace

QString VLWBSMaskItem::separatorString() const
{
    static const char *const keys[] = { "SeparatorPoint", "SeparatorMinus", "SeparatorPlus", "SeparatorSlash" };
    static const char *const fallbacks[] = { ".", "-", "+", "/" };
    if (m_separator < Point || m_separator > Slash)
        return QString("");
    const int index = m_separator - Point;
    return VLLocalizedString(
        VLWBSCodeSheetStringTable, QString::fromLatin1(keys[index]), QString::fromLatin1(fallbacks[index]));
}

qint64 VLWBSMaskItem::wbsLevelForString(const QString &part) const
{
    if (isNullOrEmpty(part))
        return 0;
    switch (m_type) {
    case Numbers:
        return part.trimmed().toLongLong();
    case UpperCaseLetters:
    case LowerCaseLetters: {
        // Read from the right as digits of base 26, a = 1 .. z = 26.
        qint64 value = 0;
        qint64 weight = 1;
        const QString lower = part.toLower();
        for (qsizetype i = lower.size() - 1; i >= 0; --i) {
            const QChar c = lower.at(i);
            const qint64 digit = (c >= u'a' && c <= u'z') ? c.unicode() - u'a' + 1 : 0;
            value += digit * weight;
            weight *= 26;
            // A part this long is no position of any outline.
            if (weight > (qint64(1) << 50))
                break;
        }
        return value;
    }
    default:
        return 0;
    }
}

VLWBSMask::VLWBSMask(VLProject *project)
    : m_project(project)
    , m_standardItem(std::make_unique<VLWBSMaskItem>(this))
{
}

VLWBSMask::~VLWBSMask() = default;

VLWBSMaskItem *VLWBSMask::addItem(qint32 type, qint32 length, qint32 separator)
{
    auto item = std::make_shared<VLWBSMaskItem>(this);
    item->setLevel(m_items.size() + 1);
    item->setType(type);
    item->setLength(length);
    item->setSeparator(separator);
    m_items.append(item);
    return item.get();
}

VLWBSMaskItem *VLWBSMask::wbsMaskForLevel(qint64 level) const
{
    if (level >= 1 && level <= m_items.size())
        return m_items.at(level - 1).get();
    return m_standardItem.get();
}

QString VLWBSMask::lettersForPosition(qint64 position)
{
    static const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    quint64 n = position > 0 ? quint64(position - 1) : 0;
    QString letters;
    do {
        letters.prepend(alphabet.at(qsizetype(n % 26)));
        n /= 26;
    } while (n != 0);
    return letters;
}

QString VLWBSMask::wbsCodeForLevel(qint64 level, qint64 childPos, const QString &customText) const
{
    if (level <= 0)
        return isNullOrEmpty(m_prefix) ? QString("") : m_prefix;
    const VLWBSMaskItem *item = wbsMaskForLevel(level);
    switch (item->type()) {
    case VLWBSMaskItem::Numbers:
        return fitted(QString::number(childPos), item->length(), u'0');
    case VLWBSMaskItem::UpperCaseLetters:
        return fitted(lettersForPosition(childPos), item->length(), u'A');
    case VLWBSMaskItem::LowerCaseLetters:
        return fitted(lettersForPosition(childPos), item->length(), u'A').toLower();
    case VLWBSMaskItem::Characters:
        return fitted(isNullOrEmpty(customText) ? QStringLiteral("*") : customText, item->length(), u'*');
    default:
        return customText;
    }
}

QStringList VLWBSMask::wbsCodePartsForCode(const QString &code) const
{
    QStringList parts;
    if (isNullOrEmpty(code))
        return parts;
    qint64 level = 1;
    const VLWBSMaskItem *item = wbsMaskForLevel(level);
    QString part;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        const QString separator = item->separatorString();
        if (!separator.isEmpty()) {
            if (c == separator.at(0)) {
                parts.append(part);
                part.clear();
                item = wbsMaskForLevel(++level);
                continue;
            }
            part.append(c);
            continue;
        }
        part.append(c);
        if (part.size() >= std::max<qint32>(item->length(), 1)) {
            parts.append(part);
            part.clear();
            item = wbsMaskForLevel(++level);
        }
    }
    // The part being built is the last one, also when it is still empty.
    parts.append(part);
    return parts;
}

VLWBSMask *VLProject::wbsMask()
{
    if (!m_wbsMask)
        m_wbsMask = std::make_shared<VLWBSMask>(this);
    return m_wbsMask.get();
}
