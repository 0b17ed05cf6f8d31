#include "VLPrintPreviewSettingsPanel.h"

#include "VLColumnsTableView.h"
#include "VLInspectorCellView.h"
#include "VLLocalizedString.h"
#include "VLPlanFormatters.h"
#include "VLPopover.h"
#include "VLPrintInfo.h"
#include "VLPrintPreviewImages.h"
#include "VLPrintTableView.h"
#include "VLPrintView.h"
#include "VLSharedColors.h"

#include <QtGui/QPageSize>
#include <QtGui/QImageReader>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace
{

const QString panelStrings = QStringLiteral("VLPrintPreviewViewStrings");
constexpr int panelLineHeight = 26;

QString panelText(const char *key)
{
    return VLLocalizedString(panelStrings, QString::fromLatin1(key));
}

template<class Spin> Spin *panelNumberField(const char *name, double minimum, double maximum)
{
    auto *field = new Spin;
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(minimum, maximum);
    // Typed values are taken when the field is left, brought into range.
    field->setKeyboardTracking(false);
    field->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    field->setAccelerated(true);
    return field;
}

template<class Button> Button *panelButton(const char *name, const QString &title)
{
    auto *b = new Button(title);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

QToolButton *panelErrorButton(const char *name)
{
    auto *b = new QToolButton;
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("!"));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAccessibleName(panelText("ShowIssue"));
    b->setToolTip(panelText("ShowIssue"));
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; background: rgb(204, 51, 51); border-radius: 8px;"
                                    " font-weight: bold; min-width: 16px; max-width: 16px; min-height: 16px;"
                                    " max-height: 16px; }"));
    b->hide();
    return b;
}

} // namespace

VLPrintPreviewSettingsPanel::VLPrintPreviewSettingsPanel(QObject *parent)
    : VLInspectorController(parent)
{
}

VLPrintPreviewSettingsPanel::~VLPrintPreviewSettingsPanel()
{
    if (m_errorPopover)
        m_errorPopover->close();
    delete m_errorPopover;
    delete m_columnsMenu;
}

// ---- Units ----

double VLPrintPreviewSettingsPanel::displayPaperLength(double points, double unit)
{
    return unit == 72 ? points / 72 : std::round(points / unit * 10);
}

double VLPrintPreviewSettingsPanel::pointsFromDisplayPaperLength(double value, double unit)
{
    return unit == 72 ? std::round(value * 72) : std::round(value / 10 * unit);
}

double VLPrintPreviewSettingsPanel::displayMargin(double points, double unit)
{
    return std::round(points / unit * 10) / 10;
}

double VLPrintPreviewSettingsPanel::pointsFromDisplayMargin(double value, double unit)
{
    return std::round(value * unit);
}

QList<QPair<QString, QSizeF>> VLPrintPreviewSettingsPanel::papersForPrinter(const QString &printerName)
{
    QList<QPageSize> sizes;
    if (!printerName.trimmed().isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
        if (!info.isNull())
            sizes = info.supportedPageSizes();
    }
    if (sizes.isEmpty()) {
        for (const QPageSize::PageSizeId id : { QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::B5,
                 QPageSize::Letter, QPageSize::Legal, QPageSize::Tabloid, QPageSize::Executive })
            sizes << QPageSize(id);
    }
    QList<QPair<QString, QSizeF>> papers;
    for (const QPageSize &size : std::as_const(sizes))
        papers.append({ size.name(), size.size(QPageSize::Point) });
    return papers;
}

// ---- Building ----

VLPrintPreviewSettingsPanel::Panel VLPrintPreviewSettingsPanel::buildPanel(const QList<Line> &lines)
{
    Panel panel { newLabelView(), newDataView() };
    auto *labels = new QVBoxLayout(panel.label);
    labels->setContentsMargins(4, 4, 6, 4);
    labels->setSpacing(0);
    auto *controls = new QVBoxLayout(panel.data);
    controls->setContentsMargins(2, 4, 8, 4);
    controls->setSpacing(0);
    int height = 8;
    for (const Line &line : lines) {
        const bool tall = line.widgets.size() == 1 && dynamic_cast<VLColumnsTableView *>(line.widgets.first());
        const int h = tall ? 110 : panelLineHeight;
        auto *label = new QLabel(line.caption, panel.label);
        label->setAlignment(Qt::AlignRight | (tall ? Qt::AlignTop : Qt::AlignVCenter));
        label->setFixedHeight(h);
        labels->addWidget(label);
        auto *row = new QWidget(panel.data);
        row->setFixedHeight(h);
        auto *layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, tall ? 2 : 0, 0, tall ? 2 : 0);
        layout->setSpacing(4);
        for (QWidget *widget : line.widgets) {
            widget->setParent(row);
            const bool stretches = qobject_cast<QComboBox *>(widget) || qobject_cast<QSlider *>(widget)
                || dynamic_cast<VLColumnsTableView *>(widget);
            layout->addWidget(widget, stretches ? 1 : 0);
            if (widget->accessibleName().isEmpty() && !line.caption.isEmpty())
                widget->setAccessibleName(line.caption);
        }
        layout->addStretch(0);
        controls->addWidget(row);
        if (!line.caption.isEmpty() && !line.widgets.isEmpty())
            label->setBuddy(line.widgets.first());
        height += h;
    }
    panel.data->resize(230, height);
    panel.label->resize(100, height);
    return panel;
}

void VLPrintPreviewSettingsPanel::initView()
{
    VLInspectorController::initView();
    // The panel walks no entries.
    if (priorButton())
        priorButton()->hide();
    if (nextButton())
        nextButton()->hide();
    buildControls();
}

void VLPrintPreviewSettingsPanel::buildControls()
{
    const double unit = VLPlanFormatters::pointsPerLengthUnit();
    const bool inches = unit == 72;

    m_printer = new QComboBox;
    m_printer->setObjectName(QStringLiteral("bpPrinter"));
    m_printer->addItem(panelText("AllPrinters"));
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (!printers.isEmpty()) {
        m_printer->insertSeparator(1);
        m_printer->addItems(printers);
    }
    m_paper = new QComboBox;
    m_paper->setObjectName(QStringLiteral("bpPaperSize"));
    m_paperWidth = panelNumberField<QDoubleSpinBox>("edtPaperWidth", inches ? 0.5 : 13, inches ? 200 : 5080);
    m_paperHeight = panelNumberField<QDoubleSpinBox>("edtPaperHeight", inches ? 0.5 : 13, inches ? 200 : 5080);
    for (QDoubleSpinBox *field : { m_paperWidth, m_paperHeight }) {
        field->setDecimals(inches ? 2 : 0);
        field->setButtonSymbols(QAbstractSpinBox::NoButtons);
        field->setFixedWidth(44);
        field->setAlignment(Qt::AlignRight);
    }
    m_paperWidth->setAccessibleName(panelText("Width"));
    m_paperHeight->setAccessibleName(panelText("Height"));
    m_paperWidth->setToolTip(panelText("Width"));
    m_paperHeight->setToolTip(panelText("Height"));
    m_paperUnit = new QLabel(inches ? QStringLiteral("in") : QStringLiteral("mm"));
    m_paperError = panelErrorButton("btnPaperError");
    m_portrait = panelButton<QRadioButton>("rbPortrait", panelText("Portrait"));
    m_landscape = panelButton<QRadioButton>("rbLandscape", panelText("Landscape"));
    m_scaleType = new QComboBox;
    m_scaleType->setObjectName(QStringLiteral("pbContentScale"));
    for (const char *key : { "VLPrintContentScaleNatural", "VLPrintContentScaleFitBoth", "VLPrintContentScaleFitWidth",
             "VLPrintContentScaleFitHeight", "VLPrintContentScaleCustom" })
        m_scaleType->addItem(panelText(key));
    m_scaleSlider = new QSlider(Qt::Horizontal);
    m_scaleSlider->setObjectName(QStringLiteral("sliderScale"));
    m_scaleSlider->setRange(10, 400);
    m_scaleSlider->setAccessibleName(panelText("ContentScaling"));
    m_scaleSlider->setFocusPolicy(Qt::StrongFocus);
    m_scale = panelNumberField<QSpinBox>("edtScale", 10, 400);
    m_scale->setSuffix(QStringLiteral(" %"));
    m_scale->setFixedWidth(64);
    m_scale->setAccessibleName(panelText("ContentScaling"));

    const char *marginNames[] = { "edtMarginTop", "edtMarginBottom", "edtMarginLeft", "edtMarginRight" };
    const char *marginKeys[] = { "MarginTop", "MarginBottom", "MarginLeft", "MarginRight" };
    for (int side = 0; side < 4; ++side) {
        m_margins[side] = panelNumberField<QDoubleSpinBox>(marginNames[side], 0, inches ? 4 : 10);
        m_margins[side]->setDecimals(1);
        m_margins[side]->setSingleStep(inches ? 0.1 : 0.5);
        m_margins[side]->setFixedWidth(58);
        m_margins[side]->setAccessibleName(panelText(marginKeys[side]));
        m_margins[side]->setToolTip(panelText(marginKeys[side]));
    }

    m_pageNumbersAuto = panelButton<QRadioButton>("rbPageNumbersAuto", panelText("PageNumbersAuto"));
    m_pageNumbersStart = panelButton<QRadioButton>("rbPageNumbersManual", panelText("PageNumbersStartWith"));
    m_pageNumberStart = panelNumberField<QSpinBox>("edtPageNumberStart", 1, 99999);
    m_pageNumberStart->setFixedWidth(58);
    m_pageNumberStart->setAccessibleName(panelText("PageNumbersStartWith"));
    m_printEmptyPages = panelButton<QCheckBox>("cbPrintEmptyPages", panelText("PrintEmptyPages"));
    m_todayIndicator = panelButton<QCheckBox>("cbPrintTodayIndicator", panelText("PrintTodayIndicator"));
    m_remember = panelButton<QCheckBox>("cbRememberSettingsForCurrentView", panelText("RemberSettingsForCurrentView"));

    m_showLegend = panelButton<QCheckBox>("cbShowLegend", panelText("ShowLegend"));
    m_legendPage = panelButton<QRadioButton>("rbLegendOnLegendPage", panelText("LegendOnLegendPage"));
    m_legendEveryPage = panelButton<QRadioButton>("rbLegendOnEveryPage", panelText("LegendOnEveryPage"));
    m_legendImage = panelButton<QPushButton>("btnLegendImage", panelText("AddImage"));
    m_showHeader = panelButton<QCheckBox>("cbShowHeader", panelText("ShowHeader"));
    m_headerColumns = panelNumberField<QSpinBox>("edtHeaderColumns", 1, 3);
    m_headerColumns->setAccessibleName(panelText("HeaderColumns"));
    m_headerColumns->setFixedWidth(40);
    m_headerImage = panelButton<QPushButton>("btnHeaderImage", panelText("AddImage"));
    m_showFooter = panelButton<QCheckBox>("cbShowFooter", panelText("ShowFooter"));
    m_footerColumns = panelNumberField<QSpinBox>("edtFooterColumns", 1, 3);
    m_footerColumns->setAccessibleName(panelText("FooterColumns"));
    m_footerColumns->setFixedWidth(40);
    m_footerImage = panelButton<QPushButton>("btnFooterImage", panelText("AddImage"));
    m_headerImage->setAccessibleName(panelText("HeaderImage"));
    m_footerImage->setAccessibleName(panelText("FooterImage"));
    m_legendImage->setAccessibleName(panelText("LegendImage"));
    m_fit = panelButton<QCheckBox>("cbFitTimeline", panelText("FitTimeline"));

    m_showAllColumns = panelButton<QCheckBox>("cbShowAllColumns", panelText("ShowAllColumns"));
    m_columns = new VLColumnsTableView;
    m_columns->setObjectName(QStringLiteral("tvRepeatingColumns"));
    m_columns->setToolTip(panelText("RepeatingColumnsTooltip"));
    m_columns->setAccessibleName(panelText("GroupRepeatingColumns"));
    m_addColumn = new QToolButton;
    m_addColumn->setObjectName(QStringLiteral("btnAddRepeatingColumn"));
    m_addColumn->setText(QStringLiteral("+"));
    m_addColumn->setToolTip(panelText("AddRepeatingColumnsButtonTooltip"));
    m_addColumn->setAccessibleName(panelText("AddRepeatingColumnsButtonTooltip"));
    m_removeColumn = new QToolButton;
    m_removeColumn->setObjectName(QStringLiteral("btnDeleteRepeatingColumn"));
    m_removeColumn->setText(QStringLiteral("−"));
    m_removeColumn->setToolTip(panelText("DeleteRepeatingColumnsButtonTooltip"));
    m_removeColumn->setAccessibleName(panelText("DeleteRepeatingColumnsButtonTooltip"));
    for (QToolButton *b : { m_addColumn, m_removeColumn }) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->setFixedSize(24, 22);
    }
    m_columnsError = panelErrorButton("btnColumnsError");
    m_columnsMenu = new QMenu(panelText("Columns"));

    // The error popover: the message and its Fix.
    auto *errorContent = new QWidget;
    auto *errorLayout = new QVBoxLayout(errorContent);
    errorLayout->setContentsMargins(10, 8, 10, 8);
    m_errorLabel = new QLabel(errorContent);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setFixedWidth(220);
    m_fixButton = new QPushButton(panelText("FixIssue"), errorContent);
    m_fixButton->setObjectName(QStringLiteral("btnFixIssue"));
    errorLayout->addWidget(m_errorLabel);
    errorLayout->addWidget(m_fixButton, 0, Qt::AlignRight);
    errorContent->adjustSize();
    m_errorPopover = new VLPopover(errorContent);
    m_errorPopover->setCanBecomeKey(true);

    auto *paperSize = new QWidget;
    {
        auto *layout = new QHBoxLayout(paperSize);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(4);
        layout->addWidget(m_paperWidth);
        auto *by = new QLabel(QStringLiteral("×"));
        by->setAlignment(Qt::AlignCenter);
        by->setFixedWidth(10);
        layout->addWidget(by);
        layout->addWidget(m_paperHeight);
        layout->addWidget(m_paperUnit);
    }
    m_paperPanel = buildPanel({ { panelText("Printer"), { m_printer } }, { panelText("PaperSize"), { m_paper, m_paperError } },
        { QString(), { paperSize } }, { panelText("Orientation"), { m_portrait } }, { QString(), { m_landscape } },
        { panelText("ContentScaling"), { m_scaleType } }, { QString(), { m_scaleSlider, m_scale } } });
    m_marginsPanel = buildPanel({ { panelText("MarginsTopBottom"), { m_margins[0], m_margins[1] } },
        { panelText("MarginsLeftRight"), { m_margins[2], m_margins[3] } } });
    m_pageNumberPanel = buildPanel(
        { { panelText("PageNumbers"), { m_pageNumbersAuto } }, { QString(), { m_pageNumbersStart, m_pageNumberStart } } });
    m_generalPanel = buildPanel({ { panelText("General"), { m_printEmptyPages } }, { QString(), { m_todayIndicator } },
        { QString(), { m_remember } } });
    m_layoutPanel = buildPanel({ { panelText("Layout"), { m_showLegend } }, { QString(), { m_legendPage } },
        { QString(), { m_legendEveryPage } }, { QString(), { m_legendImage } }, { QString(), { m_showHeader } },
        { panelText("Columns"), { m_headerColumns, m_headerImage } }, { QString(), { m_showFooter } },
        { panelText("Columns"), { m_footerColumns, m_footerImage } }, { QString(), { m_fit } } });
    m_columnsPanel = buildPanel({ { QString(), { m_showAllColumns } }, { panelText("Columns"), { m_columns } },
        { QString(), { m_addColumn, m_removeColumn, m_columnsError } } });

    // ---- What each control writes ----
    const auto write = [this](auto &&change) {
        return [this, change](auto... values) {
            if (!m_updating && config())
                change(*config(), values...);
        };
    };
    connect(m_printer, &QComboBox::activated, this, [this](int index) {
        if (m_updating || !config())
            return;
        config()->setPrinterName(index == 0 ? QString() : m_printer->itemText(index));
    });
    connect(m_paper, &QComboBox::activated, this, [this](int index) { onPaperChanged(index); });
    connect(m_paperWidth, &QDoubleSpinBox::valueChanged, this, [this] { onPaperSizeEdited(); });
    connect(m_paperHeight, &QDoubleSpinBox::valueChanged, this, [this] { onPaperSizeEdited(); });
    connect(m_portrait, &QRadioButton::clicked, this, write([](VLPrintInfo &c, bool) { c.setPaperOrientation(0); }));
    connect(m_landscape, &QRadioButton::clicked, this, write([](VLPrintInfo &c, bool) { c.setPaperOrientation(1); }));
    connect(m_scaleType, &QComboBox::activated, this, write([](VLPrintInfo &c, int i) { c.setContentScaleType(i); }));
    connect(m_scaleSlider, &QSlider::valueChanged, this,
        write([](VLPrintInfo &c, int v) { c.setContentScaling(v / 100.0); }));
    connect(m_scale, &QSpinBox::valueChanged, this, write([](VLPrintInfo &c, int v) { c.setContentScaling(v / 100.0); }));
    for (int side = 0; side < 4; ++side)
        connect(m_margins[side], &QDoubleSpinBox::valueChanged, this, [this, side] { onMarginEdited(side); });
    connect(m_pageNumbersAuto, &QRadioButton::clicked, this,
        write([](VLPrintInfo &c, bool) { c.setCustomPageNumbers(false); }));
    connect(m_pageNumbersStart, &QRadioButton::clicked, this,
        write([](VLPrintInfo &c, bool) { c.setCustomPageNumbers(true); }));
    connect(m_pageNumberStart, &QSpinBox::valueChanged, this,
        write([](VLPrintInfo &c, int v) { c.setCustomPageNumberStart(quint64(std::max(1, v))); }));
    connect(m_printEmptyPages, &QCheckBox::clicked, this, write([](VLPrintInfo &c, bool on) { c.setPrintEmptyPages(on); }));
    connect(m_todayIndicator, &QCheckBox::clicked, this,
        write([](VLPrintInfo &c, bool on) { c.setPrintTodayIndicator(on); }));
    connect(m_showLegend, &QCheckBox::clicked, this, [this](bool on) { onShowLegendClicked(on); });
    connect(m_legendPage, &QRadioButton::clicked, this, write([](VLPrintInfo &c, bool) { c.setLegendPrintType(1); }));
    connect(m_legendEveryPage, &QRadioButton::clicked, this,
        write([](VLPrintInfo &c, bool) { c.setLegendPrintType(2); }));
    connect(m_showHeader, &QCheckBox::clicked, this, write([](VLPrintInfo &c, bool on) { c.setDrawsHeader(on); }));
    connect(m_showFooter, &QCheckBox::clicked, this, write([](VLPrintInfo &c, bool on) { c.setDrawsFooter(on); }));
    connect(m_headerColumns, &QSpinBox::valueChanged, this,
        write([](VLPrintInfo &c, int v) { c.setHeaderColumns(quint64(std::clamp(v, 1, 3))); }));
    connect(m_footerColumns, &QSpinBox::valueChanged, this,
        write([](VLPrintInfo &c, int v) { c.setFooterColumns(quint64(std::clamp(v, 1, 3))); }));
    connect(m_headerImage, &QPushButton::clicked, this, [this] { onImageClicked(VLPrintInfo::HeaderImage); });
    connect(m_footerImage, &QPushButton::clicked, this, [this] { onImageClicked(VLPrintInfo::FooterImage); });
    connect(m_legendImage, &QPushButton::clicked, this, [this] { onImageClicked(VLPrintInfo::LegendImage); });
    connect(m_fit, &QCheckBox::clicked, this, write([](VLPrintInfo &c, bool on) { c.setFitTimeline(on); }));
    connect(m_showAllColumns, &QCheckBox::clicked, this, write([](VLPrintInfo &c, bool on) { c.setShowAllColumns(on); }));
    connect(m_paperError, &QToolButton::clicked, this, [this] { showErrorPopover(m_paperError); });
    connect(m_columnsError, &QToolButton::clicked, this, [this] { showErrorPopover(m_columnsError); });
    connect(m_fixButton, &QPushButton::clicked, this, [this] { fixIssue(); });

    // ---- Repeating columns ----
    connect(m_addColumn, &QToolButton::clicked, this, [this] {
        auto *table = qobject_cast<VLPrintTableView *>(m_printView.data());
        if (!table)
            return;
        m_columnsMenu->clear();
        table->updateColumnsMenu(*m_columnsMenu);
        m_columnsMenu->popup(m_addColumn->mapToGlobal(QPoint(0, m_addColumn->height())));
    });
    connect(m_removeColumn, &QToolButton::clicked, this, [this] {
        if (auto *table = qobject_cast<VLPrintTableView *>(m_printView.data()))
            table->removeRepeatingColumnsAtIndexes(m_columns->selectedRows());
    });
    connect(m_columns, &QListWidget::itemSelectionChanged, this,
        [this] { m_removeColumn->setEnabled(!m_columns->selectedRows().isEmpty()); });
    m_columns->shouldDeleteRows = [this](const QList<qsizetype> &rows) {
        auto *table = qobject_cast<VLPrintTableView *>(m_printView.data());
        if (!table)
            return false;
        table->removeRepeatingColumnsAtIndexes(rows);
        return true;
    };
    m_columns->moveRows = [this](const QList<qsizetype> &rows, qsizetype to) {
        if (auto *table = qobject_cast<VLPrintTableView *>(m_printView.data()))
            table->moveRepeatingColumnsAtIndexes(rows, to);
    };
}

void VLPrintPreviewSettingsPanel::prepareTreeWithRoot(VLInspectorTreeNode *root)
{
    if (!m_printer)
        return;
    struct Row {
        const char *key;
        Panel *panel;
    };
    struct Group {
        const char *identifier;
        const char *defaultsKey;
        const char *titleKey;
        QList<Row> rows;
    };
    QList<Row> options { { "PageNumber", &m_pageNumberPanel }, { "General", &m_generalPanel },
        { "Layout", &m_layoutPanel } };
    if (m_printView && m_printView->hasColumns())
        options.append({ "Columns", &m_columnsPanel });
    const Group groups[] = {
        { "VLGroupCellPrintingPrinterAndPageSize", "VLPrintingPrinterAndPageSizeExpanded", "GroupPrinterAndPaper",
            { { "PrinterAndPageSize", &m_paperPanel } } },
        { "VLGroupCellPrintingMargins", "VLPrintingMarginsExpanded", "GroupPrinterMargins",
            { { "Margins", &m_marginsPanel } } },
        { "VLGroupCellPrintingOptions", "VLPrintingOptionsExpanded", "GroupOptions", options },
    };
    for (const Group &group : groups) {
        QString title = panelText(group.titleKey);
        // The margins' fields show the locale's unit, named once here.
        if (QLatin1String(group.identifier) == QLatin1String("VLGroupCellPrintingMargins"))
            title += VLPlanFormatters::pointsPerLengthUnit() == 72 ? QStringLiteral(" (in)") : QStringLiteral(" (cm)");
        VLInspectorTreeNode *node = root->appendChild(makeGroupItem(QString::fromLatin1(group.identifier),
            QString::fromLatin1(group.defaultsKey), title, true));
        qint64 index = 1;
        for (const Row &row : group.rows) {
            const QString key = QString::fromLatin1(row.key);
            node->appendChild(makeRowItem(key, key, index++, row.panel->label, row.panel->data));
        }
    }
}

void VLPrintPreviewSettingsPanel::setPrintView(VLPrintView *view)
{
    m_printView = view;
    childView();
    reloadLayout();
    if (outlineView())
        outlineView()->rebuildKeyViewLoop();
    const bool boxes = view && view->hasBoxes();
    m_fit->setText(panelText(boxes ? "FitBoxes" : "FitTimeline"));
    updateData();
}

VLPrintInfo *VLPrintPreviewSettingsPanel::config() const
{
    return m_printView ? m_printView->config().get() : nullptr;
}

void VLPrintPreviewSettingsPanel::setRemembersSettingsForCurrentView(bool remember)
{
    childView();
    m_remember->setChecked(remember);
}

bool VLPrintPreviewSettingsPanel::remembersSettingsForCurrentView() const
{
    return m_remember && m_remember->isChecked();
}

// ---- Printer and paper ----

void VLPrintPreviewSettingsPanel::setCurrentPrinterName(const QString &name)
{
    int index = name.isEmpty() ? 0 : m_printer->findText(name);
    if (index < 0)
        index = 0;
    m_printer->setCurrentIndex(index);
    m_currentPrinterName = index == 0 ? QString() : name;
    m_paper->clear();
    for (const auto &[paperName, size] : papersForPrinter(m_currentPrinterName))
        m_paper->addItem(paperName, size);
    m_paper->insertSeparator(m_paper->count());
    m_paper->addItem(panelText("Custom"), config() ? config()->naturalPaperSize() : QSizeF());
}

void VLPrintPreviewSettingsPanel::setCurrentPaperName(const QString &name)
{
    int index = name.isEmpty() ? -1 : m_paper->findText(name);
    const int custom = m_paper->count() - 1;
    // A paper named as a standard one but of another size is a custom one.
    if (index >= 0 && index != custom && config()) {
        const QSizeF size = m_paper->itemData(index).toSizeF();
        if (std::abs(size.width() - config()->naturalPaperSize().width()) > 1
            || std::abs(size.height() - config()->naturalPaperSize().height()) > 1)
            index = -1;
    }
    if (index < 0) {
        index = custom;
        m_paper->setItemData(custom, config() ? config()->naturalPaperSize() : QSizeF());
    }
    m_paper->setCurrentIndex(index);
    m_currentPaperName = index == custom ? panelText("Custom") : name;
    updatePaperSize();
}

void VLPrintPreviewSettingsPanel::updatePaperSize()
{
    const int index = m_paper->currentIndex();
    if (index < 0 || !config()) {
        m_paperWidth->clear();
        m_paperHeight->clear();
        m_paperWidth->setEnabled(false);
        m_paperHeight->setEnabled(false);
        return;
    }
    const double unit = VLPlanFormatters::pointsPerLengthUnit();
    QSizeF size = m_paper->itemData(index).toSizeF();
    if (config()->paperOrientation() == 1)
        size.transpose();
    m_paperWidth->setValue(displayPaperLength(size.width(), unit));
    m_paperHeight->setValue(displayPaperLength(size.height(), unit));
    const bool custom = index == m_paper->count() - 1;
    m_paperWidth->setEnabled(custom);
    m_paperHeight->setEnabled(custom);
}

void VLPrintPreviewSettingsPanel::onPaperChanged(int index)
{
    if (m_updating || !config() || index < 0)
        return;
    QSizeF size = m_paper->itemData(index).toSizeF();
    if (size.isEmpty())
        return;
    if (config()->paperOrientation() == 1)
        size.transpose();
    config()->setPaperSize(size, m_paper->itemText(index));
}

void VLPrintPreviewSettingsPanel::onPaperSizeEdited()
{
    if (m_updating || !config())
        return;
    const double unit = VLPlanFormatters::pointsPerLengthUnit();
    const QSizeF size(pointsFromDisplayPaperLength(m_paperWidth->value(), unit),
        pointsFromDisplayPaperLength(m_paperHeight->value(), unit));
    if (size.width() <= 0 || size.height() <= 0)
        return;
    config()->setPaperSize(size, panelText("Custom"));
}

void VLPrintPreviewSettingsPanel::onMarginEdited(int side)
{
    if (m_updating || !config())
        return;
    const double points
        = std::max(0.0, pointsFromDisplayMargin(m_margins[side]->value(), VLPlanFormatters::pointsPerLengthUnit()));
    switch (side) {
    case 0:
        config()->setMarginTop(points);
        break;
    case 1:
        config()->setMarginBottom(points);
        break;
    case 2:
        config()->setMarginLeft(points);
        break;
    default:
        config()->setMarginRight(points);
        break;
    }
}

void VLPrintPreviewSettingsPanel::onShowLegendClicked(bool on)
{
    if (m_updating || !config())
        return;
    config()->setLegendPrintType(on ? (m_printView->hasBoxes() ? 1 : 2) : 0);
}

void VLPrintPreviewSettingsPanel::onImageClicked(int band)
{
    if (!config())
        return;
    if (!config()->image(VLPrintInfo::ImageBand(band)).isNull()) {
        config()->setImage(VLPrintInfo::ImageBand(band), QImage());
        return;
    }
    QPointer<VLPrintView> view = m_printView;
    const auto take = [view, band](const QImage &image) {
        if (view && view->config() && !image.isNull())
            view->config()->setImage(VLPrintInfo::ImageBand(band), image);
    };
    if (m_pictureChooser) {
        m_pictureChooser(take);
        return;
    }
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    auto *dialog = new QFileDialog(childView()->window(), panelText("ChooseImage"), QString(),
        panelText("Images") + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QFileDialog::fileSelected, this,
        [take](const QString &path) { take(VLPrintPreviewImages::pictureFromFile(path)); });
    dialog->open();
}

// ---- Refresh ----

void VLPrintPreviewSettingsPanel::updateData()
{
    VLPrintInfo *c = config();
    if (!c || !m_printer)
        return;
    m_updating = true;
    const double unit = VLPlanFormatters::pointsPerLengthUnit();
    setCurrentPrinterName(c->printerName());
    setCurrentPaperName(c->paperName());
    const double margins[] = { c->marginTop(), c->marginBottom(), c->marginLeft(), c->marginRight() };
    for (int side = 0; side < 4; ++side)
        m_margins[side]->setValue(displayMargin(margins[side], unit));
    m_portrait->setChecked(c->paperOrientation() == 0);
    m_landscape->setChecked(c->paperOrientation() != 0);
    m_scaleType->setCurrentIndex(std::clamp(c->contentScaleType(), 0, 4));
    const int percent = int(std::lround(c->contentScaling() * 100));
    m_scale->setValue(percent);
    m_scaleSlider->setValue(percent);
    const bool customScale = c->contentScaleType() == 4;
    m_scale->setEnabled(customScale);
    m_scaleSlider->setEnabled(customScale);
    m_pageNumbersAuto->setChecked(!c->customPageNumbers());
    m_pageNumbersStart->setChecked(c->customPageNumbers());
    m_pageNumberStart->setValue(int(std::min<quint64>(c->customPageNumberStart(), 99999)));
    m_pageNumberStart->setEnabled(c->customPageNumbers());
    m_printEmptyPages->setChecked(c->printEmptyPages());
    m_todayIndicator->setChecked(c->printTodayIndicator());

    const bool legend = m_printView->hasLegend();
    const qint32 type = c->legendPrintType();
    const bool boxes = m_printView->hasBoxes();
    m_showLegend->setEnabled(legend);
    m_showLegend->setChecked(legend && type != 0 && !(boxes && type == 2));
    m_legendPage->setEnabled(legend && type != 0);
    m_legendEveryPage->setEnabled(legend && type != 0 && !boxes);
    m_legendPage->setChecked(legend && (type == 1 || (boxes && type != 0)));
    m_legendEveryPage->setChecked(legend && type == 2 && !boxes);
    m_legendImage->setEnabled(legend && type != 0);
    m_legendImage->setText(panelText(legend && !c->image(VLPrintInfo::LegendImage).isNull() ? "RemoveImage" : "AddImage"));
    const struct {
        QCheckBox *box;
        QSpinBox *columns;
        QPushButton *image;
        bool draws;
        quint64 count;
        VLPrintInfo::ImageBand band;
    } bands[] = { { m_showHeader, m_headerColumns, m_headerImage, c->drawsHeader(), c->headerColumns(),
                      VLPrintInfo::HeaderImage },
        { m_showFooter, m_footerColumns, m_footerImage, c->drawsFooter(), c->footerColumns(), VLPrintInfo::FooterImage } };
    for (const auto &band : bands) {
        band.box->setChecked(band.draws);
        band.columns->setValue(int(std::clamp<quint64>(band.count, 1, 3)));
        band.columns->setEnabled(band.draws);
        band.image->setEnabled(band.draws);
        band.image->setText(panelText(c->image(band.band).isNull() ? "AddImage" : "RemoveImage"));
    }
    m_fit->setChecked(c->fitTimeline());
    m_fit->setEnabled(m_printView->hasTimeline() || boxes);
    m_showAllColumns->setChecked(c->showAllColumns());
    m_showAllColumns->setEnabled(m_printView->hasTimeline());
    repeatingColumnsChanged();

    // Errors of the layout.
    m_paperError->setVisible(m_printView->hadPaperSizeError());
    m_columnsError->setVisible(m_printView->hadRepeatingColumnsError() && !m_printView->hadPaperSizeError());
    if (m_printView->hadPaperSizeError()) {
        m_errorMessage = panelText("PageSizeToSmallErrorMsg") + QLatin1Char(' ')
            + panelText("PageSizeErrorFixItMsg").arg(VLPrintView::localizedPaperSizeLabelForPopover(m_printView->neededSize()));
    } else if (m_printView->hadRepeatingColumnsError()) {
        m_errorMessage = panelText("ToManyColumnsErrorMsg") + QLatin1Char(' ') + panelText("ToManyColumnsFixItMsg");
    } else {
        m_errorMessage.clear();
    }
    m_errorLabel->setText(m_errorMessage);
    m_updating = false;
    if (m_errorMessage.isEmpty()) {
        m_errorPopover->close();
    } else if (childView()->isVisible() && !m_errorPopover->isShown()) {
        showErrorPopover(m_paperError->isVisible() ? m_paperError : m_columnsError);
    }
}

void VLPrintPreviewSettingsPanel::repeatingColumnsChanged()
{
    QStringList titles;
    if (m_printView && m_printView->hasColumns()) {
        for (const QString &column : m_printView->repeatingColumns())
            titles << m_printView->captionForColumnWithName(column);
    }
    m_columns->setColumnTitles(titles);
    m_removeColumn->setEnabled(!m_columns->selectedRows().isEmpty());
    m_addColumn->setEnabled(qobject_cast<VLPrintTableView *>(m_printView.data()) != nullptr);
}

bool VLPrintPreviewSettingsPanel::errorShown() const
{
    return !m_errorMessage.isEmpty();
}

void VLPrintPreviewSettingsPanel::showErrorPopover(QWidget *anchor)
{
    if (m_errorMessage.isEmpty() || !anchor || !anchor->isVisible())
        return;
    m_errorPopover->contentView()->adjustSize();
    m_errorPopover->setContentSize(m_errorPopover->contentView()->sizeHint());
    m_errorPopover->showRelativeToRect(anchor->rect(), anchor, 3);
}

void VLPrintPreviewSettingsPanel::fixIssue()
{
    VLPrintInfo *c = config();
    if (!c || !m_printView)
        return;
    if (m_printView->hadPaperSizeError()) {
        const double tenth = VLPlanFormatters::pointsPerLengthUnit() / 10;
        const QSizeF needed = m_printView->neededSize();
        c->setPaperSize(QSizeF(needed.width() + tenth, needed.height() + tenth), panelText("Custom"));
    } else if (m_printView->hadRepeatingColumnsError()) {
        if (auto *table = qobject_cast<VLPrintTableView *>(m_printView.data()))
            table->fixRepeatingColumns();
    }
}
