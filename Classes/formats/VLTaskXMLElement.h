// The <Task> element of MS Project XML: written for a task, with the
// <Assignment> element that carries the progress of a task without
// resources, and read into a task while the document reader has handed the
// events over.
#pragma once

#include "VLLinkXMLElement.h"
#include "VLXMLElementOwner.h"

#include <QtCore/QList>
#include <QtCore/QString>

class VLTask;

class VLTaskXMLElement : public VLXMLElementOwner
{
public:
    // ---- Writing ----
    // The <Task> element, its lines ending in CR LF; exporting changes
    // nothing of the task. A task that needs an <Assignment> element to carry
    // its progress (see needsProgressAssignment) is appended to
    // progressTasks when that list is given.
    static QString xmlRepresentation(
        const VLTask &task, const QString &indentation, QList<VLTask *> *progressTasks = nullptr);
    // The same, appended to the text of a document.
    static void appendXMLRepresentation(
        const VLTask &task, const QString &indentation, QString &xml, QList<VLTask *> *progressTasks = nullptr);
    // Not a summary, no empty row, no assignments, and progress or at least
    // two intervals of its own distribution to carry.
    static bool needsProgressAssignment(const VLTask &task);
    // The <Assignment> element that carries the task's own progress: its
    // UID is assignmentId + 1, its ResourceUID -65535. The project writer
    // passes ids above every real assignment's UID.
    static QString pseudoProgressAssignment(const VLTask &task, const QString &indentation, qint64 assignmentId);

    // ---- Reading ----
    // Reads the next <Task> element into the task (not owned) and gives the
    // events back to xmlParser at </Task>, after the task is complete (its
    // finish or duration from the calendar, its baselines' distributions);
    // answers the delegate to hand the element's events to.
    VLXMLParserDelegate *beginElement(VLTask *task, VLXMLParserDelegate *xmlParser);
    // Whether the element read so far gave a Start, a Finish or a Duration.
    bool hadStart() const { return m_hadStart; }
    bool hadFinish() const { return m_hadFinish; }
    bool hadDuration() const { return m_hadDuration; }

private:
    // The steps of reading: a subproject's copy and the predecessor links,
    // one value element, one <TimephasedData> record, and the completion at
    // </Task> before the events go back.
    void xmlReadDidStart() override;
    bool startXMLChild(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader) override;
    bool endXMLChild(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader) override;
    QLatin1StringView xmlElementName() const override;
    std::shared_ptr<VLBaseline> makeXMLBaseline() override;
    void takeXMLValue(VLXMLEventReader *parser, const QString &elementName, VLXMLElementReader &reader) override;
    void fileXMLTimephasedItem(const std::shared_ptr<VLXMLTimephaseDataItem> &item) override;
    void finishXMLElement() override;

    VLTask *m_task = nullptr; // not owned
    VLLinkXMLElement m_linkReader;
    bool m_hadStart = false;
    bool m_hadFinish = false;
    bool m_hadDuration = false;
};
