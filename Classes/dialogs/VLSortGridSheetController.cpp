#include "VLSortGridSheetController.h"

#include "VLColumnDescription.h"
#include "VLFilterType.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLPresentation.h"
#include "VLProject.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>

namespace {

const QString sortAscending = QStringLiteral("asc");

QString sortSpecifier(const QComboBox *field, const QComboBox *order)
{
    return QStringLiteral("%1|%2").arg(field->currentData().toString(), order->currentIndex() == 0 ? sortAscending : QStringLiteral("desc"));
}

} // namespace

VLSortGridSheetController *VLSortGridSheetController::runModalSheetWithProject(QWidget *window, VLProject *project)
{
    if (!project || !window || !VLPresentation::of(*project).currentViewHasTables())
        return nullptr;
    auto *sheet = new VLSortGridSheetController(window, project);
    return beginSheet(sheet) ? sheet : nullptr;
}

VLSortGridSheetController::VLSortGridSheetController(QWidget *window, VLProject *project)
    : VLSheetController(window, QStringLiteral("VLSortGridSheet"), QStringLiteral("VLSortGridSheetStrings"))
    , m_project(project)
    , m_renumber(new QCheckBox(localized(QStringLiteral("RenumberEntries"))))
{
    setSheetTitle(localized(QStringLiteral("SheetTitle")));
    m_renumber->setObjectName(QStringLiteral("renumberEntries"));
    VLPresentation &presentation = VLPresentation::of(*project);
    const auto *config = dynamic_cast<const VLGridViewDisplayConfig *>(presentation.currentConfig());
    const char *labels[] = { "FirstSortFieldLabel", "SecondSortFieldLabel", "ThirdSortFieldLabel" };
    QFormLayout *form = formLayout();
    for (int level = 0; level < 3; ++level) {
        m_fields[level] = new QComboBox;
        m_fields[level]->setObjectName(QStringLiteral("field%1").arg(level + 1));
        m_orders[level] = new QComboBox;
        m_orders[level]->setObjectName(QStringLiteral("order%1").arg(level + 1));
        m_orders[level]->addItem(localized(QStringLiteral("Ascending")));
        m_orders[level]->addItem(localized(QStringLiteral("Descending")));
        const QString label = localized(QString::fromLatin1(labels[level]));
        m_fields[level]->setAccessibleName(label);
        m_orders[level]->setAccessibleName(label);
        // Only the columns a filter can read are offered, in the order of
        // their titles.
        if (level > 0)
            m_fields[level]->addItem(VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("None")));
        if (config) {
            for (const auto &column : config->sortedStandardColumns())
                if (column && column->filterDataType() != 0)
                    m_fields[level]->addItem(column->caption(), column->identifier());
        }
        auto *line = new QWidget;
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_fields[level], 1);
        layout->addWidget(m_orders[level]);
        form->addRow(label, line);
    }
    form->addRow(QString(), m_renumber);
    // A third level needs a second one.
    connect(m_fields[1], &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index == 0)
            m_fields[2]->setCurrentIndex(0);
    });

    QStringList order = presentation.orderByColumnNames();
    if (order.isEmpty()) {
        const VLFilterType type = presentation.currentViewFilterType();
        if (type == VLTaskFilterType)
            order << QStringLiteral("VLTaskId|asc");
        else if (type == VLResourceFilterType)
            order << QStringLiteral("VLResourceId|asc");
    }
    for (int level = 0; level < std::min<qsizetype>(3, order.size()); ++level) {
        const QStringList parts = order.at(level).split(u'|');
        selectField(parts.constFirst(), m_fields[level]);
        m_orders[level]->setCurrentIndex(parts.size() == 1 || parts.constLast() == sortAscending ? 0 : 1);
    }
}

void VLSortGridSheetController::selectField(const QString &identifier, QComboBox *box)
{
    if (identifier.isEmpty()) {
        box->setCurrentIndex(0);
        return;
    }
    const int index = box->findData(identifier);
    if (index >= 0)
        box->setCurrentIndex(index);
}

QStringList VLSortGridSheetController::orderBy() const
{
    QStringList order;
    if (m_fields[0]->currentIndex() >= 0)
        order << sortSpecifier(m_fields[0], m_orders[0]);
    if (m_fields[1]->currentIndex() > 0) {
        order << sortSpecifier(m_fields[1], m_orders[1]);
        if (m_fields[2]->currentIndex() > 0)
            order << sortSpecifier(m_fields[2], m_orders[2]);
    }
    return order;
}

bool VLSortGridSheetController::renumber() const
{
    return m_renumber->isChecked();
}

void VLSortGridSheetController::applySheet()
{
    VLPresentation &presentation = VLPresentation::of(*m_project);
    const QStringList order = orderBy();
    if (!renumber()) {
        presentation.setOrderByColumnNames(order);
        return;
    }
    switch (presentation.currentViewFilterType()) {
    case VLTaskFilterType:
        m_project->sortTasks(order);
        break;
    case VLResourceFilterType:
        m_project->sortResources(order);
        break;
    default:
        break;
    }
}
