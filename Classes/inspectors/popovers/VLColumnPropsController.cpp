#include "VLColumnPropsController.h"

#include "VLAssignment.h"
#include "VLColumnDescription.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPopover.h"
#include "VLPopoverBackgroundView.h"
#include "VLProject.h"
#include "VLPropsPopoverControls.h"
#include "VLResource.h"
#include "VLSegmentedControl.h"
#include "VLTask.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

namespace {

QString columnPropsText(const char *key)
{
    return VLLocalizedString(QStringLiteral("VLColumnPropsStrings"), QString::fromLatin1(key));
}

// Left, centre, right, tagged with the description's alignment codes.
VLSegmentedControl *columnPropsAlignmentControl(const char *name, const QString &accessibleName)
{
    auto *control = new VLSegmentedControl;
    control->setObjectName(QString::fromLatin1(name));
    control->setAccessibleName(accessibleName);
    control->setFocusPolicy(Qt::StrongFocus);
    VLSegmentedCell cell;
    cell.setSegmentCount(3);
    cell.setTrackingMode(VLSegmentedCell::TrackingMode::SelectOne);
    const struct {
        const char *key;
        VLColumnAlignment alignment;
    } segments[] = { { "AlignLeft", VLColumnAlignment::Left }, { "AlignCenter", VLColumnAlignment::Center },
        { "AlignRight", VLColumnAlignment::Right } };
    for (int segment = 0; segment < 3; ++segment) {
        cell.setLabel(columnPropsText(segments[segment].key), segment);
        cell.setToolTip(columnPropsText(segments[segment].key), segment);
        cell.setTag(int(segments[segment].alignment), segment);
    }
    control->setCell(cell);
    return control;
}

void columnPropsSelectTag(VLSegmentedControl *control, quint64 tag)
{
    for (int segment = 0; segment < control->segmentCount(); ++segment)
        control->setSelected(quint64(control->cell().tag(segment)) == tag, segment);
}

} // namespace

VLStandardColumnPropsController *VLStandardColumnPropsController::sharedController()
{
    // Lives as long as the process, as the other shared popovers do.
    static VLStandardColumnPropsController *controller = new VLStandardColumnPropsController;
    return controller;
}

VLCustomColumnPropsController *VLCustomColumnPropsController::sharedController()
{
    static VLCustomColumnPropsController *controller = new VLCustomColumnPropsController;
    return controller;
}

VLColumnPropsController *VLColumnPropsController::controllerForColumn(const VLColumnDescription &column)
{
    if (column.cellType() == VLColumnDescription::noCellType)
        return VLStandardColumnPropsController::sharedController();
    return VLCustomColumnPropsController::sharedController();
}

VLColumnPropsController::VLColumnPropsController(bool custom)
    : m_custom(custom)
{
    buildView();
    m_popover = VLPropsPopoverMake(m_view, this, VLPopoverBehaviorTransient);
}

VLColumnPropsController::~VLColumnPropsController()
{
    stopObserving();
}

void VLColumnPropsController::buildView()
{
    m_view = new QWidget;
    m_view->setObjectName(m_custom ? QStringLiteral("VLCustomColumnProps") : QStringLiteral("VLColumnProps"));
    QGridLayout *layout = VLPropsPopoverFormLayout(m_view);
    m_lblTitle = VLPropsPopoverTitleLabel(m_custom ? columnPropsText("CustomColumnPopoverTitle") : QString());
    m_lblTitle->setObjectName(QStringLiteral("heading"));
    int row = 0;
    layout->addWidget(m_lblTitle, row++, 0, 1, 2);
    if (!m_custom) {
        m_lblColumnName = new QLabel;
        m_lblColumnName->setObjectName(QStringLiteral("columnName"));
        QFont bold = m_lblColumnName->font();
        bold.setBold(true);
        m_lblColumnName->setFont(bold);
        m_lblDescription = new QLabel;
        m_lblDescription->setObjectName(QStringLiteral("columnDescription"));
        m_lblDescription->setWordWrap(true);
        m_lblDescription->setMaximumWidth(280);
        layout->addWidget(m_lblColumnName, row++, 0, 1, 2);
        layout->addWidget(m_lblDescription, row++, 0, 1, 2);
    }
    const auto addRow = [&](const char *key, QWidget *control) {
        auto *label = new QLabel(columnPropsText(key));
        label->setBuddy(control);
        control->setAccessibleName(label->text());
        layout->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(control, row++, 1);
    };
    m_edtTitle = new QLineEdit;
    m_edtTitle->setObjectName(QStringLiteral("title"));
    m_edtTitle->setMinimumWidth(200);
    addRow("ColumnTitle", m_edtTitle);
    if (m_custom) {
        m_cbColumnType = new QComboBox;
        m_cbColumnType->setObjectName(QStringLiteral("columnType"));
        for (const char *key : { "ColumnsTypeText", "ColumnsTypeDate", "ColumnsTypeDuration", "ColumnsTypeCost",
                 "ColumnsTypeNumeric", "ColumnsTypeFlag" })
            m_cbColumnType->addItem(columnPropsText(key));
        addRow("ColumnType", m_cbColumnType);
        QObject::connect(m_cbColumnType, &QComboBox::activated, m_view, [this](int index) { onTypeChanged(index); });
    }
    m_scTitleAlignment = columnPropsAlignmentControl("titleAlignment", columnPropsText("TitleAlignment"));
    addRow("TitleAlignment", m_scTitleAlignment);
    m_scValueAlignment = columnPropsAlignmentControl("dataAlignment", columnPropsText("DataAlignment"));
    addRow("DataAlignment", m_scValueAlignment);
    m_edtWidth = new QSpinBox;
    m_edtWidth->setObjectName(QStringLiteral("width"));
    // A typed width counts once it is complete; each arrow step counts.
    m_edtWidth->setKeyboardTracking(false);
    addRow("Width", m_edtWidth);

    auto *buttons = new QWidget;
    auto *buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setContentsMargins(0, 4, 0, 0);
    buttonsLayout->addStretch(1);
    if (!m_custom) {
        m_btnReset = new QPushButton(columnPropsText("Reset"));
        m_btnReset->setObjectName(QStringLiteral("reset"));
        buttonsLayout->addWidget(m_btnReset);
        QObject::connect(m_btnReset, &QPushButton::clicked, m_view, [this] { onResetClicked(); });
    }
    m_btnDone = new QPushButton(columnPropsText("Done"));
    m_btnDone->setObjectName(QStringLiteral("done"));
    m_btnDone->setDefault(true);
    buttonsLayout->addWidget(m_btnDone);
    layout->addWidget(buttons, row++, 0, 1, 2);

    VLPropsPopoverConnectField(
        m_edtTitle, m_view, [this] { m_titleChanged = true; }, [this] { onTitleChanged(); });
    m_scTitleAlignment->setSelectionAction([this] { onAlignmentChanged(true); });
    m_scValueAlignment->setSelectionAction([this] { onAlignmentChanged(false); });
    QObject::connect(m_edtWidth, &QSpinBox::valueChanged, m_view, [this](int width) { onWidthChanged(width); });
    QObject::connect(m_btnDone, &QPushButton::clicked, m_view, [this] { hidePopover(); });
}

void VLColumnPropsController::showAsPopoverForHeader(
    QWidget *table, const QRect &headerRect, std::shared_ptr<VLColumnDescription> column, VLProject *project)
{
    show(table, headerRect, std::move(column), project, VLPopoverBehaviorTransient);
}

void VLColumnPropsController::showAsPopoverForLibrary(
    QWidget *list, const QRect &rowRect, std::shared_ptr<VLColumnDescription> column, VLProject *project)
{
    show(list, rowRect, std::move(column), project, VLPopoverBehaviorApplicationDefined);
}

void VLColumnPropsController::show(QWidget *view, const QRect &rect, std::shared_ptr<VLColumnDescription> column,
    VLProject *project, quint64 behavior)
{
    if (!view || !column)
        return;
    // An edit in progress goes to the column it was made for.
    if (popoverVisible())
        onTitleChanged();
    stopObserving();
    m_column = std::move(column);
    m_project = project;
    m_currentView = view;
    setColumnDescription();
    m_popover->setBehavior(behavior);
    m_popover->showRelativeToRect(rect, view, VLPopoverEdgeLeft);
    // An undo, or a change made in another place, refills the popover.
    const void *document = project ? project->document() : nullptr;
    VLNotificationCenter::defaultCenter().addObserver(
        VLColumnsDidChangeNotification, document, [this](const VLNotification &) { setColumnDescription(); }, this);
    m_observing = true;
}

void VLColumnPropsController::hidePopover()
{
    if (m_popover->isShown())
        m_popover->close();
    else
        popoverDidClose(m_popover);
}

bool VLColumnPropsController::popoverVisible() const
{
    return m_popover->isShown();
}

void VLColumnPropsController::stopObserving()
{
    if (!m_observing)
        return;
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
    m_observing = false;
}

void VLColumnPropsController::setColumnDescription()
{
    m_filling = true;
    const VLColumnDescription *column = m_column.get();
    const bool enabled = column != nullptr;
    if (!m_custom) {
        m_lblTitle->setText(column ? QStringLiteral("%1: %2").arg(column->localizedParentName(), column->description()).toUpper()
                                   : VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Column"), QStringLiteral("Column")).toUpper());
        m_lblColumnName->setText(column ? column->description() : QString());
        m_lblDescription->setText(column ? column->localizedDescription() : QString());
        m_lblDescription->setVisible(!m_lblDescription->text().isEmpty());
        m_edtTitle->setPlaceholderText(column ? column->description() : QString());
        m_edtTitle->setText(column ? column->title().value_or(QString()) : QString());
    } else {
        m_edtTitle->setText(column ? column->caption() : QString());
        m_cbColumnType->setCurrentIndex(column ? column->cellType() : -1);
        m_cbColumnType->setEnabled(enabled);
    }
    if (column) {
        columnPropsSelectTag(m_scTitleAlignment, column->headerAlignment());
        columnPropsSelectTag(m_scValueAlignment, column->dataAlignment());
        m_edtWidth->setRange(int(column->minimumWidth()), int(std::max(column->minimumWidth(), column->maximumWidth())));
        m_edtWidth->setValue(int(column->width()));
    } else {
        columnPropsSelectTag(m_scTitleAlignment, quint64(-1));
        columnPropsSelectTag(m_scValueAlignment, quint64(-1));
        m_edtWidth->clear();
    }
    for (QWidget *control : { static_cast<QWidget *>(m_edtTitle), static_cast<QWidget *>(m_scTitleAlignment),
             static_cast<QWidget *>(m_scValueAlignment), static_cast<QWidget *>(m_edtWidth) })
        control->setEnabled(enabled);
    if (m_btnReset)
        m_btnReset->setEnabled(enabled);
    m_view->adjustSize();
    m_popover->setContentSize(m_view->sizeHint());
    m_titleChanged = false;
    m_filling = false;
}

void VLColumnPropsController::onTitleChanged()
{
    if (m_filling || !m_titleChanged || !m_column)
        return;
    m_titleChanged = false;
    const QString text = m_edtTitle->text();
    if (text == m_column->title().value_or(QString()))
        return;
    VLColumnChange change;
    change.project = m_project;
    change.caption = text;
    m_column->undoValues(change);
}

void VLColumnPropsController::onAlignmentChanged(bool header)
{
    if (m_filling || !m_column)
        return;
    VLSegmentedControl *control = header ? m_scTitleAlignment : m_scValueAlignment;
    const int segment = control->selectedSegment();
    if (segment < 0)
        return;
    const quint64 alignment = quint64(control->cell().tag(segment));
    if (alignment == (header ? m_column->headerAlignment() : m_column->dataAlignment()))
        return;
    VLColumnChange change;
    change.project = m_project;
    (header ? change.headerAlignment : change.dataAlignment) = alignment;
    m_column->undoValues(change);
}

void VLColumnPropsController::onWidthChanged(int width)
{
    if (m_filling || !m_column || width == m_column->width())
        return;
    VLColumnChange change;
    change.project = m_project;
    change.width = width;
    m_column->undoValues(change);
}

void VLColumnPropsController::onTypeChanged(int type)
{
    if (m_filling || !m_column || !m_project || type < 0 || type == m_column->cellType())
        return;
    // The entries lose their values; the inverse keeps them for undo.
    VLColumnChange change;
    change.project = m_project;
    const QString &identifier = m_column->identifier();
    const auto addEntry = [&change](VLEntry *entry) {
        VLEntryStyleUndoDictionary record;
        record.entry = entry;
        change.entries.append(record);
    };
    if (identifier.startsWith(VLTaskCustomColumnIdentifierPrefix)) {
        for (const auto &task : m_project->tasks())
            addEntry(task.get());
        for (const auto &task : m_project->tasks())
            for (const auto &assignment : task->assignments())
                addEntry(assignment.get());
    } else if (identifier.startsWith(VLResourceCustomColumnIdentifierPrefix)) {
        for (const auto &resource : m_project->resources())
            addEntry(resource.get());
        for (const auto &task : m_project->tasks())
            for (const auto &assignment : task->assignments())
                addEntry(assignment.get());
    } else {
        return;
    }
    change.cellType = type;
    m_column->undoValues(change);
}

void VLColumnPropsController::onResetClicked()
{
    if (!m_column)
        return;
    const VLColumnDescriptionPtr standard = m_column->copy();
    standard->resetToDefault();
    VLColumnChange change;
    change.project = m_project;
    change.exactTitle.emplace(standard->title());
    change.width = standard->width();
    change.headerAlignment = standard->headerAlignment();
    change.dataAlignment = standard->dataAlignment();
    m_column->undoValues(change);
    setColumnDescription();
}

bool VLColumnPropsController::popoverShouldClose(VLPopover *)
{
    // The title typed last counts.
    onTitleChanged();
    return true;
}

void VLColumnPropsController::popoverDidClose(VLPopover *)
{
    stopObserving();
    m_currentView = nullptr;
}
