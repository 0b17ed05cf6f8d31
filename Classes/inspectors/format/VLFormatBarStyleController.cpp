#include "VLFormatBarStyleController.h"

#include "VLBarStyle.h"
#include "VLBarStyleView.h"
#include "VLColorPicker.h"
#include "VLColumnDescription.h"
#include "VLCommons.h"
#include "VLDrawingPainter.h"
#include "VLDrawingRecord.h"
#include "VLGridColumn.h"
#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLShadow.h"
#include "VLShadowPicker.h"
#include "VLStyle.h"
#include "VLTaskDrawing.h"
#include "VLUndoManager.h"
#include "VLUserInteraction.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int shapeCount = 8;
constexpr int endingShapeCount = 21;

// The pictures of the shape pop-ups: the element of a bar each shape fills,
// and each ending as the chart draws it, both in the outline blue.
QIcon barShapeIcon(int shape, qreal ratio)
{
    QPixmap pixmap(QSize(36, 14) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRectF frame(2, 1, 32, 12);
    painter.setPen(QPen(VLStyleBlueColor(), 1));
    painter.setBrush(highlightWithLevel(VLStyleBlueColor(), 0.6));
    if (shape != 0)
        painter.drawRect(VLTaskDrawing::barRectForBarShape(shape, frame, 1.0).adjusted(0.5, 0.5, -0.5, -0.5));
    return QIcon(pixmap);
}

QIcon endingShapeIcon(int shape, qreal ratio)
{
    QPixmap pixmap(QSize(18, 16) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    VLDrawing drawing;
    VLFigureLook look;
    look.fillColor = highlightWithLevel(VLStyleBlueColor(), 0.6);
    look.strokeColor = VLStyleBlueColor();
    look.lineWidth = 1;
    VLTaskDrawing::drawLineEndingShape(drawing, shape, QRectF(2, 1, 14, 14), look, false, Qt::white, Qt::white, 0, 1.0);
    VLDrawingPainter::paint(painter, drawing);
    return QIcon(pixmap);
}

std::optional<VLShadow> shadowOfAttributes(const VLTextAttributes &attributes)
{
    return shadowAttribute(attributes);
}

void setShadowOfAttributes(VLTextAttributes &attributes, const std::optional<VLShadow> &shadow)
{
    if (shadow)
        attributes.insert(VLShadowAttributeName, QVariant::fromValue(*shadow));
    else
        attributes.remove(VLShadowAttributeName);
}

} // namespace

int VLFormatBarStyleController::pageForElement(int element)
{
    if (element == 2)
        return BarPage;
    if (element == 1 || element == 3)
        return EndingPage;
    return VLBarElementIsText(element) ? TextPage : WholeBarPage;
}

VLFormatBarStyleController::VLFormatBarStyleController(QWidget *parent)
    : VLFormatStyleController(parent)
{
    setObjectName(QStringLiteral("VLFormatBarStyleController"));
    buildControls();
}

VLFormatBarStyleController::~VLFormatBarStyleController()
{
    stopObserving();
}

void VLFormatBarStyleController::buildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(6);
    layout->addWidget(makeTitle("VLBarStyleTitle"));
    m_barStyleView = new VLBarStyleView;
    m_barStyleView->setElementHandler([this](int element) { setBarPart(element); });
    layout->addWidget(m_barStyleView);

    const auto popUp = [](const char *name) {
        auto *box = new QComboBox;
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const auto check = [](const char *name, const char *key) {
        auto *box = new QCheckBox(VLFormatPopoversText(key));
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const auto colorPicker = [this](const char *name, void (VLFormatBarStyleController::*handler)()) {
        auto *picker = new VLColorPicker;
        picker->setObjectName(QString::fromLatin1(name));
        picker->setAction([this, handler](VLColorPicker *) { (this->*handler)(); });
        return picker;
    };
    const auto grid = []() {
        auto *page = new QWidget;
        auto *rows = new QGridLayout(page);
        rows->setContentsMargins(0, 4, 0, 0);
        rows->setHorizontalSpacing(8);
        rows->setColumnStretch(1, 1);
        return std::pair { page, rows };
    };

    auto [elementRow, elementGrid] = grid();
    m_pbBarPart = popUp("pbBarPart");
    for (const char *key : { "VLTaskBarNone", "VLTaskBarStart", "VLTaskBarMiddle", "VLTaskBarEnd", "VLTaskBarLeftText",
             "VLTaskBarTopText", "VLTaskBarInsideText", "VLTaskBarBottomText", "VLTaskBarRightText" })
        m_pbBarPart->addItem(VLFormatPopoversText(key));
    QObject::connect(m_pbBarPart, &QComboBox::activated, this, [this](int index) {
        if (index < 0)
            return;
        setBarPart(index);
    });
    addRow(elementGrid, VLFormatPopoversText("VLBarStyleBarPartLabel"), m_pbBarPart);
    layout->addWidget(elementRow);

    m_tabView = new QStackedWidget;
    m_tabView->setObjectName(QStringLiteral("tabView"));
    const qreal ratio = devicePixelRatioF();

    // Page 0: the bar, per bar type.
    auto [barPage, barGrid] = grid();
    m_pbBarType = popUp("pbBarType");
    for (const char *key : { "VLBarTypeNormal", "VLBarTypeProgress", "VLBarTypeBaseline" })
        m_pbBarType->addItem(VLFormatPopoversText(key));
    QObject::connect(m_pbBarType, &QComboBox::activated, this, [this](int index) { onBarTypeChanged(index); });
    m_pbBarShape = popUp("pbBarShape");
    m_pbBarShape->setIconSize(QSize(36, 14));
    // No shape shows its name: an empty picture would look like a fault.
    m_pbBarShape->addItem(VLFormatPopoversText("VLShapeNone"));
    for (int shape = 1; shape < shapeCount; ++shape)
        m_pbBarShape->addItem(barShapeIcon(shape, ratio), QString());
    QObject::connect(m_pbBarShape, &QComboBox::activated, this, [this](int index) { onBarShapeChanged(index); });
    m_cbDrawFill = check("cbDrawFill", "VLBarStyleBarFillLabel");
    QObject::connect(m_cbDrawFill, &QCheckBox::clicked, this, [this] { onDrawFillChanged(); });
    m_cpFill = colorPicker("cpFillColor", &VLFormatBarStyleController::onFillColorChanged);
    m_cbDrawStroke = check("cbDrawStroke", "VLBarStyleBarStrokeLabel");
    QObject::connect(m_cbDrawStroke, &QCheckBox::clicked, this, [this] { onDrawStrokeChanged(); });
    m_cpStroke = colorPicker("cpStrokeColor", &VLFormatBarStyleController::onStrokeColorChanged);
    addRow(barGrid, VLFormatPopoversText("VLBarStyleBarTypeLabel"), m_pbBarType);
    addRow(barGrid, VLFormatPopoversText("VLBarStyleBarShapeLabel"), m_pbBarShape);
    barGrid->addWidget(m_cbDrawFill, barGrid->rowCount(), 0, Qt::AlignRight);
    barGrid->addWidget(m_cpFill, barGrid->rowCount() - 1, 1);
    barGrid->addWidget(m_cbDrawStroke, barGrid->rowCount(), 0, Qt::AlignRight);
    barGrid->addWidget(m_cpStroke, barGrid->rowCount() - 1, 1);
    m_cpFill->setAccessibleName(VLFormatPopoversText("VLBarStyleBarFillLabel"));
    m_cpStroke->setAccessibleName(VLFormatPopoversText("VLBarStyleBarStrokeLabel"));
    barGrid->setRowStretch(barGrid->rowCount(), 1);
    m_tabView->addWidget(barPage);

    // Page 1: the chosen ending.
    auto [endingPage, endingGrid] = grid();
    m_pbEndingShape = popUp("pbBarEndingShape");
    m_pbEndingShape->setIconSize(QSize(18, 16));
    m_pbEndingShape->addItem(VLFormatPopoversText("VLShapeNone"));
    for (int shape = 1; shape < endingShapeCount; ++shape)
        m_pbEndingShape->addItem(endingShapeIcon(shape, ratio), QString());
    QObject::connect(m_pbEndingShape, &QComboBox::activated, this, [this](int index) { onBarEndingShapeChanged(index); });
    m_cbEndingFill = check("cbDrawBarEndingFill", "VLBarStyleBarEndingFillLabel");
    QObject::connect(m_cbEndingFill, &QCheckBox::clicked, this, [this] { onBarEndingDrawFillChanged(); });
    m_cpEndingFill = colorPicker("cpBarEndingFillColor", &VLFormatBarStyleController::onBarEndingFillColorChanged);
    m_cbEndingStroke = check("cbDrawBarEndingStroke", "VLBarStyleBarEndingStroke");
    QObject::connect(m_cbEndingStroke, &QCheckBox::clicked, this, [this] { onBarEndingDrawStrokeChanged(); });
    m_cpEndingStroke = colorPicker("cpBarEndingStrokeColor", &VLFormatBarStyleController::onBarEndingStrokeColorChanged);
    addRow(endingGrid, VLFormatPopoversText("VLBarStyleBarEndingShapeLabel"), m_pbEndingShape);
    endingGrid->addWidget(m_cbEndingFill, endingGrid->rowCount(), 0, Qt::AlignRight);
    endingGrid->addWidget(m_cpEndingFill, endingGrid->rowCount() - 1, 1);
    endingGrid->addWidget(m_cbEndingStroke, endingGrid->rowCount(), 0, Qt::AlignRight);
    endingGrid->addWidget(m_cpEndingStroke, endingGrid->rowCount() - 1, 1);
    m_cpEndingFill->setAccessibleName(VLFormatPopoversText("VLBarStyleBarEndingFillLabel"));
    m_cpEndingStroke->setAccessibleName(VLFormatPopoversText("VLBarStyleBarEndingStroke"));
    endingGrid->setRowStretch(endingGrid->rowCount(), 1);
    m_tabView->addWidget(endingPage);

    // Page 2: the chosen text.
    auto [textPage, textGrid] = grid();
    m_cbTextFormat = popUp("cbBarTextFormat");
    m_cbTextFormat->setEditable(true);
    m_cbTextFormat->setInsertPolicy(QComboBox::NoInsert);
    m_cbTextFormat->setMaxVisibleItems(15);
    m_cbTextFormat->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_cbTextFormat->completer()->setCompletionMode(QCompleter::InlineCompletion);
    QObject::connect(m_cbTextFormat, &QComboBox::activated, this, [this] { onBarTextFormatChanged(); });
    QObject::connect(m_cbTextFormat->lineEdit(), &QLineEdit::editingFinished, this, [this] { onBarTextFormatChanged(); });
    m_cpTextColor = colorPicker("cpBarTextColor", &VLFormatBarStyleController::onBarTextColorChanged);
    m_fpTextFont = new VLFontPicker;
    m_fpTextFont->setObjectName(QStringLiteral("fpBarTextFont"));
    m_fpTextFont->setDelegate(this);
    m_fpTextFont->setAction([this](VLFontPicker *) { onBarTextFontChanged(); });
    m_spTextShadow = new VLShadowPicker;
    m_spTextShadow->setObjectName(QStringLiteral("spBarTextShadow"));
    m_spTextShadow->setAction([this](VLShadowPicker *) { onBarTextShadowChanged(); });
    addRow(textGrid, VLFormatPopoversText("VLBarStyleBarTextFormatLabel"), m_cbTextFormat);
    addRow(textGrid, VLFormatPopoversText("VLBarStyleBarTextColor"), m_cpTextColor);
    addRow(textGrid, VLFormatPopoversText("VLBarStyleBarTextFont"), m_fpTextFont);
    addRow(textGrid, VLFormatPopoversText("VLBarStyleBarTextShadow"), m_spTextShadow);
    textGrid->setRowStretch(textGrid->rowCount(), 1);
    m_tabView->addWidget(textPage);

    // Page 3: the whole bar.
    auto [wholePage, wholeGrid] = grid();
    m_cpBackground = colorPicker("cpBarBackgroundColor", &VLFormatBarStyleController::onBackgroundColorChanged);
    m_spBarShadow = new VLShadowPicker;
    m_spBarShadow->setObjectName(QStringLiteral("spBarShadow"));
    m_spBarShadow->setAction([this](VLShadowPicker *) { onShadowChanged(); });
    m_fpBarFont = new VLFontPicker;
    m_fpBarFont->setObjectName(QStringLiteral("fpBarFont"));
    m_fpBarFont->setAction([this](VLFontPicker *) { onBarFontChanged(); });
    addRow(wholeGrid, VLFormatPopoversText("VLBarStyleBarBackgroundLabel"), m_cpBackground);
    addRow(wholeGrid, VLFormatPopoversText("VLBarStyleBarShadowLabel"), m_spBarShadow);
    addRow(wholeGrid, VLFormatPopoversText("VLBarStyleBarFont"), m_fpBarFont);
    wholeGrid->setRowStretch(wholeGrid->rowCount(), 1);
    m_tabView->addWidget(wholePage);
    m_tabView->setCurrentIndex(WholeBarPage);
    // Every page takes the height of the tallest, so the popover keeps its size.
    m_tabView->setFixedHeight(m_tabView->sizeHint().height());
    layout->addWidget(m_tabView);
    layout->addWidget(makeButtonRow([this] { onResetClicked(); }));
    setFixedWidth(340);
}

void VLFormatBarStyleController::setDocument(VLProject *document)
{
    VLFormatStyleController::setDocument(document);
    m_barStyleView->setDocument(document);
}

void VLFormatBarStyleController::setBarStyle(const std::shared_ptr<VLBarStyle> &style)
{
    VLFormatStyleController::setBarStyle(style);
    m_barStyleView->setBarStyle(style);
    m_defaultBarStyle = style ? VLBarStyle::defaultStyleForEntryType(style->defaultStyleName()) : nullptr;
    observe();
    setBarPart(0);
    m_barType = 0;
    m_barStyleView->setCurrentBarElement(0);
    m_pbBarPart->setCurrentIndex(0);
    m_pbBarType->setCurrentIndex(0);
    m_tabView->setCurrentIndex(WholeBarPage);
    updateControls();
}

void VLFormatBarStyleController::observe()
{
    stopObserving();
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (!style)
        return;
    // A task's own copy has no parent style: its changes come from any sender.
    const void *sender = style->parent() && style->document() ? style->document()->notificationObject() : nullptr;
    m_observer = VLNotificationCenter::defaultCenter().addObserver(
        VLBarStyleDidChangeNotification, sender, [this](const VLNotification &) { updateControls(); });
}

void VLFormatBarStyleController::stopObserving()
{
    if (m_observer)
        VLNotificationCenter::defaultCenter().removeObserver(m_observer);
    m_observer = 0;
}

void VLFormatBarStyleController::viewWillHide()
{
    for (VLColorPicker *picker : { m_cpBackground, m_cpFill, m_cpStroke, m_cpEndingFill, m_cpEndingStroke, m_cpTextColor })
        picker->parentWindowWillClose();
    m_fpTextFont->parentWindowWillClose();
    m_fpBarFont->parentWindowWillClose();
    stopObserving();
}

void VLFormatBarStyleController::setBarPart(int element)
{
    if (element == m_barPart || element < 0 || element > 8)
        return;
    m_barPart = element;
    m_barStyleView->setCurrentBarElement(element);
    m_pbBarPart->setCurrentIndex(element);
    updateControls();
    m_tabView->setCurrentIndex(pageForElement(element));
}

QList<VLBarTextColumn> VLFormatBarStyleController::textColumns() const
{
    QList<VLBarTextColumn> columns;
    VLPresentation *presentation = VLPresentation::ofPlan(document());
    if (!presentation)
        return columns;
    for (const VLColumnDescriptionPtr &column : presentation->taskColumns().sortedColumns()) {
        if (column && !column->caption().isEmpty())
            columns.append({ column->identifier(), column->caption() });
    }
    return columns;
}

QStringList VLFormatBarStyleController::formatCaptions() const
{
    QStringList captions;
    for (const VLBarTextColumn &column : textColumns())
        captions.append(column.caption);
    return captions;
}

QString VLFormatBarStyleController::completedString(const QString &text) const
{
    if (text.isEmpty())
        return text;
    for (const QString &caption : formatCaptions()) {
        if (caption.startsWith(text, Qt::CaseInsensitive))
            return caption;
    }
    return text;
}

void VLFormatBarStyleController::updateControls()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (!style || !m_defaultBarStyle)
        return;
    m_filling = true;
    const VLBarStyle &d = *m_defaultBarStyle;
    m_cpBackground->setDefaultColor(d.backgroundColor());
    m_cpBackground->setCurrentColor(style->backgroundColor());

    // One font for the five texts: a family, face or size only where all agree.
    const VLBarTextPosition order[] = { VLBarTextPosition::Left, VLBarTextPosition::Inside, VLBarTextPosition::Right,
        VLBarTextPosition::Top, VLBarTextPosition::Bottom };
    m_fpBarFont->setDefaultFont(fontAttribute(d.leftTextStyle()));
    const QFont first = fontAttribute(style->leftTextStyle()).value_or(QFont());
    bool sameFamily = true, sameFace = true, sameSize = true;
    for (const VLBarTextPosition position : order) {
        const QFont font = fontAttribute(style->textStyle(position)).value_or(QFont());
        sameFamily = sameFamily && font.family() == first.family();
        sameFace = sameFace && VLFontPickerCell::faceOfFont(font) == VLFontPickerCell::faceOfFont(first);
        sameSize = sameSize && qFuzzyCompare(font.pointSizeF(), first.pointSizeF());
    }
    if (sameFamily && sameFace && sameSize) {
        m_fpBarFont->setCurrentFont(first);
    } else {
        m_fpBarFont->setCurrentFont(std::nullopt);
        m_fpBarFont->setCurrentFamily(sameFamily ? first.family() : QString());
        m_fpBarFont->setCurrentFace(sameFamily && sameFace ? VLFontPickerCell::faceOfFont(first) : QString());
        m_fpBarFont->setCurrentSize(sameFamily && sameSize ? first.pointSizeF() : 0);
    }
    m_spBarShadow->setDefaultShadow(d.drawBarShadow() ? d.barShadow() : std::nullopt);
    m_spBarShadow->setCurrentShadow(style->drawBarShadow() ? style->barShadow() : std::nullopt);
    m_working.reset();

    if (m_barPart == 1 || m_barPart == 3) {
        const bool start = startEnding();
        m_cpEndingFill->setDefaultColor(start ? d.startLineEndingFillColor() : d.endLineEndingFillColor());
        m_cpEndingStroke->setDefaultColor(start ? d.startLineEndingStrokeColor() : d.endLineEndingStrokeColor());
        m_pbEndingShape->setCurrentIndex(int(start ? style->startLineEndingShapeStyle() : style->endLineEndingShapeStyle()));
        m_cbEndingFill->setChecked(start ? style->drawStartLineEndingFill() : style->drawEndLineEndingFill());
        m_cbEndingStroke->setChecked(start ? style->drawStartLineEndingStroke() : style->drawEndLineEndingStroke());
        m_cpEndingFill->setCurrentColor(start ? style->startLineEndingFillColor() : style->endLineEndingFillColor());
        m_cpEndingStroke->setCurrentColor(start ? style->startLineEndingStrokeColor() : style->endLineEndingStrokeColor());
    } else if (m_barPart == 2) {
        m_pbBarType->setCurrentIndex(m_barType);
        m_cpFill->setDefaultColor(d.barFillColorForBarType(m_barType));
        m_cpStroke->setDefaultColor(d.barStrokeColorForBarType(m_barType));
        m_pbBarShape->setCurrentIndex(int(style->barShapeStyleForBarType(m_barType)));
        m_cbDrawFill->setChecked(style->drawBarFillForBarType(m_barType));
        m_cbDrawStroke->setChecked(style->drawBarStokeForBarType(m_barType));
        m_cpFill->setCurrentColor(style->barFillColorForBarType(m_barType));
        m_cpStroke->setCurrentColor(style->barStrokeColorForBarType(m_barType));
    } else if (VLBarElementIsText(m_barPart)) {
        const VLBarTextPosition position = VLBarTextPositionOfElement(m_barPart);
        m_working = style->textStyle(position);
        const QStringList captions = formatCaptions();
        if (m_cbTextFormat->count() != captions.size()) {
            m_cbTextFormat->clear();
            m_cbTextFormat->addItems(captions);
        }
        m_cbTextFormat->setEditText(VLBarStyle::displayValueForFormat(style->textFormat(position), textColumns()));
        const VLTextAttributes defaults = d.textStyle(position);
        m_fpTextFont->setDefaultFont(fontAttribute(defaults));
        m_cpTextColor->setDefaultColor(foregroundColorAttribute(defaults));
        m_spTextShadow->setDefaultShadow(shadowOfAttributes(defaults));
        m_fpTextFont->setCurrentFont(fontAttribute(*m_working));
        m_cpTextColor->setCurrentColor(foregroundColorAttribute(*m_working));
        m_spTextShadow->setCurrentShadow(shadowOfAttributes(*m_working));
    }
    m_filling = false;
}

// ---- Whole bar ----

void VLFormatBarStyleController::onBackgroundColorChanged()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (!style)
        return;
    if (VLPickedDefaultItem(m_cpBackground)) {
        style->setBackgroundColor(m_defaultBarStyle->backgroundColor());
        m_cpBackground->setCurrentColor(style->backgroundColor());
        return;
    }
    style->setBackgroundColor(m_cpBackground->currentColor());
}

void VLFormatBarStyleController::onShadowChanged()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (!style)
        return;
    if (VLPickedDefaultItem(m_spBarShadow)) {
        style->setBarShadow(m_defaultBarStyle->barShadow());
        style->setDrawBarShadow(m_defaultBarStyle->drawBarShadow());
        m_spBarShadow->setCurrentShadow(style->drawBarShadow() ? style->barShadow() : std::nullopt);
        return;
    }
    const std::optional<VLShadow> shadow = m_spBarShadow->currentShadow();
    style->setBarShadow(shadow);
    style->setDrawBarShadow(shadow.has_value());
}

void VLFormatBarStyleController::onBarFontChanged()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (!style)
        return;
    const bool useDefault = VLPickedDefaultItem(m_fpBarFont);
    // Five texts, one step and one notification.
    style->setNotify(false);
    for (const VLBarTextPosition position : { VLBarTextPosition::Left, VLBarTextPosition::Inside,
             VLBarTextPosition::Right, VLBarTextPosition::Top, VLBarTextPosition::Bottom }) {
        VLTextAttributes attributes = style->textStyle(position);
        std::optional<QFont> font = useDefault ? fontAttribute(m_defaultBarStyle->textStyle(position))
                                               : m_fpBarFont->convertFont(fontAttribute(attributes).value_or(QFont()));
        if (!font)
            continue;
        attributes.insert(VLFontAttributeName, QVariant::fromValue(*font));
        style->setTextStyle(position, attributes);
    }
    style->setNotify(true);
    if (VLUndoManager *undo = style->undoManager())
        undo->setActionName(VLLocalizedString(VLUndoActionStringTable, QStringLiteral("VLUndoActionSetBarStyle")));
    VLNotificationCenter::defaultCenter().postNotification(VLBarStyleDidChangeNotification,
        style->document() ? style->document()->notificationObject() : nullptr,
        { { VLBarStyleUserInfoKey, QVariant::fromValue(static_cast<const void *>(style.get())) } });
}

// ---- Bar ----

void VLFormatBarStyleController::onBarTypeChanged(int type)
{
    if (type < 0 || type >= VLBarStyle::barTypeCount)
        return;
    // Only shows the other type's look; nothing is written.
    m_barType = type;
    updateControls();
}

void VLFormatBarStyleController::onBarShapeChanged(int shape)
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (style && shape >= 0 && style->barShapeStyleForBarType(m_barType) != shape)
        style->setBarShapeStyle(shape, m_barType);
}

void VLFormatBarStyleController::onDrawFillChanged()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (style && style->drawBarFillForBarType(m_barType) != m_cbDrawFill->isChecked())
        style->setDrawBarFill(m_cbDrawFill->isChecked(), m_barType);
}

void VLFormatBarStyleController::onDrawStrokeChanged()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (style && style->drawBarStokeForBarType(m_barType) != m_cbDrawStroke->isChecked())
        style->setDrawBarStroke(m_cbDrawStroke->isChecked(), m_barType);
}

void VLFormatBarStyleController::onFillColorChanged()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (!style)
        return;
    if (VLPickedDefaultItem(m_cpFill)) {
        const QColor factory = m_defaultBarStyle->barFillColorForBarType(m_barType);
        if (style->barFillColorForBarType(m_barType) != factory)
            style->setBarFillColor(factory, m_barType);
        m_cpFill->setCurrentColor(factory);
        return;
    }
    const QColor color = m_cpFill->currentColor();
    if (style->barFillColorForBarType(m_barType) != color)
        style->setBarFillColor(color, m_barType);
}

void VLFormatBarStyleController::onStrokeColorChanged()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (!style)
        return;
    if (VLPickedDefaultItem(m_cpStroke)) {
        const QColor fill = m_defaultBarStyle->barFillColorForBarType(m_barType);
        const QColor stroke = m_defaultBarStyle->barStrokeColorForBarType(m_barType);
        if (style->barStrokeColorForBarType(m_barType) != stroke) {
            style->setBarFillColor(fill, m_barType);
            style->setBarStrokeColor(stroke, m_barType);
        }
        m_cpFill->setCurrentColor(fill);
        m_cpStroke->setCurrentColor(stroke);
        return;
    }
    const QColor color = m_cpStroke->currentColor();
    if (style->barStrokeColorForBarType(m_barType) == color)
        return;
    // The task's bar gets a lighter tint of its outline; progress and
    // baseline are filled in the outline's colour.
    style->setBarFillColor(m_barType == VLBarTypeTask && color.isValid() ? highlightWithLevel(color, 0.8) : color, m_barType);
    style->setBarStrokeColor(color, m_barType);
}

// ---- Endings ----

void VLFormatBarStyleController::onBarEndingShapeChanged(int shape)
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (!style || shape < 0)
        return;
    if (startEnding() && style->startLineEndingShapeStyle() != shape)
        style->setStartLineEndingShapeStyle(shape);
    else if (!startEnding() && style->endLineEndingShapeStyle() != shape)
        style->setEndLineEndingShapeStyle(shape);
}

void VLFormatBarStyleController::onBarEndingDrawFillChanged()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (!style)
        return;
    const bool on = m_cbEndingFill->isChecked();
    if (startEnding() && style->drawStartLineEndingFill() != on)
        style->setDrawStartLineEndingFill(on);
    else if (!startEnding() && style->drawEndLineEndingFill() != on)
        style->setDrawEndLineEndingFill(on);
}

void VLFormatBarStyleController::onBarEndingDrawStrokeChanged()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (!style)
        return;
    const bool on = m_cbEndingStroke->isChecked();
    if (startEnding() && style->drawStartLineEndingStroke() != on)
        style->setDrawStartLineEndingStroke(on);
    else if (!startEnding() && style->drawEndLineEndingStroke() != on)
        style->setDrawEndLineEndingStroke(on);
}

void VLFormatBarStyleController::onBarEndingFillColorChanged()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (!style)
        return;
    const bool start = startEnding();
    const QColor present = start ? style->startLineEndingFillColor() : style->endLineEndingFillColor();
    QColor color = m_cpEndingFill->currentColor();
    if (VLPickedDefaultItem(m_cpEndingFill)) {
        color = start ? m_defaultBarStyle->startLineEndingFillColor() : m_defaultBarStyle->endLineEndingFillColor();
        m_cpEndingFill->setCurrentColor(color);
    }
    if (present == color)
        return;
    if (start)
        style->setStartLineEndingFillColor(color);
    else
        style->setEndLineEndingFillColor(color);
}

void VLFormatBarStyleController::onBarEndingStrokeColorChanged()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (!style)
        return;
    const bool start = startEnding();
    const QColor present = start ? style->startLineEndingStrokeColor() : style->endLineEndingStrokeColor();
    const auto write = [&](const QColor &stroke, const QColor &fill) {
        // The stroke setter fills the ending in the same colour; the fill
        // comes after it.
        if (start) {
            style->setStartLineEndingStrokeColor(stroke);
            style->setStartLineEndingFillColor(fill);
        } else {
            style->setEndLineEndingStrokeColor(stroke);
            style->setEndLineEndingFillColor(fill);
        }
    };
    if (VLPickedDefaultItem(m_cpEndingStroke)) {
        const QColor fill = start ? m_defaultBarStyle->startLineEndingFillColor() : m_defaultBarStyle->endLineEndingFillColor();
        const QColor stroke
            = start ? m_defaultBarStyle->startLineEndingStrokeColor() : m_defaultBarStyle->endLineEndingStrokeColor();
        if (present != stroke)
            write(stroke, fill);
        m_cpEndingFill->setCurrentColor(fill);
        m_cpEndingStroke->setCurrentColor(stroke);
        return;
    }
    const QColor color = m_cpEndingStroke->currentColor();
    if (present != color)
        write(color, color);
}

// ---- Texts ----

void VLFormatBarStyleController::writeWorkingAttributes()
{
    if (barStyle() && m_working && VLBarElementIsText(m_barPart))
        barStyle()->setTextStyle(VLBarTextPositionOfElement(m_barPart), *m_working);
}

void VLFormatBarStyleController::onBarTextFormatChanged()
{
    const std::shared_ptr<VLBarStyle> &style = barStyle();
    if (m_filling || !style || !VLBarElementIsText(m_barPart))
        return;
    const VLBarTextPosition position = VLBarTextPositionOfElement(m_barPart);
    const QString format = VLBarStyle::formatForDisplayValue(m_cbTextFormat->currentText(), textColumns());
    if (format != style->textFormat(position))
        style->setTextFormat(position, format);
}

void VLFormatBarStyleController::onBarTextColorChanged()
{
    if (!m_working || !VLBarElementIsText(m_barPart))
        return;
    const QColor present = foregroundColorAttribute(*m_working);
    if (VLPickedDefaultItem(m_cpTextColor)) {
        const QColor color = foregroundColorAttribute(m_defaultBarStyle->textStyle(VLBarTextPositionOfElement(m_barPart)));
        if (color != present) {
            setColorAttribute(*m_working, VLForegroundColorAttributeName, color);
            writeWorkingAttributes();
        }
        m_cpTextColor->setCurrentColor(color);
        return;
    }
    const QColor color = m_cpTextColor->currentColor();
    if (!color.isValid()) {
        // A text always has a colour.
        VLUserInteraction::current()->beep();
        m_cpTextColor->setCurrentColor(present);
        return;
    }
    if (color != present) {
        setColorAttribute(*m_working, VLForegroundColorAttributeName, color);
        writeWorkingAttributes();
    }
}

void VLFormatBarStyleController::onBarTextFontChanged()
{
    if (!m_working || !VLBarElementIsText(m_barPart))
        return;
    const bool useDefault = VLPickedDefaultItem(m_fpTextFont);
    m_fpTextFont->selectItemAtIndex(2);
    const std::optional<QFont> present = fontAttribute(*m_working);
    const std::optional<QFont> font = useDefault
        ? fontAttribute(m_defaultBarStyle->textStyle(VLBarTextPositionOfElement(m_barPart)))
        : m_fpTextFont->currentFont();
    if (!font)
        return;
    if (font != present) {
        m_working->insert(VLFontAttributeName, QVariant::fromValue(*font));
        writeWorkingAttributes();
    }
    if (useDefault)
        m_fpTextFont->setCurrentFont(font);
}

void VLFormatBarStyleController::onBarTextShadowChanged()
{
    if (!m_working || !VLBarElementIsText(m_barPart))
        return;
    if (VLPickedDefaultItem(m_spTextShadow)) {
        const std::optional<VLShadow> factory
            = shadowOfAttributes(m_defaultBarStyle->textStyle(VLBarTextPositionOfElement(m_barPart)));
        if (shadowOfAttributes(*m_working) != factory) {
            setShadowOfAttributes(*m_working, factory);
            writeWorkingAttributes();
        }
        m_spTextShadow->setCurrentShadow(shadowOfAttributes(*m_working));
        return;
    }
    setShadowOfAttributes(*m_working, m_spTextShadow->currentShadow());
    writeWorkingAttributes();
}

void VLFormatBarStyleController::changePanelAttributes(const VLFontConverter &sender)
{
    if (!m_working)
        return;
    const VLTextAttributes converted = sender.convertAttributes(*m_working);
    if (converted == *m_working)
        return;
    m_working = converted;
    writeWorkingAttributes();
}

QColor VLFormatBarStyleController::panelTextColor() const
{
    return m_working ? foregroundColorAttribute(*m_working) : QColor();
}

void VLFormatBarStyleController::onResetClicked()
{
    if (const std::shared_ptr<VLBarStyle> &style = barStyle())
        style->resetStyles();
}
