// One dependency between two tasks: a predecessor, a successor, a link type
// and a lag. The project's link list owns every link; the successor lists it
// among its predecessor links and the predecessor among its successor links.
// The link refers to its project and tasks without owning them.
//
// Drawing the link line and its arrow head belongs to the charts, which read
// the geometry kept here (frame, print rectangle, the two bar rectangles and
// the incoming-link flag).
#pragma once

#include "VLCoding.h"
#include "VLEntry.h"
#include "VLLazyGuid.h"

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <limits>
#include <memory>

class VLPlanServices;
class VLTask;

// Archive and field-access keys.
inline const QString VLLinkGuidKey = QStringLiteral("LinkGuid");
inline const QString VLLinkTypeKey = QStringLiteral("LinkType");
inline const QString VLLinkLagKey = QStringLiteral("LinkLag");
inline const QString VLLinkLagFormatKey = QStringLiteral("LinkLagFormat");
inline const QString VLLinkPredecessorKey = QStringLiteral("LinkPredecessor");
inline const QString VLLinkSuccessorKey = QStringLiteral("LinkSuccessor");
inline const QString VLLinkLagStringKey = QStringLiteral("LinkLagString");

// The stored codes of link types.
enum class VLLinkType : qint32 {
    FinishToFinish = 0,
    FinishToStart = 1,
    StartToFinish = 2,
    StartToStart = 3,
};

// What the link-text parser read.
struct VLLinkResultValues {
    qint64 taskId = std::numeric_limits<qint64>::max();
    VLTask *task = nullptr;
    VLLinkType type = VLLinkType::FinishToStart;
    qint64 lag = 0;
    VLDurationFormat lagFormat = VLDurationFormat::Days;
    bool lagEnumerated = false;
};

class VLLink : public VLCoding, public std::enable_shared_from_this<VLLink>
{
public:
    // A new GUID, lag 0 in days.
    VLLink(VLPlanServices *project, VLTask *predecessor, VLTask *successor, VLLinkType type);
    ~VLLink() override;
    VLLink(const VLLink &) = delete;
    VLLink &operator=(const VLLink &) = delete;

    static std::shared_ptr<VLLink> linkWithProject(
        VLPlanServices *project, VLTask *predecessor, VLTask *successor, VLLinkType type);
    // A link read from a predecessors or successors cell: the caller gives the
    // one task it knows, the text names the other. None when the text is not
    // valid (error then holds the reason). Whether such a link may exist is
    // for the caller to ask the project.
    static std::shared_ptr<VLLink> linkWithProject(
        VLPlanServices *project, VLTask *predecessor, VLTask *successor, const QString &linkString, QString *error);
    // "<task ID>[<short type>[<lag>]]", e.g. "12", "12SS", "12FS+2d".
    static bool parseLinkString(
        const QString &text, VLPlanServices *project, VLLinkResultValues *result, QString *error);

    // A new link (with its own GUID) of the same values.
    std::shared_ptr<VLLink> copy() const;
    // Project, type, lag, lag format, tasks and incoming-link flag; not the GUID.
    void updateValues(const VLLink &source);
    // Same type, lag, lag format and the very same tasks.
    bool isEqualToLink(const VLLink &other) const;

    // Made on first read.
    QString guid() const { return m_guid.value(); }
    void setGuid(const QString &guid) { m_guid.set(guid); }
    VLPlanServices *project() const { return m_project; }
    void setProject(VLPlanServices *project) { m_project = project; }
    VLTask *predecessor() const { return m_predecessor; }
    void setPredecessor(VLTask *predecessor);
    VLTask *successor() const { return m_successor; }
    void setSuccessor(VLTask *successor) { m_successor = successor; }
    VLLinkType type() const { return m_type; }
    void setType(VLLinkType type);
    qint64 lag() const { return m_linkLag; }
    void setLag(qint64 lag) { m_linkLag = lag; }
    VLDurationFormat lagFormat() const { return m_lagFormat; }
    void setLagFormat(VLDurationFormat format) { m_lagFormat = format; }
    // The lag's format is an elapsed one; switching moves the format between
    // its working and elapsed forms.
    bool lagEnumerated() const;
    void setLagEnumerated(bool enumerated);
    QString lagStringValue() const;
    void setLagStringValue(const QString &text);
    // Whether another link arrives at the end of the predecessor's bar that
    // this link leaves from (the line then starts a little further out). Worked
    // out when first asked after the link changed: a plan being read changes
    // every link and asks for none.
    bool predecessorHasAlsoIncomingLink() const;
    // Works it out now, from the predecessor's current links.
    void checkForIncomingLinksOfPredecessor();

    // Texts.
    static QString linkTypeString(VLLinkType type);
    static QString shortLinkTypeString(VLLinkType type);
    QString linkTypeString() const { return linkTypeString(m_type); }
    QString shortLinkTypeString() const { return shortLinkTypeString(m_type); }
    QString linkDescription() const;
    // One entry of the successor's predecessors column, e.g. "5", "5SS", "5FS+2 d".
    QString description() const;
    // One entry of the predecessor's successors column.
    QString successorDescription() const;
    QString stringForToolTip() const;

    // Loading: the predecessor a file names by UID.
    qint64 predecessorId() const { return m_predecessorId; }
    void setPredecessorId(qint64 uid) { m_predecessorId = uid; }
    void assignPredecessor();

    // -1, 0 or 1; 0 when either link misses the task compared.
    int comparePredecessorTaskId(const VLLink &other) const;
    int compareSuccessorTaskId(const VLLink &other) const;

    // Checked setters: a change that would move the successor's early start
    // before the project start asks the user (or, with scheduling messages
    // off, becomes the project's last warning and is refused). The old value
    // is a snapshot taken before the change, registered as the undo state.
    void setLinkTypeWithChecks(VLLinkType type, const std::shared_ptr<VLLink> &oldValue, bool notify);
    void setLinkTypeCheckProjectStartDate(VLLinkType type, const std::shared_ptr<VLLink> &oldValue, bool notify);
    void setLinkTypeWithChecksReady(VLLinkType type, const std::shared_ptr<VLLink> &oldValue, bool notify);
    void setLinkLagWhithChecks(
        qint64 lag, VLDurationFormat format, const std::shared_ptr<VLLink> &oldValue, bool notify);
    void setLinkLagCheckProjectStartDate(
        qint64 lag, VLDurationFormat format, const std::shared_ptr<VLLink> &oldValue, bool notify);
    void setLinkLagWhithChecksReady(
        qint64 lag, VLDurationFormat format, const std::shared_ptr<VLLink> &oldValue, bool notify);

    // Field access by key (the link keys above).
    bool isValidValue(const QVariant &value, const QString &key, QString *error) const;
    QVariant linkValueForKey(const QString &key) const;
    // YES when the link changed or a checked change was started.
    bool setLinkValue(const QVariant &value, const QString &key);
    // Puts the snapshot's state back; the undo and redo action of every change.
    void setLinkForUndo(const std::shared_ptr<VLLink> &snapshot);

    // Keyed archive of the native file.
    QString archiveClassName() const override { return QStringLiteral("VLLink"); }
    void encodeWithCoder(VLArchiveEncoder &coder) const override;
    void initWithCoder(VLArchiveDecoder &coder) override;
    // The link takes its project from a decoder that provides one
    // (VLCalendarProjectProvider, as the project's unarchiver does).
    static void registerArchiveClasses();

private:
    struct DecodingTag {
    };
    explicit VLLink(DecodingTag);
    // The successor's early start with this link's type and lag set for a moment.
    qint64 successorEarlyStartWith(VLLinkType type, qint64 lag, VLDurationFormat format);
    void askAboutPreProjectStart(qint64 earlyStart, std::function<void()> proceed, bool notify, bool notifyOnRefusal);
    void postLinksDidChange() const;
    void registerUndoWith(const std::shared_ptr<VLLink> &snapshot, bool setActionName);
    void moveToPredecessor(VLTask *predecessor);
    void moveToSuccessor(VLTask *successor);
    QString descriptionWithTaskId(qint64 taskId) const;
    bool incomingLinkAtLeavingEnd() const;

    VLLazyGuid m_guid;
    VLPlanServices *m_project = nullptr;
    VLTask *m_predecessor = nullptr;
    VLTask *m_successor = nullptr;
    VLLinkType m_type = VLLinkType::FinishToStart;
    VLDurationFormat m_lagFormat = VLDurationFormat::Days;
    qint64 m_linkLag = 0;
    mutable bool m_predecessorHasAlsoIncomingLink = false;
    mutable bool m_incomingLinksChecked = false;
    qint64 m_predecessorId = 0;
};
