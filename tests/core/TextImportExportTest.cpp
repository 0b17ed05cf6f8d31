// Tasks and resources as delimited text: exported through the project's
// export, imported through its import entry points, and read by the CSV
// parser from bytes made here.
#include "CoreTestSupport.h"
#include "TestDates.h"

#include "VLCSVParser.h"
#include "VLError.h"
#include "VLImportExportOptions.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLTaskColumns.h"
#include "VLTextEncoding.h"
#include "VLTextLines.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

QVariantMap textOptions(const QStringList &mappings, const QString &delimiter = QStringLiteral(";"))
{
    QVariantList list;
    for (const QString &mapping : mappings)
        list.append(mapping.isEmpty() ? QVariant() : QVariant(mapping));
    return { { VLMappingInfoFileExtensionKey, QStringLiteral("csv") }, { VLMappingInfoTextDelimiterKey, delimiter },
        { VLMappingInfoFieldMappingListKey, list }, { VLMappingInfoTextEncodingKey, 4u },
        { VLMappingInfoDateOrderKey, int(VLImportExportOptions::DateOrderDMY) },
        { VLMappingInfoDateDelimiterKey, QStringLiteral(".") },
        { VLMappingInfoTimeDelimiterKey, QStringLiteral(":") } };
}

QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<std::shared_ptr<VLTask>> tasksFromBytes(
    VLProject *project, const QByteArray &data, const QVariantMap &options, VLError *error = nullptr)
{
    QList<std::shared_ptr<VLTask>> tasks;
    VLCSVParser(project).parseDataForTasks(data, tasks, options, error);
    return tasks;
}

} // namespace

TEST(TextImportExport, TasksComeBackAsTheyWereExported)
{
    TestProject plan;
    VLTask *design = plan.addTask(QStringLiteral("Design – Zoë's \"draft\""), nullptr, 5 * Day);
    VLTask *build = plan.addTask(QStringLiteral("Build; phase 2"), nullptr, 12 * Day);
    VLTask *review = plan.addTask(QStringLiteral("Review"), nullptr, 0);
    design->setNotes(QStringLiteral("first line\r\nsecond; line\rthird"));
    design->setFixedCost(1234.5);
    build->setPriority(700);
    plan->createLinkWithPredecessor(design, build);
    plan->createLinkWithPredecessor(build, review);
    plan->recalcProjectWithRootTask(nullptr, true);

    // An unmapped field in the middle, numbers with a decimal comma, dates
    // day first, in Windows-1252.
    QVariantMap options = textOptions({ VLTaskName, VLTaskDuration, QString(), VLTaskStart, VLTaskNotes,
        VLTaskFixedCost, VLTaskPriority, VLTaskMilestone });
    options.insert(VLMappingInfoDecimalSymbolKey, QStringLiteral(","));
    options.insert(VLMappingInfoTextEncodingKey, 12u);
    options.insert(VLMappingInfoIncludeHeaderKey, true);
    options.insert(VLMappingInfoEntryTypeKey, 0);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.CSV"));
    VLError error;
    ASSERT_TRUE(VLProjectFiles::exportDataWithUrl(*plan, path, options, &error)) << qPrintable(error.failureReason());
    const QByteArray exported = fileContents(path);
    const QString text = *VLTextEncoding::decode(exported, QStringLiteral("windows-1252"));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines.at(0),
        QStringLiteral("VLTaskName;VLTaskDuration;;VLTaskStart;VLTaskNotes;VLTaskFixedCost;VLTaskPriority;"
                       "VLTaskMilestone"));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("\"Design – Zoë's \"\"draft\"\"\";2400;;")))
        << qPrintable(lines.at(1));
    EXPECT_TRUE(text.contains(QStringLiteral("third\";1234,50;500;0\r\n"))) << qPrintable(text);

    TestProject copy;
    VLProjectFiles::loadTasksFromUrl(*copy, path, options, 1, &error);
    copy->recalcProjectWithRootTask(nullptr, true);
    ASSERT_EQ(copy->tasks().size(), plan->tasks().size());
    for (qint64 id = 1; id < plan->tasks().size(); ++id) {
        SCOPED_TRACE(id);
        const VLTask *original = plan.task(id);
        const VLTask *read = copy.task(id);
        EXPECT_EQ(read->name(), original->name());
        EXPECT_EQ(read->duration(), original->duration());
        EXPECT_EQ(read->start(), original->start());
        EXPECT_EQ(read->finish(), original->finish());
        EXPECT_EQ(read->notes(), original->notes());
        EXPECT_EQ(read->fixedCost(), original->fixedCost());
        EXPECT_EQ(read->priority(), original->priority());
        EXPECT_FALSE(read->isNull());
    }
    const QString copyPath = dir.filePath(QStringLiteral("copy.csv"));
    ASSERT_TRUE(VLProjectFiles::exportDataWithUrl(*copy, copyPath, options, &error));
    EXPECT_EQ(fileContents(copyPath), exported);
}

TEST(TextImportExport, ResourcesComeBackAsTheyWereExported)
{
    TestProject plan;
    const QList<std::pair<QString, double>> people
        = { { QStringLiteral("Ann Lee"), 1.5 }, { QStringLiteral("Bo, \"the\" Builder"), 0.5 },
              { QStringLiteral("@crew"), 1.0 } };
    for (const auto &[name, units] : people) {
        auto resource = VLResource::resourceWithProject(plan.project.get());
        resource->setName(name);
        resource->setIsNull(false); // a row the user filled in
        resource->setMaxUnits(units);
        resource->setStandardRate(1.25);
        resource->setCostPerUse(12.5);
        resource->setEmailAddress(QStringLiteral("team@example.org"));
        plan->addResource(resource);
    }
    plan->recalcProjectWithRootTask(nullptr, true);

    QVariantMap options = textOptions({ VLResourceName, VLResourceInitials, VLResourceMaxUnits,
                                          VLResourceStandardRate, VLResourceCostPerUse, VLResourceEmailAddress },
        QStringLiteral(","));
    options.insert(VLMappingInfoEntryTypeKey, 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("people.csv"));
    VLError error;
    ASSERT_TRUE(VLProjectFiles::exportDataWithUrl(*plan, path, options, &error)) << qPrintable(error.failureReason());

    TestProject copy;
    const QList<std::shared_ptr<VLResource>> read
        = VLProjectFiles::loadResourcesFromUrl(*copy, path, options, 0, &error);
    ASSERT_EQ(read.size(), people.size()) << qPrintable(error.failureReason());
    copy->insertResources(read, 0);
    copy->recalcProjectWithRootTask(nullptr, true);
    ASSERT_EQ(copy->resources().size(), plan->resources().size());
    for (qsizetype i = 0; i < people.size(); ++i) {
        SCOPED_TRACE(i);
        const VLResource &original = *plan->resources().at(i);
        const VLResource &resource = *copy->resources().at(i);
        EXPECT_EQ(resource.name(), original.name());
        EXPECT_EQ(resource.initials(), original.initials());
        EXPECT_DOUBLE_EQ(resource.maxUnits(), original.maxUnits());
        EXPECT_DOUBLE_EQ(resource.standardRate(), original.standardRate());
        EXPECT_DOUBLE_EQ(resource.costPerUse(), original.costPerUse());
        EXPECT_EQ(resource.emailAddress(), original.emailAddress());
    }
    const QString copyPath = dir.filePath(QStringLiteral("copy.csv"));
    ASSERT_TRUE(VLProjectFiles::exportDataWithUrl(*copy, copyPath, options, &error));
    EXPECT_EQ(fileContents(copyPath), fileContents(path));
}

TEST(TextImportExport, QualifiedFieldsKeepDelimitersQualifiersAndLineBreaks)
{
    const struct {
        const char *name;
        QString text;
        QString delimiter;
        QString qualifier;
        QList<QStringList> tasks; // name and notes of each task read
    } rows[] = {
        { "plain", "a;b\r\nc;d\r\n", ";", "", { { "a", "b" }, { "c", "d" } } },
        { "records end with CR", "a;b\rc;d", ";", "", { { "a", "b" }, { "c", "d" } } },
        { "records end with LF, blank lines between", "a;b\n\n\nc;d\n", ";", "", { { "a", "b" }, { "c", "d" } } },
        { "quoted delimiter", "\"a;x\";b", ";", "", { { "a;x", "b" } } },
        { "doubled qualifier", "\"say \"\"hi\"\"\";b", ";", "", { { "say \"hi\"", "b" } } },
        { "quoted LF", "\"one\ntwo\";b\nc;d", ";", "", { { "one\ntwo", "b" }, { "c", "d" } } },
        { "quoted CRLF", "a;\"one\r\ntwo\"\r\nc;d", ";", "", { { "a", "one\r\ntwo" }, { "c", "d" } } },
        { "quoted CR", "a;\"one\rtwo\"\rc;d", ";", "", { { "a", "one\rtwo" }, { "c", "d" } } },
        { "empty qualified field", "a;\"\"", ";", "", { { "a", "" } } },
        { "own qualifier", "'it''s;here';\"x\"", ";", "'", { { "it's;here", "\"x\"" } } },
        { "tab delimiter", "a b\t\"c\td\"", "\t", "", { { "a b", "c\td" } } },
        { "delimiter of two characters", "a::b", "::", "", { { "a", "b" } } },
        { "other separators are text", "a\u2028b;c\u2029d\u0085\r\ne;f", ";", "",
            { { "a\u2028b", "c\u2029d\u0085" }, { "e", "f" } } },
        { "quote inside an unquoted field", "5\" pipe;x\nnext;y", ";", "", { { "5\" pipe", "x" }, { "next", "y" } } },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestProject plan;
        QVariantMap options = textOptions({ VLTaskName, VLTaskNotes }, row.delimiter);
        if (!row.qualifier.isEmpty())
            options.insert(VLMappingInfoTextQualifierKey, row.qualifier);
        VLError error;
        const auto tasks = tasksFromBytes(plan.project.get(), row.text.toUtf8(), options, &error);
        ASSERT_EQ(tasks.size(), row.tasks.size()) << qPrintable(error.failureReason());
        EXPECT_TRUE(error.isNull()) << qPrintable(error.failureReason());
        for (qsizetype i = 0; i < tasks.size(); ++i) {
            EXPECT_EQ(tasks.at(i)->name(), row.tasks.at(i).at(0));
            EXPECT_EQ(tasks.at(i)->notes(), row.tasks.at(i).at(1));
            // Written again with the same settings, the line reads back the same.
            const QString line = VLTextLines::textRepresentationWithOptions(*tasks.at(i), options);
            const auto again = tasksFromBytes(plan.project.get(), line.toUtf8(), options);
            ASSERT_EQ(again.size(), 1) << qPrintable(line);
            EXPECT_EQ(again.at(0)->name(), row.tasks.at(i).at(0));
            EXPECT_EQ(again.at(0)->notes(), row.tasks.at(i).at(1));
        }
    }
}

TEST(TextImportExport, FilesAreReadAndWrittenInTheirEncoding)
{
    const QString names = QStringLiteral("Zoë Café\r\nÅngström & Søn\r\n");
    const struct {
        const char *name;
        quint64 number;
        QString icuName;
        QByteArray byteOrderMark;
        bool writtenAsRead;
    } rows[] = {
        { "UTF-8", 4, "UTF-8", "", true },
        { "UTF-8 with byte-order mark", 4, "UTF-8", "\xEF\xBB\xBF", false },
        { "UTF-16 little-endian", 0x94000100, "UTF-16LE", "", true },
        { "UTF-16 big-endian", 0x90000100, "UTF-16BE", "", true },
        { "UTF-16 by its byte-order mark", 10, "UTF-16LE", "\xFF\xFE", false },
        { "Mac OS Roman", 30, "macintosh", "", true },
        { "Windows-1252", 12, "windows-1252", "", true },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = row.byteOrderMark + *VLTextEncoding::encode(names, row.icuName);
        TestProject plan;
        QVariantMap options = textOptions({ VLTaskName });
        options.insert(VLMappingInfoTextEncodingKey, row.number);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("names.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        VLError error;
        VLProjectFiles::loadTasksFromUrl(*plan, path, options, 1, &error);
        EXPECT_TRUE(error.isNull()) << qPrintable(error.failureReason());
        ASSERT_EQ(plan->tasks().size(), 3);
        EXPECT_EQ(plan.task(1)->name(), QStringLiteral("Zoë Café"));
        EXPECT_EQ(plan.task(2)->name(), QStringLiteral("Ångström & Søn"));
        if (row.writtenAsRead)
            EXPECT_EQ(VLProjectFiles::exportTextFileWithOptions(*plan, options, &error), bytes);
    }
}

TEST(TextImportExport, DamagedInputEndsInItsError)
{
    const auto lines = [](int count, const QByteArray &line) {
        QByteArray data;
        for (int i = 0; i < count; ++i)
            data += line + "\n";
        return data;
    };
    const struct {
        const char *name;
        QByteArray data;
        QVariantMap changes;
        qsizetype tasksRead;
        QString reason;
    } rows[] = {
        { "unknown encoding", "a;b", { { VLMappingInfoTextEncodingKey, 999u } }, 0,
            "The text encoding 999 is not known." },
        { "no encoding", "a;b", { { VLMappingInfoTextEncodingKey, 0u } }, 0, "The text encoding 0 is not known." },
        { "bytes that are no UTF-8", "a;\xC3\x28", {}, 0, "The file is not text in the encoding UTF-8." },
        { "empty file", "", {}, 0, "The file holds no line that can be read with this field mapping." },
        { "only the header", "Name;Notes\r\n", { { VLMappingInfoIncludeHeaderKey, true } }, 0,
            "The file holds no line that can be read with this field mapping." },
        { "header with a qualified line break only", "\"Na\r\nme\";Notes\r\n", { { VLMappingInfoIncludeHeaderKey, true } },
            0, "The file holds no line that can be read with this field mapping." },
        { "too few fields", "a\nb\n", {}, 0, "The file holds no line that can be read with this field mapping." },
        { "unterminated qualifier costs its own line", "\"a;b\nc;d\n", {}, 1,
            "1 lines could not be read with this field mapping (the first is line 1). Line 1 has a quoted field "
            "that is never closed; that line was not read." },
        { "unterminated qualifier in the middle", "a;b\nc;\"d\ne;f\ng;h\n", {}, 3,
            "1 lines could not be read with this field mapping (the first is line 2). Line 2 has a quoted field "
            "that is never closed; that line was not read." },
        { "only an unterminated qualifier", "a;\"b", {}, 0,
            "The file holds no line that can be read with this field mapping. Line 1 has a quoted field that is "
            "never closed; that line was not read." },
        { "lines numbered as an editor shows them", "\"x\r\ny\";b\r\n\r\nbad\r\ng;h\r\n", {}, 2,
            "1 lines could not be read with this field mapping (the first is line 4)." },
        { "a record longer than any real one", "a;" + QByteArray(VLCSVParser::maximumLineLength, 'x') + "\nc;d\n", {},
            1, "1 lines could not be read with this field mapping (the first is line 1). Line 1 is longer than "
               "1048576 characters and was not read." },
        { "a thousand fields against a mapping of two", lines(1, QByteArray(1000, ';')), {}, 0,
            "The file holds no line that can be read with this field mapping." },
        { "bad lines among good ones", "Name;Notes\na;b\nc\nd;e;f\ng;h\n", { { VLMappingInfoIncludeHeaderKey, true } },
            2, "2 lines could not be read with this field mapping (the first is line 3)." },
        { "nothing mapped", "a;b", { { VLMappingInfoFieldMappingListKey, QVariantList { QVariant(), QVariant() } } },
            0, "No field of the text is mapped to a column." },
        { "larger than a file may be", QByteArray(VLCSVParser::maximumDataSize + 1, 'a'), {}, 0,
            "The file is too large to import: at most 64 MB can be read." },
        { "more lines than a file may have", lines(VLCSVParser::maximumLineCount + 1, "x"), {}, 0,
            "The file has more than 100000 lines; only the first 100000 were read." },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestProject plan;
        QVariantMap options = textOptions({ VLTaskName, VLTaskNotes });
        for (auto it = row.changes.cbegin(); it != row.changes.cend(); ++it)
            options.insert(it.key(), it.value());
        const bool multipleTasks = plan->modes().isMultipleTasks();
        VLError error;
        const auto tasks = tasksFromBytes(plan.project.get(), row.data, options, &error);
        EXPECT_EQ(tasks.size(), row.tasksRead);
        EXPECT_EQ(error.domain, VLErrorDomain);
        EXPECT_EQ(error.code, 2);
        EXPECT_EQ(error.failureReason(), row.reason);
        EXPECT_EQ(plan->modes().isMultipleTasks(), multipleTasks);
    }
}

// A line is read with every field it has, however wide: a field far along
// the line reaches its column, and a line wider than the mapping is refused
// and named rather than read without its last fields.
TEST(TextImportExport, WideLinesKeepEveryFieldOrAreRefused)
{
    const auto line = [](int fields, const QString &name, const QString &notes, int namePosition, int notesPosition) {
        QStringList texts;
        for (int i = 0; i < fields; ++i)
            texts << QStringLiteral("f%1").arg(i);
        texts[namePosition] = name;
        texts[notesPosition] = notes;
        return texts.join(QLatin1Char(';')).toUtf8() + "\r\n";
    };
    const struct {
        const char *name;
        int mapped; // fields the mapping has
        int namePosition;
        int notesPosition;
        QByteArray data;
        QStringList namesRead;
        QString firstNotes;
        QString reason;
    } rows[] = {
        { "the name in field 250", 250, 249, 210,
            line(250, "Wide", "far along", 249, 210) + line(250, "Wide too", "also", 249, 210), { "Wide", "Wide too" },
            "far along", QString() },
        { "a line wider than the mapping", 201, 0, 200,
            line(201, "Fits", "last field", 0, 200) + line(250, "Too wide", "x", 0, 200)
                + line(201, "Fits again", "last", 0, 200),
            { "Fits", "Fits again" }, "last field", "1 lines could not be read with this field mapping (the first is line 2)." },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList mappings;
        for (int i = 0; i < row.mapped; ++i)
            mappings << QString();
        mappings[row.namePosition] = VLTaskName;
        mappings[row.notesPosition] = VLTaskNotes;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wide.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.data);
        file.close();

        TestProject plan;
        VLError error;
        VLProjectFiles::loadTasksFromUrl(*plan, path, textOptions(mappings), 1, &error);
        EXPECT_EQ(error.failureReason(), row.reason);
        ASSERT_EQ(plan->tasks().size(), row.namesRead.size() + 1);
        for (qsizetype i = 0; i < row.namesRead.size(); ++i)
            EXPECT_EQ(plan.task(i + 1)->name(), row.namesRead.at(i));
        EXPECT_EQ(plan.task(1)->notes(), row.firstNotes);
    }
}

// Texts a spreadsheet would evaluate get the protecting apostrophe in the
// file; our own import takes it off again, and only where it protects.
TEST(TextImportExport, FormulaLikeTextsAreProtectedAndComeBack)
{
    const struct {
        QString name;
        QString written; // the first field of the line
    } rows[] = {
        { "=SUM(1,2)", "'=SUM(1,2)" },
        { "+1+2", "'+1+2" },
        { "-x", "'-x" },
        { "-", "'-" },
        { "@cmd", "'@cmd" },
        { "\tindented", "'\tindented" },
        { "\rcarriage", "\"'\rcarriage\"" },
        { "'=already quoted", "''=already quoted" },
        { "-5", "-5" },
        { "+3.25", "+3.25" },
        { "-1,5e3", "-1,5e3" },
        { "'-5", "'-5" },
        { "'quoted'", "'quoted'" },
        { "a=b", "a=b" },
    };
    TestProject plan;
    for (const auto &row : rows)
        plan.addTask(row.name);
    QVariantMap options = textOptions({ VLTaskName, VLTaskDuration });
    options.insert(VLMappingInfoEntryTypeKey, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plan.csv"));
    VLError error;
    ASSERT_TRUE(VLProjectFiles::exportDataWithUrl(*plan, path, options, &error)) << qPrintable(error.failureReason());
    const QStringList lines = QString::fromUtf8(fileContents(path)).split(QStringLiteral(";480\r\n"));
    ASSERT_EQ(lines.size(), std::size(rows) + 1);

    TestProject copy;
    VLProjectFiles::loadTasksFromUrl(*copy, path, options, 1, &error);
    ASSERT_EQ(copy->tasks().size(), qsizetype(std::size(rows)) + 1) << qPrintable(error.failureReason());
    for (qsizetype i = 0; i < qsizetype(std::size(rows)); ++i) {
        SCOPED_TRACE(qPrintable(rows[i].name));
        EXPECT_EQ(lines.at(i), rows[i].written);
        EXPECT_EQ(copy.task(i + 1)->name(), rows[i].name);
    }
}

// Characters the encoding lacks become a visible question mark, never the
// control character some converters put in their place.
TEST(TextImportExport, CharactersTheEncodingLacksBecomeQuestionMarks)
{
    const struct {
        const char *name;
        quint64 number;
        QString text;
        QByteArray written;
    } rows[] = {
        { "Windows-1252", 12, "Ω😀 €", "??\x20\x80" },
        { "ISO-8859-1", 5, "€ ß", "?\x20\xDF" },
        { "Mac OS Roman", 30, "ŁÄ", "?\x80" },
        { "ASCII", 1, "Zoë", "Zo?" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestProject plan;
        plan.addTask(row.text);
        QVariantMap options = textOptions({ VLTaskName });
        options.insert(VLMappingInfoEntryTypeKey, 0);
        options.insert(VLMappingInfoTextEncodingKey, row.number);
        VLError error;
        EXPECT_EQ(VLProjectFiles::exportTextFileWithOptions(*plan, options, &error), row.written + "\r\n")
            << qPrintable(error.failureReason());
    }
}

TEST(TextImportExport, ExportWritesTheChosenEntriesWithTheirForms)
{
    TestProject plan(3);
    plan.task(2)->setName(QString());
    plan.task(2)->setIsNull(true);
    plan.task(3)->setName(QStringLiteral("Say \"hi\""));
    plan->recalcProjectWithRootTask(nullptr, true);
    plan->applyTaskFilter();
    QVariantMap options = textOptions({ VLTaskId, VLTaskName, QString() });
    options.insert(VLMappingInfoTextQualifierKey, QStringLiteral("\""));
    options.insert(VLMappingInfoEntryTypeKey, 0);

    const struct {
        const char *name;
        QVariantMap changes;
        QString text;
    } rows[] = {
        { "all tasks, a blank row empty, an unmapped last field empty", {},
            "\"1\";\"Task 1\";\r\n;;\r\n\"3\";\"Say \"\"hi\"\"\";\r\n" },
        { "the selected rows", { { VLMappingInfoExportTypeKey, 3 } }, "\"1\";\"Task 1\";\r\n\"3\";\"Say \"\"hi\"\"\";\r\n" },
        { "with header", { { VLMappingInfoIncludeHeaderKey, true }, { VLMappingInfoExportTypeKey, 3 } },
            "\"VLTaskId\";\"VLTaskName\";\r\n\"1\";\"Task 1\";\r\n\"3\";\"Say \"\"hi\"\"\";\r\n" },
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QVariantMap rowOptions = options;
        for (auto it = row.changes.cbegin(); it != row.changes.cend(); ++it)
            rowOptions.insert(it.key(), it.value());
        // Visible rows: the project summary row is not shown, so 0 and 2 are
        // tasks 1 and 3.
        VLImportExportOptions::setSelectedEntries(rowOptions, { 0, 2 });
        VLError error;
        EXPECT_EQ(QString::fromUtf8(VLProjectFiles::exportTextFileWithOptions(*plan, rowOptions, &error)), row.text)
            << qPrintable(error.failureReason());
    }

    QTemporaryDir dir;
    // Other formats that write projects are reached the same way.
    options.insert(VLMappingInfoFileExtensionKey, QStringLiteral("xml"));
    ASSERT_TRUE(VLProjectFiles::exportDataWithUrl(*plan, dir.filePath(QStringLiteral("plan.xml")), options));
    EXPECT_EQ(fileContents(dir.filePath(QStringLiteral("plan.xml"))), VLProjectFiles::exportXMLFileWithOptions(*plan));

    const QStringList refused { "CSV", "mpp", "txt", "" };
    for (const QString &extension : refused) {
        SCOPED_TRACE(qPrintable(extension));
        options.insert(VLMappingInfoFileExtensionKey, extension);
        const QString path = dir.filePath(QStringLiteral("out.") + extension);
        VLError error;
        EXPECT_FALSE(VLProjectFiles::exportDataWithUrl(*plan, path, options, &error));
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_FALSE(error.failureReason().isEmpty());
    }
    options.insert(VLMappingInfoEntryTypeKey, 2);
    VLError error;
    EXPECT_TRUE(VLProjectFiles::exportTextFileWithOptions(*plan, options, &error).isNull());
    EXPECT_EQ(error.failureReason(), QStringLiteral("There is nothing to export with these settings."));
}

TEST(TextImportExport, PastedLineIsOneUndoStep)
{
    TestProject plan(2);
    plan.endUndoStep();
    QVariantMap options = textOptions({ VLTaskName, VLTaskDuration }, QStringLiteral("\t"));
    options.insert(VLMappingInfoIsPasteKey, true);
    ASSERT_TRUE(VLTextLines::loadTextRepresentation(*plan.task(2), QStringLiteral("Pasted\t1440"), options));
    plan->recalcProjectWithRootTask(nullptr, false);
    plan.endUndoStep();
    EXPECT_EQ(plan.task(2)->name(), QStringLiteral("Pasted"));
    EXPECT_EQ(plan.task(2)->duration(), 3 * Day);

    plan.undoManager->undo();
    EXPECT_EQ(plan.task(2)->name(), QStringLiteral("Task 2"));
    EXPECT_EQ(plan.task(2)->duration(), Day);
    plan.undoManager->redo();
    EXPECT_EQ(plan.task(2)->name(), QStringLiteral("Pasted"));

    // A line of the wrong shape changes nothing and records nothing.
    plan.endUndoStep();
    EXPECT_FALSE(VLTextLines::loadTextRepresentation(*plan.task(1), QStringLiteral("only one field"), options));
    EXPECT_EQ(plan.task(1)->name(), QStringLiteral("Task 1"));
}
