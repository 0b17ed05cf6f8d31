#include "VLWBSMask.h"

#include "VLArchiveClassRegistry.h"
#include "VLArchiveDecoder.h"
#include "VLArchiveEncoder.h"
#include "VLKeyedUnarchiver.h"
#include "VLLocalizedString.h"
#include "VLPlanServices.h"
#include "VLStringExtensions.h"
#include "VLTask.h"

namespace
{

const QString errorTable = QStringLiteral("VLErrorStrings");

const VLStartupAction wbsMaskArchiveClasses([] { VLWBSMask::registerArchiveClasses(); });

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

QString blankAsEmpty(const QString &text)
{
    return isNullOrEmpty(text) ? QString("") : text;
}

// How many characters a part of a level without separator takes.
qsizetype fixedPartLength(const VLWBSMaskItem *item)
{
    return std::max<qint32>(item->length(), 1);
}

} // namespace

// ---- VLWBSMaskItem ----

VLPlanServices *VLWBSMaskItem::project() const
{
    return m_parent ? m_parent->project() : nullptr;
}

VLDocument *VLWBSMaskItem::document() const
{
    return m_parent ? m_parent->document() : nullptr;
}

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
    case LowerCaseLetters:
        return VLWBSMask::positionForLetters(part);
    default:
        return 0;
    }
}

QString VLWBSMaskItem::previewString() const
{
    QChar pattern;
    switch (m_type) {
    case Numbers:
        pattern = u'1';
        break;
    case UpperCaseLetters:
        pattern = u'A';
        break;
    case LowerCaseLetters:
        pattern = u'a';
        break;
    case Characters:
        pattern = u'*';
        break;
    default:
        return QString("");
    }
    return QString(std::max<qint32>(m_length, 1), pattern);
}

QString VLWBSMaskItem::maskString() const
{
    if (m_type == Characters && !isNullOrEmpty(m_customText))
        return m_customText;
    return previewString();
}

bool VLWBSMaskItem::isValidValue(const QString &part, QString *errorDescription) const
{
    const auto refuse = [this, errorDescription](const QString &text) {
        if (errorDescription)
            *errorDescription = text;
        return false;
    };
    const auto refuseForm = [this, &refuse]() {
        return refuse(VLLocalizedString(errorTable, QStringLiteral("VLWBSCodeNotValid"),
            QStringLiteral("The code must have the form %1."))
                          .arg(m_parent ? m_parent->maskString() : maskString()));
    };
    if (isNullOrEmpty(part))
        return refuse(VLLocalizedString(errorTable, QStringLiteral("ValueNotEmpty")));
    if (m_length > 0 && part.size() != m_length)
        return refuseForm();
    const auto all = [&part](bool (QChar::*test)() const) {
        return std::all_of(part.cbegin(), part.cend(), [test](QChar c) { return (c.*test)(); });
    };
    switch (m_type) {
    case Numbers:
        return all(&QChar::isDigit) ? true : refuseForm();
    case UpperCaseLetters:
        return all(&QChar::isUpper) ? true : refuseForm();
    case LowerCaseLetters:
        return all(&QChar::isLower) ? true : refuseForm();
    case Characters: {
        if (part == QLatin1String("*") || isNullOrEmpty(m_customText))
            return true;
        if (part.size() != m_customText.size())
            return refuseForm();
        for (qsizetype i = 0; i < part.size(); ++i) {
            if (m_customText.at(i) != u'*' && m_customText.at(i) != part.at(i))
                return refuseForm();
        }
        return true;
    }
    default:
        return true;
    }
}

void VLWBSMaskItem::updateValues(const VLWBSMaskItem &other)
{
    m_level = other.m_level;
    m_type = other.m_type;
    m_length = other.m_length;
    m_separator = other.m_separator;
    m_parent = other.m_parent;
    m_customText = other.m_customText;
}

std::shared_ptr<VLWBSMaskItem> VLWBSMaskItem::copy() const
{
    auto item = std::make_shared<VLWBSMaskItem>();
    item->updateValues(*this);
    return item;
}

void VLWBSMaskItem::encodeWithCoder(VLArchiveEncoder &coder) const
{
    coder.encodeInt64(VLWBSMaskItemLevelKey, m_level);
    coder.encodeInt32(VLWBSMaskItemTypeKey, m_type);
    coder.encodeInt32(VLWBSMaskItemLengthKey, m_length);
    coder.encodeInt32(VLWBSMaskItemSeparatorKey, m_separator);
}

void VLWBSMaskItem::initWithCoder(VLArchiveDecoder &coder)
{
    m_level = coder.decodeInt64(VLWBSMaskItemLevelKey);
    m_type = coder.decodeInt32(VLWBSMaskItemTypeKey);
    m_length = coder.decodeInt32(VLWBSMaskItemLengthKey);
    m_separator = coder.decodeInt32(VLWBSMaskItemSeparatorKey);
    m_customText = QString();
}

// ---- VLWBSMask ----

VLWBSMask::VLWBSMask(VLPlanServices *project)
    : m_project(project)
    , m_standardItem(std::make_unique<VLWBSMaskItem>(this))
{
}

VLWBSMask::~VLWBSMask() = default;

VLDocument *VLWBSMask::document() const
{
    return m_project ? m_project->document() : nullptr;
}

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

qint64 VLWBSMask::positionForLetters(const QString &letters)
{
    // The letters are position - 1 written in base 26 with A as the zero
    // digit, so that leading fill letters do not change the value.
    qint64 value = 0;
    bool any = false;
    for (const QChar c : letters) {
        const char16_t upper = c.toUpper().unicode();
        if (upper < u'A' || upper > u'Z')
            return 0;
        // A part this long is no position of any outline.
        if (value > (std::numeric_limits<qint64>::max() - 25) / 26)
            return std::numeric_limits<qint64>::max();
        value = value * 26 + (upper - u'A');
        any = true;
    }
    return any ? value + 1 : 0;
}

QString VLWBSMask::wbsCodeForLevel(qint64 level, qint64 childPos, const QString &customText) const
{
    if (level <= 0)
        return blankAsEmpty(m_prefix);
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
    if (isNullOrEmpty(code))
        return {};
    return wbsCodePartsOf(code);
}

QStringList VLWBSMask::wbsCodePartsOf(const QString &code) const
{
    QStringList parts;
    qint64 level = 1;
    const VLWBSMaskItem *item = wbsMaskForLevel(level);
    QString part;
    for (const QChar c : code) {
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
        if (part.size() >= fixedPartLength(item)) {
            parts.append(part);
            part.clear();
            item = wbsMaskForLevel(++level);
        }
    }
    // The part being built is the last one, also when it is still empty.
    parts.append(part);
    return parts;
}

QString VLWBSMask::previewString() const
{
    QString text = blankAsEmpty(m_prefix);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        text += m_items.at(i)->previewString();
        if (i + 1 < m_items.size())
            text += m_items.at(i)->separatorString();
    }
    return text;
}

QString VLWBSMask::maskString() const
{
    QString text = blankAsEmpty(m_prefix);
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        text += m_items.at(i)->maskString();
        if (i + 1 < m_items.size())
            text += m_items.at(i)->separatorString();
    }
    return text;
}

QString VLWBSMask::maskStringForTask(const VLTask *task) const
{
    if (!task)
        return maskString();
    const qint64 level = task->outlineLevel();
    const VLTask *parent = level > 1 ? task->summaryTaskWithLevel(level - 1) : nullptr;
    // Codes of first-level tasks follow the prefix directly, with no
    // separator of level 0 between them: the form says so too.
    QString text = parent ? blankAsEmpty(parent->wbsCode()) + wbsMaskForLevel(parent->outlineLevel())->separatorString()
                          : blankAsEmpty(m_prefix);
    return text + wbsMaskForLevel(level)->maskString();
}

QString VLWBSMask::invalidCodeText(const QString &form)
{
    return VLLocalizedString(errorTable, QStringLiteral("VLWBSCodeNotValid"),
        QStringLiteral("The code must have the form %1."))
        .arg(form);
}

bool VLWBSMask::isValidWBSCode(const QString &code, const VLTask *task, QString *errorDescription) const
{
    const auto refuse = [errorDescription](const QString &text) {
        if (errorDescription)
            *errorDescription = text;
        return false;
    };
    if (isNullOrEmpty(code) || m_items.isEmpty())
        return true;
    QString rest = code;
    if (!isNullOrEmpty(m_prefix)) {
        // A code that does not begin with the prefix cannot be one of this mask.
        if (!code.startsWith(m_prefix))
            return refuse(invalidCodeText(maskString()));
        rest = code.mid(m_prefix.size());
    }

    // Split as codes are split; a level without separator whose fixed
    // length ends the text is the last part, not one before an empty part.
    QStringList parts = wbsCodePartsOf(rest);
    if (parts.size() > 1 && parts.last().isEmpty() && wbsMaskForLevel(parts.size() - 1)->separatorString().isEmpty())
        parts.removeLast();

    // Every part above the last must repeat the level text of the task's
    // summary task on that level.
    for (qsizetype index = 0; index + 1 < parts.size(); ++index) {
        const qint64 level = index + 1;
        const VLTask *summary = task ? task->summaryTaskWithLevel(level) : nullptr;
        if (summary == task)
            summary = nullptr;
        if (summary && summary->outlineLevel() > 0 && parts.at(index) != summary->wbsLevelString())
            return refuse(invalidCodeText(maskStringForTask(task)));
        VLWBSMaskItem *item = wbsMaskForLevel(level);
        item->setCustomText(
            item->type() == VLWBSMaskItem::Characters && summary ? summary->wbsLevelString() : QString());
    }
    if (task && parts.size() < task->outlineLevel())
        return refuse(invalidCodeText(maskString()));
    QString error;
    if (!wbsMaskForLevel(parts.size())->isValidValue(parts.last(), &error))
        return refuse(error);

    if (m_verifyUniqueCodes && m_project) {
        for (const auto &other : m_project->tasks()) {
            if (other.get() != task && other->wbsCode() == code)
                return refuse(VLLocalizedString(errorTable, QStringLiteral("VLWBSCodeNotUnique"),
                    QStringLiteral("Another task already has this code.")));
        }
    }
    return true;
}

void VLWBSMask::updateValues(const VLWBSMask &other)
{
    if (&other == this)
        return;
    m_project = other.m_project;
    m_prefix = other.m_prefix;
    m_verifyUniqueCodes = other.m_verifyUniqueCodes;
    m_generateCodes = other.m_generateCodes;
    m_standardItem = std::make_unique<VLWBSMaskItem>(this);
    QList<std::shared_ptr<VLWBSMaskItem>> items;
    for (const auto &item : other.m_items) {
        auto copied = item->copy();
        copied->setParent(this);
        items.append(copied);
    }
    m_items = items;
}

std::shared_ptr<VLWBSMask> VLWBSMask::copy() const
{
    auto mask = std::make_shared<VLWBSMask>();
    mask->updateValues(*this);
    return mask;
}

void VLWBSMask::encodeWithCoder(VLArchiveEncoder &coder) const
{
    if (!m_prefix.isNull())
        coder.encodeString(VLWBSMaskPrefixKey, m_prefix);
    coder.encodeBool(VLWBSMaskVerfiyUniqueCodesKey, m_verifyUniqueCodes);
    coder.encodeBool(VLWBSMaskGenerateCodesKey, m_generateCodes);
    std::vector<VLCodingPtr> items;
    for (const auto &item : m_items)
        items.push_back(item);
    coder.encodeObjectList(VLWBSMaskItemsKey, items);
}

void VLWBSMask::initWithCoder(VLArchiveDecoder &coder)
{
    if (auto *unarchiver = dynamic_cast<VLKeyedUnarchiver *>(&coder))
        m_project = unarchiver->plan();
    m_prefix = coder.containsValueForKey(VLWBSMaskPrefixKey) ? coder.decodeString(VLWBSMaskPrefixKey) : QString();
    m_verifyUniqueCodes = coder.decodeBool(VLWBSMaskVerfiyUniqueCodesKey);
    m_generateCodes = coder.decodeBool(VLWBSMaskGenerateCodesKey);
    m_standardItem = std::make_unique<VLWBSMaskItem>(this);
    m_items.clear();
    for (const auto &item : coder.decodeObjectList<VLWBSMaskItem>(VLWBSMaskItemsKey)) {
        item->setParent(this);
        m_items.append(item);
    }
}

void VLWBSMask::registerArchiveClasses()
{
    VLArchiveClassRegistry::shared().registerClass<VLWBSMask>(QStringLiteral("VLWBSMask"));
    VLArchiveClassRegistry::shared().registerClass<VLWBSMaskItem>(QStringLiteral("VLWBSMaskItem"));
}
