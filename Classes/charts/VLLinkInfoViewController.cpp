#include "VLLinkInfoViewController.h"

#include "VLBarPositions.h"
#include "VLCommons.h"
#include "VLLocalizedString.h"
#include "VLSharedColors.h"
#include "VLSmallSystemFont.h"
#include "VLTask.h"
#include "VLTextAttributes.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace
{

struct VLLinkInfoTexts {
    const char *nameKey;
    const char *nameFallback;
    const char *fromKey;
    const char *fromFallback;
    const char *toKey;
    const char *toFallback;
};

// By link type: 0 finish-to-finish, 1 finish-to-start, 2 start-to-finish, 3 start-to-start.
constexpr VLLinkInfoTexts linkInfoTexts[4] = {
    { "VLFinishToFinish", "Finish-to-Finish", "FromFinishOf", "From finish of", "ToFinishOf", "To finish of" },
    { "VLFinishToStart", "Finish-to-Start", "FromFinishOf", "From finish of", "ToStartOf", "To start of" },
    { "VLStartToFinish", "Start-to-Finish", "FromStartOf", "From start of", "ToFinishOf", "To finish of" },
    { "VLStartToStart", "Start-to-Start", "FromStartOf", "From start of", "ToStartOf", "To start of" },
};

QString linkInfoTaskName(const VLTask *task)
{
    return task ? textCutForChart(task->name()) : QString();
}

} // namespace

VLLinkInfoViewController *VLLinkInfoViewController::sharedController()
{
    static VLLinkInfoViewController *controller = new VLLinkInfoViewController;
    return controller;
}

VLLinkInfoViewController::VLLinkInfoViewController()
    : m_lblTitle(new QLabel(view()))
{
    QFont titleFont = VLSmallSystemFont();
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);
    QPalette palette = m_lblTitle->palette();
    palette.setColor(QPalette::WindowText, VLHUDTextColor());
    m_lblTitle->setPalette(palette);
    grid()->addWidget(m_lblTitle, 0, 0, 1, 2, Qt::AlignHCenter);
    m_lblFromTask = addRow(QStringLiteral("FromFinishOf"), QStringLiteral("From finish of"), &m_lblFromTitle);
    m_lblToTask = addRow(QStringLiteral("ToStartOf"), QStringLiteral("To start of"), &m_lblToTitle);
    updateValuesForPredecessor(nullptr, nullptr, m_linkType);
}

void VLLinkInfoViewController::updateValuesForPredecessor(const VLTask *predecessor, const VLTask *successor,
                                                          qint32 linkType)
{
    const VLLinkInfoTexts &texts = linkInfoTexts[linkType >= 0 && linkType < 4 ? linkType : 1];
    const QString linkName = VLLocalizedString(VLStandardStringTable, QString::fromLatin1(texts.nameKey),
                                               QString::fromLatin1(texts.nameFallback));
    m_lblTitle->setText(linkName + QLatin1Char(' ')
                        + VLLocalizedString(VLBarEditingStringTable, QStringLiteral("Link"), QStringLiteral("Link")));
    m_lblFromTitle->setText(VLLocalizedString(VLBarEditingStringTable, QString::fromLatin1(texts.fromKey),
                                              QString::fromLatin1(texts.fromFallback)));
    m_lblToTitle->setText(VLLocalizedString(VLBarEditingStringTable, QString::fromLatin1(texts.toKey),
                                            QString::fromLatin1(texts.toFallback)));
    m_lblFromTask->setText(linkInfoTaskName(predecessor));
    m_lblToTask->setText(linkInfoTaskName(successor));
}

void VLLinkInfoViewController::showRelativeToTaskInRow(VLRowInfo *rowInfo, VLBarEditingInfoHost *host,
                                                       const QPointF &startPoint)
{
    const VLTask *task = VLBarEditingInfo::taskOfRow(rowInfo);
    if (!task || !host)
        return;
    const QRectF bar = host->infoBarRects(*task).barRect;
    m_linkType = VLBarEditingInfo::isOnStartSide(startPoint, bar) ? 3 : 1;
    updateValuesForPredecessor(task, nullptr, m_linkType);
    const QRectF anchor(host->infoVisibleRect().x(), bar.y(), bar.width(), bar.height());
    showAt(anchor, host, VLLinkingInfoDidChangeNotification,
           [this](const VLNotification &note) { onLinkInfoDidChange(note); });
}

void VLLinkInfoViewController::onLinkInfoDidChange(const VLNotification &notification)
{
    const QVariantMap &info = notification.userInfo;
    const VLTask *predecessor = info.value(QStringLiteral("Predecessor")).value<VLTask *>();
    const VLTask *successor = info.value(QStringLiteral("Successor")).value<VLTask *>();
    // A missing rectangle is the zero rectangle: its point is on no start side.
    m_linkType = VLBarEditingInfo::linkTypeForDrag(info.value(QStringLiteral("SourcePoint")).toPointF(),
                                                   info.value(QStringLiteral("SourceRect")).toRectF(),
                                                   successor != nullptr,
                                                   info.value(QStringLiteral("TargetPoint")).toPointF(),
                                                   info.value(QStringLiteral("TargetRect")).toRectF());
    updateValuesForPredecessor(predecessor, successor, m_linkType);
    view()->adjustSize();
}
