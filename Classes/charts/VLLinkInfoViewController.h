// The popover of a link drag: which dependency the drag creates, from which
// task to which. The type follows the halves of the two bars the drag
// started and is over; the gesture creates the link with the type shown
// last.
#pragma once

#include "VLBarEditingInfoViewController.h"

class VLLinkInfoViewController : public VLBarEditingInfoViewController
{
public:
    static VLLinkInfoViewController *sharedController();
    VLLinkInfoViewController();

    // The popover beside the row's bar, at the left edge of the visible
    // area; the type from the side of the bar the drag starts on.
    void showRelativeToTaskInRow(VLRowInfo *rowInfo, VLBarEditingInfoHost *host, const QPointF &startPoint);
    void updateValuesForPredecessor(const VLTask *predecessor, const VLTask *successor, qint32 linkType);
    void onLinkInfoDidChange(const VLNotification &notification);
    // 0 finish-to-finish, 1 finish-to-start, 2 start-to-finish, 3 start-to-start.
    qint32 linkType() const { return m_linkType; }

    QLabel *titleLabel() const { return m_lblTitle; }
    QLabel *fromTitleLabel() const { return m_lblFromTitle; }
    QLabel *toTitleLabel() const { return m_lblToTitle; }
    QLabel *fromTaskLabel() const { return m_lblFromTask; }
    QLabel *toTaskLabel() const { return m_lblToTask; }

private:
    QLabel *m_lblTitle;
    QLabel *m_lblFromTitle = nullptr;
    QLabel *m_lblToTitle = nullptr;
    QLabel *m_lblFromTask;
    QLabel *m_lblToTask;
    qint32 m_linkType = 1;
};
