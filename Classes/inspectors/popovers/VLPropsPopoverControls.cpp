#include "VLPropsPopoverControls.h"

#include "VLComboBox.h"
#include "VLDatePicker.h"
#include "VLPopover.h"
#include "VLStepper.h"
#include "VLTextField.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

VLPopover *VLPropsPopoverMake(QWidget *content, VLPopoverDelegate *delegate, quint64 behavior)
{
    auto *popover = new VLPopover(content);
    popover->setBehavior(behavior);
    popover->setCanBecomeKey(true);
    popover->setDelegate(delegate);
    return popover;
}

namespace
{

// Watches every control of the content: the controls take Escape for their
// own edit, so the popover window would never see it.
class PropsPopoverEscape : public QObject
{
public:
    PropsPopoverEscape(VLPopover *popover, std::function<void()> discard)
        : QObject(popover->contentView())
        , m_popover(popover)
        , m_discard(std::move(discard))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !m_popover->isShown())
            return false;
        auto *receiver = static_cast<QWidget *>(watched);
        if (QApplication::activePopupWidget() || receiver->window() != m_popover->popoverWindow())
            return false;
        if (const auto *combo = dynamic_cast<const VLComboBox *>(receiver); combo && combo->isPopupVisible())
            return false;
        if (const auto *picker = dynamic_cast<const VLDatePicker *>(receiver); picker && picker->isPopoverShown())
            return false;
        key->accept();
        m_discard();
        m_popover->close();
        return true;
    }

private:
    VLPopover *m_popover;
    std::function<void()> m_discard;
};

} // namespace

void VLPropsPopoverCloseOnEscape(VLPopover *popover, std::function<void()> discard)
{
    QWidget *content = popover->contentView();
    auto *filter = new PropsPopoverEscape(popover, std::move(discard));
    content->installEventFilter(filter);
    for (QWidget *child : content->findChildren<QWidget *>())
        child->installEventFilter(filter);
}

QGridLayout *VLPropsPopoverFormLayout(QWidget *content)
{
    auto *layout = new QGridLayout(content);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(8);
    return layout;
}

void VLPropsPopoverKeepInFront(VLPopover *popover, QWidget *shownView, QWidget *requestedView)
{
    QWidget *shownWindow = shownView ? shownView->window() : nullptr;
    if (!shownWindow || !requestedView || shownWindow == requestedView->window())
        return;
    shownWindow->raise();
    shownWindow->activateWindow();
    if (QWidget *window = popover->popoverWindow())
        window->activateWindow();
}

QLabel *VLPropsPopoverTitleLabel(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void VLPropsPopoverConnectStepper(
    VLStepper *stepper, const QString &accessibleName, std::function<void(int steps)> clicked)
{
    stepper->setRange(-1, 1);
    stepper->setValue(0);
    stepper->setAccessibleName(accessibleName);
    // Only the arrows are the control; the resting 0 says nothing.
    stepper->setFixedWidth(22);
    QObject::connect(stepper, &QSpinBox::valueChanged, stepper, [stepper, clicked](int steps) {
        if (steps == 0)
            return;
        {
            const QSignalBlocker blocker(stepper);
            stepper->setValue(0);
        }
        clicked(steps);
    });
}

void VLPropsPopoverConnectField(
    QLineEdit *field, QWidget *context, std::function<void()> edited, std::function<void()> commit)
{
    QObject::connect(field, &QLineEdit::textEdited, context, [edited] { edited(); });
    // Return: the field's own action where it has one, else returnPressed.
    if (auto *text = dynamic_cast<VLTextField *>(field))
        text->setAction(commit);
    else if (auto *combo = dynamic_cast<VLComboBox *>(field->parentWidget()))
        combo->setAction(commit);
    else
        QObject::connect(field, &QLineEdit::returnPressed, context, [commit] { commit(); });
    QObject::connect(field, &QLineEdit::editingFinished, context, [commit] { commit(); });
}
