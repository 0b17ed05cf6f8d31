// The combo cells of the list-valued columns. Enumeration cells hold the
// localized names of an enumeration and are lookup combos: their value is the
// position of the chosen name, which the entry's field access maps to the
// model's value. Model-list cells hold the names of the project's calendars
// or resources and rebuild their list when those change, in any document
// (each from its own document).
#pragma once

#include "VLComboBoxGridCell.h"

#include "VLNotificationCenter.h"

// Posted with a document when it has been read and bound to its windows
// (by the document window once it shows the current view).
inline const QString VLDocumentDidFinishLoadingNotification = QStringLiteral("DocumentDidFinishLoading");
// The string table of the inspectors' texts.
inline const QString VLInspectorsStringTable = QStringLiteral("VLInspectorsStrings");

// A lookup combo with a fixed list of localized texts.
class VLEnumerationGridCell : public VLComboBoxGridCell
{
public:
    VLEnumerationGridCell(const QString &table, const QList<const char *> &keys);
};

#define VL_ENUMERATION_GRID_CELL(Name)                                                                                \
    class Name : public VLEnumerationGridCell                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        Name();                                                                                                        \
        QString className() const override;                                                                            \
                                                                                                                       \
    protected:                                                                                                         \
        std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;                                                \
    };

VL_ENUMERATION_GRID_CELL(VLTaskTypeGridCell)
VL_ENUMERATION_GRID_CELL(VLResourceTypeGridCell)
VL_ENUMERATION_GRID_CELL(VLCostAccrualGridCell)
VL_ENUMERATION_GRID_CELL(VLConstraintTypeGridCell)
VL_ENUMERATION_GRID_CELL(VLWorkContourGridCell)
VL_ENUMERATION_GRID_CELL(VLCostRateTableGridCell)

#undef VL_ENUMERATION_GRID_CELL

// A completing combo whose list follows the project of its document: the
// list is rebuilt when the document is set and on the notifications given.
class VLModelListGridCell : public VLComboBoxGridCell
{
public:
    explicit VLModelListGridCell(const QStringList &notifications);
    ~VLModelListGridCell() override;
    void setDocument(VLDocument *document) override;
    virtual void rebuildList() = 0;

private:
    QList<VLNotificationObserverToken> m_observers;
};

// The project's calendars (the project calendar marked); a lookup combo.
class VLCalendarGridCell : public VLModelListGridCell
{
public:
    VLCalendarGridCell();
    QString className() const override;
    void rebuildList() override { updateCalendars(); }
    virtual void updateCalendars();

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;
};

// The calendar cell of tasks: first the automatic item naming the project
// calendar, then the calendars.
class VLTaskCalendarGridCell : public VLCalendarGridCell
{
public:
    QString className() const override;
    void updateCalendars() override;

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;
};

// The project's resource names sorted by name, optionally of one type; a
// list-only combo whose value is the name.
class VLResourceNameGridCell : public VLModelListGridCell
{
public:
    VLResourceNameGridCell();
    QString className() const override;
    void updateValues(const VLTextGridCell &other) override;
    bool filterResources() const { return m_filterResources; }
    void setFilterResources(bool filter);
    qint32 resourceType() const { return m_resourceType; }
    void setResourceType(qint32 type);
    void rebuildList() override { updateResources(); }
    void updateResources();

protected:
    std::unique_ptr<VLTextGridCell> makeEmptyCopy() const override;

private:
    bool m_filterResources = false;
    qint32 m_resourceType = 1;
};
