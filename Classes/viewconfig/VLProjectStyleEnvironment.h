// The entries' formatting environment of a project whose document has not
// installed one of its own (its style manager keeps it): styles come from the
// style manager of the project's presentation and the view is the
// presentation's current display configuration.
#pragma once

#include "VLEntryStyleEnvironment.h"

#include <QtCore/QList>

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
    // The first of the styles being dragged out of a styles list.
    VLEntryStylePtr draggedStyle() const override { return draggedStyles().value(0); }

    // The application's one list of dragged styles: a styles list fills it
    // when a drag starts and empties it when the drag ends; the drop
    // targets of every document take the style from it.
    static const QList<VLEntryStylePtr> &draggedStyles();
    static void setDraggedStyles(const QList<VLEntryStylePtr> &styles);

    // The environment the project's document installed, else the one of the
    // presentation's style manager.
    static VLEntryStyleEnvironment *environmentForProject(VLProject &project);

private:
    VLProject &m_project;
};
