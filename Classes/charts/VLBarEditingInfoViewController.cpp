#include "VLBarEditingInfoViewController.h"

#include "VLBarPositions.h"
#include "VLICUDateFormat.h"
#include "VLLocalizedString.h"
#include "VLPlanOptions.h"
#include "VLPlanServices.h"
#include "VLPopover.h"
#include "VLRowInfo.h"
#include "VLSharedColors.h"
#include "VLSmallSystemFont.h"
#include "VLTask.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

// ---- Shared helpers ----

QVariant VLBarEditingInfo::rowInfoValue(VLRowInfo *rowInfo)
{
    return QVariant::fromValue(static_cast<void *>(rowInfo));
}

VLRowInfo *VLBarEditingInfo::rowInfoFromValue(const QVariant &value)
{
    if (value.metaType().id() != QMetaType::VoidStar)
        return nullptr;
    return static_cast<VLRowInfo *>(value.value<void *>());
}

VLTask *VLBarEditingInfo::taskOfRow(const VLRowInfo *rowInfo)
{
    return rowInfo ? dynamic_cast<VLTask *>(rowInfo->entry()) : nullptr;
}

bool VLBarEditingInfo::isOnStartSide(const QPointF &point, const QRectF &barRect)
{
    if (barRect.width() <= 0 || barRect.height() <= 0)
        return false;
    return point.x() >= barRect.x() && point.x() <= barRect.x() + barRect.width() / 2 && point.y() >= barRect.y()
        && point.y() <= barRect.y() + barRect.height();
}

qint32 VLBarEditingInfo::linkTypeForDrag(const QPointF &sourcePoint, const QRectF &sourceRect, bool hasTarget,
                                          const QPointF &targetPoint, const QRectF &targetRect)
{
    const bool fromStart = isOnStartSide(sourcePoint, sourceRect);
    if (!hasTarget)
        return fromStart ? 3 : 1;
    const bool toStart = isOnStartSide(targetPoint, targetRect);
    if (fromStart)
        return toStart ? 3 : 2;
    return toStart ? 1 : 0;
}

QString VLBarEditingInfo::dateText(const VLTask &task, VLDateTime date)
{
    const VLPlanServices *project = task.project();
    if (!isDate(date) || !project)
        return QString();
    VLICUDateFormat *formatter = project->options().datesHaveTime() ? project->formatters().sharedLongDateFormatter()
                                                                    : project->formatters().sharedShortDateFormatter();
    return formatter ? formatter->format(dateFromVLDateTime(date)) : QString();
}

// ---- The controller ----

VLBarEditingInfoViewController::VLBarEditingInfoViewController()
    : m_view(new QWidget)
    , m_grid(new QGridLayout(m_view))
    , m_popover(nullptr)
{
    m_view->setAttribute(Qt::WA_TranslucentBackground);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_grid->setContentsMargins(10, 8, 10, 8);
    m_grid->setHorizontalSpacing(8);
    m_grid->setVerticalSpacing(3);
    m_popover = new VLPopover(m_view, this);
    m_popover->setBehavior(VLPopoverBehaviorApplicationDefined);
    m_popover->setPopoverAppearance(VLPopoverAppearanceHUD);
    // It follows the pointer: fading in and out at every gesture would lag.
    m_popover->setAnimates(false);
}

VLBarEditingInfoViewController::~VLBarEditingInfoViewController()
{
    if (m_observer)
        VLNotificationCenter::defaultCenter().removeObserver(m_observer);
}

bool VLBarEditingInfoViewController::isShown() const
{
    return m_popover->isShown();
}

void VLBarEditingInfoViewController::close()
{
    if (m_observer) {
        VLNotificationCenter::defaultCenter().removeObserver(m_observer);
        m_observer = 0;
    }
    m_host = nullptr;
    if (m_popover->isShown())
        m_popover->close();
}

QLabel *VLBarEditingInfoViewController::addRow(const QString &titleKey, const QString &titleFallback,
                                               QLabel **titleLabel)
{
    const int row = m_grid->rowCount();
    auto makeLabel = [this](Qt::Alignment alignment) {
        auto *label = new QLabel(m_view);
        label->setFont(VLSmallSystemFont());
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, VLHUDTextColor());
        label->setPalette(palette);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
        return label;
    };
    QLabel *title = makeLabel(Qt::AlignRight);
    title->setText(VLLocalizedString(VLBarEditingStringTable, titleKey, titleFallback));
    QLabel *value = makeLabel(Qt::AlignLeft);
    m_grid->addWidget(title, row, 0);
    m_grid->addWidget(value, row, 1);
    if (titleLabel)
        *titleLabel = title;
    return value;
}

void VLBarEditingInfoViewController::setEmphasized(QLabel *label, bool bold)
{
    QFont font = VLSmallSystemFont();
    font.setBold(bold);
    label->setFont(font);
}

void VLBarEditingInfoViewController::showAt(const QRectF &viewRect, VLBarEditingInfoHost *host,
                                            const QString &notification,
                                            std::function<void(const VLNotification &)> handler)
{
    if (!host || !host->infoPopoverWidget())
        return;
    m_host = host;
    m_view->adjustSize();
    QRect anchor = host->infoWidgetRect(viewRect);
    // The popover reads an empty rectangle as the whole view: a bar is never that.
    if (anchor.width() < 1)
        anchor.setWidth(1);
    if (anchor.height() < 1)
        anchor.setHeight(1);
    m_popover->showRelativeToRect(anchor, host->infoPopoverWidget(), VLPopoverEdgeLeft);
    if (!m_observer && handler) {
        m_observer = VLNotificationCenter::defaultCenter().addObserver(
            notification, nullptr, [this, handler](const VLNotification &note) {
                if (m_host && isShown())
                    handler(note);
            },
            this);
    }
}

QRectF VLBarEditingInfoViewController::anchorForTask(const VLTask &task, const VLBarEditingInfoHost &host)
{
    QRectF anchor = host.infoBarRects(task).trackingRect;
    const QRectF visible = host.infoVisibleRect();
    if (anchor.x() < visible.x())
        anchor.setX(visible.x());
    return anchor;
}
