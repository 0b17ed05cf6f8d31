// The writer of the native file's keyed archive: an archive encoder that
// knows the project being written and its document, for the objects that ask
// for them while they encode.
#pragma once

#include "VLArchiveEncoder.h"

class VLDocument;
class VLProject;

class VLKeyedArchiver : public VLArchiveEncoder
{
public:
    VLKeyedArchiver() = default;
    explicit VLKeyedArchiver(VLProject *project);

    VLProject *project() const { return m_project; }
    void setProject(VLProject *project) { m_project = project; }
    VLDocument *document() const { return m_document; }
    void setDocument(VLDocument *document) { m_document = document; }
    // Never set by the project's writer: templates and projects are written alike.
    bool isTemplate() const { return m_isTemplate; }
    void setTemplate(bool isTemplate) { m_isTemplate = isTemplate; }

private:
    VLProject *m_project = nullptr; // not owned
    VLDocument *m_document = nullptr; // not owned
    bool m_isTemplate = false;
};
