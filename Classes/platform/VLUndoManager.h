// Undo manager with the desktop platform's semantics: inverse closures
// registered against a target, everything registered during one pass of the
// event loop forming one undo step, explicit nestable groups, action names,
// and registrations made while undoing recorded for redo (and the reverse), so
// that an inverse which registers its own inverse makes redo work.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class QObject;
class VLNotificationCenter;

// Posted with the undo manager as object. The checkpoint also follows the
// removal of steps, so that whatever shows what can be undone hears of every
// change of it from a checkpoint, a closed group, an undo or a redo.
inline const QString VLUndoManagerCheckpointNotification = QStringLiteral("VLUndoManagerCheckpointNotification");
inline const QString VLUndoManagerDidOpenUndoGroupNotification
    = QStringLiteral("VLUndoManagerDidOpenUndoGroupNotification");
inline const QString VLUndoManagerWillCloseUndoGroupNotification
    = QStringLiteral("VLUndoManagerWillCloseUndoGroupNotification");
inline const QString VLUndoManagerDidCloseUndoGroupNotification
    = QStringLiteral("VLUndoManagerDidCloseUndoGroupNotification");
inline const QString VLUndoManagerWillUndoChangeNotification
    = QStringLiteral("VLUndoManagerWillUndoChangeNotification");
inline const QString VLUndoManagerDidUndoChangeNotification = QStringLiteral("VLUndoManagerDidUndoChangeNotification");
inline const QString VLUndoManagerWillRedoChangeNotification
    = QStringLiteral("VLUndoManagerWillRedoChangeNotification");
inline const QString VLUndoManagerDidRedoChangeNotification = QStringLiteral("VLUndoManagerDidRedoChangeNotification");
// User-info keys of the will/did undo and redo notifications: the action name
// and the user info of the group being undone or redone.
inline const QString VLUndoManagerActionNameKey = QStringLiteral("VLUndoManagerActionName");
inline const QString VLUndoManagerGroupUserInfoKey = QStringLiteral("VLUndoManagerGroupUserInfo");

// Menu titles, table "VLMainMenuStrings".
inline const QString VLUndoMenuTitleKey = QStringLiteral("VLMenuUndo");
inline const QString VLUndoMenuTitleFormatKey = QStringLiteral("VLMenuUndoActionFormat");
inline const QString VLRedoMenuTitleKey = QStringLiteral("VLMenuRedo");
inline const QString VLRedoMenuTitleFormatKey = QStringLiteral("VLMenuRedoActionFormat");

class VLUndoManager
{
public:
    using Action = std::function<void()>;

    // Notifications go to center, the default centre when none is given.
    explicit VLUndoManager(VLNotificationCenter *center = nullptr);
    ~VLUndoManager();
    VLUndoManager(const VLUndoManager &) = delete;
    VLUndoManager &operator=(const VLUndoManager &) = delete;

    // Records an inverse. Outside an undo or redo it lands in the open undo
    // group (opening one for this event-loop pass when grouping by event) and
    // clears the redo stack; during an undo it is recorded for redo, during a
    // redo for undo. Ignored while registration is disabled.
    void registerUndo(const void *target, Action action);

    // On by default: the first registration of an event-loop pass opens a
    // group that closes when control returns to the event loop.
    bool groupsByEvent() const { return m_groupsByEvent; }
    void setGroupsByEvent(bool groupsByEvent);
    // Closes the group of the current pass, as returning to the event loop
    // does. For code without an event loop (tests, batch tools).
    void runLoopPassEnded();

    // Nestable. When grouping by event, the first explicit group nests inside
    // the pass's group, so a pass still makes one undo step.
    void beginUndoGrouping();
    void endUndoGrouping();
    int groupingLevel() const { return int(m_openGroups.size()); }

    // Names the undo step being recorded (the top one when none is open);
    // inverses run by undo or redo keep the name of the step they replay.
    void setActionName(const QString &actionName);
    QString undoActionName() const;
    QString redoActionName() const;
    // "Undo <name>" / "Redo <name>", or just "Undo" / "Redo" without a name.
    QString undoMenuItemTitle() const;
    QString redoMenuItemTitle() const;
    static QString undoMenuTitleForUndoActionName(const QString &actionName);
    static QString redoMenuTitleForUndoActionName(const QString &actionName);

    // A value kept with each undo step, such as the state of the view the
    // change was made in. Set and read on the step that setActionName() names.
    void setGroupUserInfo(const QVariant &userInfo);
    QVariant groupUserInfo() const;
    QVariant undoGroupUserInfo() const;
    QVariant redoGroupUserInfo() const;
    // Asked for the user info of each new step when it opens outside undo and
    // redo; a replayed step keeps the user info of the one it replays.
    void setGroupUserInfoProvider(std::function<QVariant()> provider);

    // Closes a pass's group first; refused while an explicit group is open.
    void undo();
    void redo();
    // Undoes the last group: the top of the undo stack, or when a group is
    // open, the group last closed inside it.
    void undoNestedGroup();
    bool canUndo() const;
    bool canRedo() const;
    bool isUndoing() const { return m_undoing; }
    bool isRedoing() const { return m_redoing; }

    // 0, the default, is unlimited; a lower limit drops the oldest steps.
    int levelsOfUndo() const { return m_levelsOfUndo; }
    void setLevelsOfUndo(int levels);

    // Counted: registration is enabled again after as many enables.
    void disableUndoRegistration();
    void enableUndoRegistration();
    bool isUndoRegistrationEnabled() const { return m_disableCount == 0; }

    // Also enables registration again.
    void removeAllActions();
    // Drops the target's inverses everywhere, and steps left empty by that.
    void removeAllActionsWithTarget(const void *target);

    int undoCount() const { return int(m_undoStack.size()); }
    int redoCount() const { return int(m_redoStack.size()); }

private:
    struct Group;
    using GroupPtr = std::shared_ptr<Group>;

    void openGroup(bool implicit);
    void closeGroup();
    void performGroup(GroupPtr group, bool undoing);
    void pushGroup(std::vector<GroupPtr> &stack, GroupPtr group);
    void trim(std::vector<GroupPtr> &stack);
    void scheduleRunLoopPassEnd();
    bool closePassGroupBeforeReplay();
    Group *namedGroup() const;
    void post(const QString &name, const QVariantMap &userInfo = {});

    std::vector<GroupPtr> m_undoStack;
    std::vector<GroupPtr> m_redoStack;
    std::vector<GroupPtr> m_openGroups;
    // The groups open when an undo or redo started, put back when it ends.
    std::vector<GroupPtr> m_suspendedGroups;
    bool m_passGroupOpen = false;
    bool m_passEndScheduled = false;
    bool m_passEndedWhileNested = false;
    bool m_groupsByEvent = true;
    bool m_undoing = false;
    bool m_redoing = false;
    int m_disableCount = 0;
    int m_levelsOfUndo = 0;
    std::function<QVariant()> m_userInfoProvider;
    VLNotificationCenter *m_center;
    std::unique_ptr<QObject> m_timerContext;
};
