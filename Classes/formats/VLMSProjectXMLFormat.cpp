#include "VLMSProjectXMLFormat.h"

#include "VLAssignment.h"
#include "VLAssignmentXMLElement.h"
#include "VLCalendar.h"
#include "VLCalendarXMLElement.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLLocalizedString.h"
#include "VLPlanLoading.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLResourceXMLElement.h"
#include "VLTask.h"
#include "VLTaskXMLElement.h"
#include "VLWBSMask.h"
#include "VLXMLDocumentOutput.h"
#include "VLXMLParser.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QStringDecoder>

#include <algorithm>

namespace
{

const QString kLineEnd = QStringLiteral("\r\n");
const QString kMSProjectNamespace = QStringLiteral("http://schemas.microsoft.com/project");

VLError wrongFormatError()
{
    return VLFileFormat::corruptFileError();
}

QString element(const QString &indentation, const char *name, const QString &value)
{
    return indentation + QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>') + value + QLatin1String("</")
        + QLatin1String(name) + QLatin1Char('>') + kLineEnd;
}

QString element(const QString &indentation, const char *name, qint64 value)
{
    return element(indentation, name, QString::number(value));
}

QString amount(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

bool VLMSProjectXMLFormat::declaresProjectNamespace(const QByteArray &data)
{
    const QByteArray head = data.left(ProjectNamespaceHeadBytes);
    const QString declaration = QStringLiteral("xmlns=\"") + kMSProjectNamespace + QLatin1Char('"');
    // The head ends wherever byte 1000 falls, often within a character. The
    // decoders keep state: the bytes of a character cut there wait for the
    // rest (which never comes) instead of counting as an error of the file.
    // A byte-order mark of UTF-16 names the encoding and its byte order (it
    // is no valid UTF-8 at all); the parser reads such files as well.
    const bool littleEndian = head.startsWith("\xff\xfe");
    if (littleEndian || head.startsWith("\xfe\xff")) {
        QStringDecoder utf16(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        const QString text = utf16.decode(head);
        return !utf16.hasError() && text.toLower().contains(declaration);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(head);
    if (utf8.hasError())
        return false;
    if (text.toLower().contains(declaration))
        return true;
    QStringDecoder utf16(QStringDecoder::Utf16);
    text = utf16.decode(head);
    if (utf16.hasError())
        return false;
    return text.toLower().contains(declaration);
}

bool VLMSProjectXMLFormat::readProject(VLProject &project, const QByteArray &data, VLError *error) const
{
    return readDocument(project, data, &data, nullptr, error);
}

bool VLMSProjectXMLFormat::readProjectFromFile(VLProject &project, const QString &path, VLError *error) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = VLError::withReason(file.errorString());
        return false;
    }
    // The file is read as the parser goes: a plan of tens of megabytes is
    // never held whole beside what is made of it.
    return readDocument(project, file.peek(ProjectNamespaceHeadBytes), nullptr, &file, error);
}

bool VLMSProjectXMLFormat::readDocument(
    VLProject &project, const QByteArray &head, const QByteArray *data, QIODevice *device, VLError *error)
{
    VLPlanLoading loading(project);
    loading.setLastCalendarUID(0);
    loading.setLastTaskUID(0);
    loading.setLastResourceUID(0);
    loading.setLastAssignmentUID(0);
    if (!declaresProjectNamespace(head)) {
        if (error)
            *error = wrongFormatError();
        return false;
    }
    VLXMLParser parser(&project);
    if (!(data ? parser.parseData(*data, false, error) : parser.parseDevice(device, false, error)))
        return false;

    // Calendars are numbered by position in the files this program writes
    // (base calendars from 1, resource calendars after them by resource ID).
    // Taking those numbers at once keeps a plan's calendar UIDs the same
    // through any number of exports and imports.
    const QList<std::shared_ptr<VLCalendar>> &calendars = project.calendars();
    for (qsizetype i = 0; i < calendars.size(); ++i) {
        calendars.at(i)->setCalendarId(quint64(i));
        calendars.at(i)->setUID(i + 1);
    }
    for (const auto &resource : project.resources()) {
        VLCalendar *calendar = resource->calendar();
        if (!calendar || calendar->isBaseCalendar())
            continue;
        calendar->setCalendarId(quint64(std::max<qint64>(resource->entryId(), 0)));
        calendar->setUID(VLCalendarXMLElement::xmlUID(*calendar));
    }

    // The counters hand out the next free UID: past the largest UID of
    // each kind that the file brought, so that objects made later never
    // share one with an object of the file.
    quint64 calendarUID = 0;
    for (const auto &calendar : calendars)
        calendarUID = std::max(calendarUID, quint64(std::max<qint64>(calendar->uid(), 0)) + 1);
    for (const auto &resource : project.resources()) {
        if (const VLCalendar *calendar = resource->calendar())
            calendarUID = std::max(calendarUID, quint64(std::max<qint64>(calendar->uid(), 0)) + 1);
    }
    loading.setLastCalendarUID(calendarUID);
    const auto uidAfter = [](const auto &entities) {
        quint64 uid = 0;
        for (const auto &entity : entities)
            uid = std::max(uid, entity->uid() + 1);
        return uid;
    };
    loading.setLastTaskUID(uidAfter(project.tasks()));
    loading.setLastResourceUID(uidAfter(project.resources()));
    loading.setLastAssignmentUID(uidAfter(project.assignments()));
    return true;
}

QByteArray VLMSProjectXMLFormat::writeProject(VLProject &project, const QVariantMap &options, VLError *error) const
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!writeProjectToDevice(project, buffer, options, error))
        return QByteArray();
    return data;
}

bool VLMSProjectXMLFormat::writeProjectToDevice(
    VLProject &project, QIODevice &device, const QVariantMap &, VLError *error) const
{
    const QString i2 = QStringLiteral("  ");
    const QString i4 = QStringLiteral("    ");
    const QString i6 = QStringLiteral("      ");
    VLXMLDocumentOutput output(&device);
    QString &xml = *output.text();
    xml += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>") + kLineEnd;
    xml += QStringLiteral("<Project xmlns=\"") + kMSProjectNamespace + QStringLiteral("\">") + kLineEnd;
    xml += element(i2, "SaveVersion", 14);
    const std::pair<const char *, QString> texts[]
        = { { "Name", project.info().name() }, { "Title", project.info().title() }, { "Subject", project.info().subject() },
              { "Company", project.info().company() }, { "Manager", project.info().manager() }, { "Author", project.info().author() } };
    for (const auto &[name, value] : texts) {
        if (!value.isNull())
            xml += element(i2, name, xmlEscapedString(value));
    }
    if (project.info().creationDate() != nullDate)
        xml += element(i2, "CreationDate", xmlDateTimeString(project.info().creationDate()));
    xml += element(i2, "Revision", project.info().revision());
    if (project.info().lastSave() != nullDate)
        xml += element(i2, "LastSaved", xmlDateTimeString(project.info().lastSave()));
    xml += element(i2, "ScheduleFromStart", 1);
    xml += element(i2, "StartDate", xmlDateTimeString(project.startDate()));
    xml += element(i2, "FinishDate", xmlDateTimeString(project.finishDate()));
    xml += element(i2, "FYStartDate", project.options().fiscalYearStartMonth());
    xml += element(i2, "CriticalSlackLimit", project.options().criticalSlackLimit());
    xml += element(i2, "CurrencyDigits", 2);
    // Written escaped like every other text: a symbol holding "<" or "&"
    // must not break the document.
    xml += element(i2, "CurrencySymbol", xmlEscapedString(project.options().currencySymbol()));
    xml += element(i2, "CurrencySymbolPosition", 2);
    xml += element(i2, "CalendarUID", project.calendarList().projectCalendarIndex() + 1);
    xml += element(i2, "MinutesPerDay", project.options().minutesPerDay());
    xml += element(i2, "MinutesPerWeek", project.options().minutesPerWeek());
    xml += element(i2, "DaysPerMonth", project.options().daysPerMonth());
    xml += element(i2, "DefaultTaskType", qint64(project.options().newTaskType()));
    xml += element(i2, "DefaultFixedCostAccrual", VLXMLParser::xmlCodeOfAccrual(project.options().defaultFixedCostAccrual()));
    xml += element(i2, "DefaultStandardRate", amount(project.options().defaultStandartRate() * 60.0));
    xml += element(i2, "DefaultOvertimeRate", amount(project.options().defaultOvertimeRate() * 60.0));
    xml += element(i2, "DurationFormat", qint64(project.options().durationFormat()));
    xml += element(i2, "WorkFormat", qint64(project.options().workFormat()));
    xml += element(i2, "NewTasksEffortDriven", project.options().newTaskEffortDriven() ? 1 : 0);
    xml += element(i2, "NewTasksEstimated", project.options().newTasksEstimated() ? 1 : 0);
    xml += element(i2, "WeekStartDay", project.weekStartDay());
    if (project.info().statusDate() != nullDate)
        xml += element(i2, "StatusDate", xmlDateTimeString(project.info().statusDate()));
    if (project.currentDate() != nullDate)
        xml += element(i2, "CurrentDate", xmlDateTimeString(project.currentDate()));
    xml += element(i2, "NewTaskStartDate", qint64(project.options().newTasksStartDate()));

    VLWBSMask *mask = project.wbsMask();
    if (mask && !mask->items().isEmpty()) {
        xml += i2 + QStringLiteral("<WBSMasks>") + kLineEnd;
        xml += element(i4, "VerifyUniqueCodes", mask->verifyUniqueCodes() ? 1 : 0);
        xml += element(i4, "GenerateCodes", mask->generateCodes() ? 1 : 0);
        if (!mask->prefix().isEmpty())
            xml += element(i4, "Prefix", xmlEscapedString(mask->prefix()));
        qint64 level = 0;
        for (const auto &item : std::as_const(mask->items())) {
            xml += i4 + QStringLiteral("<WBSMask>") + kLineEnd;
            xml += element(i6, "Level", ++level);
            xml += element(i6, "Type", item->type());
            xml += element(i6, "Length", item->length());
            const QString separator = item->separatorString();
            if (!separator.isEmpty())
                xml += element(i6, "Separator", xmlEscapedString(separator));
            xml += i4 + QStringLiteral("</WBSMask>") + kLineEnd;
        }
        xml += i2 + QStringLiteral("</WBSMasks>") + kLineEnd;
    }

    // The writers number the calendars by position: base calendars from 1,
    // resource calendars after them. Those numbers exist for this document
    // only, so every calendar and resource gets its own values back after.
    struct SavedNumbers {
        VLCalendar *calendar;
        quint64 calendarId;
    };
    QList<SavedNumbers> saved;
    const QList<std::shared_ptr<VLCalendar>> &calendars = project.calendars();
    if (!calendars.isEmpty()) {
        xml += i2 + QStringLiteral("<Calendars>") + kLineEnd;
        for (qsizetype i = 0; i < calendars.size(); ++i) {
            VLCalendar *calendar = calendars.at(i).get();
            saved.append({ calendar, calendar->calendarId() });
            calendar->setCalendarId(quint64(i));
            xml += VLCalendarXMLElement::xmlRepresentation(*calendar, i4);
            output.pieceDone();
        }
        for (const auto &resource : project.resources()) {
            VLCalendar *calendar = resource->calendar();
            if (!calendar || calendar->isBaseCalendar())
                continue;
            saved.append({ calendar, calendar->calendarId() });
            // Numbered after the base calendars by the resource's ID; the
            // resource writes the same number (VLCalendarXMLElement::xmlUID()) as its CalendarUID.
            calendar->setCalendarId(quint64(std::max<qint64>(resource->entryId(), 0)));
            xml += VLCalendarXMLElement::xmlRepresentation(*calendar, i4);
            output.pieceDone();
        }
        xml += i2 + QStringLiteral("</Calendars>") + kLineEnd;
    }

    // Tasks that carry progress without resources are written as
    // assignments of their own after the real ones.
    QList<VLTask *> progressTasks;
    if (!project.tasks().isEmpty()) {
        xml += i2 + QStringLiteral("<Tasks>") + kLineEnd;
        for (const auto &task : project.tasks()) {
            VLTaskXMLElement::appendXMLRepresentation(*task, i4, xml, &progressTasks);
            output.pieceDone();
        }
        xml += i2 + QStringLiteral("</Tasks>") + kLineEnd;
    }
    if (!project.resources().isEmpty()) {
        xml += i2 + QStringLiteral("<Resources>") + kLineEnd;
        for (const auto &resource : project.resources()) {
            xml += VLResourceXMLElement::xmlRepresentation(*resource, i4);
            output.pieceDone();
        }
        xml += i2 + QStringLiteral("</Resources>") + kLineEnd;
    }
    const QList<std::shared_ptr<VLAssignment>> &assignments = project.assignments();
    if (!assignments.isEmpty() || !progressTasks.isEmpty()) {
        xml += i2 + QStringLiteral("<Assignments>") + kLineEnd;
        for (const auto &assignment : assignments) {
            VLAssignmentXMLElement::appendXMLRepresentation(*assignment, i4, xml);
            output.pieceDone();
        }
        for (qsizetype i = 0; i < progressTasks.size(); ++i) {
            xml += VLTaskXMLElement::pseudoProgressAssignment(*progressTasks.at(i), i4, assignments.size() + i);
            output.pieceDone();
        }
        xml += i2 + QStringLiteral("</Assignments>") + kLineEnd;
    }
    xml += QStringLiteral("</Project>") + kLineEnd;

    for (auto it = saved.crbegin(); it != saved.crend(); ++it)
        it->calendar->setCalendarId(it->calendarId);
    if (!output.finish()) {
        if (error)
            *error = VLError::withReason(output.errorString());
        return false;
    }
    return true;
}
