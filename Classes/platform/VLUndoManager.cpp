#include "VLUndoManager.h"

#include "VLLocalizedString.h"
#include "VLNotificationCenter.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

Q_LOGGING_CATEGORY(lcUndo, "velaro.undo")

namespace
{

const QString mainMenuStrings = QStringLiteral("VLMainMenuStrings");

// Table texts may be written with either placeholder.
QString withActionName(QString format, const QString &actionName)
{
    return format.contains(QLatin1String("%@")) ? format.replace(QLatin1String("%@"), actionName)
                                                : format.arg(actionName);
}

template<typename F> struct ScopeExit {
    F f;
    ~ScopeExit() { f(); }
};
template<typename F> ScopeExit(F) -> ScopeExit<F>;

} // namespace

struct VLUndoManager::Group {
    // An item is either an inverse or a group closed while this one was open.
    struct Item {
        const void *target = nullptr;
        Action action;
        GroupPtr group;
    };
    std::vector<Item> items;
    QString actionName;
    QVariant userInfo;

    bool isEmpty() const { return items.empty(); }

    // Inverses run newest first, so that each one sees the state the next
    // newer one left behind.
    void replay() const
    {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (it->group)
                it->group->replay();
            else if (it->action)
                it->action();
        }
    }

    void removeActionsWithTarget(const void *target)
    {
        std::erase_if(items, [target](const Item &item) {
            if (!item.group)
                return item.target == target;
            item.group->removeActionsWithTarget(target);
            return item.group->isEmpty();
        });
    }

    QVariantMap notificationInfo() const
    {
        return { { VLUndoManagerActionNameKey, actionName }, { VLUndoManagerGroupUserInfoKey, userInfo } };
    }
};

VLUndoManager::VLUndoManager(VLNotificationCenter *center)
    : m_center(center ? center : &VLNotificationCenter::defaultCenter())
    , m_timerContext(std::make_unique<QObject>())
{
}

VLUndoManager::~VLUndoManager() = default;

void VLUndoManager::post(const QString &name, const QVariantMap &userInfo)
{
    m_center->postNotification(name, this, userInfo);
}

void VLUndoManager::registerUndo(const void *target, Action action)
{
    if (m_disableCount > 0)
        return;
    if (m_openGroups.empty()) {
        if (!m_groupsByEvent) {
            qCWarning(lcUndo) << "undo registered outside of a group while not grouping by event; dropped";
            return;
        }
        openGroup(true);
    }
    if (!m_undoing && !m_redoing)
        m_redoStack.clear();
    if (m_passGroupOpen)
        scheduleRunLoopPassEnd();
    m_openGroups.back()->items.push_back(Group::Item { target, std::move(action), nullptr });
}

void VLUndoManager::setGroupsByEvent(bool groupsByEvent)
{
    m_groupsByEvent = groupsByEvent;
}

void VLUndoManager::scheduleRunLoopPassEnd()
{
    if (m_passEndScheduled || !QCoreApplication::instance())
        return;
    m_passEndScheduled = true;
    QTimer::singleShot(0, m_timerContext.get(), [this] {
        m_passEndScheduled = false;
        runLoopPassEnded();
    });
}

void VLUndoManager::runLoopPassEnded()
{
    if (!m_passGroupOpen || m_undoing || m_redoing)
        return;
    // An explicit group still open (a command waiting for a completion) keeps
    // the pass's group open until it ends.
    if (m_openGroups.size() > 1) {
        m_passEndedWhileNested = true;
        return;
    }
    closeGroup();
}

void VLUndoManager::openGroup(bool implicit)
{
    const bool replaying = m_undoing || m_redoing;
    if (!replaying)
        post(VLUndoManagerCheckpointNotification);
    auto group = std::make_shared<Group>();
    if (m_openGroups.empty()) {
        m_passGroupOpen = implicit;
        m_passEndedWhileNested = false;
        if (implicit)
            scheduleRunLoopPassEnd();
        if (!replaying && m_userInfoProvider)
            group->userInfo = m_userInfoProvider();
    }
    m_openGroups.push_back(std::move(group));
    post(VLUndoManagerDidOpenUndoGroupNotification);
}

void VLUndoManager::closeGroup()
{
    post(VLUndoManagerWillCloseUndoGroupNotification);
    GroupPtr group = std::move(m_openGroups.back());
    m_openGroups.pop_back();
    if (m_openGroups.empty()) {
        m_passGroupOpen = false;
        m_passEndedWhileNested = false;
        // Steps without inverses are not steps.
        if (!group->isEmpty())
            pushGroup(m_undoing ? m_redoStack : m_undoStack, std::move(group));
    } else {
        if (!group->isEmpty())
            m_openGroups.back()->items.push_back(Group::Item { nullptr, {}, std::move(group) });
        if (m_openGroups.size() == 1 && m_passGroupOpen && m_passEndedWhileNested)
            scheduleRunLoopPassEnd();
    }
    if (!m_undoing && !m_redoing)
        post(VLUndoManagerCheckpointNotification);
    post(VLUndoManagerDidCloseUndoGroupNotification);
}

void VLUndoManager::beginUndoGrouping()
{
    if (m_groupsByEvent && m_openGroups.empty() && !m_undoing && !m_redoing)
        openGroup(true);
    openGroup(false);
}

void VLUndoManager::endUndoGrouping()
{
    if (m_openGroups.empty()) {
        qCWarning(lcUndo) << "endUndoGrouping without a matching beginUndoGrouping";
        return;
    }
    closeGroup();
}

VLUndoManager::Group *VLUndoManager::namedGroup() const
{
    if (!m_openGroups.empty())
        return m_openGroups.front().get();
    return m_undoStack.empty() ? nullptr : m_undoStack.back().get();
}

void VLUndoManager::setActionName(const QString &actionName)
{
    // Loading runs with registration off; its setters must not rename the
    // user's last step.
    if (m_disableCount > 0)
        return;
    if (Group *group = namedGroup())
        group->actionName = actionName;
}

QString VLUndoManager::undoActionName() const
{
    if (!m_undoing && !m_redoing) {
        const bool openSteps = std::any_of(
            m_openGroups.begin(), m_openGroups.end(), [](const GroupPtr &group) { return !group->isEmpty(); });
        if (openSteps)
            return m_openGroups.front()->actionName;
    }
    return m_undoStack.empty() ? QString() : m_undoStack.back()->actionName;
}

QString VLUndoManager::redoActionName() const
{
    return m_redoStack.empty() ? QString() : m_redoStack.back()->actionName;
}

QString VLUndoManager::undoMenuItemTitle() const
{
    return undoMenuTitleForUndoActionName(undoActionName());
}

QString VLUndoManager::redoMenuItemTitle() const
{
    return redoMenuTitleForUndoActionName(redoActionName());
}

QString VLUndoManager::undoMenuTitleForUndoActionName(const QString &actionName)
{
    if (actionName.isEmpty())
        return VLLocalizedString(mainMenuStrings, VLUndoMenuTitleKey, QStringLiteral("Undo"));
    return withActionName(
        VLLocalizedString(mainMenuStrings, VLUndoMenuTitleFormatKey, QStringLiteral("Undo %@")), actionName);
}

QString VLUndoManager::redoMenuTitleForUndoActionName(const QString &actionName)
{
    if (actionName.isEmpty())
        return VLLocalizedString(mainMenuStrings, VLRedoMenuTitleKey, QStringLiteral("Redo"));
    return withActionName(
        VLLocalizedString(mainMenuStrings, VLRedoMenuTitleFormatKey, QStringLiteral("Redo %@")), actionName);
}

void VLUndoManager::setGroupUserInfo(const QVariant &userInfo)
{
    if (m_disableCount > 0)
        return;
    if (Group *group = namedGroup())
        group->userInfo = userInfo;
}

QVariant VLUndoManager::groupUserInfo() const
{
    const Group *group = namedGroup();
    return group ? group->userInfo : QVariant();
}

QVariant VLUndoManager::undoGroupUserInfo() const
{
    return m_undoStack.empty() ? QVariant() : m_undoStack.back()->userInfo;
}

QVariant VLUndoManager::redoGroupUserInfo() const
{
    return m_redoStack.empty() ? QVariant() : m_redoStack.back()->userInfo;
}

void VLUndoManager::setGroupUserInfoProvider(std::function<QVariant()> provider)
{
    m_userInfoProvider = std::move(provider);
}

bool VLUndoManager::closePassGroupBeforeReplay()
{
    if (m_undoing || m_redoing) {
        qCWarning(lcUndo) << "undo or redo requested while undoing or redoing; ignored";
        return false;
    }
    if (m_openGroups.size() > 1) {
        qCWarning(lcUndo) << "undo or redo requested inside an open undo group; ignored";
        return false;
    }
    if (!m_openGroups.empty())
        closeGroup();
    return true;
}

void VLUndoManager::undo()
{
    if (!closePassGroupBeforeReplay())
        return;
    undoNestedGroup();
}

void VLUndoManager::redo()
{
    if (!closePassGroupBeforeReplay() || m_redoStack.empty())
        return;
    GroupPtr group = std::move(m_redoStack.back());
    m_redoStack.pop_back();
    performGroup(std::move(group), false);
}

void VLUndoManager::undoNestedGroup()
{
    if (m_undoing || m_redoing) {
        qCWarning(lcUndo) << "undoNestedGroup while undoing or redoing; ignored";
        return;
    }
    GroupPtr group;
    if (!m_openGroups.empty()) {
        auto &items = m_openGroups.back()->items;
        if (items.empty() || !items.back().group) {
            qCWarning(lcUndo) << "undoNestedGroup: the open group ends in no closed group";
            return;
        }
        group = std::move(items.back().group);
        items.pop_back();
    } else {
        if (m_undoStack.empty())
            return;
        group = std::move(m_undoStack.back());
        m_undoStack.pop_back();
    }
    performGroup(std::move(group), true);
}

void VLUndoManager::performGroup(GroupPtr group, bool undoing)
{
    post(undoing ? VLUndoManagerWillUndoChangeNotification : VLUndoManagerWillRedoChangeNotification,
        group->notificationInfo());
    {
        // The inverses record into a group of their own, on the other stack,
        // whatever is open meanwhile.
        m_suspendedGroups = std::exchange(m_openGroups, {});
        const bool passGroupOpen = std::exchange(m_passGroupOpen, false);
        const bool passEndedWhileNested = std::exchange(m_passEndedWhileNested, false);
        m_undoing = undoing;
        m_redoing = !undoing;
        ScopeExit restore { [&] {
            if (m_openGroups.size() > 1)
                qCWarning(lcUndo) << "an inverse left" << m_openGroups.size() - 1 << "undo groups open; closed";
            while (!m_openGroups.empty())
                closeGroup();
            m_undoing = false;
            m_redoing = false;
            m_openGroups = std::exchange(m_suspendedGroups, {});
            m_passGroupOpen = passGroupOpen;
            m_passEndedWhileNested = passEndedWhileNested;
            if (m_passGroupOpen)
                scheduleRunLoopPassEnd();
        } };
        openGroup(false);
        // A replayed step keeps its name and user info unless an inverse sets others.
        m_openGroups.front()->actionName = group->actionName;
        m_openGroups.front()->userInfo = group->userInfo;
        group->replay();
    }
    post(undoing ? VLUndoManagerDidUndoChangeNotification : VLUndoManagerDidRedoChangeNotification,
        group->notificationInfo());
}

bool VLUndoManager::canUndo() const
{
    if (!m_undoStack.empty())
        return true;
    if (m_undoing || m_redoing)
        return false;
    return std::any_of(
        m_openGroups.begin(), m_openGroups.end(), [](const GroupPtr &group) { return !group->isEmpty(); });
}

bool VLUndoManager::canRedo() const
{
    return !m_redoStack.empty();
}

void VLUndoManager::setLevelsOfUndo(int levels)
{
    m_levelsOfUndo = std::max(0, levels);
    trim(m_undoStack);
    trim(m_redoStack);
}

void VLUndoManager::pushGroup(std::vector<GroupPtr> &stack, GroupPtr group)
{
    stack.push_back(std::move(group));
    trim(stack);
}

void VLUndoManager::trim(std::vector<GroupPtr> &stack)
{
    if (m_levelsOfUndo > 0 && stack.size() > size_t(m_levelsOfUndo))
        stack.erase(stack.begin(), stack.end() - m_levelsOfUndo);
}

void VLUndoManager::disableUndoRegistration()
{
    ++m_disableCount;
}

void VLUndoManager::enableUndoRegistration()
{
    if (m_disableCount == 0) {
        qCWarning(lcUndo) << "enableUndoRegistration without a matching disableUndoRegistration";
        return;
    }
    --m_disableCount;
}

void VLUndoManager::removeAllActions()
{
    m_undoStack.clear();
    m_redoStack.clear();
    // Open groups stay open so that their begin/end calls stay balanced.
    for (const auto &group : m_openGroups)
        group->items.clear();
    for (const auto &group : m_suspendedGroups)
        group->items.clear();
    m_disableCount = 0;
    // What can be undone changed: menus follow.
    post(VLUndoManagerCheckpointNotification);
}

void VLUndoManager::removeAllActionsWithTarget(const void *target)
{
    if (!target)
        return;
    for (auto *stack : { &m_undoStack, &m_redoStack }) {
        std::erase_if(*stack, [target](const GroupPtr &group) {
            group->removeActionsWithTarget(target);
            return group->isEmpty();
        });
    }
    for (auto *groups : { &m_openGroups, &m_suspendedGroups }) {
        for (const auto &group : *groups)
            group->removeActionsWithTarget(target);
    }
    post(VLUndoManagerCheckpointNotification);
}
