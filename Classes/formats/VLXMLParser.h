// The reader of a Microsoft Project XML document: project settings, the WBS
// code mask, calendars, tasks with their links and baselines, resources and
// assignments, read into one project.
//
// It is the delegate of the event reader for the document level and the
// section elements. At a <Calendar>, <Task>, <Resource> or <Assignment> start
// it creates the entity and makes the entity's reader the event reader's
// delegate: the calendar's element reader (VLCalendarXMLElement), and for a
// task, resource or assignment its element reader of that kind
// (VLTaskXMLElement, VLResourceXMLElement, VLAssignmentXMLElement; one of
// each is kept for the whole document). That reader reads the element's
// children and, at its end element, first completes the entity, then hands
// the events back:
//
//     parser->setDelegate(m_xmlParser);
//     m_xmlParser->parserDidEndElement(parser, elementName, namespaceURI, qualifiedName);
//
// so that the reader's end handling of that element runs next. A parse error
// that reaches an entity's reader is passed on with
// m_xmlParser->parserParseErrorOccurred(parser, error); the reader keeps it
// as its last error.
//
// The back pointers are VLXMLParserDelegate pointers, so that an element can
// also be read under a small test delegate; the element readers of resources
// and assignments are given this reader to look up the file's resource
// calendars, tasks and resources in its tables.
//
// What the reader asks of a task once it is read: isSubProject(),
// isExternal(), calendarUID() (as read). A <TimephasedData> element becomes a
// VLXMLTimephaseDataItem (VLXMLTimephaseDataItem.h; takeValue() fills it from
// the child elements) that the element reader keeps for its distribution
// until the element ends (VLTimephasedDataXMLElement).
#pragma once

#include "VLEntry.h"
#include "VLError.h"
#include "VLUIDTable.h"
#include "VLXMLElementNames.h"
#include "VLXMLParserDelegate.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

class QIODevice;

class VLAssignment;
class VLAssignmentXMLElement;
class VLCalendar;
class VLCalendarXMLElement;
class VLProject;
class VLResource;
class VLResourceXMLElement;
class VLTask;
class VLTaskXMLElement;
class VLWBSMaskItem;

class VLXMLParser : public VLXMLParserDelegate
{
public:
    explicit VLXMLParser(VLProject *project);
    ~VLXMLParser() override;
    VLXMLParser(const VLXMLParser &) = delete;
    VLXMLParser &operator=(const VLXMLParser &) = delete;

    // Reads the whole document into the project; YES when it was read to the
    // end. On failure the error (domain VLErrorDomain, code 2, a failure
    // reason) goes to *error when given, and the project holds nothing of the
    // file's tasks, resources, assignments or calendars. Running out of
    // memory leaves the project the same way and throws std::bad_alloc, which
    // the format registry's read turns into the message naming the file.
    bool parseData(const QByteArray &data, bool import, VLError *error);
    // The same, the document read from the device a piece at a time as the
    // parser needs it, so that it never stands whole in memory.
    bool parseDevice(QIODevice *device, bool import, VLError *error);

    VLProject *project() const { return m_project; }

    // The file's resource calendars by their calendar UID in the file; they
    // are not in the project's calendar list.
    const QHash<qint64, std::shared_ptr<VLCalendar>> &resourceCalendar() const { return m_resourceCalendar; }
    VLCalendar *resourceCalendarWithUID(qint64 uid) const;

    const std::optional<VLError> &lastError() const { return m_lastError; }
    void setLastError(const VLError &error) { m_lastError = error; }
    bool hadExternals() const { return m_hadExternals; }
    bool isImport() const { return m_import; }

    // Text conversions shared by the entity readers. Element names compare
    // case-insensitively. integerValue: leading white space, an optional sign
    // and digits; 0 when the text does not start with a number (and the
    // nearest bound when the digits overflow 64 bits). boolValue: YES exactly
    // for "1".
    static bool isElement(const QString &name, QLatin1StringView expected)
    {
        return isXMLElementName(name, expected);
    }
    static qint64 integerValue(QStringView text);
    // A task of the file by its UID, once the Tasks section is read; none for
    // a UID the file's tasks do not have.
    VLTask *loadedTaskWithUID(quint64 uid) const { return m_tasksByUID.value(uid); }
    // A resource by its UID, the first of the file's resources with it; once
    // the Resources section has begun the project holds no others.
    VLResource *resourceWithUID(quint64 uid) const;
    // Whether a resource read so far has the name, compared as the project
    // compares resource names (case-insensitively).
    bool isResourceNameTaken(const QString &name) const;
    static qint32 integer32Value(QStringView text) { return qint32(integerValue(text)); }
    static double realValue(QStringView text);
    static bool boolValue(QStringView text) { return text == u"1"; }
    // Cost accrual, of a task's fixed cost, a resource's costs and the
    // project's default alike. The model's codes are 1 start, 2 prorated,
    // 3 end; files written by Microsoft Project use 1 start, 2 end,
    // 3 prorated (its default, prorated, is saved as 3). Codes outside 1 to 3
    // give none.
    static std::optional<VLCostAccrual> accrualFromXMLCode(qint64 code)
    {
        if (code == 1)
            return VLCostAccrual::Start;
        if (code == 2)
            return VLCostAccrual::End;
        if (code == 3)
            return VLCostAccrual::Prorated;
        return std::nullopt;
    }
    static qint32 xmlCodeOfAccrual(VLCostAccrual accrual)
    {
        return accrual == VLCostAccrual::Start ? 1 : accrual == VLCostAccrual::End ? 2 : 3;
    }

    // Event reader delegate.
    void parserDidStartElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName, const VLXMLAttributes &attributes) override;
    void parserDidEndElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName) override;
    void parserFoundCharacters(VLXMLEventReader *parser, QStringView string) override;
    // CDATA at the document level is dropped.
    void parserFoundCDATA(VLXMLEventReader *parser, QStringView string) override;
    void parserParseErrorOccurred(VLXMLEventReader *parser, const VLXMLParseError &error) override;

private:
    // The document from data or, without data, from the device.
    bool parseSource(const QByteArray *data, QIODevice *device, bool import, VLError *error);
    struct Snapshot;

    void calendarDidEnd();
    void calendarsDidEnd();
    void taskDidEnd(VLXMLEventReader *parser);
    void tasksDidEnd();
    void resourceDidEnd();
    void assignmentDidEnd();
    void fileResourceAssignments();
    void takeWBSMaskValue(const QString &elementName, const QString &text);
    void takeProjectValue(const QString &elementName, const QString &text);
    void validateLoadedValues();

    VLProject *m_project = nullptr; // not owned
    bool m_hadExternals = false;
    std::optional<VLError> m_lastError;
    QHash<qint64, std::shared_ptr<VLCalendar>> m_resourceCalendar;
    QList<std::shared_ptr<VLTask>> m_loadedTasks;
    bool m_import = false;
    quint64 m_calendarUID = 0;
    bool m_inWBSMask = false;
    std::shared_ptr<VLWBSMaskItem> m_currentWbsMaskItem;
    bool m_inWBSMaskItem = false;
    bool m_hadSeparator = false;
    std::shared_ptr<VLCalendar> m_currentCalendar;
    // Kept until the next calendar or the reader goes: at </Calendar> it
    // still runs when it hands the parse back.
    std::unique_ptr<VLCalendarXMLElement> m_calendarElement;
    std::shared_ptr<VLTask> m_currentTask;
    std::shared_ptr<VLResource> m_currentResource;
    std::shared_ptr<VLAssignment> m_currentAssignment;
    std::unique_ptr<VLTaskXMLElement> m_taskElement;
    std::unique_ptr<VLResourceXMLElement> m_resourceElement;
    std::unique_ptr<VLAssignmentXMLElement> m_assignmentElement;
    QString m_currentStringValue;
    bool m_hasStringValue = false;
    // UIDs already read, so that a file repeating one does not hand two
    // objects the same identity.
    VLUIDTable<VLTask> m_tasksByUID;
    VLUIDTable<VLResource> m_resourcesByUID;
    QHash<QString, VLResource *> m_resourcesByFoldedName;
    bool m_inResources = false;
    // The project's assignments from this index on are not yet in their
    // resources' lists: those are made once the section is read, each at
    // its length, and put in order of start.
    qsizetype m_unfiledAssignments = 0;
    quint64 m_maxResourceUID = 0;
    quint64 m_maxAssignmentUID = 0;
    quint64 m_maxCalendarUID = 0;
    bool m_hadResource = false;
    bool m_hadAssignment = false;
    bool m_hadCalendar = false;
};
