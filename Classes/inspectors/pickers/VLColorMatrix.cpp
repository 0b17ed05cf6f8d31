#include "VLColorMatrix.h"

#include "VLAccessibleChildCache.h"
#include "VLAccessibleTableCell.h"
#include "VLControlsAccessibility.h"
#include "VLPickerStrings.h"
#include "VLSharedColors.h"

#include <QtGui/QAccessible>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAccessibleWidget>

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>

namespace {



const std::array<QColor, VLColorMatrix::swatchCount> &colorTable()
{
    static const auto table = [] {
        std::array<QColor, VLColorMatrix::swatchCount> colors;
        colors[0] = QColor(Qt::transparent);
        for (int column = 1; column < VLColorMatrix::columns; ++column)
            colors[column] = QColor::fromHsvF(0, 0, float(8 - column) / 7.0f, 1).toRgb();
        static constexpr std::array<float, VLColorMatrix::columns> saturation { 0.2f, 0.4f, 0.6f, 0.8f, 1, 1, 1, 1, 1 };
        static constexpr std::array<float, VLColorMatrix::columns> brightness { 1, 1, 1, 1, 1, 0.8f, 0.6f, 0.4f, 0.2f };
        for (int row = 1; row < VLColorMatrix::rows; ++row) {
            for (int column = 0; column < VLColorMatrix::columns; ++column) {
                colors[row * VLColorMatrix::columns + column]
                    = QColor::fromHsvF(float(row - 1) / 12.0f, saturation[column], brightness[column], 1).toRgb();
            }
        }
        return colors;
    }();
    return table;
}

// The matrix as a screen reader reads it: a table of swatches named by
// their colours; its value is the focused swatch.
class VLColorMatrixSwatchAccessible final : public VLAccessibleTableCell
{
public:
    VLColorMatrixSwatchAccessible(QWidget *view, int index)
        : VLAccessibleTableCell(view, index / VLColorMatrix::columns, index % VLColorMatrix::columns)
        , m_index(index)
    {
    }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? VLColorMatrix::colorNameAtIndex(m_index) : QString();
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        state.focusable = true;
        const auto *matrix = static_cast<VLColorMatrix *>(m_view.data());
        state.focused = matrix && matrix->focusedIndex() == m_index && matrix->hasFocus();
        state.selected = matrix && matrix->focusedIndex() == m_index;
        return state;
    }
    QRect rect() const override
    {
        if (!m_view)
            return {};
        const QRect local = VLColorMatrix::swatchRectForIndex(m_index);
        return QRect(m_view->mapToGlobal(local.topLeft()), local.size());
    }
    bool isValid() const override { return !m_view.isNull(); }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    bool isSelected() const override { return state().selected; }

private:
    const int m_index;
};

class VLColorMatrixAccessible final : public QAccessibleWidget
{
public:
    explicit VLColorMatrixAccessible(VLColorMatrix *matrix)
        : QAccessibleWidget(matrix, QAccessible::Table)
    {
    }
    int childCount() const override { return VLColorMatrix::swatchCount; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= VLColorMatrix::swatchCount)
            return nullptr;
        return m_children.get(index, [this, index] { return new VLColorMatrixSwatchAccessible(widget(), index); });
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int index = 0; index < VLColorMatrix::swatchCount; ++index) {
            if (this->child(index) == child)
                return index;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int index = VLColorMatrix::indexAtPoint(widget()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }
    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Name)
            return text_or(QAccessibleWidget::text(type), VLPickerText("Colors"));
        if (type == QAccessible::Value) {
            const int focused = static_cast<VLColorMatrix *>(widget())->focusedIndex();
            return focused >= 0 ? VLColorMatrix::colorNameAtIndex(focused) : QString();
        }
        return QAccessibleWidget::text(type);
    }

private:
    static QString text_or(const QString &given, const QString &fallback) { return given.isEmpty() ? fallback : given; }
    mutable VLAccessibleChildCache<int> m_children;
};

QAccessibleInterface *colorMatrixAccessibleFactory(const QString &, QObject *object)
{
    if (auto *matrix = dynamic_cast<VLColorMatrix *>(object))
        return new VLColorMatrixAccessible(matrix);
    return nullptr;
}

void installColorMatrixAccessibleFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(colorMatrixAccessibleFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

VLColorMatrix::VLColorMatrix(QWidget *parent)
    : QWidget(parent)
{
    installColorMatrixAccessibleFactory();
    setFixedSize(matrixWidth, matrixHeight);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(VLPickerText("Colors"));
}

QColor VLColorMatrix::colorAtIndex(int index)
{
    if (index < 0 || index >= swatchCount)
        return {};
    return colorTable()[size_t(index)];
}

QString VLColorMatrix::colorNameAtIndex(int index)
{
    if (index < 0 || index >= swatchCount)
        return {};
    const int row = index / columns;
    const int column = index % columns;
    if (row == 0) {
        if (column == 0)
            return VLPickerText("VLColorNone");
        if (column == 1)
            return VLPickerText("VLColorWhite");
        if (column == columns - 1)
            return VLPickerText("VLColorBlack");
        return VLPickerText("VLColorGrey").arg(std::lround(100.0 * (8 - column) / 7.0));
    }
    static constexpr std::array<const char *, 12> hues { "VLColorRed", "VLColorOrange", "VLColorYellow",
        "VLColorChartreuse", "VLColorGreen", "VLColorSpringGreen", "VLColorCyan", "VLColorAzure", "VLColorBlue",
        "VLColorViolet", "VLColorMagenta", "VLColorRose" };
    static constexpr std::array<const char *, columns> shades { "VLColorShadeVeryPale", "VLColorShadePale",
        "VLColorShadeLight", "VLColorShadeSoft", "VLColorShadePure", "VLColorShadeDeep", "VLColorShadeDark",
        "VLColorShadeVeryDark", "VLColorShadeDarkest" };
    return VLPickerText(shades[size_t(column)]).arg(VLPickerText(hues[size_t(row - 1)]));
}

int VLColorMatrix::indexAtPoint(const QPointF &point)
{
    if (!QRectF(contentRect()).contains(point))
        return -1;
    const int column = std::clamp(int(std::floor((point.x() - inset) / swatchSize)), 0, columns - 1);
    const int row = std::clamp(int(std::floor((point.y() - inset) / swatchSize)), 0, rows - 1);
    return row * columns + column;
}

QRect VLColorMatrix::swatchRectForIndex(int index)
{
    if (index < 0 || index >= swatchCount)
        return {};
    return QRect(inset + (index % columns) * swatchSize, inset + (index / columns) * swatchSize, swatchSize,
        swatchSize);
}

int VLColorMatrix::indexAfterKey(int index, int key)
{
    switch (key) {
    case Qt::Key_Up:
        return index >= columns ? index - columns : index;
    case Qt::Key_Down:
        return index >= 0 && index < swatchCount - columns ? index + columns : index;
    case Qt::Key_Right:
        if (index < 0)
            return index;
        return index == swatchCount - 1 ? 0 : index + 1;
    case Qt::Key_Left:
        return index <= 0 ? swatchCount - 1 : index - 1;
    default:
        return index;
    }
}

QColor VLColorMatrix::selectedColor() const
{
    return m_selectedIndex >= 0 ? colorAtIndex(m_selectedIndex) : QColor();
}

void VLColorMatrix::setFocusedIndex(int index)
{
    if (index == m_focusedIndex)
        return;
    m_focusedIndex = index;
    update();
    if (index >= 0 && hasFocus())
        VLControlsAccessibilityNotifySelection(this);
}

void VLColorMatrix::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(contentRect(), VLControlBackgroundColor());
    for (int index = 0; index < swatchCount; ++index) {
        const QRect swatch = swatchRectForIndex(index);
        if (index == 0) {
            painter.fillRect(swatch, Qt::white);
            painter.save();
            painter.setClipRect(swatch);
            painter.setPen(QPen(Qt::red, 1));
            painter.drawLine(swatch.topLeft(), swatch.bottomRight() + QPoint(1, 1));
            painter.restore();
            continue;
        }
        painter.fillRect(swatch, colorAtIndex(index));
    }
    painter.setPen(QPen(VLSeparatorGreyColor(), 1));
    const QRect content = contentRect();
    for (int k = 0; k <= columns; ++k)
        painter.drawLine(QPointF(inset + k * swatchSize + 0.5, content.top()),
            QPointF(inset + k * swatchSize + 0.5, content.bottom() + 1));
    for (int k = 0; k <= rows; ++k)
        painter.drawLine(QPointF(content.left(), inset + k * swatchSize + 0.5),
            QPointF(content.right() + 1, inset + k * swatchSize + 0.5));
    if (m_focusedIndex >= 0) {
        // The focused swatch stands out from any swatch colour: a dark ring
        // inside a light one.
        const QRectF ring = QRectF(swatchRectForIndex(m_focusedIndex)).adjusted(-0.75, -0.75, 1.75, 1.75);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 3));
        painter.drawRect(ring);
        painter.setPen(QPen(VLAccentColor(), 1.5));
        painter.drawRect(ring);
    }
}

void VLColorMatrix::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each opening of the menu starts without a choice.
    m_selectedIndex = -1;
}

void VLColorMatrix::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging with a button down does not move the focus.
    if (event->buttons() != Qt::NoButton)
        return;
    setFocusedIndex(indexAtPoint(event->position()));
}

void VLColorMatrix::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocusedIndex(indexAtPoint(event->position()));
    m_pressedIndex = m_focusedIndex;
    event->accept();
}

void VLColorMatrix::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const int pressed = std::exchange(m_pressedIndex, -1);
    event->accept();
    if (pressed >= 0 && swatchRectForIndex(pressed).contains(event->position().toPoint()))
        choose(pressed);
}

void VLColorMatrix::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (hasFocus())
        return;
    m_lastFocusedIndex = m_focusedIndex;
    setFocusedIndex(-1);
}

void VLColorMatrix::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (m_focusedIndex >= 0)
            choose(m_focusedIndex);
        event->accept();
        return;
    }
    if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int next = indexAfterKey(m_focusedIndex, key);
    // Up from the top row is left to the menu, so that the keyboard can leave
    // the matrix for the items above it.
    if (next == m_focusedIndex && key == Qt::Key_Up) {
        event->ignore();
        return;
    }
    setFocusedIndex(next);
    event->accept();
}

void VLColorMatrix::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    setFocusedIndex(m_lastFocusedIndex >= 0 ? m_lastFocusedIndex : 0);
    VLControlsAccessibilityNotifySelection(this);
}

void VLColorMatrix::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_lastFocusedIndex = m_focusedIndex;
    setFocusedIndex(-1);
}

void VLColorMatrix::choose(int index)
{
    m_selectedIndex = index;
    if (m_action)
        m_action(this);
}
