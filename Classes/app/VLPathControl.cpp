#include "VLPathControl.h"

#include "VLActiveLook.h"
#include "VLContentViewDisplayConfig.h"
#include "VLFocusRing.h"
#include "VLPresentation.h"
#include "VLSharedColors.h"
#include "VLStringTables.h"
#include "VLToolbarStatusCell.h"

#include <QtCore/QtMath>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

VLPathItems pathItemsForPresentation(const VLPresentation &presentation)
{
    VLPathItems items;
    items.viewNames = VLPresentation::standartViewNames() + presentation.customViewNames();
    for (const QString &name : items.viewNames)
        items.viewTitles.append(VLPresentation::localizedNameForView(name));
    items.currentView = int(items.viewNames.indexOf(presentation.currentViewName()));
    if (const VLContentViewDisplayConfig *config = presentation.currentConfig(); config && config->hasTables()) {
        items.hasTables = true;
        items.tableNames = config->standardTableNames() + config->customTableNames();
        for (const QString &name : items.tableNames)
            items.tableTitles.append(config->localizedNameForTableWithName(name));
        items.currentTable = int(items.tableNames.indexOf(config->currentTableName()));
    }
    return items;
}

VLPathControl::VLPathControl(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(VLStringTables::localizedString(QStringLiteral("VLToolbarStrings"), QStringLiteral("PathControlName")));
    m_cell.setFont(font());
    VLRepaintOnActiveLookChange(this);
}

VLPathControl::~VLPathControl()
{
    if (m_openMenu)
        m_openMenu->deleteLater();
}

void VLPathControl::setTableCellVisible(bool visible)
{
    m_cell.setTableCellVisible(visible);
    if (!visible)
        m_focusedPart = 0;
    contentsDidChange();
}

void VLPathControl::setPathItems(const VLPathItems &items)
{
    m_cell.viewCell().setItems(items.viewNames, items.viewTitles, items.currentView);
    m_cell.tableCell().setItems(items.tableNames, items.tableTitles, items.currentTable);
    setTableCellVisible(items.hasTables);
}

void VLPathControl::contentsDidChange()
{
    QString description = m_cell.viewCell().titleOfSelectedItem();
    if (m_cell.tableCellVisible())
        description += QStringLiteral(" › ") + m_cell.tableCell().titleOfSelectedItem();
    setAccessibleDescription(description);
    updateGeometry();
    update();
}

QSize VLPathControl::sizeHint() const
{
    const QSizeF size = m_cell.cellSize();
    return QSize(qCeil(size.width()), VLToolbarStatusCell::buttonHeight(qCeil(size.height())));
}

QSize VLPathControl::minimumSizeHint() const
{
    return sizeHint();
}

void VLPathControl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        m_cell.setFont(font());
        contentsDidChange();
    } else if (event->type() == QEvent::EnabledChange) {
        update();
    }
}

void VLPathControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF frame(rect());
    m_cell.draw(painter, frame, this, isEnabled(), VLShowsActiveLook(this));
    if (VLFocusRing::shows(this)) {
        painter.setRenderHint(QPainter::Antialiasing);
        VLFocusRing::draw(painter, m_cell.focusRect(m_focusedPart, frame), 3, VLControlFaceColor());
    }
}

void VLPathControl::openPart(int part)
{
    if (!isEnabled() || (part == 1 && !m_cell.tableCellVisible()) || part < 0 || part > 1)
        return;
    VLPathPopUp &popUp = part == 0 ? m_cell.viewCell() : m_cell.tableCell();
    if (popUp.numberOfItems() == 0)
        return;
    if (m_openMenu)
        m_openMenu->deleteLater();
    QMenu *menu = popUp.makeMenu(this);
    m_openMenu = menu;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &QMenu::triggered, this, [this, part](QAction *action) {
        VLPathPopUp &chosen = part == 0 ? m_cell.viewCell() : m_cell.tableCell();
        chosen.chooseItemAtIndex(action->data().toInt());
        contentsDidChange();
    });
    // As a pop-up button does: the selected item lies over the part.
    const QRectF area = m_cell.partRect(part, QRectF(rect()));
    const QList<QAction *> actions = menu->actions();
    const int selected = popUp.indexOfSelectedItem();
    QAction *over = selected >= 0 ? actions.at(selected) : nullptr;
    menu->popup(mapToGlobal(QPoint(qRound(area.x()), over ? 0 : height())), over);
}

void VLPathControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    const int part = m_cell.partAtPoint(event->position(), QRectF(rect()));
    if (part < 0)
        return;
    m_focusedPart = part;
    openPart(part);
}

void VLPathControl::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        m_focusedPart = 0;
        update();
        return;
    case Qt::Key_Right:
        if (m_cell.tableCellVisible())
            m_focusedPart = 1;
        update();
        return;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        openPart(m_focusedPart);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void VLPathControl::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void VLPathControl::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}
