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

// ---- VLSummaryGraphAreaStandIn ----

VLSummaryGraphAreaStandIn::VLSummaryGraphAreaStandIn(VLContentViewDisplayConfig *config, bool legend)
    : m_config(config)
    , m_legend(legend)
{
}

void VLSummaryGraphAreaStandIn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QColor fill = m_config ? m_config->backgroundColor() : QColor();
    if (!fill.isValid())
        fill = Qt::white;
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(rect(), fill);
    painter.setPen(VLSeparatorGreyColor());
    painter.drawLine(0, 0, width(), 0);
    if (!m_legend)
        return;
    painter.setPen(VLSecondaryTextColor());
    painter.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     VLLocalizedString(contentStandInStrings, QStringLiteral("VLViewNotYetAvailable")));
}
