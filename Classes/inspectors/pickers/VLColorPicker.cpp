#include "VLColorPicker.h"

#include "VLColorMatrix.h"
#include "VLColorPanel.h"
#include "VLPickerStrings.h"
#include "VLNotificationCenter.h"
#include "VLSharedColors.h"
#include "VLTextAttributes.h"
#include "VLTextView.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

namespace {

const QString didSelectColorPanel = QStringLiteral("VLColorPickerDidSelectColorPanel");


QLinearGradient multipleGradient(const QRectF &rect)
{
    QLinearGradient gradient(rect.topLeft(), rect.topRight());
    gradient.setColorAt(0, QColor(252, 28, 7));
    gradient.setColorAt(0.5, QColor(194, 250, 13));
    gradient.setColorAt(1, QColor(37, 251, 155));
    return gradient;
}

// What a screen reader reads for a colour: the swatch's name when the
// matrix holds it, else its hexadecimal form.
QString colorDescription(const QColor &color)
{
    if (!color.isValid() || color.alpha() == 0)
        return VLColorMatrix::colorNameAtIndex(0);
    for (int index = 1; index < VLColorMatrix::swatchCount; ++index) {
        if (VLColorMatrix::colorAtIndex(index).rgba() == color.rgba())
            return VLColorMatrix::colorNameAtIndex(index);
    }
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

} // namespace

bool VLColorPickerPanelActive()
{
    return VLTextView::colorPanelHeldByPicker();
}

// ---- The cell ----

VLColorPickerCell::VLColorPickerCell(VLColorPicker *control)
    : m_control(control)
    , m_menu(std::make_unique<QMenu>(control))
{
    m_menu->setProperty("VLMenuImageWidth", 28);
    m_menu->setAccessibleName(VLPickerText("Colors"));
    auto *defaultItem = m_menu->addAction(VLPickerText("Default"));
    QObject::connect(defaultItem, &QAction::triggered, this, [this] {
        m_selectedIndex = DefaultItem;
        sendAction();
    });
    m_menu->addSeparator();
    auto *currentItem = m_menu->addAction(VLPickerText("Current"));
    QObject::connect(currentItem, &QAction::triggered, this, [this] {
        m_selectedIndex = CurrentItem;
        sendAction();
    });
    m_menu->addSeparator();
    auto *colorsItem = new QWidgetAction(m_menu.get());
    colorsItem->setText(QStringLiteral("Colors"));
    m_matrix = new VLColorMatrix();
    m_matrix->setAction([this](VLColorMatrix *matrix) { colorPicked(matrix); });
    colorsItem->setDefaultWidget(m_matrix);
    m_menu->addAction(colorsItem);
    m_menu->addSeparator();
    auto *otherItem = m_menu->addAction(VLPickerText("Other..."));
    QObject::connect(otherItem, &QAction::triggered, this, [this] { showColorPanel(); });
    updateItem(DefaultItem);
    updateItem(CurrentItem);
    m_observer = VLNotificationCenter::defaultCenter().addObserver(didSelectColorPanel, nullptr,
        [this](const VLNotification &notification) {
            if (notification.object == this)
                return;
            m_colorPanelActive = false;
            m_control->update();
        },
        this);
}

VLColorPickerCell::~VLColorPickerCell()
{
    VLNotificationCenter::defaultCenter().removeObserver(m_observer);
    parentWindowWillClose();
}

QAction *VLColorPickerCell::itemAtIndex(int index) const
{
    const QList<QAction *> items = m_menu->actions();
    return index >= 0 && index < items.size() ? items.at(index) : nullptr;
}

void VLColorPickerCell::setDefaultColor(const QColor &color)
{
    m_defaultColor = color;
    updateItem(DefaultItem);
}

void VLColorPickerCell::setCurrentColor(const QColor &color)
{
    m_currentColor = color;
    updateItem(CurrentItem);
    m_control->updateFace();
}

void VLColorPickerCell::setIsMultiple(bool multiple)
{
    m_isMultiple = multiple;
    updateItem(CurrentItem);
    m_control->updateFace();
}

void VLColorPickerCell::setHasMultipleDefaultColors(bool multiple)
{
    m_hasMultipleDefaultColors = multiple;
    updateItem(DefaultItem);
}

void VLColorPickerCell::setObjectValue(const QVariant &value)
{
    if (value.canConvert<QColor>() && value.metaType() == QMetaType::fromType<QColor>()) {
        setCurrentColor(value.value<QColor>());
        m_selectedIndex = CurrentItem;
        return;
    }
    if (value.canConvert<int>())
        m_selectedIndex = value.toInt();
}

QVariant VLColorPickerCell::objectValue()
{
    if (!m_sendsColorAsObjectValue)
        return m_selectedIndex;
    if (m_selectedIndex == DefaultItem)
        setCurrentColor(m_defaultColor);
    return m_currentColor.isValid() ? QVariant(m_currentColor) : QVariant();
}

void VLColorPickerCell::updateItem(int index)
{
    QAction *item = itemAtIndex(index);
    if (!item)
        return;
    const bool isDefault = index == DefaultItem;
    const bool multiple = isDefault ? m_hasMultipleDefaultColors : m_isMultiple;
    const QString title = VLPickerText(isDefault ? "Default" : "Current");
    item->setText(multiple ? QStringLiteral("%1: %2").arg(title, VLPickerText("Multiple Colors")) : title);
    const qreal ratio = m_control->devicePixelRatioF();
    item->setIcon(QIcon(menuImage(isDefault ? m_defaultColor : m_currentColor, multiple, ratio)));
    item->setData(isDefault ? m_defaultColor : m_currentColor);
}

void VLColorPickerCell::parentWindowWillClose()
{
    VLColorPanel &panel = VLColorPanel::shared();
    if (panel.delegate() != this && panel.target() != this)
        return;
    releaseColorPanel();
    setPanelActive(false);
}

QRect VLColorPickerCell::swatchRect(const QRect &frame, bool inTable)
{
    return QRect(frame.x() + 8, frame.y() + (frame.height() - 8) / 2, frame.width() - 34 + (inTable ? 10 : 0), 8);
}

void VLColorPickerCell::drawSwatch(QPainter &painter, const QRectF &rect, const QColor &color, bool multiple)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRectF frame = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    if (multiple) {
        painter.fillRect(rect, multipleGradient(rect));
    } else if (color.isValid() && color.alpha() > 0) {
        painter.fillRect(rect, Qt::white);
        // A translucent colour shows half on white, half on black.
        QPainterPath triangle;
        triangle.moveTo(rect.topLeft());
        triangle.lineTo(rect.topRight());
        triangle.lineTo(rect.bottomLeft());
        triangle.closeSubpath();
        painter.fillPath(triangle, Qt::black);
        painter.fillRect(rect, color);
    } else {
        painter.fillRect(rect, Qt::white);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(frame.topLeft(), frame.bottomRight());
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.restore();
}

QPixmap VLColorPickerCell::menuImage(const QColor &color, bool multiple, qreal devicePixelRatio)
{
    const QSize size(28, 8);
    QPixmap image(size * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    drawSwatch(painter, QRectF(QPointF(), QSizeF(size)), color, multiple);
    return image;
}

void VLColorPickerCell::swatchPressed()
{
    setPanelActive(!m_colorPanelActive);
    if (!m_colorPanelActive)
        releaseColorPanel();
}

void VLColorPickerCell::swatchReleased(bool inside)
{
    if (!m_colorPanelActive)
        return;
    if (!inside) {
        setPanelActive(false);
        return;
    }
    takeColorPanel();
}

void VLColorPickerCell::showColorPanel()
{
    takeColorPanel();
    setPanelActive(true);
    m_selectedIndex = CurrentItem;
}

void VLColorPickerCell::colorPicked(VLColorMatrix *matrix)
{
    m_menu->close();
    const QColor picked = matrix->selectedColor();
    // The first swatch stands for no colour at all.
    setCurrentColor(picked.isValid() && picked.alpha() == 0 ? QColor() : picked);
    sendAction();
}

void VLColorPickerCell::colorPanelChanged(const QColor &color)
{
    setCurrentColor(color);
    sendAction();
}

void VLColorPickerCell::takeColorPanel()
{
    VLColorPanel &panel = VLColorPanel::shared();
    if (!m_currentColor.isValid())
        setCurrentColor(QColor(Qt::white));
    panel.orderFront(m_control->window());
    panel.setTarget(this, [this](const QColor &color) { colorPanelChanged(color); });
    panel.setDelegate(this, [this] {
        releaseColorPanel();
        setPanelActive(false);
    });
    panel.setColor(m_currentColor);
    VLNotificationCenter::defaultCenter().postNotification(didSelectColorPanel, this);
}

void VLColorPickerCell::releaseColorPanel()
{
    VLColorPanel &panel = VLColorPanel::shared();
    if (panel.delegate() == this || panel.target() == this) {
        panel.setTarget(nullptr, {});
        panel.setDelegate(nullptr, {});
    }
}

void VLColorPickerCell::setPanelActive(bool active)
{
    m_colorPanelActive = active;
    VLTextView::setColorPanelHeldByPicker(active);
    m_control->update();
}

void VLColorPickerCell::sendAction()
{
    m_control->sendAction();
}

// ---- The control ----

VLColorPicker::VLColorPicker(QWidget *parent)
    : VLCellPicker(parent)
{
    m_cell = std::make_unique<VLColorPickerCell>(this);
    // One item that carries the face's description: the value assistive
    // tools read.
    addItem(QString());
    setAccessibleName(VLPickerText("Color"));
    updateFace();
}

VLColorPicker::~VLColorPicker() = default;

QVariantMap VLColorPicker::convertAttributes(const QVariantMap &attributes) const
{
    QVariantMap converted = attributes;
    setColorAttribute(converted, VLForegroundColorAttributeName, currentColor());
    return converted;
}

void VLColorPicker::updateFace()
{
    const QString value = m_cell->isMultiple() ? VLPickerText("Multiple Colors") : colorDescription(m_cell->currentColor());
    setItemText(0, value);
    update();
}

QSize VLColorPicker::sizeHint() const
{
    return QSize(70, 22);
}

QSize VLColorPicker::minimumSizeHint() const
{
    return QSize(50, 22);
}

void VLColorPicker::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawBezel(painter);
    if (!isEnabled())
        return;
    VLColorPickerCell::drawSwatch(painter, VLColorPickerCell::swatchRect(rect()), m_cell->currentColor(),
        m_cell->isMultiple());
}

void VLColorPicker::focusOutEvent(QFocusEvent *event)
{
    VLPickerButton::focusOutEvent(event);
    // Moving the focus inside the window lets go of the panel; going over to
    // the panel itself or to the menu does not.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason
        || event->reason() == Qt::MouseFocusReason)
        m_cell->parentWindowWillClose();
}
