// The persisted settings of one view of a document: its name, the standard
// view it derives from, its filter and sort order and its switches. The
// project keeps one per view by name.
//
// This is the part of the view configuration the model relies on today
// (identity, switches, timeline and table capabilities); colours, print
// settings and the archive arrive with the view configuration itself.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class VLDocument;
class VLProject;

class VLContentViewDisplayConfig
{
public:
    VLContentViewDisplayConfig(const QString &name, VLProject *project);
    virtual ~VLContentViewDisplayConfig();
    VLContentViewDisplayConfig(const VLContentViewDisplayConfig &) = delete;
    VLContentViewDisplayConfig &operator=(const VLContentViewDisplayConfig &) = delete;

    VLProject *project() const { return m_project; }
    virtual void setProject(VLProject *project) { m_project = project; }
    // The project's document; none while the project has none.
    VLDocument *document() const;

    bool registerUndo() const { return m_registerUndo; }
    void setRegisterUndo(bool registerUndo) { m_registerUndo = registerUndo; }
    bool notify() const { return m_notify; }
    void setNotify(bool notify) { m_notify = notify; }

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    const QString &standardViewName() const { return m_standardViewName; }
    void setStandardViewName(const QString &name) { m_standardViewName = name; }
    bool isCustomView() const { return m_isCustomView; }
    void setIsCustomView(bool isCustomView) { m_isCustomView = isCustomView; }

    const QString &currentFilterName() const { return m_currentFilterName; }
    const QStringList &orderByColumnNames() const { return m_orderByColumnNames; }
    void clearOrderBy() { m_orderByColumnNames.clear(); }
    bool showsProjectSummary() const { return m_showsProjectSummary; }

    // 0 no filter kind, 1 task filters, 2 resource filters.
    virtual qint32 filterType() const { return 0; }
    virtual bool hasTables() const { return false; }
    virtual bool hasTimeline() const { return false; }

protected:
    VLProject *m_project = nullptr;
    QString m_currentFilterName;
    QStringList m_orderByColumnNames;
    bool m_showsProjectSummary = false;
    bool m_registerUndo = true;
    bool m_notify = true;
    bool m_isCustomView = false;
    QString m_name;
    QString m_standardViewName;
};
