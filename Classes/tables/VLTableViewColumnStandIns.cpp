#include "VLTableViewColumnStandIns.h"

#include "VLColumnDescription.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLTableView.h"
#include "VLTextGridCell.h"

#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

void VLColumnPropsStandIn::showForColumnAtIndex(qint64 column, VLTableView *table)
{
    if (!table || column < 0 || column >= table->columnCount())
        return;
    const auto description = table->headerCells()[size_t(column)]->columnDescription();
    if (!description)
        return;
    QInputDialog dialog(table->window());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setWindowTitle(VLLocalizedString(VLTableViewStringTable, QStringLiteral("ColumnsMenuItemEdit"), QString()));
    dialog.setLabelText(VLLocalizedString(VLTableViewStringTable, QStringLiteral("VLColumnTitleLabel"), QString()));
    dialog.setTextValue(description->caption());
    if (dialog.exec() != QDialog::Accepted || dialog.textValue() == description->caption())
        return;
    VLColumnChange change;
    change.project = table->project();
    change.caption = dialog.textValue();
    description->undoValues(change);
}

void VLManageColumnsStandIn::runForTable(VLTableView *table)
{
    VLGridViewDisplayConfig *config = table ? table->displayConfig() : nullptr;
    if (!config)
        return;
    const QString tableName = config->currentTableName();
    const auto current = config->columnsForTableWithName(tableName).value_or(VLGridViewDisplayConfig::ColumnList());
    QDialog dialog(table->window());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setWindowTitle(VLLocalizedString(VLTableViewStringTable, QStringLiteral("ColumnsMenuItemEditColumns"), QString()));
    auto *layout = new QVBoxLayout(&dialog);
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("VLManageColumnsList"));
    layout->addWidget(list);
    // The table's columns first, in their order, then the others.
    VLGridViewDisplayConfig::ColumnList all;
    for (const auto &description : current) {
        if (description)
            all.append(description);
    }
    const auto contains = [](const VLGridViewDisplayConfig::ColumnList &columns, const QString &identifier) {
        return std::any_of(columns.begin(), columns.end(),
            [&identifier](const auto &column) { return column && column->identifier() == identifier; });
    };
    for (const auto &list2 : { config->sortedStandardColumns(), config->sortedCustomColumns() }) {
        for (const auto &description : list2) {
            if (description && !contains(all, description->identifier()))
                all.append(description);
        }
    }
    for (const auto &description : all) {
        auto *item = new QListWidgetItem(description->caption(), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(contains(current, description->identifier()) ? Qt::Checked : Qt::Unchecked);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return;
    VLGridViewDisplayConfig::ColumnList chosen;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->checkState() == Qt::Checked)
            chosen.append(all[row]);
    }
    if (chosen != current)
        config->setColumns(chosen, tableName);
}
