// The project's WBS code mask: an optional prefix and, per outline level, the
// kind of sequence, its length and the separator that follows it. Tasks build
// their codes from its pieces (updateWbsCode, rebuildWbsCodes, ...); the mask
// also checks the codes users type and describes its own form for the sheet
// that edits it and for error texts.
#pragma once

#include "VLCoding.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class VLDocument;
class VLPlanServices;
class VLTask;
class VLWBSMask;

// Strings of the WBS code sheet (separator texts).
inline const QString VLWBSCodeSheetStringTable = QStringLiteral("VLWBSCodeSheetStrings");

// Archive keys.
inline const QString VLWBSMaskPrefixKey = QStringLiteral("VLWBSMaskPrefix");
inline const QString VLWBSMaskVerfiyUniqueCodesKey = QStringLiteral("VLWBSMaskVerfiyUniqueCodes");
inline const QString VLWBSMaskGenerateCodesKey = QStringLiteral("VLWBSMaskGenerateCodes");
inline const QString VLWBSMaskItemsKey = QStringLiteral("VLWBSMaskItems");
inline const QString VLWBSMaskItemLevelKey = QStringLiteral("VLWBSMaskItemLevel");
inline const QString VLWBSMaskItemTypeKey = QStringLiteral("VLWBSMaskItemType");
inline const QString VLWBSMaskItemLengthKey = QStringLiteral("VLWBSMaskItemLength");
inline const QString VLWBSMaskItemSeparatorKey = QStringLiteral("VLWBSMaskItemSeparator");

class VLWBSMaskItem : public VLCoding
{
public:
    enum Type : qint32 { Numbers = 0, UpperCaseLetters = 1, LowerCaseLetters = 2, Characters = 3 };
    enum Separator : qint32 { None = 0, Point = 1, Minus = 2, Plus = 3, Slash = 4 };

    explicit VLWBSMaskItem(VLWBSMask *parent = nullptr)
        : m_parent(parent)
    {
    }

    VLWBSMask *parent() const { return m_parent; }
    void setParent(VLWBSMask *parent) { m_parent = parent; }
    qint64 level() const { return m_level; }
    void setLevel(qint64 level) { m_level = level; }
    qint32 type() const { return m_type; }
    void setType(qint32 type) { m_type = type; }
    // 0: any length.
    qint32 length() const { return m_length; }
    void setLength(qint32 length) { m_length = length; }
    qint32 separator() const { return m_separator; }
    void setSeparator(qint32 separator) { m_separator = separator; }
    // For free-text levels: the pattern a part must match, "*" any character.
    QString customText() const { return m_customText; }
    void setCustomText(const QString &text) { m_customText = text; }
    VLPlanServices *project() const;
    VLDocument *document() const;

    // The localized text of the separator; empty for none and unknown codes.
    QString separatorString() const;
    // The position among its siblings that a code part of this level stands
    // for; letters read back exactly what wbsCodeForLevel() wrote.
    qint64 wbsLevelForString(const QString &part) const;
    // The level's pattern: "1", "A", "a" or "*", as often as the length says.
    QString previewString() const;
    // The pattern, or the custom text of a free-text level that has one.
    QString maskString() const;
    bool isValidValue(const QString &part, QString *errorDescription) const;

    // Level, type, length, separator, parent and custom text.
    void updateValues(const VLWBSMaskItem &other);
    std::shared_ptr<VLWBSMaskItem> copy() const;

    QString archiveClassName() const override { return QStringLiteral("VLWBSMaskItem"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;

private:
    VLWBSMask *m_parent = nullptr; // not owned
    qint64 m_level = 1;
    qint32 m_type = Numbers;
    qint32 m_length = 0;
    qint32 m_separator = Point;
    QString m_customText;
};

class VLWBSMask : public VLCoding
{
public:
    explicit VLWBSMask(VLPlanServices *project = nullptr);
    ~VLWBSMask() override;
    VLWBSMask(const VLWBSMask &) = delete;
    VLWBSMask &operator=(const VLWBSMask &) = delete;

    VLPlanServices *project() const { return m_project; }
    void setProject(VLPlanServices *project) { m_project = project; }
    VLDocument *document() const;
    QString prefix() const { return m_prefix; }
    void setPrefix(const QString &prefix) { m_prefix = prefix; }
    bool verifyUniqueCodes() const { return m_verifyUniqueCodes; }
    void setVerifyUniqueCodes(bool verify) { m_verifyUniqueCodes = verify; }
    bool generateCodes() const { return m_generateCodes; }
    void setGenerateCodes(bool generate) { m_generateCodes = generate; }

    // The item at position i describes outline level i + 1.
    QList<std::shared_ptr<VLWBSMaskItem>> &items() { return m_items; }
    const QList<std::shared_ptr<VLWBSMaskItem>> &items() const { return m_items; }
    // Appends a new item of this mask for the next level.
    VLWBSMaskItem *addItem(qint32 type, qint32 length, qint32 separator);
    VLWBSMaskItem *standardItem() const { return m_standardItem.get(); }

    // The item of a level; the standard item beyond the list and below 1.
    VLWBSMaskItem *wbsMaskForLevel(qint64 level) const;
    // One level's part of a code for a position (from 1) among the siblings;
    // level 0 and below give the prefix, the code of the project summary task.
    QString wbsCodeForLevel(qint64 level, qint64 childPos, const QString &customText) const;
    // A full code cut into its parts, one per level.
    QStringList wbsCodePartsForCode(const QString &code) const;

    // The prefix, then each item's pattern followed by its separator (but
    // the last): what the sheet shows live and what error texts quote.
    QString previewString() const;
    QString maskString() const;
    // The form a code of the task must have: its summary task's code, the
    // separator of that level and the pattern of the task's own level.
    QString maskStringForTask(const VLTask *task) const;
    // Whether the code may be given to the task: the parts above the task's
    // own must repeat its summary tasks' level texts, the last part must fit
    // its level, and with verifyUniqueCodes no other task may have the code.
    bool isValidWBSCode(const QString &code, const VLTask *task, QString *errorDescription) const;

    // The letters of a position: 1 'A' .. 26 'Z', 27 'BA', ...
    static QString lettersForPosition(qint64 position);
    // The inverse of lettersForPosition(), case ignored; 0 for anything else.
    static qint64 positionForLetters(const QString &letters);

    // Project, prefix, both flags and copies of the items (a fresh standard
    // item); the object keeps its identity.
    void updateValues(const VLWBSMask &other);
    std::shared_ptr<VLWBSMask> copy() const;

    QString archiveClassName() const override { return QStringLiteral("VLWBSMask"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    static void registerArchiveClasses();

private:
    // The parts of a text, from level 1; the last one may be empty.
    QStringList wbsCodePartsOf(const QString &code) const;
    // The text of a refused code: "VLWBSCodeNotValid" with the form.
    static QString invalidCodeText(const QString &form);

    VLPlanServices *m_project = nullptr; // not owned
    QString m_prefix;
    bool m_verifyUniqueCodes = true;
    bool m_generateCodes = true;
    QList<std::shared_ptr<VLWBSMaskItem>> m_items;
    std::unique_ptr<VLWBSMaskItem> m_standardItem;
};
