#include "VLResourcePickerController.h"

#include "VLCopiedEntries.h"
#include "VLOutsideResources.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourceListItem.h"

#include <QtCore/QMimeData>
#include <QtWidgets/QLineEdit>

#include <algorithm>

VLResourcePickerController::VLResourcePickerController(
    VLProject *project, const QList<std::shared_ptr<VLResource>> &resources)
    : VLGroupedPickerController(project, QStringLiteral("VLResourcePicker"), QStringLiteral("VLResourcePickerStrings"))
{
    setResources(resources);
}

void VLResourcePickerController::setResources(const QList<std::shared_ptr<VLResource>> &resources)
{
    m_resources.clear();
    for (const auto &resource : resources)
        if (resource)
            m_resources.append(resource);
    std::stable_sort(m_resources.begin(), m_resources.end(),
        [](const auto &a, const auto &b) { return a->compareName(*b) < 0; });
    search();
}

void VLResourcePickerController::search()
{
    processSearch(searchField()->text());
}

void VLResourcePickerController::processSearch(const QString &text)
{
    const QString wanted = text.trimmed();
    m_shown.clear();
    QStringList captions;
    for (const auto &resource : std::as_const(m_resources)) {
        if (wanted.isEmpty() || resource->name().contains(wanted, Qt::CaseInsensitive)) {
            m_shown.append(resource);
            captions.append(resource->name());
        }
    }
    setRows(groupedRows(captions));
}

QIcon VLResourcePickerController::iconForItem(qsizetype index) const
{
    return index < m_shown.size() ? VLResourceLibraryIcon(*m_shown.at(index)) : QIcon();
}

void VLResourcePickerController::addItems(const QList<qsizetype> &indexes)
{
    QList<std::shared_ptr<VLResource>> chosen;
    for (const qsizetype index : indexes)
        if (index < m_shown.size())
            chosen.append(m_shown.at(index));
    VLOutsideResources::add(project(), chosen, -1);
}

QMimeData *VLResourcePickerController::mimeDataForItems(const QList<qsizetype> &indexes)
{
    // Drop targets find the resources among the dragged entries by the
    // identifiers the drag names.
    VLCopiedEntries::clear();
    QStringList identifiers;
    for (const qsizetype index : indexes) {
        if (index >= m_shown.size())
            continue;
        VLCopiedEntries::append(m_shown.at(index).get());
        identifiers.append(m_shown.at(index)->pasteboardIdentifier());
    }
    auto *data = new QMimeData;
    data->setData(VLResourcePBoardType, identifiers.join(QLatin1Char('\n')).toUtf8());
    return data;
}
