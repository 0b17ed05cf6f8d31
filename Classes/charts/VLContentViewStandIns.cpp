#include "VLContentViewStandIns.h"

#include "VLContentViewDisplayConfig.h"
#include "VLGridViewDisplayConfig.h"
#include "VLLocalizedString.h"
#include "VLProject.h"
#include "VLRowInfo.h"
#include "VLTableViewPartner.h"
#include "VLResource.h"
#include "VLScrollView.h"
#include "VLSharedColors.h"
#include "VLTableHeaderView.h"
#include "VLTask.h"

#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

const QString contentStandInStrings = QStringLiteral("VLDocumentWindowStrings");

} // namespace

// ---- VLViewPlaceholderStandIn ----

VLViewPlaceholderStandIn::VLViewPlaceholderStandIn(const QString &title)
    : m_title(title)
{
    setAccessibleName(title);
}

void VLViewPlaceholderStandIn::drawContentInRect(QPainter &painter, const QRectF &)
{
    const QRect area = rect().adjusted(24, 24, -24, -24);
    painter.setPen(VLSecondaryTextColor());
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("%1\n%2").arg(m_title, VLLocalizedString(contentStandInStrings,
                                                                             QStringLiteral("VLViewNotYetAvailable"))));
    if (hasFocus()) {
        painter.setPen(QPen(VLFocusRingColor(), 2));
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}
