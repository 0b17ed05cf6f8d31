// The project's WBS code mask: an optional prefix and, per outline level, the
// kind of sequence, its length and the separator that follows it. Tasks build
// their codes from its pieces (updateWbsCode, rebuildWbsCodes, ...).
//
// This is the part of the mask that the tasks' code generation uses; the
// mask's archive, copying, preview texts and code validation join it with the
// project's WBS commands.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class VLProject;
class VLWBSMask;

// Strings of the WBS code sheet (separator texts).
inline const QString VLWBSCodeSheetStringTable = QStringLiteral("VLWBSCodeSheetStrings");

class VLWBSMaskItem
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
    QString customText() const { return m_customText; }
    void setCustomText(const QString &text) { m_customText = text; }

    // The localized text of the separator; empty for none and unknown codes.
    QString separatorString() const;
    // The position among its siblings that a code part of this level stands for.
    qint64 wbsLevelForString(const QString &part) const;

private:
    VLWBSMask *m_parent = nullptr; // not owned
    qint64 m_level = 1;
    qint32 m_type = Numbers;
    qint32 m_length = 0;
    qint32 m_separator = Point;
    QString m_customText;
};

class VLWBSMask
{
public:
    explicit VLWBSMask(VLProject *project = nullptr);
    ~VLWBSMask();
    VLWBSMask(const VLWBSMask &) = delete;
    VLWBSMask &operator=(const VLWBSMask &) = delete;

    VLProject *project() const { return m_project; }
    void setProject(VLProject *project) { m_project = project; }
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

    // The letters of a position: 1 'A' .. 26 'Z', 27 'BA', ...
    static QString lettersForPosition(qint64 position);

private:
    VLProject *m_project = nullptr; // not owned
    QString m_prefix;
    bool m_verifyUniqueCodes = true;
    bool m_generateCodes = true;
    QList<std::shared_ptr<VLWBSMaskItem>> m_items;
    std::unique_ptr<VLWBSMaskItem> m_standardItem;
};
