#include "VLAnimationContext.h"

#include <QtCore/QList>
#include <QtCore/QParallelAnimationGroup>
#include <QtCore/QPropertyAnimation>

namespace
{

struct OpenGroup {
    QParallelAnimationGroup *group;
    int durationMs;
};

// The groups of the animations blocks now running, innermost last.
QList<OpenGroup> &openGroups()
{
    static QList<OpenGroup> groups;
    return groups;
}

} // namespace

void VLAnimationContext::animate(const std::function<void()> &animations, const std::function<void()> &completion)
{
    animateWithDuration(DefaultDuration, animations, completion);
}

void VLAnimationContext::animateWithDuration(
    double seconds, const std::function<void()> &animations, const std::function<void()> &completion)
{
    auto *group = new QParallelAnimationGroup;
    openGroups().append({ group, int(qMax(0.0, seconds) * 1000) });
    try {
        if (animations)
            animations();
    } catch (...) {
        openGroups().removeLast();
        delete group;
        throw;
    }
    openGroups().removeLast();

    if (group->animationCount() == 0) {
        delete group;
        if (completion)
            completion();
        return;
    }
    if (completion)
        QObject::connect(group, &QAbstractAnimation::finished, group, completion);
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

bool VLAnimationContext::isInAnimationContext()
{
    return !openGroups().isEmpty();
}

void VLAnimationContext::setAnimatedProperty(QObject *target, const QByteArray &property, const QVariant &value)
{
    if (!target)
        return;
    if (!isInAnimationContext()) {
        target->setProperty(property.constData(), value);
        return;
    }
    const OpenGroup &open = openGroups().constLast();
    auto *animation = new QPropertyAnimation(target, property);
    animation->setDuration(open.durationMs);
    animation->setEndValue(value);
    open.group->addAnimation(animation);
}
