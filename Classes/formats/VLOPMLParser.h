// Tasks from an OPML outline: every outline element becomes a task named
// after its "text" attribute, or its "title" when it has no text (exactly
// those spellings; element names are compared without regard to case), one
// outline level below the outline that holds it. Nothing else of the file
// is read: head, title, dates, notes, other attributes and text between the
// elements are passed over. An outline without a name (an empty text, or
// neither text nor title) is a blank row; a blank row that holds outlines
// becomes an unnamed task, since only a task can hold subtasks. A document
// whose one and only outline is such a blank row gives no task: that is how
// an empty plan is exported (a body may not be empty), and how earlier
// exports wrote it. A plan whose one task has no name marks its outline as a
// row of the plan (VLOPMLRowAttribute), which then reads as that one blank
// row.
//
// The tasks are made for the project and not inserted: the import entry
// point brings them over, the hierarchy along with them (each task is
// already a child of the task of its enclosing outline). The file is
// untrusted, so the reading stops with an error at a document that is not
// well-formed, at more than VLOPMLMaxOutlines outlines, at outlines nested
// deeper than VLOPMLMaxOutlineLevel and at a text longer than
// VLOPMLMaxTextLength characters; the tasks read before stay in the result.
#pragma once

#include "VLXMLParserDelegate.h"

#include <QtCore/QList>

#include <memory>
#include <vector>

class VLProject;
class VLTask;
struct VLError;

// The attribute, "true", that tells a lone unnamed outline written for a
// task from the placeholder of an empty plan. Programs that do not know it
// pass it over, as they do any attribute of an outline.
inline const QString VLOPMLRowAttribute = QStringLiteral("_blankRow");

class VLOPMLParser : public VLXMLParserDelegate
{
public:
    static constexpr qsizetype VLOPMLMaxOutlines = 100000;
    static constexpr qint64 VLOPMLMaxOutlineLevel = 100;
    static constexpr qsizetype VLOPMLMaxTextLength = 1 << 16;

    explicit VLOPMLParser(VLProject *project);
    ~VLOPMLParser() override;

    // Appends the tasks of the outline to resultTasks, in document order.
    // True when the whole document was read; otherwise the error (when one
    // is passed) says why, and the tasks read before are in the result.
    // Running out of memory throws std::bad_alloc once the parse is cleaned
    // up (the format registry's read names the file in its message).
    bool parseData(const QByteArray &data, QList<std::shared_ptr<VLTask>> &resultTasks, VLError *error = nullptr);

    // Tasks made by the parse in progress or the last one.
    qsizetype numberOfTasks() const { return m_numberOfTasks; }
    // The outline level the next nested outline gets.
    qint64 currentColumn() const { return qint64(m_openOutlines.size()) + 1; }

    void parserDidStartElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName, const VLXMLAttributes &attributes) override;
    void parserDidEndElement(VLXMLEventReader *parser, const QString &elementName, const QString &namespaceURI,
        const QString &qualifiedName) override;
    // Text between the elements is not read; CDATA sections neither.
    void parserFoundCDATA(VLXMLEventReader *, QStringView) override { }

private:
    // Stops the reading with the reason, which the parse then reports.
    void refuse(VLXMLEventReader *parser, const QString &reason);

    VLProject *m_project = nullptr;
    QList<std::shared_ptr<VLTask>> *m_tasks = nullptr;
    qsizetype m_numberOfTasks = 0;
    // The tasks of the outlines open at this point, outermost first: the
    // last is the parent of the next outline. Kept as a list rather than
    // followed by recursion, so that the depth costs no stack.
    std::vector<VLTask *> m_openOutlines;
    QString m_refusal;
    // The first outline carries VLOPMLRowAttribute.
    bool m_firstOutlineIsRow = false;
};
