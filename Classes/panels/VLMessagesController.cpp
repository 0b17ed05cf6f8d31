#include "VLMessagesController.h"

#include "VLCommons.h"
#include "VLEntry.h"
#include "VLFooterView.h"
#include "VLLibraryOutlineView.h"
#include "VLLocalizedString.h"
#include "VLMessagesTableCellView.h"
#include "VLPanelImages.h"
#include "VLPlanDocument.h"
#include "VLProject.h"
#include "VLProjectStateEntry.h"
#include "VLSidePanelHost.h"
#include "VLUserDefaults.h"

#include <QtCore/QAbstractItemModel>
#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

QString messagesText(const char *key)
{
    return VLLocalizedString(VLStandardStringTable, QString::fromLatin1(key));
}

enum Group { Errors = 0, Warnings = 1 };

// A line as it was when the list was read: the texts are taken then, so a
// line never asks an entry that went meanwhile.
struct MessageLine {
    std::shared_ptr<VLProjectStateEntry> state;
    QString caption;
    QString message;
    qint64 entryType = -1;
    bool placeholder = false;
};

const char *entryImageName(qint64 type)
{
    switch (type) {
    case 0:
        return "VLEntryTask";
    case 1:
        return "VLEntryResource";
    case 2:
        return "VLEntryAssignment";
    default:
        return nullptr;
    }
}

// Rows of a message line change height with the list's width. Return on a
// line does what a double click does.
class MessagesOutlineView : public VLLibraryOutlineView
{
public:
    explicit MessagesOutlineView(std::function<void(const QModelIndex &)> open)
        : m_open(std::move(open))
    {
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentIndex().isValid()
            && state() != EditingState) {
            m_open(currentIndex());
            return;
        }
        VLLibraryOutlineView::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent *event) override
    {
        VLLibraryOutlineView::resizeEvent(event);
        if (event->oldSize().width() != event->size().width())
            scheduleDelayedItemsLayout();
    }

private:
    std::function<void(const QModelIndex &)> m_open;
};

} // namespace

// The two groups and their lines; internal id 0 for a group, group + 1 for
// a line of that group.
class VLMessagesModel : public QAbstractItemModel
{
public:
    using QAbstractItemModel::QAbstractItemModel;

    // Reads the lists again and tells the view only of the lines that
    // changed: a recalculation mostly leaves them as they were, and a list
    // of a large plan is long.
    void reload(const VLProject *plan)
    {
        const QList<std::shared_ptr<VLProjectStateEntry>> none;
        update(Errors, read(plan ? plan->errors() : none, "NoErrors"));
        update(Warnings, read(plan ? plan->warnings() : none, "NoWarnings"));
    }

    const MessageLine *line(const QModelIndex &index) const
    {
        if (!index.isValid() || index.internalId() == 0)
            return nullptr;
        const auto &lines = m_lines[index.internalId() - 1];
        return index.row() < int(lines.size()) ? &lines[size_t(index.row())] : nullptr;
    }
    static bool isGroup(const QModelIndex &index) { return index.isValid() && index.internalId() == 0; }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (column != 0 || row < 0)
            return {};
        if (!parent.isValid())
            return row < 2 ? createIndex(row, 0, quintptr(0)) : QModelIndex();
        if (!isGroup(parent) || row >= int(m_lines[size_t(parent.row())].size()))
            return {};
        return createIndex(row, 0, quintptr(parent.row() + 1));
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        if (!child.isValid() || isGroup(child))
            return {};
        return createIndex(int(child.internalId() - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (!parent.isValid())
            return 2;
        return isGroup(parent) ? int(m_lines[size_t(parent.row())].size()) : 0;
    }
    int columnCount(const QModelIndex & = {}) const override { return 1; }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (isGroup(index))
            return Qt::ItemIsEnabled;
        const MessageLine *row = line(index);
        // Only a line about an entry can be chosen.
        return row && !row->placeholder && row->state && row->state->entry() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable
                                                                             : Qt::ItemIsEnabled;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (isGroup(index)) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole:
                return messagesText(index.row() == Errors ? "Errors" : "Warnings");
            case Qt::DecorationRole:
                return VLPanelImageNamed(index.row() == Errors ? QStringLiteral("ErrorIcon") : QStringLiteral("WarningIcon"));
            case VLMessagesTableCellView::IsGroupRole:
                return true;
            default:
                return {};
            }
        }
        const MessageLine *row = line(index);
        if (!row)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return row->caption;
        case Qt::AccessibleTextRole:
            return row->message.isEmpty() ? row->caption : row->caption + QStringLiteral(": ") + row->message;
        case VLMessagesTableCellView::MessageRole:
            return row->message;
        case Qt::DecorationRole: {
            const char *name = entryImageName(row->entryType);
            return name ? QVariant(VLPanelImageNamed(QString::fromLatin1(name))) : QVariant();
        }
        case VLMessagesTableCellView::IsGroupRole:
            return false;
        default:
            return {};
        }
    }

private:
    static std::vector<MessageLine> read(const QList<std::shared_ptr<VLProjectStateEntry>> &list, const char *emptyKey)
    {
        std::vector<MessageLine> lines;
        lines.reserve(size_t(list.size()) + 1);
        for (const auto &state : list) {
            MessageLine line;
            line.state = state;
            line.message = state->message();
            if (const VLEntry *entry = state->entry()) {
                line.caption = entry->caption();
                line.entryType = entry->entryType();
            } else {
                line.caption = state->message();
                line.message.clear();
            }
            lines.push_back(std::move(line));
        }
        if (lines.empty()) {
            MessageLine line;
            line.caption = messagesText(emptyKey);
            line.placeholder = true;
            lines.push_back(std::move(line));
        }
        return lines;
    }

    // The same line to the eye, about the same entry.
    static bool sameLine(const MessageLine &a, const MessageLine &b)
    {
        const VLEntry *entryA = a.state ? a.state->entry() : nullptr;
        const VLEntry *entryB = b.state ? b.state->entry() : nullptr;
        return entryA == entryB && a.placeholder == b.placeholder && a.entryType == b.entryType
            && a.caption == b.caption && a.message == b.message;
    }

    // The lines before and after the first and last difference stay; those
    // between are changed in place, or removed and inserted.
    void update(Group group, std::vector<MessageLine> fresh)
    {
        std::vector<MessageLine> &lines = m_lines[group];
        const size_t oldCount = lines.size();
        const size_t newCount = fresh.size();
        size_t head = 0;
        while (head < oldCount && head < newCount && sameLine(lines[head], fresh[head]))
            ++head;
        size_t tail = 0;
        while (tail < oldCount - head && tail < newCount - head
            && sameLine(lines[oldCount - 1 - tail], fresh[newCount - 1 - tail]))
            ++tail;
        const QModelIndex parent = index(int(group), 0);
        const int first = int(head);
        if (oldCount - head - tail == newCount - head - tail) {
            // The lines kept take the new states: the old ones belong to a
            // recalculation that is over.
            lines.swap(fresh);
            if (head + tail < newCount)
                emit dataChanged(index(first, 0, parent), index(int(newCount - tail) - 1, 0, parent));
            return;
        }
        if (head + tail < oldCount) {
            beginRemoveRows(parent, first, int(oldCount - tail) - 1);
            lines.erase(lines.begin() + qsizetype(head), lines.end() - qsizetype(tail));
            endRemoveRows();
        }
        for (size_t i = 0; i < head; ++i)
            lines[i] = std::move(fresh[i]);
        for (size_t i = 0; i < tail; ++i)
            lines[head + i] = std::move(fresh[newCount - tail + i]);
        if (head + tail < newCount) {
            beginInsertRows(parent, first, int(newCount - tail) - 1);
            lines.insert(lines.begin() + qsizetype(head), std::make_move_iterator(fresh.begin() + qsizetype(head)),
                std::make_move_iterator(fresh.end() - qsizetype(tail)));
            endInsertRows();
        }
    }

    std::array<std::vector<MessageLine>, 2> m_lines;
};

VLMessagesController::VLMessagesController(VLSidePanelHost *host, QObject *parent)
    : VLContainerChildViewController(parent)
    , m_host(host)
{
}

VLMessagesController::~VLMessagesController() = default;

QAbstractItemModel *VLMessagesController::model() const
{
    return m_model;
}

void VLMessagesController::initView()
{
    VLContainerChildView *page = childView();
    page->setTabBarItem(VLTabBarItem(VLPanelImageNamed(QStringLiteral("VLNavigationMessages")), messagesText("MessagesTooltip")));

    m_model = new VLMessagesModel(this);
    m_outlineView = new MessagesOutlineView([this](const QModelIndex &index) { onOutlineViewDblClick(index); });
    m_outlineView->setObjectName(QStringLiteral("VLMessagesOutlineView"));
    m_outlineView->setAccessibleName(messagesText("MessagesListName"));
    m_outlineView->setController(this);
    m_outlineView->setIndentation(10);
    m_outlineView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_outlineView->setExpandsOnDoubleClick(false);
    m_outlineView->setWordWrap(true);
    m_outlineView->setItemDelegate(new VLMessagesTableCellView(m_outlineView));
    m_outlineView->setModel(m_model);
    m_outlineView->setFocusPolicy(Qt::StrongFocus);
    QObject::connect(m_outlineView, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) { onOutlineViewDblClick(index); });
    QObject::connect(m_outlineView, &QTreeView::expanded, this, [this](const QModelIndex &index) { rememberExpansion(index, true); });
    QObject::connect(m_outlineView, &QTreeView::collapsed, this, [this](const QModelIndex &index) { rememberExpansion(index, false); });

    installListWithFooter(m_outlineView, QStringLiteral("VLMessagesFooter"));
}

void VLMessagesController::reloadData()
{
    childView();
    m_reloading = true;
    m_model->reload(document() ? &document()->plan() : nullptr);
    const VLUserDefaults *defaults = m_host ? &m_host->userDefaults() : nullptr;
    const auto open = [defaults](const QString &key) { return !defaults || defaults->boolForKey(key); };
    m_outlineView->setExpanded(m_model->index(Errors, 0), open(VLProjectErrorsExpandedKey));
    m_outlineView->setExpanded(m_model->index(Warnings, 0), open(VLProjectWarningsExpandedKey));
    m_reloading = false;
}

void VLMessagesController::rememberExpansion(const QModelIndex &index, bool expanded)
{
    if (m_reloading || !VLMessagesModel::isGroup(index) || !m_host)
        return;
    m_host->userDefaults().setBool(expanded, index.row() == Errors ? VLProjectErrorsExpandedKey : VLProjectWarningsExpandedKey);
}

void VLMessagesController::onOutlineViewDblClick(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    if (VLMessagesModel::isGroup(index)) {
        m_outlineView->setExpanded(index, !m_outlineView->isExpanded(index));
        return;
    }
    const MessageLine *line = m_model->line(index);
    if (!line || line->placeholder || !line->state || !line->state->entry() || !m_host)
        return;
    m_host->showProjectStateEntry(line->state->entry());
}

void VLMessagesController::viewWillShow()
{
    VLContainerChildViewController::viewWillShow();
    reloadData();
}

void VLMessagesController::viewWillHide()
{
    VLContainerChildViewController::viewWillHide();
}
