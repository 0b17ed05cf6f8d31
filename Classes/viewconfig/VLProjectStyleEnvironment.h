// The entries' formatting environment of a project whose document has not
// installed one of its own (its style manager keeps it): styles come from the
// style manager of the project's presentation and the view is the
// presentation's current display configuration.
#pragma once

#include "VLEntryStyleEnvironment.h"

class VLProject;

class VLProjectStyleEnvironment : public VLEntryStyleEnvironment
{
public:
    explicit VLProjectStyleEnvironment(VLProject &project)
        : m_project(project)
    {
    }

    // The project's current display configuration; none without a view, and
    // the entries then use their type's style.
    VLEntryDisplayConfig *currentConfig() const override;
    VLEntryStylePtr styleWithName(const QString &name) const override;
    // Only whole styles can be filed; anything else adds nothing.
    QString addCustomStyle(const VLEntryStylePtr &style) override;

    // The environment the project's document installed, else the one of the
    // presentation's style manager.
    static VLEntryStyleEnvironment *environmentForProject(VLProject &project);

private:
    VLProject &m_project;
};
