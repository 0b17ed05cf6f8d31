// What the version readers of MPP files share: the project being filled and
// the open compound file, the tables their passes fill (custom field values,
// calendar ids, resource calendars, the project property stream), the stream
// openers, and the two decoders of the project property stream that every
// version uses: the project settings and the WBS code definition.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <map>
#include <memory>
#include <vector>

class VLCalendar;
class VLMppCustomFieldItem;
class VLMppProps;
class VLOleFile;
class VLOleStream;
class VLProject;
struct VLMppPropsItem;

// The exception name of streams that cannot be opened and protected files.
inline const QString VLMSOleFileError = QStringLiteral("VLMSOleFileError");

class VLMppReader
{
public:
    // Neither the project nor the file is owned. The new reader becomes the
    // current reader.
    VLMppReader(VLProject *project, const VLOleFile *file);
    virtual ~VLMppReader();
    VLMppReader(const VLMppReader &) = delete;
    VLMppReader &operator=(const VLMppReader &) = delete;

    // The reader most recently created while it exists; null once it is gone.
    static VLMppReader *currentReader();

    // Reads the file into the project; each version reader brings its passes.
    virtual void read();

    VLProject *project() const { return m_project; }
    const VLOleFile *file() const { return m_file; }

    // Custom field value-list entries by unique id.
    std::map<qint32, std::unique_ptr<VLMppCustomFieldItem>> &customFields() { return m_customFields; }
    VLMppCustomFieldItem *customFieldItemWithId(qint32 uniqueID) const;
    // Unique id of a base calendar in the file → unique id of the calendar made for it.
    QHash<qint64, qint64> &calendarIdMap() { return m_calendarIdMap; }
    // Unique id of a resource calendar in the file → the calendar made for it.
    QHash<qint64, std::shared_ptr<VLCalendar>> &resourceCalendar() { return m_resourceCalendar; }

    VLMppProps *projectProps() const { return m_projectProps.get(); }
    void setProjectProps(std::unique_ptr<VLMppProps> props);

    QString applicationName() const { return m_applicationName; }
    void setApplicationName(const QString &name) { m_applicationName = name; }
    QString password() const { return m_password; }
    void setPassword(const QString &password) { m_password = password; }
    QString lastError() const { return m_lastError; }
    void setLastError(const QString &error) { m_lastError = error; }
    // The name of the calendar that becomes the project calendar.
    QString calendarName() const { return m_calendarName; }

    // Applies the project settings of a property stream, items in stream
    // order (a later item of the same type wins); items too short for their
    // value are skipped.
    void readPropertyData(const VLMppProps &props);
    // The same for items read by a version reader of its own (MPP8).
    void readPropertyItems(const std::vector<VLMppPropsItem> &items);
    // Rebuilds the project's WBS code mask from the definition in the project
    // property stream; without one the mask stays as it is.
    void readWbsCodeDefinition();

    // The stream of the storage `path` whose name matches `pattern`; raises
    // VLMSOleFileError when there is none.
    std::unique_ptr<VLOleStream> oleStreamWithPath(const char *path, const char *pattern) const;
    // The same: no stream of the supported files is encrypted.
    std::unique_ptr<VLOleStream> encryptableOleStreamWithPath(const char *path, const char *pattern) const;

private:
    VLProject *m_project;
    const VLOleFile *m_file;
    std::map<qint32, std::unique_ptr<VLMppCustomFieldItem>> m_customFields;
    QHash<qint64, qint64> m_calendarIdMap;
    QHash<qint64, std::shared_ptr<VLCalendar>> m_resourceCalendar;
    std::unique_ptr<VLMppProps> m_projectProps;
    QString m_password;
    QString m_calendarName;
    QString m_applicationName;
    QString m_lastError;
};
