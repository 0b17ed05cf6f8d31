#include "VLFormatTextStyleController.h"

#include "VLCellStyle.h"
#include "VLCellStylePreviewView.h"
#include "VLColorPicker.h"
#include "VLColumnDescription.h"
#include "VLGridColumn.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLShadow.h"
#include "VLShadowPicker.h"
#include "VLStyle.h"
#include "VLTextAttributes.h"
#include "VLUserInteraction.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The grid configuration of the plan's current view; none without one.
VLGridViewDisplayConfig *currentGridConfig(VLProject *project)
{
    VLPresentation *presentation = VLPresentation::ofPlan(project);
    return presentation ? dynamic_cast<VLGridViewDisplayConfig *>(presentation->currentConfig()) : nullptr;
}

const QString standardColumnKey = QStringLiteral("VLStandardColumn");
const QString usageDetailColumnKey = QStringLiteral("VLUsageDetailColumn");

std::shared_ptr<VLCellStyle> defaultCellStyleOf(const VLCellStyle &style)
{
    return VLCellStyle::defaultStyleForEntryType(style.defaultStyleName());
}

bool sameColor(const QColor &a, const QColor &b)
{
    return a.isValid() == b.isValid() && (!a.isValid() || a == b);
}

} // namespace

VLFormatTextStyleController::VLFormatTextStyleController(QWidget *parent)
    : VLFormatStyleController(parent)
    , m_columnsMenu(std::make_unique<QMenu>(QStringLiteral("Columns")))
    , m_standardStyleLabel(VLLocalizedString(QStringLiteral("LocalizableStrings"), QStringLiteral("Standard")))
{
    setObjectName(QStringLiteral("VLFormatTextStyleController"));
    buildControls();
    buildColumnsMenu();
}

VLFormatTextStyleController::~VLFormatTextStyleController()
{
    stopObserving();
}

void VLFormatTextStyleController::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    layout->addWidget(makeTitle("VLTextStyleTitle"));
    m_styleList = new QListWidget;
    m_styleList->setObjectName(QStringLiteral("styleList"));
    m_styleList->setAccessibleName(VLFormatPopoversText("VLTextStyleTitle"));
    m_styleList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_styleList->setFixedHeight(120);
    QObject::connect(m_styleList, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_filling)
            return;
        // The list never stays without a selection while it has rows.
        if (m_styleList->selectedItems().isEmpty() && !m_rows.isEmpty()) {
            selectRows({ 0 });
            return;
        }
        updateControls();
    });
    layout->addWidget(m_styleList);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    const auto toolButton = [](const char *name, const QString &text) {
        auto *button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setAccessibleName(text);
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    };
    m_btnAdd = toolButton("btnAddStyle", QStringLiteral("+"));
    m_btnAdd->setToolTip(VLFormatPopoversText("VLTextStyleAddColumnStyle"));
    m_btnAdd->setAccessibleName(m_btnAdd->toolTip());
    m_btnAdd->setMenu(m_columnsMenu.get());
    m_btnAdd->setPopupMode(QToolButton::InstantPopup);
    m_btnRemove = toolButton("btnRemoveStyle", QStringLiteral("\u2212"));
    m_btnRemove->setToolTip(VLFormatPopoversText("VLTextStyleRemoveColumnStyle"));
    m_btnRemove->setAccessibleName(m_btnRemove->toolTip());
    QObject::connect(m_btnRemove, &QToolButton::clicked, this, [this] { onBtnRemoveStyleClicked(); });
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnRemove);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    m_previewView = new VLCellStylePreviewView;
    m_previewView->setObjectName(QStringLiteral("previewView"));
    m_previewView->setFixedHeight(40);
    layout->addWidget(m_previewView);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setColumnStretch(1, 1);
    m_cpTextColor = new VLColorPicker;
    m_cpTextColor->setObjectName(QStringLiteral("cpTextColor"));
    m_cpTextColor->setAction([this](VLColorPicker *) { onTextColorChanged(); });
    m_cpBackground = new VLColorPicker;
    m_cpBackground->setObjectName(QStringLiteral("cpBackgroundColor"));
    m_cpBackground->setAction([this](VLColorPicker *) { onBackgroundColorChanged(); });
    m_fpFont = new VLFontPicker;
    m_fpFont->setObjectName(QStringLiteral("fpFont"));
    m_fpFont->setDelegate(this);
    m_fpFont->setAction([this](VLFontPicker *) { onFontChanged(); });
    m_sbFontSize = new QSpinBox;
    m_sbFontSize->setObjectName(QStringLiteral("sbFontSize"));
    m_sbFontSize->setRange(6, int(largestPanelFontSize));
    m_sbFontSize->setAccessibleName(VLFormatPopoversText("VLTextStyleFontSize"));
    QObject::connect(m_sbFontSize, &QSpinBox::valueChanged, this, [this](int size) { onFontSizeChanged(size); });
    m_spShadow = new VLShadowPicker;
    m_spShadow->setObjectName(QStringLiteral("spShadow"));
    m_spShadow->setAction([this](VLShadowPicker *) { onShadowChanged(); });
    addRow(grid, VLFormatPopoversText("VLTextStyleTextColorLabel"), m_cpTextColor);
    addRow(grid, VLFormatPopoversText("VLTextStyleBackgroundColorLabel"), m_cpBackground);
    addRow(grid, VLFormatPopoversText("VLTextStyleFontLabel"), m_fpFont);
    addRow(grid, VLFormatPopoversText("VLTextStyleFontSize"), m_sbFontSize);
    addRow(grid, VLFormatPopoversText("VLTextStyleShadowLabel"), m_spShadow);
    layout->addLayout(grid);
    layout->addWidget(makeButtonRow([this] { onResetClicked(); }));
    setFixedWidth(340);
}

void VLFormatTextStyleController::setDocument(VLProject *document)
{
    stopObserving();
    VLFormatStyleController::setDocument(document);
    buildColumnsMenu();
}

void VLFormatTextStyleController::setStyle(const std::shared_ptr<VLStyle> &style)
{
    VLFormatStyleController::setStyle(style);
    updateStyleListData();
    selectRows({ 0 });
    updateControls();
}

void VLFormatTextStyleController::stopObserving()
{
    for (const quint64 token : std::as_const(m_observers))
        VLNotificationCenter::defaultCenter().removeObserver(token);
    m_observers.clear();
}

void VLFormatTextStyleController::viewWillShow()
{
    stopObserving();
    m_styleList->setFocus();
    if (!document())
        return;
    VLNotificationCenter &center = VLNotificationCenter::defaultCenter();
    const void *sender = document()->notificationObject();
    m_observers.append(center.addObserver(VLCellStyleDidChangeNotification, sender,
        [this](const VLNotification &) { updateControls(); }));
    m_observers.append(center.addObserver(VLColumnStyleDidChangeNotification, sender, [this](const VLNotification &) {
        const QList<int> rows = selectedRows();
        updateStyleListData();
        selectRows(rows);
    }));
    m_observers.append(center.addObserver(VLNumberOfColumnsDidChangeNotification, sender, [this](const VLNotification &) {
        buildColumnsMenu();
        checkForRemovedCustomColumns();
    }));
}

void VLFormatTextStyleController::viewWillHide()
{
    m_fpFont->parentWindowWillClose();
    m_cpTextColor->parentWindowWillClose();
    m_cpBackground->parentWindowWillClose();
    stopObserving();
}

void VLFormatTextStyleController::buildColumnsMenu()
{
    m_columnsMenu->clear();
    m_btnAdd->setEnabled(false);
    VLProject *project = document();
    auto *config = currentGridConfig(project);
    if (!config)
        return;
    const auto addItems = [this](const VLGridViewDisplayConfig::ColumnList &columns) {
        for (const std::shared_ptr<VLColumnDescription> &column : columns) {
            if (!column)
                continue;
            QAction *item = m_columnsMenu->addAction(column->localizedTitle());
            item->setCheckable(true);
            item->setData(column->identifier());
            QObject::connect(item, &QAction::triggered, this, [this, id = column->identifier()] { addColumnStyle(id); });
        }
    };
    addItems(config->sortedStandardColumns());
    if (config->hasTables() && !config->customColumnNames().isEmpty()) {
        m_columnsMenu->addSeparator();
        addItems(config->sortedCustomColumns());
    }
    m_btnAdd->setEnabled(true);
}

void VLFormatTextStyleController::updateStyleListData()
{
    m_filling = true;
    for (QAction *item : m_columnsMenu->actions())
        item->setChecked(false);
    m_rows.clear();
    m_styleList->clear();
    const std::shared_ptr<VLStyle> &edited = style();
    if (edited) {
        m_rows.append({ standardColumnKey, m_standardStyleLabel, edited->cellStyle(), false });
        m_rows.append({ usageDetailColumnKey, VLFormatPopoversText("VLTextStyleUsageDetails"), edited->usageDetailStyle(), false });
        const char *const prefixes[] = { "VLTask", "VLResource", "VLAssignment" };
        const char *const groupTitles[] = { "Task Columns", "Resource Columns", "Assignment Columns" };
        QList<VLCellStyleTableObject> sections[3];
        VLProject *project = document() ? document() : edited->document();
        auto *config = currentGridConfig(project);
        for (auto it = edited->columnStyles().cbegin(); it != edited->columnStyles().cend(); ++it) {
            const QString &identifier = it.key();
            for (int kind = 0; kind < 3; ++kind) {
                if (!identifier.startsWith(QLatin1String(prefixes[kind])))
                    continue;
                QString title = identifier;
                if (VLPresentation *presentation = VLPresentation::ofPlan(project)) {
                    const VLColumnDictionary &family = kind == 0 ? presentation->taskColumns().columns()
                        : kind == 1                             ? presentation->resourceColumns().columns()
                                                                : presentation->assignmentsColumns().columns();
                    if (const VLColumnDescriptionPtr column = family.value(identifier))
                        title = column->localizedTitle();
                    else if (const auto custom = config ? config->columnDescriptionForColumnWithName(identifier) : nullptr)
                        title = custom->localizedTitle();
                }
                sections[kind].append({ identifier, title, it.value(), false });
                for (QAction *item : m_columnsMenu->actions()) {
                    if (item->data().toString() == identifier)
                        item->setChecked(true);
                }
                break;
            }
        }
        for (int kind = 0; kind < 3; ++kind) {
            if (sections[kind].isEmpty())
                continue;
            std::sort(sections[kind].begin(), sections[kind].end(),
                [](const VLCellStyleTableObject &a, const VLCellStyleTableObject &b) { return a.compare(b); });
            m_rows.append({ QString(), QString::fromLatin1(groupTitles[kind]), nullptr, true });
            m_rows += sections[kind];
        }
    }
    for (const VLCellStyleTableObject &row : std::as_const(m_rows)) {
        auto *item = new QListWidgetItem(row.displayString, m_styleList);
        if (row.isGroup) {
            // A section heading: shown, never chosen.
            item->setFlags(Qt::ItemIsEnabled);
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
    }
    m_filling = false;
}

QList<int> VLFormatTextStyleController::selectedRows() const
{
    QList<int> rows;
    for (int row = 0; row < m_styleList->count(); ++row) {
        if (m_styleList->item(row)->isSelected())
            rows.append(row);
    }
    return rows;
}

void VLFormatTextStyleController::selectRows(const QList<int> &rows)
{
    m_filling = true;
    m_styleList->clearSelection();
    for (const int row : rows) {
        if (row >= 0 && row < m_styleList->count() && !m_rows[row].isGroup) {
            m_styleList->item(row)->setSelected(true);
            m_styleList->setCurrentRow(row, QItemSelectionModel::NoUpdate);
        }
    }
    if (m_styleList->selectedItems().isEmpty() && !m_rows.isEmpty())
        m_styleList->item(0)->setSelected(true);
    m_filling = false;
    updateControls();
}

QList<std::shared_ptr<VLCellStyle>> VLFormatTextStyleController::selectedCellStyles() const
{
    QList<std::shared_ptr<VLCellStyle>> styles;
    for (const int row : selectedRows()) {
        if (!m_rows[row].isGroup && m_rows[row].cellStyle)
            styles.append(m_rows[row].cellStyle);
    }
    return styles;
}

void VLFormatTextStyleController::updateControls()
{
    m_filling = true;
    for (VLColorPicker *picker : { m_cpTextColor, m_cpBackground }) {
        picker->setIsMultiple(false);
        picker->setHasMultipleDefaultColors(false);
    }
    const QList<int> rows = selectedRows();
    const QList<std::shared_ptr<VLCellStyle>> styles = selectedCellStyles();
    const bool any = !styles.isEmpty();
    for (QWidget *control : std::initializer_list<QWidget *> { m_cpTextColor, m_cpBackground, m_fpFont, m_sbFontSize, m_spShadow })
        control->setEnabled(any);
    if (!any) {
        m_previewView->setBackgroundColor(Qt::white);
        m_previewView->setCellStyle(nullptr);
        m_cpTextColor->setCurrentColor(QColor());
        m_cpBackground->setCurrentColor(QColor());
        m_fpFont->setCurrentFont(std::nullopt);
        m_spShadow->setCurrentShadow(std::nullopt);
        m_btnRemove->setEnabled(false);
        m_filling = false;
        return;
    }
    const std::shared_ptr<VLCellStyle> &first = styles.first();
    const std::shared_ptr<VLCellStyle> standard = style() ? style()->cellStyle() : nullptr;
    m_previewView->setBackgroundColor(standard && standard->cellColor().isValid() ? standard->cellColor() : QColor(Qt::white));
    m_previewView->setCellStyle(first);
    std::shared_ptr<VLCellStyle> defaults = first->isUsageStyle() && styles.size() == 1
        ? VLCellStyle::defaultUsageStyleForEntryType(first->defaultStyleName())
        : defaultCellStyleOf(*first);
    QColor textColor = first->fontColor(), background = first->cellColor();
    std::optional<QFont> font = first->font();
    std::optional<VLShadow> shadow = first->shadow();
    QColor defaultText = defaults ? defaults->fontColor() : QColor();
    QColor defaultBackground = defaults ? defaults->cellColor() : QColor();
    std::optional<QFont> defaultFont = defaults ? defaults->font() : std::nullopt;
    std::optional<VLShadow> defaultShadow = defaults ? defaults->shadow() : std::nullopt;
    bool textMixed = false, backgroundMixed = false, fontMixed = false, shadowMixed = false;
    for (qsizetype i = 1; i < styles.size(); ++i) {
        const VLCellStyle &other = *styles[i];
        const std::shared_ptr<VLCellStyle> otherDefaults = defaultCellStyleOf(other);
        if (!textMixed && !sameColor(other.fontColor(), textColor)) {
            textMixed = true;
            m_cpTextColor->setIsMultiple(true);
            m_previewView->setCellStyle(nullptr);
            textColor = QColor();
        }
        if (!backgroundMixed && !sameColor(other.cellColor(), background)) {
            backgroundMixed = true;
            m_cpBackground->setIsMultiple(true);
            m_previewView->setCellStyle(nullptr);
            background = QColor();
        }
        if (!fontMixed && other.font() != font) {
            fontMixed = true;
            m_previewView->setCellStyle(nullptr);
            font.reset();
        }
        if (!shadowMixed && other.shadow() != shadow) {
            shadowMixed = true;
            m_previewView->setCellStyle(nullptr);
            shadow.reset();
        }
        if (otherDefaults && !sameColor(otherDefaults->fontColor(), defaultText)) {
            m_cpTextColor->setHasMultipleDefaultColors(true);
            defaultText = QColor();
        }
        if (otherDefaults && !sameColor(otherDefaults->cellColor(), defaultBackground)) {
            m_cpBackground->setHasMultipleDefaultColors(true);
            defaultBackground = QColor();
        }
        if (otherDefaults && otherDefaults->font() != defaultFont)
            defaultFont.reset();
        if (otherDefaults && otherDefaults->shadow() != defaultShadow)
            defaultShadow.reset();
    }
    m_cpTextColor->setDefaultColor(defaultText);
    m_cpTextColor->setCurrentColor(textColor);
    m_cpBackground->setDefaultColor(defaultBackground);
    m_cpBackground->setCurrentColor(background);
    m_fpFont->setDefaultFont(defaultFont);
    m_fpFont->setCurrentFont(font);
    m_spShadow->setDefaultShadow(defaultShadow);
    m_spShadow->setCurrentShadow(shadow);
    m_sbFontSize->setValue(font ? int(std::lround(font->pointSizeF())) : 12);
    // The standard row has no style of its own to remove.
    m_btnRemove->setEnabled(styles.size() > 1 || rows.value(0) != 0);
    m_filling = false;
}

void VLFormatTextStyleController::postCellStyleDidChange()
{
    VLNotificationCenter::defaultCenter().postNotification(
        VLCellStyleDidChangeNotification, document() ? document()->notificationObject() : nullptr);
}

void VLFormatTextStyleController::changeSelected(const std::function<bool(VLCellStyle &)> &change, bool postAlways)
{
    bool changed = false;
    for (const std::shared_ptr<VLCellStyle> &cell : selectedCellStyles()) {
        const bool notify = cell->notify();
        cell->setNotify(false);
        changed = change(*cell) || changed;
        cell->setNotify(notify);
    }
    if (changed || postAlways)
        postCellStyleDidChange();
}

void VLFormatTextStyleController::onTextColorChanged()
{
    if (VLPickedDefaultItem(m_cpTextColor)) {
        changeSelected([](VLCellStyle &cell) {
            const std::shared_ptr<VLCellStyle> d = defaultCellStyleOf(cell);
            if (!d || sameColor(cell.fontColor(), d->fontColor()))
                return false;
            cell.setFontColor(d->fontColor());
            return true;
        }, true);
        return;
    }
    const QColor color = m_cpTextColor->currentColor();
    if (!color.isValid()) {
        // Cell text always has a colour.
        VLUserInteraction::current()->beep();
        updateControls();
        return;
    }
    changeSelected([color](VLCellStyle &cell) {
        if (sameColor(cell.fontColor(), color))
            return false;
        cell.setFontColor(color);
        return true;
    }, true);
}

void VLFormatTextStyleController::onBackgroundColorChanged()
{
    const bool useDefault = VLPickedDefaultItem(m_cpBackground);
    const QColor picked = m_cpBackground->currentColor();
    changeSelected([useDefault, picked](VLCellStyle &cell) {
        const std::shared_ptr<VLCellStyle> d = defaultCellStyleOf(cell);
        const QColor color = useDefault ? (d ? d->cellColor() : QColor()) : picked;
        if (sameColor(cell.cellColor(), color))
            return false;
        cell.setCellColor(color);
        return true;
    }, true);
}

void VLFormatTextStyleController::onFontChanged()
{
    const bool useDefault = m_fpFont->indexOfSelectedItem() == 0;
    m_fpFont->selectItemAtIndex(2);
    const std::optional<QFont> picked = m_fpFont->currentFont();
    changeSelected([useDefault, picked](VLCellStyle &cell) {
        const std::shared_ptr<VLCellStyle> d = defaultCellStyleOf(cell);
        const std::optional<QFont> font = useDefault ? (d ? d->font() : std::nullopt) : picked;
        if (!font || cell.font() == font)
            return false;
        cell.setFont(font);
        return true;
    }, true);
}

void VLFormatTextStyleController::onShadowChanged()
{
    const bool useDefault = m_spShadow->indexOfSelectedItem() == 0;
    m_spShadow->selectItemAtIndex(2);
    const std::optional<VLShadow> picked = m_spShadow->currentShadow();
    changeSelected([useDefault, picked](VLCellStyle &cell) {
        const std::shared_ptr<VLCellStyle> d = defaultCellStyleOf(cell);
        const std::optional<VLShadow> shadow = useDefault ? (d ? d->shadow() : std::nullopt) : picked;
        if (cell.shadow() == shadow)
            return false;
        cell.setShadow(shadow);
        return true;
    }, true);
}

void VLFormatTextStyleController::onFontSizeChanged(int size)
{
    if (m_filling)
        return;
    changeSelected([size](VLCellStyle &cell) {
        QFont font = cell.font().value_or(QFont());
        if (qFuzzyCompare(font.pointSizeF(), qreal(size)))
            return false;
        font.setPointSizeF(size);
        cell.setFont(font);
        return true;
    }, false);
}

void VLFormatTextStyleController::changePanelFont(const VLFontConverter &sender)
{
    // Every converted font is checked before any is written: a font too
    // large for one row leaves all rows as they are and the display true.
    QList<std::pair<std::shared_ptr<VLCellStyle>, QFont>> converted;
    for (const std::shared_ptr<VLCellStyle> &cell : selectedCellStyles()) {
        const std::optional<QFont> font = sender.convertFont(cell->font().value_or(QFont()));
        if (!font)
            continue;
        if (font->pointSizeF() > largestPanelFontSize) {
            VLUserInteraction::current()->beep();
            return;
        }
        converted.append({ cell, *font });
    }
    bool changed = false;
    for (const auto &[cell, font] : converted) {
        if (cell->font() == font)
            continue;
        const bool notify = cell->notify();
        cell->setNotify(false);
        cell->setFont(font);
        cell->setNotify(notify);
        changed = true;
    }
    if (changed)
        postCellStyleDidChange();
}

void VLFormatTextStyleController::changePanelAttributes(const VLFontConverter &sender)
{
    changeSelected([&sender](VLCellStyle &cell) {
        const VLTextAttributes converted = sender.convertAttributes(cell.textAttributes());
        if (converted == cell.textAttributes())
            return false;
        cell.setTextAttributes(converted);
        return true;
    }, false);
}

void VLFormatTextStyleController::changePanelDocumentColor(const VLFontConverter &sender)
{
    const QColor color = sender.documentColor();
    changeSelected([color](VLCellStyle &cell) {
        if (sameColor(cell.cellColor(), color))
            return false;
        cell.setCellColor(color);
        return true;
    }, false);
}

QColor VLFormatTextStyleController::panelTextColor() const
{
    const QList<std::shared_ptr<VLCellStyle>> cells = selectedCellStyles();
    return cells.isEmpty() ? QColor() : cells.first()->fontColor();
}

QColor VLFormatTextStyleController::panelDocumentColor() const
{
    const QList<std::shared_ptr<VLCellStyle>> cells = selectedCellStyles();
    return cells.isEmpty() ? QColor() : cells.first()->cellColor();
}

void VLFormatTextStyleController::addColumnStyle(const QString &identifier)
{
    const std::shared_ptr<VLStyle> &edited = style();
    if (!edited || !edited->cellStyle() || identifier.isEmpty())
        return;
    const std::shared_ptr<VLCellStyle> copy = edited->cellStyle()->copy();
    const bool notify = edited->notify();
    edited->setNotify(false);
    edited->setColumnStyle(copy, identifier);
    edited->setNotify(notify);
    updateStyleListData();
    int row = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].columnNameKey == identifier) {
            row = i;
            break;
        }
    }
    selectRows(row < 0 ? QList<int>() : QList<int> { row });
}

void VLFormatTextStyleController::onBtnRemoveStyleClicked()
{
    const std::shared_ptr<VLStyle> &edited = style();
    const QList<int> rows = selectedRows();
    if (!edited || rows.isEmpty())
        return;
    QStringList identifiers;
    for (const int row : rows)
        identifiers.append(m_rows[row].columnNameKey);
    bool removedAny = false;
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        if (rows[i] == 0) {
            VLUserInteraction::current()->beep();
            continue;
        }
        edited->removeCellStyleForColumnWithIdentifier(identifiers[i]);
        removedAny = true;
    }
    if (!removedAny)
        return;
    updateStyleListData();
    int next = std::clamp(rows.first() - 1, 0, std::max(0, int(m_rows.size()) - 1));
    if (next < m_rows.size() && m_rows[next].isGroup)
        next = std::max(0, next - 1);
    selectRows({ next });
    postCellStyleDidChange();
}

void VLFormatTextStyleController::onResetClicked()
{
    changeSelected([](VLCellStyle &cell) {
        cell.resetStyles();
        return true;
    }, true);
}

void VLFormatTextStyleController::checkForRemovedCustomColumns()
{
    if (m_rows.size() <= 2)
        return;
    VLProject *project = document();
    auto *config = currentGridConfig(project);
    const QStringList custom = config ? config->customColumnNames() : QStringList();
    for (qsizetype row = m_rows.size() - 1; row >= 2; --row) {
        if (!custom.contains(m_rows[row].columnNameKey)) {
            updateStyleListData();
            selectRows({ 0 });
            return;
        }
    }
}
