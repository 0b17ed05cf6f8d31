#include "VLFormatInspectorController.h"

#include "VLBarStyle.h"
#include "VLBoxStyle.h"
#include "VLCellStyle.h"
#include "VLColorPicker.h"
#include "VLCommons.h"
#include "VLDocumentSignals.h"
#include "VLEntry.h"
#include "VLFontPicker.h"
#include "VLFooterView.h"
#include "VLGanttViewDisplayConfig.h"
#include "VLGridStyleSelection.h"
#include "VLGridView.h"
#include "VLTextGridCell.h"
#include "VLInspectorHost.h"
#include "VLLocalizedString.h"
#include "VLMiniToolbarView.h"
#include "VLNetworkViewDisplayConfig.h"
#include "VLNotificationCenter.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLRowInfo.h"
#include "VLShadowPicker.h"
#include "VLStyle.h"
#include "VLStyleKeys.h"
#include "VLStyleManager.h"
#include "VLTabBarItem.h"
#include "VLTask.h"
#include "VLTextAttributes.h"
#include "VLTextView.h"
#include "VLUpdateScope.h"
#include "VLUsageViewDisplayConfig.h"
#include "VLUserInteraction.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

const QString formatStrings = QStringLiteral("VLInspectorsStrings");

QString formatText(const char *key)
{
    return VLLocalizedString(formatStrings, QString::fromLatin1(key));
}

using FormatViewKind = VLFormatInspectorController::ViewKind;
using FormatSwitch = VLFormatInspectorController::Switch;
using FormatTextStyle = VLFormatInspectorController::TextStyle;
using FormatViewColor = VLFormatInspectorController::ViewColor;

template<class Config> Config *formatConfigAs(VLContentViewDisplayConfig *config)
{
    return dynamic_cast<Config *>(config);
}

// A switch of the view: its check box's title, the kind of view that has
// it, and how it reads and writes the configuration (which holds it when
// the view is of that kind).
struct FormatSwitchRow {
    FormatSwitch which;
    const char *name;
    const char *titleKey;
    FormatViewKind kind;
    bool (*get)(VLContentViewDisplayConfig *);
    void (*set)(VLContentViewDisplayConfig *, bool);
};

const FormatSwitchRow formatSwitchRows[] = {
    { FormatSwitch::ProjectSummary, "cbShowProjectSummary", "ShowProjectSummary", FormatViewKind(0),
        [](VLContentViewDisplayConfig *c) { return c->showsProjectSummary(); },
        [](VLContentViewDisplayConfig *c, bool on) { c->setShowsProjectSummary(on); } },
    { FormatSwitch::DatesWithTime, "cbShowDatesWithTime", "ShowDatesWithTime", FormatViewKind(0),
        [](VLContentViewDisplayConfig *c) { return c->showsDatesWithTime(); },
        [](VLContentViewDisplayConfig *c, bool on) { c->setShowsDatesWithTime(on); } },
    { FormatSwitch::CriticalTasks, "cbIndicateCriticalTasks", "IndicateCriticalTasks", FormatViewKind(0),
        [](VLContentViewDisplayConfig *c) { return c->indicateCriticalTasks(); },
        [](VLContentViewDisplayConfig *c, bool on) { c->setIndicateCriticalTasks(on); } },
    { FormatSwitch::OverallocatedEntries, "cbIndicateOverallocatedEntries", "IndicateOverallocatedEntries", FormatViewKind(0),
        [](VLContentViewDisplayConfig *c) { return c->indicateOverallocatedEntries(); },
        [](VLContentViewDisplayConfig *c, bool on) { c->setIndicateOverallocatedEntries(on); } },
    { FormatSwitch::Assignments, "cbShowAssignments", "ShowAssignments", FormatViewKind::Usage,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLUsageViewDisplayConfig>(c)->showAssignments(); },
        [](VLContentViewDisplayConfig *c, bool on) { formatConfigAs<VLUsageViewDisplayConfig>(c)->setShowAssignments(on); } },
    { FormatSwitch::TableVerticalLines, "cbShowVerticalGridLinesInTable", "VerticalGridLines", FormatViewKind::Grid,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLGridViewDisplayConfig>(c)->drawsVerticalTableGridLines(); },
        [](VLContentViewDisplayConfig *c, bool on) { formatConfigAs<VLGridViewDisplayConfig>(c)->setDrawsVerticalTableGridLines(on); } },
    { FormatSwitch::TableHorizontalLines, "cbShowHorzontalGridLinesInTable", "HorizontalGridLines", FormatViewKind::Grid,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLGridViewDisplayConfig>(c)->drawsHorizontalTableGridLines(); },
        [](VLContentViewDisplayConfig *c, bool on) {
            formatConfigAs<VLGridViewDisplayConfig>(c)->setDrawsHorizontalTableGridLines(on);
        } },
    { FormatSwitch::ChartVerticalLines, "cbShowVerticalGridLinesInGantt", "VerticalGridLines", FormatViewKind::Gantt,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLTimelineClientDisplayConfig>(c)->drawsVerticalGridLines(); },
        [](VLContentViewDisplayConfig *c, bool on) { formatConfigAs<VLTimelineClientDisplayConfig>(c)->setDrawsVerticalGridLines(on); } },
    { FormatSwitch::ChartHorizontalLines, "cbShowHorizontalGridLinesInGantt", "HorizontalGridLines", FormatViewKind::Gantt,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLTimelineClientDisplayConfig>(c)->drawsHorizontalGridLines(); },
        [](VLContentViewDisplayConfig *c, bool on) {
            formatConfigAs<VLTimelineClientDisplayConfig>(c)->setDrawsHorizontalGridLines(on);
        } },
    { FormatSwitch::TodayIndicator, "cbShowTodayIndicator", "ShowTodayIndicator", FormatViewKind::Gantt,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLTimelineClientDisplayConfig>(c)->drawsTodayIndicator(); },
        [](VLContentViewDisplayConfig *c, bool on) { formatConfigAs<VLTimelineClientDisplayConfig>(c)->setDrawsTodayIndicator(on); } },
    { FormatSwitch::WorkfreeIndicator, "cbShowWorkfreeIndicator", "ShowWorkfreeIndicator", FormatViewKind::Gantt,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLTimelineClientDisplayConfig>(c)->drawsWorkfreeIndicator(); },
        [](VLContentViewDisplayConfig *c, bool on) {
            formatConfigAs<VLTimelineClientDisplayConfig>(c)->setDrawsWorkfreeIndicator(on);
        } },
    { FormatSwitch::Links, "cbShowLinks", "ShowLinks", FormatViewKind::Gantt,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLGanttViewDisplayConfig>(c)->drawsLinks(); },
        [](VLContentViewDisplayConfig *c, bool on) { formatConfigAs<VLGanttViewDisplayConfig>(c)->setDrawsLinks(on); } },
    { FormatSwitch::Progress, "cbShowProgress", "ShowProgressBar", FormatViewKind::Gantt,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLGanttViewDisplayConfig>(c)->drawsProgress(); },
        [](VLContentViewDisplayConfig *c, bool on) { formatConfigAs<VLGanttViewDisplayConfig>(c)->setDrawsProgress(on); } },
    { FormatSwitch::Baseline, "cbShowBaseline", "ShowBaselineBar", FormatViewKind::Gantt,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLGanttViewDisplayConfig>(c)->drawsBaseline(); },
        [](VLContentViewDisplayConfig *c, bool on) { formatConfigAs<VLGanttViewDisplayConfig>(c)->setDrawsBaseline(on); } },
    // The usage grid's boxes switch the same settings as the chart's.
    { FormatSwitch::UsageVerticalLines, "cbShowVerticalGridLinesInUsage", "VerticalGridLines", FormatViewKind::Usage,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLTimelineClientDisplayConfig>(c)->drawsVerticalGridLines(); },
        [](VLContentViewDisplayConfig *c, bool on) { formatConfigAs<VLTimelineClientDisplayConfig>(c)->setDrawsVerticalGridLines(on); } },
    { FormatSwitch::UsageHorizontalLines, "cbShowHorizontalGridLinesInUsage", "HorizontalGridLines", FormatViewKind::Usage,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLTimelineClientDisplayConfig>(c)->drawsHorizontalGridLines(); },
        [](VLContentViewDisplayConfig *c, bool on) {
            formatConfigAs<VLTimelineClientDisplayConfig>(c)->setDrawsHorizontalGridLines(on);
        } },
    { FormatSwitch::UsageTodayIndicator, "cbShowTodayIndicatorInUsage", "ShowTodayIndicator", FormatViewKind::Usage,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLTimelineClientDisplayConfig>(c)->drawsTodayIndicator(); },
        [](VLContentViewDisplayConfig *c, bool on) { formatConfigAs<VLTimelineClientDisplayConfig>(c)->setDrawsTodayIndicator(on); } },
    { FormatSwitch::UsageWorkfreeIndicator, "cbShowWorkfreeIndicatorInUsage", "ShowWorkfreeIndicator", FormatViewKind::Usage,
        [](VLContentViewDisplayConfig *c) { return formatConfigAs<VLTimelineClientDisplayConfig>(c)->drawsWorkfreeIndicator(); },
        [](VLContentViewDisplayConfig *c, bool on) {
            formatConfigAs<VLTimelineClientDisplayConfig>(c)->setDrawsWorkfreeIndicator(on);
        } },
};

struct FormatViewColorRow {
    FormatViewColor which;
    const char *name;
    const char *labelKey;
    const QColor &(VLContentViewDisplayConfig::*get)() const;
    void (VLContentViewDisplayConfig::*set)(const QColor &);
};

const FormatViewColorRow formatViewColorRows[] = {
    { FormatViewColor::Background, "cpDocumentColor", "DocumentColor", &VLContentViewDisplayConfig::backgroundColor,
        &VLContentViewDisplayConfig::setBackgroundColor },
    { FormatViewColor::Grid, "cpGridColor", "GridColor", &VLContentViewDisplayConfig::gridColor,
        &VLContentViewDisplayConfig::setGridColor },
    { FormatViewColor::Today, "cpTodayColor", "TodayColor", &VLContentViewDisplayConfig::todayColor,
        &VLContentViewDisplayConfig::setTodayColor },
    { FormatViewColor::Workfree, "cpWorkfreeColor", "WorkfreeColor", &VLContentViewDisplayConfig::workfreeColor,
        &VLContentViewDisplayConfig::setWorkfreeColor },
    { FormatViewColor::Attention, "cpAttentionColor", "AttentionColor", &VLContentViewDisplayConfig::attentionColor,
        &VLContentViewDisplayConfig::setAttentionColor },
};

// The standard style and notification of each text-style row but the cells'.
struct FormatTextStyleRow {
    const QString &styleKey;
    const QString &notification;
};

const FormatTextStyleRow &formatTextStyleRow(FormatTextStyle which)
{
    static const FormatTextStyleRow rows[] = {
        { VLHeaderStyleTypeKey, VLHeaderStyleDidChangedNotification },
        { VLSummaryTitleStyleTypeKey, VLSummaryTitleStyleDidChangedNotification },
        { VLSummaryLabelStyleTypeKey, VLSummaryLabelStyleDidChangedNotification },
        { VLTaskTypeNormalKey, VLEntryStyleDidChangeNotification },
    };
    return rows[int(which)];
}

// The value a picker hands its owner: the default when the user chose the
// Default item (which then shows Current again), else the picker's own.
template<class Picker, class Value> Value formatPickedValue(Picker *picker, const Value &defaultValue, const Value &current)
{
    if (picker->indexOfSelectedItem() != 0)
        return current;
    picker->selectItemAtIndex(2);
    return defaultValue;
}

bool formatSameColor(const QColor &a, const QColor &b)
{
    return a.isValid() == b.isValid() && (!a.isValid() || a.rgba() == b.rgba());
}

} // namespace

VLFormatInspectorController::VLFormatInspectorController(QObject *parent)
    : VLInspectorController(parent)
{
}

VLFormatInspectorController::~VLFormatInspectorController()
{
    // The window forgets its observers as they go; it may itself be going.
    for (const QMetaObject::Connection &connection : std::as_const(m_observations))
        QObject::disconnect(connection);
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

VLFormatInspectorController::ViewKinds VLFormatInspectorController::kindsOf(const VLContentViewDisplayConfig *config)
{
    ViewKinds kinds;
    if (dynamic_cast<const VLGridViewDisplayConfig *>(config))
        kinds |= ViewKind::Grid;
    if (dynamic_cast<const VLTimelineClientDisplayConfig *>(config))
        kinds |= ViewKind::Timescale;
    if (dynamic_cast<const VLGanttViewDisplayConfig *>(config))
        kinds |= ViewKind::Gantt;
    if (dynamic_cast<const VLUsageViewDisplayConfig *>(config))
        kinds |= ViewKind::Usage;
    if (dynamic_cast<const VLNetworkViewDisplayConfig *>(config))
        kinds |= ViewKind::Network;
    return kinds;
}

VLColorPicker *VLFormatInspectorController::viewColorPicker(FormatViewColor which, bool network) const
{
    if (network)
        return which == FormatViewColor::Background ? m_cpBoxDocumentColor
            : which == FormatViewColor::Attention   ? m_cpBoxAttentionColor
                                              : nullptr;
    return m_viewColors[size_t(which)];
}

VLProject *VLFormatInspectorController::project() const
{
    return document() ? &document()->plan() : nullptr;
}

VLContentViewDisplayConfig *VLFormatInspectorController::config() const
{
    return document() ? document()->presentation().currentConfig() : nullptr;
}

std::shared_ptr<VLContentViewDisplayConfig> VLFormatInspectorController::standardConfig() const
{
    VLContentViewDisplayConfig *current = config();
    return current ? document()->presentation().displayConfigWithStandardView(current->standardViewName()) : nullptr;
}

QList<VLEntry *> VLFormatInspectorController::selectedEntries() const
{
    QList<VLEntry *> entries;
    if (!host())
        return entries;
    for (const qint64 row : host()->inspectorSelectedEntries()) {
        if (VLEntry *entry = host()->inspectorEntryAtIndex(row))
            entries.append(entry);
    }
    return entries;
}

VLGridView *VLFormatInspectorController::grid() const
{
    return host() ? host()->inspectorGridView() : nullptr;
}

std::shared_ptr<VLStyle> VLFormatInspectorController::standardStyle(FormatTextStyle which) const
{
    if (which == FormatTextStyle::Cell || !document())
        return nullptr;
    VLStyleManager *styles = document()->presentation().styleManager();
    return styles ? styles->standardStyleWithName(formatTextStyleRow(which).styleKey) : nullptr;
}

std::shared_ptr<VLCellStyle> VLFormatInspectorController::defaultCellStyle(FormatTextStyle which) const
{
    return VLCellStyle::defaultStyleForEntryType(formatTextStyleRow(which).styleKey);
}

// ---- Building ----

void VLFormatInspectorController::initView()
{
    VLInspectorController::initView();
    const QIcon image = VLMiniToolbarView::drawnButtonImage([](QPainter &painter) {
        // A palette: three colour wells in a round board.
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::black, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(1.5, 2.5, 13, 11));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (const QPointF &well : { QPointF(5, 6), QPointF(8.5, 5), QPointF(11.5, 7.5) })
            painter.drawEllipse(well, 1.5, 1.5);
    });
    const QString tip = formatText("FormatInfoTooltip");
    childView()->setTabBarItem(VLTabBarItem(image, tip));
    childView()->setAccessibleName(tip);
    if (footerView())
        footerView()->setDrawBorderLine(true);
    buildControls();
}

void VLFormatInspectorController::buildControls()
{
    const auto checkBox = [this](const char *name, const char *titleKey) {
        auto *box = new QCheckBox(formatText(titleKey));
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    for (const FormatSwitchRow &row : formatSwitchRows) {
        QCheckBox *box = checkBox(row.name, row.titleKey);
        m_switches[size_t(row.which)] = box;
        QObject::connect(box, &QCheckBox::clicked, this, [this, which = row.which] { onSwitchChanged(which); });
    }
    const auto colorPicker = [this](const char *name, const QString &caption) {
        auto *picker = new VLColorPicker;
        picker->setObjectName(QString::fromLatin1(name));
        picker->setAccessibleName(caption);
        return picker;
    };
    for (const FormatViewColorRow &row : formatViewColorRows) {
        VLColorPicker *picker = colorPicker(row.name, formatText(row.labelKey));
        m_viewColors[size_t(row.which)] = picker;
        picker->setAction([this, which = row.which](VLColorPicker *sender) { onViewColorChanged(which, sender); });
    }
    m_cpBoxDocumentColor = colorPicker("cpBoxDocumentColor", formatText("DocumentColor"));
    m_cpBoxDocumentColor->setAction([this](VLColorPicker *sender) { onViewColorChanged(FormatViewColor::Background, sender); });
    m_cpBoxAttentionColor = colorPicker("cpBoxAttentionColor", formatText("AttentionColor"));
    m_cpBoxAttentionColor->setAction([this](VLColorPicker *sender) { onViewColorChanged(FormatViewColor::Attention, sender); });

    const char *const textStyleNames[] = { "Header", "GraphAreaTitle", "GraphAreaLabel", "Cell" };
    for (int index = 0; index < 4; ++index) {
        const auto which = FormatTextStyle(index);
        const QString prefix = QString::fromLatin1(textStyleNames[index]);
        TextStylePickers &pickers = m_textStyles[size_t(index)];
        pickers.textColor = new VLColorPicker;
        pickers.textColor->setObjectName(QStringLiteral("cp%1TextColor").arg(prefix));
        pickers.textColor->setAction([this, which](VLColorPicker *) { onTextColorChanged(which); });
        pickers.background = new VLColorPicker;
        pickers.background->setObjectName(QStringLiteral("cp%1BackgroundColor").arg(prefix));
        pickers.background->setAction([this, which](VLColorPicker *) { onBackgroundColorChanged(which); });
        pickers.font = new VLFontPicker;
        pickers.font->setObjectName(QStringLiteral("fp%1Font").arg(prefix));
        pickers.font->setAction([this, which](VLFontPicker *) { onFontChanged(which); });
        pickers.shadow = new VLShadowPicker;
        pickers.shadow->setObjectName(QStringLiteral("sp%1Shadow").arg(prefix));
        pickers.shadow->setAction([this, which](VLShadowPicker *) { onShadowChanged(which); });
    }
    m_pbEntryStyle = new QComboBox;
    m_pbEntryStyle->setObjectName(QStringLiteral("pbEntryStyle"));
    QObject::connect(m_pbEntryStyle, &QComboBox::activated, this, [this] { onEntryStyleChanged(); });
    m_cbUseStyle = checkBox("cbUseStyle", "UseEntryStyle");
    QObject::connect(m_cbUseStyle, &QCheckBox::clicked, this, [this] { onCbUseStyleChanged(); });
    m_cbBarUseStyle = checkBox("cbBarUseStyle", "UseEntryStyle");
    QObject::connect(m_cbBarUseStyle, &QCheckBox::clicked, this, [this] { onCbUseBarStyleChanged(); });
    m_cbBoxUseStyle = checkBox("cbBoxUseStyle", "UseEntryStyle");
    QObject::connect(m_cbBoxUseStyle, &QCheckBox::clicked, this, [this] { onCbUseBoxStyleChanged(); });

    const auto box = [this](FormatSwitch which) -> QWidget * { return m_switches[size_t(which)]; };
    m_general = buildPanel({ { formatText("General"), { box(FormatSwitch::ProjectSummary) } },
        { QString(), { box(FormatSwitch::DatesWithTime) } }, { QString(), { box(FormatSwitch::CriticalTasks) } },
        { QString(), { box(FormatSwitch::OverallocatedEntries) } } });
    m_generalUsage = buildPanel({ { QString(), { box(FormatSwitch::Assignments) } } });
    QList<QPair<QString, QList<QWidget *>>> colorLines;
    for (const FormatViewColorRow &row : formatViewColorRows)
        colorLines.append({ formatText(row.labelKey), { m_viewColors[size_t(row.which)] } });
    m_viewColorsRow = buildPanel(colorLines);
    m_boxColorsRow = buildPanel({ { formatText("DocumentColor"), { m_cpBoxDocumentColor } },
        { formatText("AttentionColor"), { m_cpBoxAttentionColor } } });
    m_tableGrid = buildPanel({ { formatText("TableView"), { box(FormatSwitch::TableVerticalLines) } },
        { QString(), { box(FormatSwitch::TableHorizontalLines) } } });
    m_ganttGrid = buildPanel({ { formatText("BarView"), { box(FormatSwitch::ChartVerticalLines) } },
        { QString(), { box(FormatSwitch::ChartHorizontalLines) } }, { QString(), { box(FormatSwitch::TodayIndicator) } },
        { QString(), { box(FormatSwitch::WorkfreeIndicator) } }, { QString(), { box(FormatSwitch::Links) } },
        { QString(), { box(FormatSwitch::Progress) } }, { QString(), { box(FormatSwitch::Baseline) } } });
    m_usageGrid = buildPanel({ { formatText("UsageView"), { box(FormatSwitch::UsageVerticalLines) } },
        { QString(), { box(FormatSwitch::UsageHorizontalLines) } }, { QString(), { box(FormatSwitch::UsageTodayIndicator) } },
        { QString(), { box(FormatSwitch::UsageWorkfreeIndicator) } } });
    const auto textStyleLines = [this](FormatTextStyle which) {
        const TextStylePickers &pickers = m_textStyles[size_t(which)];
        return QList<QPair<QString, QList<QWidget *>>> { { formatText("TextColor"), { pickers.textColor } },
            { formatText("BackgroundColor"), { pickers.background } }, { formatText("Font"), { pickers.font } },
            { formatText("Shadow"), { pickers.shadow } } };
    };
    m_headerFormat = buildPanel(textStyleLines(FormatTextStyle::Header));
    // The graph area's two blocks, each under a caption line of its own.
    auto graphLines = QList<QPair<QString, QList<QWidget *>>> { { formatText("GraphAreaHeaderTitle"), {} } };
    graphLines += textStyleLines(FormatTextStyle::GraphTitle);
    graphLines.append({ formatText("GraphAreaHeaderLabels"), {} });
    graphLines += textStyleLines(FormatTextStyle::GraphLabel);
    m_graphAreaFormat = buildPanel(graphLines);
    m_entryStyle = buildPanel({ { formatText("EntryStyle"), { m_pbEntryStyle } } });
    auto cellLines = QList<QPair<QString, QList<QWidget *>>> { { formatText("Format"), { m_cbUseStyle } } };
    cellLines += textStyleLines(FormatTextStyle::Cell);
    m_textFormat = buildPanel(cellLines);
    const auto editButton = [this](const char *name) {
        auto *button = new QPushButton(formatText("Edit"));
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        button->setEnabled(false);
        QObject::connect(button, &QPushButton::clicked, this, [this] { onEditClicked(); });
        return button;
    };
    m_cbBarEdit = editButton("cbBarEdit");
    m_cbBoxEdit = editButton("cbBoxEdit");
    // The button on a line of its own: beside it the box's title had no room.
    m_barFormat = buildPanel({ { formatText("Format"), { m_cbBarUseStyle } }, { QString(), { m_cbBarEdit } } });
    m_boxFormat = buildPanel({ { formatText("Format"), { m_cbBoxUseStyle } }, { QString(), { m_cbBoxEdit } } });
}

void VLFormatInspectorController::prepareTreeWithRoot(VLInspectorTreeNode *root)
{
    VLContentViewDisplayConfig *current = config();
    if (!current || !m_pbEntryStyle)
        return;
    const ViewKinds kinds = kindsOf(current);
    struct Row {
        const char *identifier;
        Panel *panel;
    };
    struct Group {
        const char *identifier;
        const char *titleKey;
        const char *defaultsKey;
        bool expanded;
        QList<Row> rows;
    };
    QList<Row> general { { "General", &m_general } };
    if (kinds & ViewKind::Usage)
        general.append({ "ShowAssignments", &m_generalUsage });
    general.append({ "FormatViewColors", (kinds & ViewKind::Network) ? &m_boxColorsRow : &m_viewColorsRow });
    if (kinds & ViewKind::Grid)
        general.append({ "FormatViewTableGrid", &m_tableGrid });
    if (kinds & ViewKind::Gantt)
        general.append({ "FormatViewGanttGrid", &m_ganttGrid });
    if (kinds & ViewKind::Usage)
        general.append({ "FormatViewUsageGrid", &m_usageGrid });
    const Group entryStyle { "VLGroupCellEntryStyle", "GroupEntryStyle", "VLFormatEntryStyleExpanded", true,
        { { "EntryStyle", &m_entryStyle } } };
    QList<Group> groups { { "VLGroupCellFormatGeneral", "GroupGeneral", "VLFormatGeneralExpanded", true, general } };
    if (kinds & ViewKind::Grid) {
        groups.append({ "VLGroupCellFormatHeaderSettings", "GroupHeaderSettings", "VLFormatHeaderSettingsExpanded", false,
            { { "CellSettings", &m_headerFormat } } });
    }
    if (kinds & ViewKind::Timescale) {
        groups.append({ "VLGroupCellGraphAreaFormatSettings", "GroupGraphAreaSettings",
            "VLFormatGraphAreaSettingsExpanded", false, { { "GraphAreaSettings", &m_graphAreaFormat } } });
    }
    if (kinds & ViewKind::Grid) {
        groups.append(entryStyle);
        groups.append({ "VLGroupCellFormatCellSettings", "GroupCellSettings", "VLFormatCellSettingsExpanded", true,
            { { "CellSettings", &m_textFormat } } });
    }
    if (kinds & ViewKind::Gantt) {
        groups.append({ "VLGroupCellFormatBarSettings", "GroupBarSettings", "VLFormatBarSettingsExpanded", true,
            { { "BarSettings", &m_barFormat } } });
    }
    if (kinds & ViewKind::Network) {
        groups.append(entryStyle);
        groups.append({ "VLGroupCellFormatBoxSettings", "GroupBoxSettings", "VLFormatBoxSettingsExpanded", true,
            { { "BoxSettings", &m_boxFormat } } });
    }
    for (const Group &group : groups) {
        VLInspectorTreeNode *node = root->appendChild(makeGroupItem(QString::fromLatin1(group.identifier),
            QString::fromLatin1(group.defaultsKey), formatText(group.titleKey), group.expanded));
        qint64 index = 1;
        for (const Row &row : group.rows) {
            node->appendChild(makeRowItem(QString::fromLatin1(row.identifier), QString::fromLatin1(row.identifier),
                index++, row.panel->label, row.panel->data));
        }
    }
}

// ---- Showing ----

void VLFormatInspectorController::viewDidShow()
{
    VLInspectorController::viewDidShow();
    observeDocument();
    reloadLayout();
    updateData();
}

void VLFormatInspectorController::viewWillHide()
{
    stopObserving();
    // A picker that holds the shared colour or font panel lets go of it.
    for (const TextStylePickers &pickers : m_textStyles) {
        if (pickers.textColor) {
            pickers.textColor->parentWindowWillClose();
            pickers.background->parentWindowWillClose();
            pickers.font->parentWindowWillClose();
        }
    }
    for (VLColorPicker *picker : m_viewColors) {
        if (picker)
            picker->parentWindowWillClose();
    }
    VLInspectorController::viewWillHide();
}

void VLFormatInspectorController::observeDocument()
{
    stopObserving();
    if (!document())
        return;
    VLDocumentSignals &signals_ = document()->documentSignals();
    const auto refill = [this] { updateData(); };
    m_observations = {
        QObject::connect(&signals_, &VLDocumentSignals::displayConfigChanged, this, refill),
        QObject::connect(&signals_, &VLDocumentSignals::styleChanged, this, refill),
        QObject::connect(&signals_, &VLDocumentSignals::entryStyleChanged, this, refill),
        QObject::connect(&signals_, &VLDocumentSignals::styleListChanged, this, [this] { updateStyleList(); }),
    };
    if (host()) {
        // The selection, the current view and a loaded document: the rows
        // follow the kind of view.
        host()->addInspectorSelectionObserver(this, [this] {
            reloadLayout();
            updateData();
        });
    }
    const auto token = VLNotificationCenter::defaultCenter().addObserver(VLGridEditStyleDidChangeNotification,
        static_cast<VLDocument *>(document()), [this](const VLNotification &) { updateData(); }, this);
    Q_UNUSED(token);
}

void VLFormatInspectorController::stopObserving()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_observations))
        QObject::disconnect(connection);
    m_observations.clear();
    if (host())
        host()->removeInspectorSelectionObserver(this);
    VLNotificationCenter::defaultCenter().removeObserversWithOwner(this);
}

void VLFormatInspectorController::clearData()
{
    VLInspectorController::clearData();
}

void VLFormatInspectorController::updateData()
{
    VLContentViewDisplayConfig *current = config();
    if (!current || !m_pbEntryStyle) {
        VLInspectorController::updateData();
        return;
    }
    m_filling = true;
    const ViewKinds kinds = kindsOf(current);
    for (const FormatSwitchRow &row : formatSwitchRows) {
        const bool applies = row.kind == FormatViewKind(0) || (kinds & row.kind);
        m_switches[size_t(row.which)]->setChecked(applies && row.get(current));
    }
    const std::shared_ptr<VLContentViewDisplayConfig> standard = standardConfig();
    const bool network = kinds & ViewKind::Network;
    for (const FormatViewColorRow &row : formatViewColorRows) {
        VLColorPicker *picker = viewColorPicker(row.which, network);
        if (!picker)
            continue;
        picker->setDefaultColor(standard ? ((*standard).*row.get)() : QColor());
        picker->setCurrentColor((current->*row.get)());
    }
    updateStyleList();
    if (kinds & ViewKind::Grid) {
        fillTextStyle(FormatTextStyle::Header);
        if (kinds & ViewKind::Timescale) {
            fillTextStyle(FormatTextStyle::GraphTitle);
            fillTextStyle(FormatTextStyle::GraphLabel);
        }
        fillCellSettings(grid());
    }
    if (kinds & ViewKind::Gantt)
        fillOwnStyleBox(m_cbBarUseStyle, true);
    if (kinds & ViewKind::Network)
        fillOwnStyleBox(m_cbBoxUseStyle, false);
    m_filling = false;
    VLInspectorController::updateData();
}

void VLFormatInspectorController::fillTextStyle(FormatTextStyle which)
{
    const TextStylePickers &pickers = m_textStyles[size_t(which)];
    const std::shared_ptr<VLCellStyle> fallback = defaultCellStyle(which);
    const std::shared_ptr<VLStyle> style = standardStyle(which);
    const std::shared_ptr<VLCellStyle> cell = style && style->cellStyle() ? style->cellStyle() : fallback;
    pickers.textColor->setDefaultColor(fallback->fontColor());
    pickers.textColor->setCurrentColor(cell->fontColor());
    pickers.background->setDefaultColor(fallback->cellColor());
    pickers.background->setCurrentColor(cell->cellColor());
    pickers.font->setDefaultFont(fallback->font());
    pickers.font->setCurrentFont(cell->font());
    pickers.shadow->setDefaultShadow(fallback->shadow());
    pickers.shadow->setCurrentShadow(cell->shadow());
}

void VLFormatInspectorController::setCellPickersEnabled(bool enabled)
{
    const TextStylePickers &pickers = m_textStyles[size_t(FormatTextStyle::Cell)];
    for (QWidget *picker : { static_cast<QWidget *>(pickers.textColor), static_cast<QWidget *>(pickers.background),
             static_cast<QWidget *>(pickers.font), static_cast<QWidget *>(pickers.shadow) })
        picker->setEnabled(enabled);
}

void VLFormatInspectorController::fillCellSettings(VLGridView *grid)
{
    const TextStylePickers &pickers = m_textStyles[size_t(FormatTextStyle::Cell)];
    const std::shared_ptr<VLCellStyle> def = defaultCellStyle(FormatTextStyle::Cell);
    pickers.textColor->setDefaultColor(def->fontColor());
    pickers.background->setDefaultColor(def->cellColor());
    pickers.font->setDefaultFont(def->font());
    pickers.shadow->setDefaultShadow(def->shadow());
    m_cbUseStyle->setTristate(false);

    if (VLTextView *editor = grid ? grid->currentEditor() : nullptr; editor && editor->isVisible()) {
        // A cell edited in place: the pickers show and change its text.
        m_cbUseStyle->setChecked(false);
        m_cbUseStyle->setEnabled(false);
        setCellPickersEnabled(true);
        const QVariantMap typing = VLGridEditorAttributes(*grid);
        pickers.textColor->setIsMultiple(false);
        pickers.textColor->setCurrentColor(foregroundColorAttribute(typing));
        pickers.background->setIsMultiple(false);
        pickers.background->setCurrentColor(editor->realBackgroundColor());
        pickers.font->setCurrentFont(fontAttribute(typing));
        pickers.shadow->setCurrentShadow(shadowAttribute(typing));
        return;
    }
    m_cbUseStyle->setCheckState(Qt::Checked);
    m_cbUseStyle->setEnabled(true);
    pickers.textColor->setIsMultiple(false);
    pickers.textColor->setCurrentColor(QColor());
    pickers.background->setIsMultiple(false);
    pickers.background->setCurrentColor(QColor());
    pickers.font->setCurrentFont(std::nullopt);
    pickers.shadow->setCurrentShadow(std::nullopt);

    const VLGridIndexSet cells = grid ? VLGridCellIndexesForStyleChange(*grid) : VLGridIndexSet();
    VLContentViewDisplayConfig *current = config();
    if (cells.empty() || !current) {
        m_cbUseStyle->setEnabled(false);
        setCellPickersEnabled(false);
        return;
    }
    // The values the styled cells agree on; a value they differ in is left
    // out (a colour then shows as multiple).
    struct Values {
        QColor background, text;
        QString family, face;
        qreal size = 0;
        std::optional<VLShadow> shadow;
    };
    std::optional<Values> collected;
    bool backgroundMixed = false;
    bool textMixed = false;
    const auto valuesOf = [](const VLCellStyle &style) {
        Values values;
        values.background = style.cellColor();
        values.text = style.fontColor();
        if (const std::optional<QFont> font = style.font()) {
            values.family = font->family();
            values.face = VLFontPickerCell::faceOfFont(*font);
            values.size = font->pointSizeF();
        }
        values.shadow = style.shadow();
        return values;
    };
    std::optional<bool> previousHadStyle;
    for (const qint64 index : cells) {
        qint64 row = 0;
        qint64 column = 0;
        if (!grid->getRowColumnForCellIndex(&row, &column, index))
            continue;
        const VLRowInfo *info = grid->rowInfoForRow(row);
        if (!info || !info->entry() || column >= qint64(grid->headerCells().size()))
            continue;
        const QString identifier = grid->headerCells()[size_t(column)]->identifier();
        const auto own = std::dynamic_pointer_cast<VLCellStyle>(
            info->entry()->cellStyleForColumn(identifier, current->currentTableName(), current->name()));
        if (!previousHadStyle) {
            previousHadStyle = bool(own);
            if (own) {
                m_cbUseStyle->setCheckState(Qt::Unchecked);
                collected = valuesOf(*own);
            }
            continue;
        }
        if (*previousHadStyle != bool(own)) {
            m_cbUseStyle->setTristate(true);
            m_cbUseStyle->setCheckState(Qt::PartiallyChecked);
            if (!collected && own)
                collected = valuesOf(*own);
        } else if (own && collected) {
            const Values values = valuesOf(*own);
            if (!backgroundMixed && !formatSameColor(collected->background, values.background)) {
                collected->background = QColor();
                backgroundMixed = true;
            }
            if (!textMixed && !formatSameColor(collected->text, values.text)) {
                collected->text = QColor();
                textMixed = true;
            }
            if (collected->family != values.family) {
                collected->family.clear();
                collected->face.clear();
                collected->size = 0;
            }
            if (collected->face != values.face)
                collected->face.clear();
            if (collected->size != values.size)
                collected->size = 0;
            if (collected->shadow != values.shadow)
                collected->shadow.reset();
            if (backgroundMixed && textMixed && collected->family.isEmpty() && collected->face.isEmpty()
                && collected->size == 0 && !collected->shadow)
                break;
        }
        previousHadStyle = bool(own);
    }
    if (collected) {
        pickers.textColor->setCurrentColor(collected->text);
        pickers.textColor->setIsMultiple(textMixed);
        pickers.background->setCurrentColor(collected->background);
        pickers.background->setIsMultiple(backgroundMixed);
        pickers.font->setCurrentFamily(collected->family);
        pickers.font->setCurrentFace(collected->face);
        pickers.font->setCurrentSize(collected->size);
        pickers.shadow->setCurrentShadow(collected->shadow);
    }
    setCellPickersEnabled(previousHadStyle.has_value() && m_cbUseStyle->checkState() != Qt::Checked);
}

void VLFormatInspectorController::fillOwnStyleBox(QCheckBox *box, bool bars)
{
    VLContentViewDisplayConfig *current = config();
    const QList<VLEntry *> entries = selectedEntries();
    box->setTristate(false);
    box->setCheckState(Qt::Checked);
    box->setEnabled(!entries.isEmpty());
    if (QPushButton *edit = bars ? m_cbBarEdit : m_cbBoxEdit)
        edit->setEnabled(false);
    if (entries.isEmpty() || !current)
        return;
    const auto hasOwn = [&](VLEntry *entry) {
        return bool(bars ? entry->barStyleForView(current->name()) : entry->boxStyleForView(current->name()));
    };
    if (entries.size() == 1) {
        box->setCheckState(hasOwn(entries.first()) ? Qt::Unchecked : Qt::Checked);
        // One entry with a style of its own can be edited.
        if (QPushButton *edit = bars ? m_cbBarEdit : m_cbBoxEdit)
            edit->setEnabled(box->checkState() == Qt::Unchecked);
        return;
    }
    box->setTristate(true);
    const qsizetype owning = std::count_if(entries.begin(), entries.end(), hasOwn);
    box->setCheckState(owning == 0 ? Qt::Checked : owning == entries.size() ? Qt::Unchecked : Qt::PartiallyChecked);
}

void VLFormatInspectorController::updateStyleList()
{
    if (!m_pbEntryStyle)
        return;
    const bool wasFilling = std::exchange(m_filling, true);
    m_pbEntryStyle->clear();
    const QList<VLEntry *> entries = selectedEntries();
    VLContentViewDisplayConfig *current = config();
    VLStyleManager *styles = document() ? document()->presentation().styleManager() : nullptr;
    if (entries.isEmpty() || !current || !styles) {
        m_pbEntryStyle->setCurrentIndex(-1);
        m_pbEntryStyle->setEnabled(false);
        m_filling = wasFilling;
        return;
    }
    VLEntry *first = entries.first();
    const QStringList keys = first->entryType() == VLEntryTypeTask ? VLTask::entryTypes()
        : first->entryType() == VLEntryTypeResource            ? VLResource::entryTypes()
                                                                : QStringList();
    // The automatic item stands for no chosen style.
    m_pbEntryStyle->addItem(QString());
    m_pbEntryStyle->insertSeparator(1);
    for (const QString &key : keys) {
        if (const std::shared_ptr<VLStyle> style = styles->standardStyleWithName(key))
            m_pbEntryStyle->addItem(style->name(), key);
    }
    const QStringList custom = styles->customStyleNames();
    if (!custom.isEmpty()) {
        m_pbEntryStyle->insertSeparator(m_pbEntryStyle->count());
        for (const QString &key : custom) {
            if (const std::shared_ptr<VLStyle> style = styles->styleWithName(key))
                m_pbEntryStyle->addItem(style->name(), key);
        }
    }
    const QString firstType = current->displayTypeForEntryType(first->entryTypeString());
    bool commonType = true;
    const QString firstChosen = first->customStyleNameForView(current->name());
    bool commonChosen = true;
    bool someChosen = false;
    for (VLEntry *entry : entries) {
        commonType = commonType && entry->entryType() == first->entryType()
            && current->displayTypeForEntryType(entry->entryTypeString()) == firstType;
        const QString chosen = entry->customStyleNameForView(current->name());
        commonChosen = commonChosen && chosen == firstChosen;
        someChosen = someChosen || !chosen.isEmpty();
    }
    m_pbEntryStyle->setItemText(0, commonType
            ? formatText("EntryStyleAuto").arg(VLLocalizedString(VLEntryTypesStringTable, firstType))
            : formatText("EntryStyleAutoMultiple"));
    if (commonChosen && !firstChosen.isEmpty())
        selectCustomStyleWithName(firstChosen, m_pbEntryStyle);
    else if (someChosen)
        m_pbEntryStyle->setCurrentIndex(-1);
    else
        m_pbEntryStyle->setCurrentIndex(0);
    m_pbEntryStyle->setEnabled(true);
    m_filling = wasFilling;
}

// ---- Editing ----

void VLFormatInspectorController::onSwitchChanged(FormatSwitch which)
{
    VLContentViewDisplayConfig *current = config();
    if (!current || m_filling)
        return;
    for (const FormatSwitchRow &row : formatSwitchRows) {
        if (row.which != which)
            continue;
        if (row.kind != FormatViewKind(0) && !(kindsOf(current) & row.kind))
            return;
        row.set(current, m_switches[size_t(which)]->isChecked());
        return;
    }
}

void VLFormatInspectorController::onViewColorChanged(FormatViewColor which, VLColorPicker *sender)
{
    VLContentViewDisplayConfig *current = config();
    if (!current || !sender)
        return;
    const FormatViewColorRow &row = formatViewColorRows[int(which)];
    const std::shared_ptr<VLContentViewDisplayConfig> standard = standardConfig();
    const QColor color = formatPickedValue(sender, standard ? ((*standard).*row.get)() : QColor(), sender->currentColor());
    (current->*row.set)(color);
}

void VLFormatInspectorController::changeStandardStyle(FormatTextStyle which, const std::function<void(VLCellStyle &)> &change)
{
    const std::shared_ptr<VLStyle> style = standardStyle(which);
    if (!style || !style->cellStyle())
        return;
    {
        // The row's own notification below tells every view at once.
        VLUpdateScope quiet(style.get(), VLUpdateMode::NoNotify);
        change(*style->cellStyle());
    }
    VLNotificationCenter::defaultCenter().postNotification(
        formatTextStyleRow(which).notification, static_cast<VLDocument *>(document()));
}

void VLFormatInspectorController::onTextColorChanged(FormatTextStyle which)
{
    VLColorPicker *picker = m_textStyles[size_t(which)].textColor;
    const QColor color = formatPickedValue(picker, defaultCellStyle(which)->fontColor(), picker->currentColor());
    if (which != FormatTextStyle::Cell) {
        changeStandardStyle(which, [&](VLCellStyle &style) { style.setFontColor(color); });
        return;
    }
    if (!color.isValid()) {
        // Text needs a colour to be seen at all.
        VLUserInteraction::current()->beep();
        return;
    }
    if (VLGridView *cells = grid())
        cells->setColor(color, VLForegroundColorAttributeName);
}

void VLFormatInspectorController::onBackgroundColorChanged(FormatTextStyle which)
{
    VLColorPicker *picker = m_textStyles[size_t(which)].background;
    if (which != FormatTextStyle::Cell) {
        const QColor color = formatPickedValue(picker, defaultCellStyle(which)->cellColor(), picker->currentColor());
        changeStandardStyle(which, [&](VLCellStyle &style) { style.setCellColor(color); });
        return;
    }
    VLGridView *cells = grid();
    if (!cells)
        return;
    if (VLTextView *editor = cells->currentEditor(); editor && editor->isVisible()) {
        const QColor color = picker->currentColor().isValid() ? picker->currentColor() : QColor(Qt::transparent);
        cells->setColor(color, VLDocumentBackgroundColorAttributeName);
        return;
    }
    cells->setColor(formatPickedValue(picker, defaultCellStyle(which)->cellColor(), picker->currentColor()),
        VLDocumentBackgroundColorAttributeName);
}

void VLFormatInspectorController::onFontChanged(FormatTextStyle which)
{
    VLFontPicker *picker = m_textStyles[size_t(which)].font;
    const std::optional<QFont> font = formatPickedValue(picker, defaultCellStyle(which)->font(), picker->currentFont());
    if (which != FormatTextStyle::Cell) {
        changeStandardStyle(which, [&](VLCellStyle &style) { style.setFont(font); });
        return;
    }
    VLGridView *cells = grid();
    if (!cells)
        return;
    if (VLTextView *editor = cells->currentEditor(); editor && editor->isVisible()) {
        if (font)
            cells->setEditorFont(*font);
        return;
    }
    // The grid asks the picker to convert each cell's own font, so that only
    // the part the user chose changes.
    cells->changeFont(*picker);
}

void VLFormatInspectorController::onShadowChanged(FormatTextStyle which)
{
    VLShadowPicker *picker = m_textStyles[size_t(which)].shadow;
    const std::optional<VLShadow> shadow
        = formatPickedValue(picker, defaultCellStyle(which)->shadow(), picker->currentShadow());
    if (which != FormatTextStyle::Cell) {
        changeStandardStyle(which, [&](VLCellStyle &style) { style.setShadow(shadow); });
        return;
    }
    VLGridView *cells = grid();
    if (!cells)
        return;
    if (VLTextView *editor = cells->currentEditor(); editor && editor->isVisible())
        cells->setEditorShadow(shadow);
    else
        cells->setTextShadow(shadow);
}

void VLFormatInspectorController::onEntryStyleChanged()
{
    VLContentViewDisplayConfig *current = config();
    if (!current || m_filling)
        return;
    const QString key = m_pbEntryStyle->currentData().toString();
    const QList<VLEntry *> entries = selectedEntries();
    if (entries.isEmpty())
        return;
    {
        VLUpdateScope batch(project(), VLUpdateMode::MultipleTasks | VLUpdateMode::MultipleResources
                | VLUpdateMode::MultipleAssignments);
        for (VLEntry *entry : entries)
            entry->setCustomStyleName(key, current->name(), VLChange::RegisterUndo);
    }
    VLNotificationCenter::defaultCenter().postNotification(
        VLEntryStyleDidChangeNotification, static_cast<VLDocument *>(document()));
}

void VLFormatInspectorController::onCbUseStyleChanged()
{
    const bool useStyle = m_cbUseStyle->checkState() == Qt::Checked;
    setCellPickersEnabled(!useStyle);
    VLGridView *cells = grid();
    if (!cells || (cells->currentEditor() && cells->currentEditor()->isVisible()))
        return;
    if (useStyle)
        cells->clearCellStyles();
    else
        cells->makeCellStyles();
}

void VLFormatInspectorController::onCbUseBarStyleChanged()
{
    VLContentViewDisplayConfig *current = config();
    if (!current)
        return;
    const QList<VLEntry *> entries = selectedEntries();
    const bool useStyle = m_cbBarUseStyle->checkState() == Qt::Checked;
    VLGridView *cells = grid();
    const std::set<qint64> rows = host() ? host()->inspectorSelectedEntries() : std::set<qint64>();
    for (const qint64 row : rows) {
        VLEntry *entry = host()->inspectorEntryAtIndex(row);
        if (!entry)
            continue;
        if (useStyle) {
            entry->setBarStyle(nullptr, current->name(), VLChange::RegisterUndo);
            continue;
        }
        if (entry->barStyleForView(current->name()))
            continue;
        const VLRowInfo *info = cells ? cells->rowInfoForRow(row) : nullptr;
        const std::shared_ptr<VLStyle> rowStyle = info ? info->rowStyle() : nullptr;
        if (rowStyle && rowStyle->barStyle())
            entry->setBarStyle(rowStyle->barStyle()->copy(), current->name(), VLChange::RegisterUndo);
    }
    if (entries.size() == 1) {
        VLNotificationCenter::defaultCenter().postNotification(VLEntryStyleDidChangeNotification,
            static_cast<VLDocument *>(document()), { { VLEntryKey, QVariant::fromValue(entries.first()) } });
    } else if (cells) {
        cells->reloadData();
    }
}

void VLFormatInspectorController::onEditClicked()
{
    const std::set<qint64> rows = host() ? host()->inspectorSelectedEntries() : std::set<qint64>();
    if (rows.size() == 1)
        host()->inspectorShowFormatPopover(*rows.begin());
}

void VLFormatInspectorController::onCbUseBoxStyleChanged()
{
    VLContentViewDisplayConfig *current = config();
    VLStyleManager *styles = document() ? document()->presentation().styleManager() : nullptr;
    if (!current || !styles)
        return;
    const bool useStyle = m_cbBoxUseStyle->checkState() == Qt::Checked;
    for (VLEntry *entry : selectedEntries()) {
        if (useStyle) {
            entry->setBoxStyle(nullptr, current->name(), VLChange::RegisterUndo);
            continue;
        }
        if (entry->boxStyleForView(current->name()))
            continue;
        const std::shared_ptr<VLStyle> style
            = styles->styleWithName(entry->styleNameForView(current->name(), QString(), current));
        if (style && style->boxStyle())
            entry->setBoxStyle(style->boxStyle()->copy(), current->name(), VLChange::RegisterUndo);
    }
    VLNotificationCenter::defaultCenter().postNotification(
        VLEntryStyleDidChangeNotification, static_cast<VLDocument *>(document()));
}
