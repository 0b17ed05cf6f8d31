#include "VLTagsGridCell.h"

#include "VLCommons.h"
#include "VLGridView.h"
#include "VLLocalizedString.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPixmap>
#include <QtWidgets/QMenu>

#include <cmath>

namespace {

QIcon VLTagsGridCellSwatch(const QColor &color)
{
    QPixmap pixmap(32, 32);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(QPointF(8, 8), 6, 6);
    return QIcon(pixmap);
}

} // namespace

VLTagsGridCell::VLTagsGridCell()
    : m_contextMenu(std::make_unique<QMenu>(QStringLiteral("TagsMenu")))
{
    setWraps(false);
    buildContextMenu();
}

VLTagsGridCell::~VLTagsGridCell() = default;

QString VLTagsGridCell::className() const
{
    return QStringLiteral("VLTagsGridCell");
}

std::unique_ptr<VLTextGridCell> VLTagsGridCell::makeEmptyCopy() const
{
    return std::make_unique<VLTagsGridCell>();
}

const QList<QColor> &VLTagsGridCell::tagColors()
{
    // Whole 8-bit components: a tag read back from its name is equal to it.
    static const QList<QColor> colors { QColor(255, 0, 0), QColor(255, 128, 0), QColor(255, 255, 0),
        QColor(0, 255, 0), QColor(0, 0, 255), QColor(128, 0, 128), QColor(128, 128, 128) };
    return colors;
}

QString VLTagsGridCell::tagTitleKey(qsizetype index)
{
    static const char *const keys[] = { "VLTagRed", "VLTagOrange", "VLTagYellow", "VLTagGreen", "VLTagBlue",
        "VLTagPurple", "VLTagGray" };
    return index >= 0 && index < qsizetype(std::size(keys)) ? QString::fromLatin1(keys[index]) : QString();
}

QList<QColor> VLTagsGridCell::colorsOfValue(const QVariant &value)
{
    QList<QColor> colors;
    if (value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QVariantList)
        return colors;
    for (const QVariant &item : value.toList()) {
        const QColor color = item.typeId() == QMetaType::QColor ? item.value<QColor>()
                                                                 : QColor::fromString(item.toString());
        if (color.isValid())
            colors.append(QColor(color.rgba()));
    }
    return colors;
}

void VLTagsGridCell::buildContextMenu()
{
    m_contextMenu->clear();
    const QList<QColor> &colors = tagColors();
    for (qsizetype index = 0; index < colors.size(); ++index) {
        QAction *item = m_contextMenu->addAction(VLTagsGridCellSwatch(colors.at(index)),
            VLLocalizedString(VLStandardStringTable, tagTitleKey(index), QString("")));
        item->setData(int(index));
        item->setCheckable(true);
        // The menu has switched the item already: undo that, the click
        // switches it.
        QObject::connect(item, &QAction::triggered, m_contextMenu.get(), [this, item](bool checked) {
            item->setChecked(!checked);
            onMenuItemClicked(item);
        });
    }
}

double VLTagsGridCell::buttonSide() const
{
    return 13 * std::min(scaleFactor(), 1.0);
}

QRectF VLTagsGridCell::buttonRectForCellRect(const QRectF &cellRect) const
{
    const double side = buttonSide();
    return QRectF(cellRect.x() + cellRect.width() - side, cellRect.y() + cellRect.height() - side, side, side);
}

QRectF VLTagsGridCell::textRectForCellRect(const QRectF &cellRect) const
{
    QRectF rect = VLTextGridCell::textRectForCellRect(cellRect);
    rect.setWidth(rect.width() - buttonSide());
    return rect;
}

QList<QPointF> VLTagsGridCell::dotCentersForCellRect(const QRectF &cellRect, double *radius) const
{
    const double r = std::ceil((cellRect.height() - 6) / 2);
    if (radius)
        *radius = r;
    QList<QPointF> centers;
    QPointF center(cellRect.x() + 3 + r, cellRect.y() + cellRect.height() / 2);
    for (qsizetype i = 0; i < tagColorsOfValue().size(); ++i) {
        centers.append(center);
        center.rx() += r;
    }
    return centers;
}

void VLTagsGridCell::drawWithFrame(const QRectF &cellRect, QWidget *view, QPainter &painter)
{
    rememberView(cellRect, view);
    if (isPastLastData())
        return;
    painter.save();
    painter.setClipRect(cellRect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    double radius = 0;
    const QList<QPointF> centers = dotCentersForCellRect(cellRect, &radius);
    const QList<QColor> colors = tagColorsOfValue();
    for (qsizetype i = 0; i < centers.size(); ++i) {
        QColor fill = colors.at(i);
        fill.setAlphaF(0.9f * fill.alphaF());
        painter.setBrush(fill);
        painter.setPen(QPen(colors.at(i), 1));
        painter.drawEllipse(centers.at(i), radius, radius);
    }
    painter.restore();
    if (focused() && isEnabled())
        drawDownArrowInRect(buttonRectForCellRect(cellRect), painter);
}

bool VLTagsGridCell::mouseDownAtPoint(const QPointF &point, const QRectF &cellRect, QWidget *view)
{
    rememberView(cellRect, view);
    m_tracking = false;
    if (textRectForCellRect(cellRect).contains(point) || !buttonRectForCellRect(cellRect).contains(point))
        return false;
    m_tracking = true;
    m_lastTrackedPoint = point;
    return true;
}

void VLTagsGridCell::mouseDraggedToPoint(const QPointF &point)
{
    if (m_tracking)
        m_lastTrackedPoint = point;
}

bool VLTagsGridCell::mouseUpAtPoint(const QPointF &point)
{
    if (!m_tracking)
        return false;
    m_tracking = false;
    m_lastTrackedPoint = point;
    QWidget *view = controlView();
    if (!buttonRectForCellRect(lastValidFrame()).contains(m_lastTrackedPoint) || !view || !isEnabled()
        || isPastLastData())
        return false;
    showMenuWithFrame(lastValidFrame(), view);
    return true;
}

bool VLTagsGridCell::keyDownWithText(const QString &text, const QRectF &cellRect, QWidget *view)
{
    rememberView(cellRect, view);
    if (!isActionKeyText(text) || !view || !isEnabled() || isPastLastData())
        return false;
    showMenuWithFrame(cellRect, view);
    return true;
}

void VLTagsGridCell::showMenuWithFrame(const QRectF &cellRect, QWidget *view)
{
    const QList<QColor> colors = tagColorsOfValue();
    const QList<QColor> &tags = tagColors();
    for (QAction *item : m_contextMenu->actions()) {
        const qsizetype index = item->data().toInt();
        item->setChecked(index >= 0 && index < tags.size() && colors.contains(tags.at(index)));
    }
    if (view)
        m_contextMenu->popup(view->mapToGlobal(QPointF(cellRect.x(), cellRect.y() + cellRect.height()).toPoint()));
}

void VLTagsGridCell::onMenuItemClicked(QAction *item)
{
    if (!item)
        return;
    item->setChecked(!item->isChecked());
    QStringList names;
    for (QAction *action : m_contextMenu->actions()) {
        if (action->isChecked())
            names.append(tagColors().at(action->data().toInt()).name());
    }
    setObjectValue(names);
    QWidget *view = controlView();
    if (!view)
        return;
    if (auto *grid = dynamic_cast<VLGridView *>(view))
        grid->setValueForFocusedCell(names);
    view->update(lastValidFrame().toAlignedRect());
}
