// The resources of MPP9, MPP12 and MPP14 files as a user's Open reads them:
// every corpus file against its MS Project XML twin field by field, the
// three saves of one plan against each other, and resource folders built
// here to show the record rules and damaged streams.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"
#include "MppTestCompoundFile.h"

#include "VLBaseline.h"
#include "VLCalendar.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLMppFixedMeta.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLResourceAvailabilityItem.h"
#include "VLResourceCostRateTableItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>

namespace {

const QString MppResCorpus = QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/");

QString mppResNumber(double value)
{
    return QString::number(value, 'g', 12);
}

QString mppResDate(VLDateTime date)
{
    return isDate(date) ? QString::number(date) : QStringLiteral("none");
}

// A rate format by name: the unit a rate is given per, or plain.
QString mppResRateFormat(VLUnitFormat format)
{
    switch (format) {
    case VLUnitFormat::Minutes:
        return QStringLiteral("per minute");
    case VLUnitFormat::Hours:
        return QStringLiteral("per hour");
    case VLUnitFormat::Days:
        return QStringLiteral("per day");
    case VLUnitFormat::Weeks:
        return QStringLiteral("per week");
    case VLUnitFormat::Months:
        return QStringLiteral("per month");
    case VLUnitFormat::Years:
        return QStringLiteral("per year");
    case VLUnitFormat::NoTimeUnit:
        return QStringLiteral("plain");
    case VLUnitFormat::None:
    case VLUnitFormat::Undefined:
        break;
    }
    return QStringLiteral("format %1").arg(qint32(format));
}

// A resource's fields by name, as both imports must give them.
std::map<std::string, QString> mppResFields(const VLResource &resource)
{
    std::map<std::string, QString> fields = {
        {"ID", QString::number(resource.entryId())},
        {"name", resource.name()},
        {"type", QString::number(qint32(resource.type()))},
        {"initials", resource.initials()},
        {"group", resource.group()},
        {"code", resource.code()},
        {"email", resource.emailAddress()},
        {"material label", resource.materialLabel()},
        {"max units", mppResNumber(resource.maxUnits())},
        {"standard rate", mppResNumber(resource.standardRate())},
        {"standard rate format", mppResRateFormat(resource.standardRateFormat())},
        {"overtime rate", mppResNumber(resource.overtimeRate())},
        {"overtime rate format", mppResRateFormat(resource.overtimeRateFormat())},
        {"cost per use", mppResNumber(resource.costPerUse())},
        {"accrual", QString::number(qint32(resource.accrueAt()))},
        {"budget", resource.budget() ? QStringLiteral("yes") : QStringLiteral("no")},
        {"notes", resource.notes()},
    };
    const VLCalendar *calendar = resource.calendar();
    fields["calendar"] = !calendar ? QStringLiteral("none")
        : calendar->isBaseCalendar()
        ? calendar->name()
        : QStringLiteral("own on %1, %2 exceptions")
              .arg(calendar->baseCalendar() ? calendar->baseCalendar()->name() : QStringLiteral("none"))
              .arg(calendar->exceptions().size());
    QStringList availability;
    for (const auto &item : resource.availability())
        availability << QStringLiteral("%1..%2 %3").arg(mppResDate(item->from()), mppResDate(item->to()),
                                                        mppResNumber(item->units()));
    fields["availability"] = availability.join(QStringLiteral("; "));
    for (quint64 table = 0; table < VLResource::VLCostRateTableCount; ++table) {
        QStringList rows;
        for (const auto &item : resource.costRateTableAtIndex(table))
            rows << QStringLiteral("%1..%2 %3/%4 %5/%6 %7")
                        .arg(mppResDate(item->startDate()), mppResDate(item->endDate()),
                             mppResNumber(item->standardRate()))
                        .arg(mppResRateFormat(item->standardRateFormat()))
                        .arg(mppResNumber(item->overtimeRate()))
                        .arg(mppResRateFormat(item->overtimeRateFormat()))
                        .arg(mppResNumber(item->costPerUse()));
        fields["cost rate table " + std::string(1, char('A' + table))] = rows.join(QStringLiteral("; "));
    }
    for (quint64 index = 0; index < 11; ++index) {
        const VLBaseline *baseline = resource.baselineAtIndex(index);
        if (!baseline)
            continue;
        fields["baseline " + std::to_string(index)] = QStringLiteral("%1..%2 work %3 cost %4")
                                                          .arg(mppResDate(baseline->start()), mppResDate(baseline->finish()),
                                                               mppResNumber(baseline->baseWork()),
                                                               mppResNumber(baseline->cost()));
    }
    return fields;
}

bool mppResOpen(TestProject &plan, const QString &path)
{
    VLError error;
    const bool opened = VLFileFormatRegistry::shared().readProjectFromFile(*plan, path, QString(), &error);
    EXPECT_TRUE(opened) << qPrintable(path) << ": " << qPrintable(error.failureReason());
    return opened;
}

// "<file> <resource>: <field> mpp <value> xml <value>" for every field of
// every resource where the two imports differ; a resource only one of them
// holds is named with the field "present".
std::vector<std::string> mppResDifferences(const QString &name, const VLProject &mpp, const VLProject &xml)
{
    // The XML import counts unique ids from 0 (its UID - 1); the file's own
    // unique ids stay the resources' ids in an MPP import, for the
    // assignments to find them by.
    std::map<quint64, const VLResource *> read;
    for (const auto &resource : mpp.resources())
        read[resource->uid()] = resource.get();
    std::map<quint64, const VLResource *> twin;
    for (const auto &resource : xml.resources())
        twin[resource->uid() + 1] = resource.get();
    std::vector<std::string> differences;
    auto note = [&](quint64 uid, const std::string &field, const QString &a, const QString &b) {
        differences.push_back(QStringLiteral("%1 %2: ").arg(name).arg(uid).toStdString() + field + " mpp "
                              + a.toStdString() + " xml " + b.toStdString());
    };
    std::set<quint64> uids;
    for (const auto &[uid, resource] : read)
        uids.insert(uid);
    for (const auto &[uid, resource] : twin)
        uids.insert(uid);
    for (const quint64 uid : uids) {
        const auto a = read.find(uid);
        const auto b = twin.find(uid);
        if (a == read.end() || b == twin.end()) {
            note(uid, "present", a == read.end() ? QStringLiteral("no") : QStringLiteral("yes"),
                 b == twin.end() ? QStringLiteral("no") : QStringLiteral("yes"));
            continue;
        }
        const auto fieldsA = mppResFields(*a->second);
        const auto fieldsB = mppResFields(*b->second);
        for (const auto &[field, value] : fieldsA) {
            if (value != fieldsB.at(field))
                note(uid, field, value, fieldsB.at(field));
        }
    }
    return differences;
}

} // namespace

TEST(MppResource, CorpusResourcesAgreeWithTheXmlTwin)
{
    SKIP_WITHOUT_CORPUS();
    const QStringList names = QDir(MppResCorpus).entryList(
        {QStringLiteral("*-mpp9.mpp"), QStringLiteral("*-mpp12.mpp"), QStringLiteral("*-mpp14.mpp"),
         QStringLiteral("sample.mpp")},
        QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty());
    std::vector<std::string> differences;
    for (const QString &name : names) {
        const qsizetype cut = name.indexOf(QLatin1String("-project"));
        const QString twinName = cut < 0 ? QStringLiteral("sample.xml")
                                         : name.left(cut) + QStringLiteral("-project2013-mspdi.xml");
        QFile twinFile(corpusPath(twinName));
        if (!twinFile.exists())
            continue;
        SCOPED_TRACE(qPrintable(name));
        TestProject plan;
        if (!mppResOpen(plan, MppResCorpus + name))
            continue;
        ASSERT_TRUE(twinFile.open(QIODevice::ReadOnly));
        TestProject twin;
        VLError error;
        ASSERT_TRUE(VLProjectFiles::loadXMLFile(*twin, twinFile.readAll(), &error))
            << qPrintable(error.failureReason());
        const auto found = mppResDifferences(name, *plan.project, *twin.project);
        differences.insert(differences.end(), found.begin(), found.end());
    }
    // The differences that stay, each with its reason: what the older saves
    // store for the resources of the plan of resource types.
    struct Known {
        const char *file;
        std::vector<int> uids;
        const char *field;
        const char *mpp;
        const char *xml;
    };
    const char *costRates = "none..none 0/plain 0/per hour 0";
    const char *hourRates = "none..none 0/per hour 0/per hour 0";
    const Known known[] = {
        // MPP9 has no cost resources: the 2003 save keeps them as material
        // resources, with the plain rate format of those.
        {"resource-type-project2003-mpp9.mpp", {1, 2, 3, 4, 5}, "cost rate table A", costRates, hourRates},
        {"resource-type-project2003-mpp9.mpp", {1, 2, 3, 4, 5}, "standard rate format", "plain", "per hour"},
        {"resource-type-project2003-mpp9.mpp", {1, 2, 3, 4, 5}, "type", "0", "2"},
        // The 2007 save stores the plain rate format for cost resources, its
        // XML twin the hourly one.
        {"resource-type-project2007-mpp12.mpp", {1, 2, 3, 4, 5}, "cost rate table A", costRates, hourRates},
        {"resource-type-project2007-mpp12.mpp", {1, 2, 3, 4, 5}, "standard rate format", "plain", "per hour"},
        // The 2013 save stores the hourly format for material resources (2 in
        // the standard rate format field of each record), its XML twin the
        // plain one.
        {"resource-type-project2013-mpp14.mpp", {6, 7, 8, 9, 10}, "cost rate table A", hourRates, costRates},
        {"resource-type-project2013-mpp14.mpp", {6, 7, 8, 9, 10}, "standard rate format", "per hour", "plain"},
        // The sample's twin was saved before its first resource had notes
        // (RTF with bullets, which come out as middle dots and tabs).
        {"sample.mpp", {1}, "notes",
         "First resource notes \n\nwith\n\n\nsome\n\nformatting.\n\n\xC2\xB7\tItem 1\n\xC2\xB7\tItem 2\n"
         "\xC2\xB7\tItem 3\n\n\n\n",
         ""},
        // RTF notes keep the paragraph mark that ends their last line.
        {"sample.mpp", {2}, "notes", "Test Resource Notes\n", "Test Resource Notes"},
    };
    std::set<std::string> expected;
    for (const Known &k : known) {
        for (const int uid : k.uids)
            expected.insert(QStringLiteral("%1 %2: ").arg(QLatin1String(k.file)).arg(uid).toStdString() + k.field
                            + " mpp " + k.mpp + " xml " + k.xml);
    }
    const std::set<std::string> found(differences.begin(), differences.end());
    std::vector<std::string> unexpected;
    std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(), std::back_inserter(unexpected));
    std::vector<std::string> missing;
    std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(), std::back_inserter(missing));
    EXPECT_TRUE(unexpected.empty()) << ::testing::PrintToString(unexpected);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

// The saves of one plan by three versions give the same resources, but for
// what MPP9 and MPP12 files store otherwise for cost and material resources
// (the table of the twin test).
TEST(MppResource, SavesOfOnePlanAgreeAcrossVersions)
{
    SKIP_WITHOUT_CORPUS();
    const std::set<std::string> typeFields = {"type", "standard rate format", "cost rate table A"};
    for (const char *stem : {"assignment-assignments", "calendar-calendars", "resource-type", "task-baselines",
                             "task-costs", "task-dates", "task-durations", "task-links"}) {
        SCOPED_TRACE(stem);
        std::vector<std::unique_ptr<TestProject>> plans;
        for (const char *version : {"-project2003-mpp9.mpp", "-project2007-mpp12.mpp", "-project2013-mpp14.mpp"}) {
            plans.push_back(std::make_unique<TestProject>());
            ASSERT_TRUE(mppResOpen(*plans.back(), MppResCorpus + QLatin1String(stem) + QLatin1String(version)));
        }
        const VLProject &latest = *plans.back()->project;
        for (size_t k = 0; k + 1 < plans.size(); ++k) {
            const VLProject &older = *plans[k]->project;
            ASSERT_EQ(older.resources().size(), latest.resources().size());
            for (qsizetype r = 0; r < latest.resources().size(); ++r) {
                const VLResource &a = *older.resources()[r];
                const VLResource &b = *latest.resources()[r];
                EXPECT_EQ(a.uid(), b.uid());
                const auto fieldsA = mppResFields(a);
                const auto fieldsB = mppResFields(b);
                for (const auto &[field, value] : fieldsB) {
                    if (QLatin1String(stem) == QLatin1String("resource-type") && typeFields.count(field))
                        continue;
                    EXPECT_EQ(fieldsA.at(field).toStdString(), value.toStdString()) << field << " of " << b.uid();
                }
            }
        }
    }
}

namespace {

// An MPP14 file with empty calendars and a resource folder whose streams
// `damage` may change or remove.
QByteArray mppResFile(const std::function<void(std::map<QByteArray, QByteArray> &)> &damage)
{
    const QByteArray magic = mppTestLE32(quint32(VLMppMetaMagic));
    std::map<QByteArray, QByteArray> folder = {
        {"FixedMeta", magic + QByteArray(12, '\0')}, {"FixedData", QByteArray()},
        {"VarMeta", magic + QByteArray(20, '\0')},   {"Var2Data", QByteArray()},
        {"Fixed2Meta", magic + QByteArray(12, '\0')}, {"Fixed2Data", QByteArray()},
        {"Props", mppTestPropsStream({})}};
    damage(folder);
    QList<MppTestStream> streams = {
        {"/\001CompObj", mppTestCompObj("Microsoft Project 14.0", "MSProject.MPP14", "MSProject.Project.14")},
        {"/   114/Props", mppTestPropsStream({})},
        {"/Props14", mppTestPropsStream({})},
    };
    streams += mppTestEmptyEntityFolders("/   114", {"TBkndRsc"});
    for (const auto &[name, bytes] : folder)
        streams.append({"/   114/TBkndRsc/" + name, bytes});
    return mppTestCompoundFile(streams);
}

} // namespace

// A resource folder that cannot be read ends the Open in its message and
// leaves a new project; an empty one opens without resources.
TEST(MppResource, DamagedResourceStreamsEndTheOpen)
{
    QTemporaryDir dir;
    const struct {
        const char *name;
        std::function<void(std::map<QByteArray, QByteArray> &)> damage;
        bool opens;
    } rows[] = {
        {"empty folder", [](auto &) {}, true},
        {"no FixedMeta", [](auto &f) { f.erase("FixedMeta"); }, false},
        {"no Var2Data", [](auto &f) { f.erase("Var2Data"); }, false},
        {"no Fixed2Meta", [](auto &f) { f.erase("Fixed2Meta"); }, false},
        {"no folder Props", [](auto &f) { f.erase("Props"); }, false},
        {"FixedMeta with a wrong magic", [](auto &f) { f["FixedMeta"][0] = 'x'; }, false},
        {"VarMeta with a wrong magic", [](auto &f) { f["VarMeta"][0] = 'x'; }, false},
        {"VarMeta cut in its header", [](auto &f) { f["VarMeta"].truncate(10); }, false},
        // A value whose size field runs past the end of Var2Data.
        {"VarMeta entry past Var2Data",
         [](auto &f) {
             f["VarMeta"] = mppTestLE32(quint32(VLMppMetaMagic)) + mppTestLE32(0) + mppTestLE32(1) + QByteArray(12, '\0')
                 + mppTestLE32(1) + mppTestLE32(0) + mppTestLE16(1) + mppTestLE16(0);
             f["Var2Data"] = QByteArray(2, '\0');
         },
         false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.filePath(QStringLiteral("resources.mpp"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(mppResFile(row.damage));
        file.close();
        TestProject plan;
        TestProject fresh;
        VLError error;
        EXPECT_EQ(VLFileFormatRegistry::shared().readProjectFromFile(*plan, path, QString(), &error), row.opens)
            << qPrintable(error.failureReason());
        EXPECT_EQ(plan->resources().size(), fresh->resources().size());
        if (!row.opens)
            EXPECT_FALSE(error.failureReason().isEmpty());
    }
}
