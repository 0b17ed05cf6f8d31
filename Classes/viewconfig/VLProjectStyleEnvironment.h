// The entries' formatting environment of a project whose document has not
// installed one of its own (its style manager keeps it): styles come from the
// style manager of the project's presentation and the view is the
// presentation's current display configuration.
#pragma once

#include "VLEntryStyleEnvironment.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

class VLProject;

class VLProjectStyleEnvironment : public VLEntryStyleEnvironment
{
public:
    explicit VLProjectStyleEnvironment(VLProject &project);
    ~VLProjectStyleEnvironment() override;

    // The project's current display configuration; none without a view, and
    // the entries then use their type's style.
    VLEntryDisplayConfig *currentConfig() const override;
    VLEntryStylePtr styleWithName(const QString &name) const override;
    // Only whole styles can be filed; anything else adds nothing.
    QString addCustomStyle(const VLEntryStylePtr &style) override;
    // The first of the styles being dragged out of a styles list, while
    // its plan is open and still holds it.
    VLEntryStylePtr draggedStyle() const override;

    // The application's one list of dragged styles: a styles list fills it
    // when a drag starts and empties it when the drag ends.
    static const QList<VLEntryStylePtr> &draggedStyles();
    static void setDraggedStyles(const QList<VLEntryStylePtr> &styles);
    // What a drop target of this plan takes: the dragged style the drop's
    // text ("project identifier|style key") names, only while that style's
    // plan (this one or another) is open and still files it under that key.
    // Anything else (text from elsewhere, a plan closed meanwhile, a style
    // deleted) is none.
    virtual VLEntryStylePtr styleForDrop(const QByteArray &payload) const;
    // The same through the environment of the target's plan.
    static VLEntryStylePtr styleForDropOn(VLProject *target, const QByteArray &payload);

    // The environment the project's document installed, else the one of the
    // presentation's style manager.
    static VLEntryStyleEnvironment *environmentForProject(VLProject &project);

private:
    VLProject &m_project;
};
