#include "VLSummaryGraphPropsController.h"

#include "VLColorPicker.h"
#include "VLColumnDescription.h"
#include "VLDeleteingTableView.h"
#include "VLGridColumn.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPopover.h"
#include "VLProject.h"
#include "VLPropsPopoverControls.h"
#include "VLResource.h"
#include "VLResourceList.h"
#include "VLSummaryGraph.h"
#include "VLSummaryGraphValue.h"
#include "VLTask.h"

#include <QtCore/QAbstractTableModel>
#include <QtGui/QPainter>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

namespace
{

const QString graphPropsTable = QStringLiteral("VLSummaryGraphProps");

QString graphPropsText(const char *key)
{
    return VLLocalizedString(graphPropsTable, QString::fromLatin1(key));
}

enum ValueColumn { NameColumn, OperationColumn, DisplayColumn, ShowLabelColumn, ColorColumn, ValueColumnCount };

constexpr const char *columnKeys[ValueColumnCount] = { "Value", "Operation", "Display", "ShowLabel", "Color" };
constexpr const char *operationKeys[] = { "VLSummaryTypeSummary", "VLSummaryTypeCummulativeSummary",
    "VLSummaryTypeMinimum", "VLSummaryTypeMaximum", "VLSummaryTypeAverage", "VLSummaryTypeStandardDeviation" };
constexpr const char *displayKeys[]
    = { "VLSummaryDisplayTypeBar", "VLSummaryDisplayTypeLine", "VLSummaryDisplayTypeNumeric" };
constexpr const char *unitKeys[]
    = { "VLLongYearsDesc", "VLLongQuartersDesc", "VLLongMonthsDesc", "VLLongWeeksDesc", "VLLongDaysDesc" };

QStringList keyTexts(const char *const *keys, size_t count)
{
    QStringList texts;
    for (size_t i = 0; i < count; ++i)
        texts.append(graphPropsText(keys[i]));
    return texts;
}


} // namespace

// ---------------------------------------------------------------------------
// The value rows

class VLSummaryGraphPropsController::ValuesModel : public QAbstractTableModel
{
public:
    explicit ValuesModel(VLSummaryGraphPropsController &owner)
        : m_owner(owner)
    {
    }

    std::shared_ptr<VLSummaryGraphValue> valueAt(int row) const
    {
        VLSummaryGraph *graph = m_owner.currentGraph();
        return graph && row >= 0 && row < graph->values().size() ? graph->valueAtIndex(row) : nullptr;
    }

    // Rows come or go: the table starts again; the same rows: their cells
    // are drawn again, and an editor open in one stays.
    void refresh()
    {
        VLSummaryGraph *graph = m_owner.currentGraph();
        const int rows = graph ? int(graph->values().size()) : 0;
        if (rows != m_rows) {
            beginResetModel();
            m_rows = rows;
            endResetModel();
        } else if (rows > 0) {
            emit dataChanged(index(0, 0), index(rows - 1, ValueColumnCount - 1));
        }
    }

    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : ValueColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ValueColumnCount)
            return graphPropsText(columnKeys[section]);
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!valueAt(index.row()))
            return Qt::NoItemFlags;
        Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        return flags | (index.column() == ShowLabelColumn ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto value = valueAt(index.row());
        if (!value)
            return {};
        switch (index.column()) {
        case NameColumn: {
            const int item = m_owner.indexForColumnDesc(value->columnDescription());
            if (role == Qt::EditRole)
                return item;
            if (role == Qt::DisplayRole)
                return value->columnDescription() ? value->columnDescription()->caption() : QString();
            break;
        }
        case OperationColumn:
            if (role == Qt::EditRole)
                return value->summaryType();
            if (role == Qt::DisplayRole && value->summaryType() >= 0 && value->summaryType() < 6)
                return graphPropsText(operationKeys[value->summaryType()]);
            break;
        case DisplayColumn:
            if (role == Qt::EditRole)
                return value->displayType();
            if (role == Qt::DisplayRole && value->displayType() >= 0 && value->displayType() < 3)
                return graphPropsText(displayKeys[value->displayType()]);
            break;
        case ShowLabelColumn:
            if (role == Qt::CheckStateRole)
                return value->showLabel() ? Qt::Checked : Qt::Unchecked;
            break;
        case ColorColumn:
            if (role == Qt::EditRole || role == Qt::DecorationRole)
                return value->color();
            if (role == Qt::UserRole)
                return value->defaultColor();
            if (role == Qt::AccessibleTextRole)
                return value->color().name();
            break;
        default:
            break;
        }
        return {};
    }

    bool setData(const QModelIndex &index, const QVariant &data, int role) override
    {
        const auto value = valueAt(index.row());
        if (!value)
            return false;
        switch (index.column()) {
        case NameColumn: {
            const int item = data.toInt();
            const auto &items = m_owner.columnItems();
            if (role != Qt::EditRole || item < 0 || item >= items.size() || !items.at(item))
                return false;
            value->setColumnDescription(items.at(item));
            return true;
        }
        case OperationColumn:
            if (role != Qt::EditRole)
                return false;
            value->setSummaryType(std::clamp(data.toInt(), 0, 5));
            return true;
        case DisplayColumn:
            if (role != Qt::EditRole)
                return false;
            value->setDisplayType(std::clamp(data.toInt(), 0, 2));
            return true;
        case ShowLabelColumn:
            if (role != Qt::CheckStateRole)
                return false;
            value->setShowLabel(Qt::CheckState(data.toInt()) == Qt::Checked);
            return true;
        case ColorColumn:
            if (role != Qt::EditRole || !data.value<QColor>().isValid())
                return false;
            value->setColor(data.value<QColor>());
            return true;
        default:
            return false;
        }
    }

private:
    VLSummaryGraphPropsController &m_owner;
    int m_rows = 0;
};

// Pop-ups for the column, operation and display; the colour picker for the
// colour, its swatch drawn in the cell.
class VLSummaryGraphPropsController::ValuesDelegate : public QStyledItemDelegate
{
public:
    ValuesDelegate(VLSummaryGraphPropsController &owner, QObject *parent)
        : QStyledItemDelegate(parent)
        , m_owner(owner)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        if (index.column() == ColorColumn) {
            auto *picker = new VLColorPicker(parent);
            picker->setAccessibleName(graphPropsText("Color"));
            picker->setAction([this](VLColorPicker *sender) {
                auto *self = const_cast<ValuesDelegate *>(this);
                emit self->commitData(sender);
            });
            return picker;
        }
        if (index.column() > DisplayColumn)
            return nullptr;
        auto *popUp = new QComboBox(parent);
        popUp->setAccessibleName(graphPropsText(columnKeys[index.column()]));
        if (index.column() == NameColumn) {
            for (const auto &column : m_owner.columnItems()) {
                if (column)
                    popUp->addItem(column->caption());
                else
                    popUp->insertSeparator(popUp->count());
            }
        } else if (index.column() == OperationColumn) {
            popUp->addItems(keyTexts(operationKeys, std::size(operationKeys)));
        } else {
            popUp->addItems(keyTexts(displayKeys, std::size(displayKeys)));
        }
        QObject::connect(popUp, &QComboBox::activated, popUp, [this, popUp](int) {
            auto *self = const_cast<ValuesDelegate *>(this);
            emit self->commitData(popUp);
        });
        return popUp;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *picker = dynamic_cast<VLColorPicker *>(editor)) {
            picker->setDefaultColor(index.data(Qt::UserRole).value<QColor>());
            picker->setCurrentColor(index.data(Qt::EditRole).value<QColor>());
        } else if (auto *popUp = qobject_cast<QComboBox *>(editor)) {
            popUp->setCurrentIndex(index.data(Qt::EditRole).toInt());
        }
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *picker = dynamic_cast<VLColorPicker *>(editor)) {
            // Default gives the graph type's own colour, shown as current.
            if (picker->indexOfSelectedItem() == VLColorPickerCell::DefaultItem) {
                picker->selectItemAtIndex(VLColorPickerCell::CurrentItem);
                model->setData(index, picker->defaultColor(), Qt::EditRole);
            } else {
                model->setData(index, picker->currentColor(), Qt::EditRole);
            }
        } else if (auto *popUp = qobject_cast<QComboBox *>(editor)) {
            if (popUp->currentIndex() != index.data(Qt::EditRole).toInt())
                model->setData(index, popUp->currentIndex(), Qt::EditRole);
        }
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != ColorColumn) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.icon = QIcon();
        plain.features &= ~QStyleOptionViewItem::HasDecoration;
        QStyledItemDelegate::paint(painter, plain, QModelIndex());
        painter->save();
        VLColorPickerCell::drawSwatch(
            *painter, QRectF(option.rect).adjusted(10, 4, -10, -4), index.data(Qt::EditRole).value<QColor>(), false);
        painter->restore();
    }

private:
    VLSummaryGraphPropsController &m_owner;
};

// Delete removes the selected rows, Alt+Return adds one after them.
class VLSummaryGraphPropsController::TableCommands : public VLDeleteingTableViewDelegate
{
public:
    explicit TableCommands(VLSummaryGraphPropsController &owner)
        : m_owner(owner)
    {
    }
    bool deleteRows(VLDeleteingTableView *) override
    {
        m_owner.onBtnRemoveValueClicked();
        return true;
    }
    bool insertAfter(VLDeleteingTableView *) override
    {
        VLSummaryGraph *graph = m_owner.currentGraph();
        if (!graph)
            return false;
        graph->addNewValue();
        m_owner.reloadTable();
        m_owner.selectRow(int(graph->values().size()) - 1);
        return true;
    }

private:
    VLSummaryGraphPropsController &m_owner;
};

// ---------------------------------------------------------------------------

VLSummaryGraphPropsController &VLSummaryGraphPropsController::sharedController()
{
    // Lives as long as the program, as the other shared popovers do.
    static VLSummaryGraphPropsController *shared = new VLSummaryGraphPropsController;
    return *shared;
}

VLSummaryGraphPropsController::VLSummaryGraphPropsController()
{
    buildView();
    m_popover = VLPropsPopoverMake(m_view, this, VLPopoverBehaviorTransient);
    // A title typed and not yet written is dropped; the value rows write
    // each change as it is made.
    VLPropsPopoverCloseOnEscape(m_popover, [this] {
        if (m_graph)
            m_edtTitle->setText(m_graph->title());
    });
}

void VLSummaryGraphPropsController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("VLSummaryGraphProps"));
    QGridLayout *layout = VLPropsPopoverFormLayout(m_view);
    auto *title = VLPropsPopoverTitleLabel(graphPropsText("SummaryGraphPropsTitle"));
    auto label = [](const char *key, QWidget *buddy) {
        auto *caption = new QLabel(graphPropsText(key));
        caption->setBuddy(buddy);
        buddy->setAccessibleName(caption->text());
        return caption;
    };

    m_edtTitle = new QLineEdit;
    m_edtTitle->setObjectName(QStringLiteral("edtTitle"));
    m_edtTitle->setMinimumWidth(240);
    m_rbTypeTask = new QRadioButton(graphPropsText("Task"));
    m_rbTypeTask->setObjectName(QStringLiteral("rbTypeTask"));
    m_rbTypeResource = new QRadioButton(graphPropsText("Resource"));
    m_rbTypeResource->setObjectName(QStringLiteral("rbTypeResource"));
    auto *typeGroup = new QButtonGroup(m_view);
    typeGroup->addButton(m_rbTypeTask);
    typeGroup->addButton(m_rbTypeResource);
    m_pbSummaryTask = new QComboBox;
    m_pbSummaryTask->setObjectName(QStringLiteral("pbSummaryTask"));
    m_pbSummaryTask->setAccessibleName(graphPropsText("SummaryTask"));
    m_pbSummaryTask->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pbSummaryTask->setMinimumContentsLength(16);
    m_pbResource = new QComboBox;
    m_pbResource->setObjectName(QStringLiteral("pbResource"));
    m_pbResource->setAccessibleName(graphPropsText("SummaryResource"));
    m_pbResource->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pbResource->setMinimumContentsLength(16);
    m_pbUnits = new QComboBox;
    m_pbUnits->setObjectName(QStringLiteral("pbUnits"));
    for (const char *key : unitKeys)
        m_pbUnits->addItem(VLLocalizedString(QStringLiteral("LocalizableStrings"), QString::fromLatin1(key)));
    m_rbWholeProject = new QRadioButton(graphPropsText("WholeProject"));
    m_rbWholeProject->setObjectName(QStringLiteral("rbWholeProject"));
    m_rbTimelineRange = new QRadioButton(graphPropsText("LimitToTimelineRange"));
    m_rbTimelineRange->setObjectName(QStringLiteral("rbTimelineRange"));
    auto *rangeGroup = new QButtonGroup(m_view);
    rangeGroup->addButton(m_rbWholeProject);
    rangeGroup->addButton(m_rbTimelineRange);

    for (const QString &name : VLGridAssignmentColumns::detailUsageColumnNames())
        m_columnItems.append(name == VLGridAssignmentColumns::separatorName
                ? nullptr
                : VLSummaryGraphValue::usageDetailColumn(nullptr, name));
    m_tableValues = new VLDeleteingTableView;
    m_tableValues->setObjectName(QStringLiteral("tableValues"));
    m_tableValues->setAccessibleName(graphPropsText("Value"));
    m_model = new ValuesModel(*this);
    m_model->setParent(m_tableValues);
    m_tableValues->setModel(m_model);
    m_tableValues->setItemDelegate(new ValuesDelegate(*this, m_tableValues));
    m_tableValues->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableValues->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tableValues->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed);
    m_tableValues->verticalHeader()->hide();
    m_tableValues->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    for (int column = OperationColumn; column < ColorColumn; ++column)
        m_tableValues->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    m_tableValues->horizontalHeader()->setSectionResizeMode(ColorColumn, QHeaderView::Fixed);
    m_tableValues->setColumnWidth(ColorColumn, 64);
    m_tableValues->setMinimumSize(460, 110);
    m_tableValues->setMaximumHeight(150);
    m_tableCommands = std::make_unique<TableCommands>(*this);
    m_tableValues->setCommandDelegate(m_tableCommands.get());
    m_tableValuesSeparator = new QFrame;
    m_tableValuesSeparator->setFrameShape(QFrame::HLine);
    m_tableValuesSeparator->setFrameShadow(QFrame::Sunken);
    m_tableValuesSeparator->hide();
    m_btnAddValue = new QPushButton(QStringLiteral("+"));
    m_btnAddValue->setObjectName(QStringLiteral("btnAddValue"));
    m_btnAddValue->setAccessibleName(graphPropsText("AddValue"));
    m_btnAddValue->setToolTip(graphPropsText("AddValue"));
    m_btnRemoveValue = new QPushButton(QStringLiteral("−"));
    m_btnRemoveValue->setObjectName(QStringLiteral("btnRemoveValue"));
    m_btnRemoveValue->setAccessibleName(graphPropsText("RemoveValue"));
    m_btnRemoveValue->setToolTip(graphPropsText("RemoveValue"));
    for (QPushButton *button : { m_btnAddValue, m_btnRemoveValue }) {
        button->setAutoDefault(false);
        button->setFixedWidth(button->sizeHint().height() + 6);
    }
    m_btnDone = new QPushButton(graphPropsText("Done"));
    m_btnDone->setObjectName(QStringLiteral("btnDone"));
    m_btnDone->setAutoDefault(false);

    auto *typeRow = new QGridLayout;
    typeRow->setHorizontalSpacing(8);
    typeRow->addWidget(m_rbTypeTask, 0, 0);
    typeRow->addWidget(m_pbSummaryTask, 0, 1);
    typeRow->addWidget(m_rbTypeResource, 1, 0);
    typeRow->addWidget(m_pbResource, 1, 1);
    typeRow->setColumnStretch(1, 1);
    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(m_rbWholeProject);
    rangeRow->addWidget(m_rbTimelineRange);
    rangeRow->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(4);
    buttons->addWidget(m_btnAddValue);
    buttons->addWidget(m_btnRemoveValue);
    buttons->addStretch(1);
    buttons->addWidget(m_btnDone);

    int row = 0;
    layout->addWidget(title, row++, 0, 1, 2);
    layout->addWidget(label("Title", m_edtTitle), row, 0, Qt::AlignRight);
    layout->addWidget(m_edtTitle, row++, 1);
    layout->addWidget(new QLabel(graphPropsText("Type")), row, 0, Qt::AlignRight | Qt::AlignTop);
    layout->addLayout(typeRow, row++, 1);
    layout->addWidget(label("SummaryUnits", m_pbUnits), row, 0, Qt::AlignRight);
    layout->addWidget(m_pbUnits, row++, 1, Qt::AlignLeft);
    layout->addWidget(new QLabel(graphPropsText("Range")), row, 0, Qt::AlignRight);
    layout->addLayout(rangeRow, row++, 1);
    layout->addWidget(m_tableValues, row++, 0, 1, 2);
    layout->addWidget(m_tableValuesSeparator, row++, 0, 1, 2);
    layout->addLayout(buttons, row++, 0, 1, 2);

    VLPropsPopoverConnectField(
        m_edtTitle, m_view, [] {}, [this] { onTitleChanged(); });
    QObject::connect(m_rbTypeTask, &QRadioButton::clicked, m_view, [this] { onSummaryTypeChanged(); });
    QObject::connect(m_rbTypeResource, &QRadioButton::clicked, m_view, [this] { onSummaryTypeChanged(); });
    QObject::connect(m_pbSummaryTask, &QComboBox::activated, m_view, [this](int) { onSummaryTaskChanged(); });
    QObject::connect(m_pbResource, &QComboBox::activated, m_view, [this](int) { onRessourceChanged(); });
    QObject::connect(m_pbUnits, &QComboBox::activated, m_view, [this](int) { onUnitsChanged(); });
    QObject::connect(m_rbWholeProject, &QRadioButton::clicked, m_view, [this] { onRangeChanged(); });
    QObject::connect(m_rbTimelineRange, &QRadioButton::clicked, m_view, [this] { onRangeChanged(); });
    QObject::connect(m_btnAddValue, &QPushButton::clicked, m_view, [this] { onBtnAddValueClicked(); });
    QObject::connect(m_btnRemoveValue, &QPushButton::clicked, m_view, [this] { onBtnRemoveValueClicked(); });
    QObject::connect(m_btnDone, &QPushButton::clicked, m_view, [this] { onBtnDoneClicked(); });
    QObject::connect(m_tableValues->selectionModel(), &QItemSelectionModel::selectionChanged, m_view,
        [this] { updateRemoveButton(); });
    QObject::connect(m_model, &QAbstractItemModel::modelReset, m_view, [this] { updateSeparator(); });
}

int VLSummaryGraphPropsController::indexForColumnDesc(const std::shared_ptr<VLColumnDescription> &column) const
{
    if (!column)
        return -1;
    for (int i = 0; i < m_columnItems.size(); ++i)
        if (m_columnItems.at(i) == column)
            return i;
    // A plan keeps its own descriptions; the identifier tells them apart.
    for (int i = 0; i < m_columnItems.size(); ++i)
        if (m_columnItems.at(i) && m_columnItems.at(i)->identifier() == column->identifier())
            return i;
    return -1;
}

void VLSummaryGraphPropsController::showRelativeToRect(const QRectF &rect, QWidget *view, VLSummaryGraph *graph)
{
    if (!graph || !view)
        return;
    // A popover still fading out closes first; one shown for another graph
    // writes a typed title to that graph.
    m_popover->finishClosing();
    if (m_popover->isShown())
        endEditing();
    stopObserving();
    m_graph = graph->shared_from_this();
    // The plan's own descriptions, so that a chosen column is the one its
    // values keep.
    for (int i = 0; i < m_columnItems.size(); ++i)
        if (m_columnItems.at(i))
            m_columnItems[i] = VLSummaryGraphValue::usageDetailColumn(graph->document(), m_columnItems.at(i)->identifier());
    m_pbSummaryTask->clear();
    m_pbResource->clear();
    initControls();
    m_view->adjustSize();
    m_popover->showRelativeToRect(rect.toAlignedRect(), view, VLPopoverEdgeBelow);
    startObserving();
    m_edtTitle->setFocus(Qt::PopupFocusReason);
    m_edtTitle->selectAll();
}

void VLSummaryGraphPropsController::initControls()
{
    if (!m_graph)
        return;
    const bool filling = m_filling;
    m_filling = true;
    m_edtTitle->setText(m_graph->title());
    m_edtTitle->setPlaceholderText(m_graph->defaultTitle());
    const bool taskGraph = m_graph->summaryGraphType() == VLSummaryGraph::TaskGraph;
    m_rbTypeTask->setChecked(taskGraph);
    m_rbTypeResource->setChecked(!taskGraph);
    m_pbSummaryTask->setEnabled(taskGraph);
    m_pbResource->setEnabled(!taskGraph);
    if (taskGraph) {
        m_pbResource->clear();
        m_resources.clear();
        updateSummaryTaskList();
    } else {
        m_pbSummaryTask->clear();
        m_summaryTasks.clear();
        updateResourceList();
    }
    if (m_graph) {
        m_pbUnits->setCurrentIndex(std::clamp(int(m_graph->summaryUnit()), 0, m_pbUnits->count() - 1));
        (m_graph->limitDateRange() ? m_rbTimelineRange : m_rbWholeProject)->setChecked(true);
    }
    reloadTable();
    m_filling = filling;
}

void VLSummaryGraphPropsController::updateSummaryTaskList()
{
    m_pbSummaryTask->clear();
    m_summaryTasks.clear();
    VLProject *project = m_graph ? m_graph->document() : nullptr;
    if (!project)
        return;
    QList<VLTask *> tasks;
    if (VLTask *projectTask = project->projectTask())
        tasks.append(projectTask);
    for (const auto &task : project->tasks())
        if (task && task.get() != project->projectTask() && task->summary())
            tasks.append(task.get());
    int selected = -1;
    for (VLTask *task : std::as_const(tasks)) {
        QString title = task->name();
        if (task == project->projectTask())
            title = graphPropsText("VLProjectTask") + QStringLiteral(" (%1)").arg(task->name());
        if (task == m_graph->summaryTask())
            selected = int(m_summaryTasks.size());
        m_summaryTasks.append(task);
        m_pbSummaryTask->addItem(title, QVariant::fromValue(qlonglong(task->taskId())));
    }
    if (selected < 0 && !m_summaryTasks.isEmpty()) {
        selected = 0;
        VLSummaryGraphQuietChange quiet(*m_graph, false);
        m_graph->setSummaryTask(project->projectTask());
    }
    m_pbSummaryTask->setCurrentIndex(selected);
}

void VLSummaryGraphPropsController::updateResourceList()
{
    m_pbResource->clear();
    m_resources.clear();
    VLProject *project = m_graph ? m_graph->document() : nullptr;
    if (!project)
        return;
    int selected = -1;
    for (VLResource *resource : project->resourceList().resourcesSortedByName()) {
        if (resource == m_graph->resource())
            selected = int(m_resources.size());
        m_resources.append(resource);
        m_pbResource->addItem(resource->name(), QVariant::fromValue(qlonglong(resource->resourceId())));
    }
    if (selected < 0 && !m_resources.isEmpty()) {
        // No undo step, but the graph tells the views (and this popover,
        // which then finds the resource).
        VLSummaryGraphQuietChange quiet(*m_graph, true);
        m_graph->setResource(m_resources.first());
        m_pbResource->setCurrentIndex(0);
        return;
    }
    m_pbResource->setCurrentIndex(selected);
}

void VLSummaryGraphPropsController::reloadTable()
{
    m_model->refresh();
    updateRemoveButton();
    updateSeparator();
}

void VLSummaryGraphPropsController::updateRemoveButton()
{
    const bool selected = m_tableValues->selectionModel() && m_tableValues->selectionModel()->hasSelection();
    m_btnRemoveValue->setEnabled(selected && m_graph && m_graph->values().size() > 1);
}

void VLSummaryGraphPropsController::updateSeparator()
{
    m_tableValues->doItemsLayout();
    m_tableValuesSeparator->setVisible(m_tableValues->verticalScrollBar()->maximum() > 0);
}

void VLSummaryGraphPropsController::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount(QModelIndex()))
        return;
    m_tableValues->clearSelection();
    m_tableValues->selectRow(row);
    m_tableValues->scrollTo(m_model->index(row, 0));
    updateRemoveButton();
}

void VLSummaryGraphPropsController::onTitleChanged()
{
    if (m_filling || !m_graph)
        return;
    const QString text = m_edtTitle->text();
    if (text != m_graph->title())
        m_graph->setTitle(text);
}

void VLSummaryGraphPropsController::onSummaryTypeChanged()
{
    if (m_filling || !m_graph)
        return;
    qint32 type = m_graph->summaryGraphType();
    if (m_rbTypeTask->isChecked())
        type = VLSummaryGraph::TaskGraph;
    else if (m_rbTypeResource->isChecked())
        type = VLSummaryGraph::ResourceGraph;
    if (type != m_graph->summaryGraphType())
        m_graph->setSummaryGraphType(type);
}

void VLSummaryGraphPropsController::onSummaryTaskChanged()
{
    const int index = m_pbSummaryTask->currentIndex();
    if (m_filling || !m_graph || index < 0 || index >= m_summaryTasks.size())
        return;
    if (m_summaryTasks.at(index) != m_graph->summaryTask())
        m_graph->setSummaryTask(m_summaryTasks.at(index));
}

void VLSummaryGraphPropsController::onRessourceChanged()
{
    const int index = m_pbResource->currentIndex();
    if (m_filling || !m_graph || index < 0 || index >= m_resources.size())
        return;
    if (m_resources.at(index) != m_graph->resource())
        m_graph->setResource(m_resources.at(index));
}

void VLSummaryGraphPropsController::onUnitsChanged()
{
    if (!m_filling && m_graph && m_pbUnits->currentIndex() >= 0)
        m_graph->setSummaryUnit(m_pbUnits->currentIndex());
}

void VLSummaryGraphPropsController::onRangeChanged()
{
    if (!m_filling && m_graph)
        m_graph->setLimitDateRange(m_rbTimelineRange->isChecked());
}

void VLSummaryGraphPropsController::onBtnAddValueClicked()
{
    if (!m_graph)
        return;
    m_graph->addNewValue();
    reloadTable();
    m_tableValues->setFocus(Qt::OtherFocusReason);
    selectRow(int(m_graph->values().size()) - 1);
}

void VLSummaryGraphPropsController::onBtnRemoveValueClicked()
{
    if (!m_graph || m_graph->values().size() <= 1)
        return;
    QModelIndexList rows = m_tableValues->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    m_tableValues->setFocus(Qt::OtherFocusReason);
    const int first = rows.first().row();
    // From the last selected row up; the last value of the graph stays.
    for (auto row = rows.crbegin(); row != rows.crend() && m_graph->values().size() > 1; ++row)
        m_graph->removeValueAtIndex(row->row());
    reloadTable();
    selectRow(std::max(0, first - 1));
}

void VLSummaryGraphPropsController::onBtnDoneClicked()
{
    hidePopover();
}

bool VLSummaryGraphPropsController::endEditing()
{
    // Moving the focus ends an edit of the title or of a value cell, which
    // writes it.
    m_btnDone->setFocus(Qt::OtherFocusReason);
    if (m_edtTitle->isModified() || m_edtTitle->text() != (m_graph ? m_graph->title() : QString()))
        onTitleChanged();
    return true;
}

void VLSummaryGraphPropsController::hidePopover()
{
    if (!endEditing())
        return;
    stopObserving();
    if (m_popover->isShown())
        m_popover->close();
}

bool VLSummaryGraphPropsController::popoverVisible() const
{
    return m_popover->isShown();
}

bool VLSummaryGraphPropsController::popoverShouldClose(VLPopover *)
{
    return endEditing();
}

void VLSummaryGraphPropsController::popoverDidClose(VLPopover *)
{
    stopObserving();
    m_pbSummaryTask->clear();
    m_pbResource->clear();
    m_summaryTasks.clear();
    m_resources.clear();
    m_graph.reset();
    m_model->refresh();
}

void VLSummaryGraphPropsController::startObserving()
{
    if (!m_graph || !m_graph->document())
        return;
    m_observing = true;
    const void *sender = m_graph->document()->notificationObject();
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    center.addObserver(VLNumberOfSummaryGraphValuesDidChangeNotifictaion, sender,
        [this](const VLNotification &) { reloadTable(); }, this);
    center.addObserver(VLSummaryGraphConfigDidChangeNotifictaion, sender,
        [this](const VLNotification &) { initControls(); }, this);
}

void VLSummaryGraphPropsController::stopObserving()
{
    if (!m_observing)
        return;
    m_observing = false;
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}
