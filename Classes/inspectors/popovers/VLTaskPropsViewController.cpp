#include "VLTaskPropsViewController.h"

#include "VLDateTime.h"
#include "VLLocalizedString.h"
#include "VLSharedColors.h"
#include "VLSmallSystemFont.h"
#include "VLTask.h"
#include "VLTooltipPopover.h"

#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

namespace
{

const QString taskPropsTable = QStringLiteral("VLTaskPropsStrings");

QString taskPropsText(const char *key)
{
    return VLLocalizedString(taskPropsTable, QString::fromLatin1(key));
}

// The shared tooltip popover's timing and placement, with the task's lines
// as its content.
class TaskPropsPopover : public VLTooltipPopover
{
public:
    explicit TaskPropsPopover(QWidget *content)
        : VLTooltipPopover(content)
    {
    }
    using VLTooltipPopover::displayAtRect;
    using VLTooltipPopover::hideAndForget;
};

// Caption keys in the order of the value lines.
constexpr const char *captionKeys[] = { "Start", "Finish", "Duration", "Work", "CompleteThrough", "ActualDuration",
    "ActualWork" };

} // namespace

VLTaskPropsViewController &VLTaskPropsViewController::sharedController()
{
    // Lives as long as the program, as the other shared popovers do.
    static VLTaskPropsViewController *shared = new VLTaskPropsViewController;
    return *shared;
}

VLTaskPropsViewController::VLTaskPropsViewController()
{
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("VLTaskProps"));
    m_view->setAttribute(Qt::WA_TranslucentBackground);
    m_view->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QGridLayout(m_view);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(2);
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::WindowText, VLHUDTextColor());
    m_view->setPalette(palette);

    m_lblTitle = new QLabel(taskPropsText("TaskPropsTitle"));
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = VLSmallSystemFont();
    bold.setBold(true);
    m_lblTitle->setFont(bold);
    // A long name ends in an ellipsis rather than widening the popover
    // beyond the screen.
    m_lblTitle->setMaximumWidth(360);
    layout->addWidget(m_lblTitle, 0, 0, 1, 2);
    int row = 1;
    for (int i = 0; i < 7; ++i, ++row) {
        auto *caption = new QLabel(taskPropsText(captionKeys[i]));
        caption->setFont(VLSmallSystemFont());
        m_values[i] = new QLabel;
        m_values[i]->setFont(VLSmallSystemFont());
        m_values[i]->setObjectName(QString::fromLatin1(captionKeys[i]) + QStringLiteral("Value"));
        layout->addWidget(caption, row, 0, Qt::AlignRight);
        layout->addWidget(m_values[i], row, 1, Qt::AlignLeft);
    }
    m_popover = new TaskPropsPopover(m_view);
    initControls();
}

void VLTaskPropsViewController::initControls()
{
    const QString title = taskPropsText("TaskPropsTitle");
    if (!m_curTask) {
        m_lblTitle->setText(title);
        for (QLabel *value : m_values)
            value->clear();
        m_view->adjustSize();
        return;
    }
    const VLTask &task = *m_curTask;
    const VLPlanServices *project = task.project();
    m_lblTitle->setText(
        m_lblTitle->fontMetrics().elidedText(title + task.name(), Qt::ElideRight, m_lblTitle->maximumWidth()));
    auto date = [project](VLDateTime value) {
        return value == nullDate ? QString() : VLTask::messageDateText(project, value);
    };
    auto percent = [](qint64 value) { return QStringLiteral(" - %1%").arg(value); };
    m_values[0]->setText(date(task.start()));
    m_values[1]->setText(date(task.finish()));
    m_values[2]->setText(VLTask::durationStringValue(task.duration(), task.durationFormat(), project));
    m_values[3]->setText(VLTask::workStringValue(task.work(), project));
    m_values[4]->setText(date(task.completeThrough()));
    m_values[5]->setText(VLTask::durationStringValue(task.actualDuration(), task.durationFormat(), project)
        + percent(task.percentComplete()));
    m_values[6]->setText(VLTask::workStringValue(task.actualWork(), project) + percent(task.percentWorkComplete()));
    m_view->adjustSize();
}

QRect VLTaskPropsViewController::clippedDisplayRect(const QRect &barRect, const QRect &visibleRect)
{
    QRect rect = barRect;
    if (rect.x() + rect.width() > visibleRect.x() + visibleRect.width())
        rect.setWidth(visibleRect.x() + visibleRect.width() - rect.x());
    if (visibleRect.x() > rect.x()) {
        rect.setWidth(rect.width() - (visibleRect.x() - rect.x()));
        rect.moveLeft(visibleRect.x());
    }
    return rect;
}

void VLTaskPropsViewController::showForTask(VLTask *task, QWidget *view, const QRect &barRect)
{
    m_curTask = view ? task : nullptr;
    initControls();
    auto *popover = static_cast<TaskPropsPopover *>(m_popover);
    if (!m_curTask) {
        popover->hideAndForget();
        return;
    }
    popover->displayAtRect(clippedDisplayRect(barRect, view->rect()), view);
}

void VLTaskPropsViewController::hideAnimated(bool animated)
{
    const bool animates = m_popover->animates();
    m_popover->setAnimates(animated);
    static_cast<TaskPropsPopover *>(m_popover)->hideAndForget();
    m_popover->setAnimates(animates);
}

bool VLTaskPropsViewController::isShown() const
{
    return m_popover->isShown();
}

bool VLTaskPropsViewController::isPending() const
{
    return m_popover->displayTimer()->isActive() || m_popover->isShown();
}

QRect VLTaskPropsViewController::currentDisplayRect() const
{
    return m_popover->currentDisplayRect();
}

QWidget *VLTaskPropsViewController::currentDisplayView() const
{
    return m_popover->currentDisplayView();
}

const QTimer *VLTaskPropsViewController::displayTimer() const
{
    return m_popover->displayTimer();
}

const QTimer *VLTaskPropsViewController::hideTimer() const
{
    return m_popover->hideTimer();
}

QString VLTaskPropsViewController::titleText() const
{
    return m_lblTitle->text();
}

QStringList VLTaskPropsViewController::valueTexts() const
{
    QStringList texts;
    for (const QLabel *value : m_values)
        texts.append(value->text());
    return texts;
}
