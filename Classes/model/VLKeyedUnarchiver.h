// The reader of the native file's keyed archive. Objects decoded from it ask
// it for the plan they join, whether the file is a template, and the shift
// of a template's dates: minutes from the project start stored in the file
// (oldStart) to the new project's start. Code above the entities that needs
// the whole project takes VLProject::fromPlan(plan()).
//
// The native file format (VLNativeProjectFormat) sets the
// template mode, offset and old start before it decodes the entries.
#pragma once

#include "VLArchiveDecoder.h"
#include "VLCalendarProject.h"
#include "VLDateTime.h"

class VLDocument;
class VLPlanServices;

class VLKeyedUnarchiver : public VLArchiveDecoder, public VLCalendarProjectProvider
{
public:
    // Raises VLArchiveException when the data is not a keyed archive.
    VLKeyedUnarchiver(const QByteArray &data, VLPlanServices *plan);
    ~VLKeyedUnarchiver() override;

    // The object under the archive's root key, decoded for the plan.
    static VLCodingPtr unarchiveObjectWithData(const QByteArray &data, VLPlanServices *plan);

    // The plan the entries decoded from the archive join; none for a
    // decoding without one.
    VLPlanServices *plan() const { return m_plan; }
    // The plan's document unless another is set; none for a scratch project.
    VLDocument *document() const { return m_document; }
    void setDocument(VLDocument *document) { m_document = document; }
    bool isTemplate() const { return m_isTemplate; }
    void setTemplate(bool isTemplate) { m_isTemplate = isTemplate; }
    // Minutes from the stored project start to the new one; 0 for a project.
    qint64 offset() const { return m_offset; }
    void setOffset(qint64 offset) { m_offset = offset; }
    // The project start stored in the file.
    VLDateTime oldStart() const { return m_oldStart; }
    void setOldStart(VLDateTime oldStart) { m_oldStart = oldStart; }

    VLCalendarProject *calendarProject() const override;

protected:
    // For a reader of another archive layout (the legacy file's), which
    // implements every read itself.
    explicit VLKeyedUnarchiver(VLPlanServices *plan);

private:
    VLPlanServices *m_plan = nullptr; // not owned
    VLDocument *m_document = nullptr; // not owned
    bool m_isTemplate = false;
    qint64 m_offset = 0;
    VLDateTime m_oldStart = 0;
};
