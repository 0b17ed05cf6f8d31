// Outline files: outlines import through the project's task import as a task
// outline (levels, names, blank rows), the project exports its outline as an
// OPML document that reads back as the same outline and that xmllint
// accepts, and damaged or hostile files end in their error with the outlines
// before kept.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"

#include "VLClock.h"
#include "VLCommons.h"
#include "VLError.h"
#include "VLImportExportOptions.h"
#include "VLOPMLFormat.h"
#include "VLOPMLParser.h"
#include "VLProjectFiles.h"
#include "VLXMLEventReader.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace
{

// One row of a task outline as the sheet shows it.
struct OutlineRow {
    qint64 level;
    QString name;
    bool blank = false;
    bool operator==(const OutlineRow &) const = default;
};

std::ostream &operator<<(std::ostream &out, const OutlineRow &row)
{
    return out << row.level << " \"" << row.name.toStdString() << "\"" << (row.blank ? " (blank)" : "");
}

// The rows of the plan below its project summary task.
QList<OutlineRow> outlineRows(const VLProject &project)
{
    QList<OutlineRow> rows;
    for (const VLTaskPtr &task : project.tasks()) {
        if (task.get() != project.projectTask())
            rows.append({ task->outlineLevel(), task->name(), task->isNull() });
    }
    return rows;
}

QByteArray opmlDocument(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"1.0\"><head><title>Plan</title></head><body>"
        + body + "</body></opml>";
}

// `depth` outlines, each inside the one before.
QByteArray nestedOutlines(int depth)
{
    QByteArray body;
    for (int i = 1; i <= depth; ++i)
        body += "<outline text=\"L" + QByteArray::number(i) + "\">";
    for (int i = 0; i < depth; ++i)
        body += "</outline>";
    return opmlDocument(body);
}

QList<OutlineRow> nestedRows(int depth)
{
    QList<OutlineRow> rows;
    for (int i = 1; i <= depth; ++i)
        rows.append({ i, QStringLiteral("L%1").arg(i) });
    return rows;
}

class OPMLTest : public ::testing::Test
{
protected:
    // Writes the bytes to an outline file and imports its tasks at the row.
    void importInto(VLProject &project, const QByteArray &data, VLError *error, qint64 row = 1)
    {
        const QString path = m_dir.filePath(QStringLiteral("outline.opml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(data);
        file.close();
        VLProjectFiles::loadTasksFromUrl(project, path, {}, row, error);
    }

    QList<OutlineRow> imported(const QByteArray &data, VLError *error = nullptr)
    {
        TestProject plan;
        VLError ignored;
        importInto(*plan.project, data, error ? error : &ignored);
        // An outline's notes are not read.
        for (const VLTaskPtr &task : plan.project->tasks())
            EXPECT_TRUE(task->notes().isEmpty()) << task->name().toStdString();
        return outlineRows(*plan.project);
    }

    // The file xmllint reads without a word, or a skip when it is missing.
    void expectXmllintAccepts(const QByteArray &document, const QString &what)
    {
        const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
        if (xmllint.isEmpty()) {
            std::cout << "xmllint is missing (scripts/setup.sh installs libxml2-utils): not checked\n";
            return;
        }
        const QString path = m_dir.filePath(QStringLiteral("exported.opml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(document);
        file.close();
        QProcess process;
        process.start(xmllint, { QStringLiteral("--noout"), path });
        ASSERT_TRUE(process.waitForFinished(60000)) << what.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << what.toStdString() << ": " << process.readAllStandardError().toStdString();
    }

    ScriptedUser m_user;
    QTemporaryDir m_dir;
};

// ---------------------------------------------------------------------------
// Import

TEST_F(OPMLTest, OutlinesImportAsTheirHierarchy)
{
    const struct {
        const char *name;
        QByteArray body;
        QList<OutlineRow> rows;
    } cases[] = {
        { "nesting gives the level",
            R"(<outline text="A"><outline text="B"><outline text="C"/></outline></outline><outline text="D"/>)",
            { { 1, "A" }, { 2, "B" }, { 3, "C" }, { 1, "D" } } },
        { "siblings under one parent",
            R"(<outline text="P"><outline text="x"/><outline text="y"><outline text="z"/></outline><outline text="w"/></outline>)",
            { { 1, "P" }, { 2, "x" }, { 2, "y" }, { 3, "z" }, { 2, "w" } } },
        { "no or empty text is a blank row", R"(<outline text=""/><outline/><outline text="after"/>)",
            { { 1, "", true }, { 1, "", true }, { 1, "after" } } },
        { "a blank row that holds outlines is a task", R"(<outline><outline text="child"/></outline>)",
            { { 1, "" }, { 2, "child" } } },
        { "a title names an outline without a text",
            R"(<outline title="A"><outline title="B"/></outline><outline text="T" title="not this"/><outline text="" title="nor this"/>)",
            { { 1, "A" }, { 2, "B" }, { 1, "T" }, { 1, "", true } } },
        { "one outline named by its title alone is a task", R"(<outline title="Only"/>)", { { 1, "Only" } } },
        { "one empty outline alone is an empty plan", R"(<outline text=""/>)", {} },
        { "one empty outline marked as a row is that row", R"(<outline text="" _blankRow="true"/>)",
            { { 1, "", true } } },
        { "the mark counts on a lone outline only",
            R"(<outline text="" _blankRow="true"/><outline text="" _blankRow="no"/>)",
            { { 1, "", true }, { 1, "", true } } },
        { "element names in any case, the attribute exactly",
            R"(<OUTLINE text="upper"/><Outline TEXT="wrong case"/><outline x:text="prefixed" xmlns:x="urn:x"/>)",
            { { 1, "upper" }, { 1, "", true }, { 1, "", true } } },
        { "notes, other attributes and text are not read",
            R"(<outline text="kept" _note="a note" type="link" created="Mon, 01 Jan 2024">text<![CDATA[<outline text="no"/>]]></outline>)",
            { { 1, "kept" } } },
        { "references and white space in the text",
            R"(<outline text="a &amp; b &lt;c&gt; &quot;q&quot; &#233; &#x1F600;"/><outline text="two&#10;lines"/>)",
            { { 1, QString::fromUtf8("a & b <c> \"q\" é 😀") }, { 1, "two\nlines" } } },
    };
    for (const auto &c : cases) {
        VLError error;
        EXPECT_EQ(imported(opmlDocument(c.body), &error), c.rows) << c.name;
        EXPECT_TRUE(error.isNull()) << c.name << ": " << error.failureReason().toStdString();
    }
    // As deep as the reader goes.
    const int deepest = int(VLOPMLParser::VLOPMLMaxOutlineLevel);
    VLError error;
    EXPECT_EQ(imported(nestedOutlines(deepest), &error), nestedRows(deepest));
    EXPECT_TRUE(error.isNull()) << error.failureReason().toStdString();
}

TEST_F(OPMLTest, OutlinesOutsideTheBodyAndOtherDocumentsCountToo)
{
    EXPECT_EQ(imported(R"(<opml><head><outline text="in head"/></head><body><outline text="b"/></body></opml>)"),
        (QList<OutlineRow> { { 1, "in head" }, { 1, "b" } }));
    EXPECT_EQ(imported(R"(<list><outline text="x"><item/><outline text="y"/></outline></list>)"),
        (QList<OutlineRow> { { 1, "x" }, { 2, "y" } }));
}

TEST_F(OPMLTest, ImportedOutlineJoinsThePlanAtTheRow)
{
    TestProject plan(2);
    // The rows the sheet shows, as a view's filter makes them.
    plan.project->applyTaskFilter();
    VLError error;
    // Row 1 is the second task's: the outline goes in front of it.
    importInto(*plan.project, opmlDocument(R"(<outline text="A"><outline text="B"/></outline>)"), &error, 1);
    EXPECT_TRUE(error.isNull()) << error.failureReason().toStdString();
    EXPECT_EQ(outlineRows(*plan.project),
        (QList<OutlineRow> { { 1, "Task 1" }, { 1, "A" }, { 2, "B" }, { 1, "Task 2" } }));
    VLTask *a = plan.project->outline().taskWithID(2);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->summary());
    EXPECT_EQ(plan.project->outline().taskWithID(3)->summaryTask(), a);
    // The import is one step to take back.
    plan.endUndoStep();
    plan.undoManager->undo();
    EXPECT_EQ(outlineRows(*plan.project), (QList<OutlineRow> { { 1, "Task 1" }, { 1, "Task 2" } }));
}

// Damaged and hostile files: each ends in its error, and the outlines read
// before the damage are imported.
TEST_F(OPMLTest, DamagedFilesEndInTheirError)
{
    const struct {
        const char *name;
        QByteArray data;
        QString reason;
        qsizetype keptRows;
    } cases[] = {
        { "empty file", "", VLErrorText("VLOPMLNotReadable").section(':', 0, 0), 0 },
        { "not XML", QByteArray("\x00\xff\xfe garbage", 12), VLErrorText("VLOPMLNotReadable").section(':', 0, 0), 0 },
        { "cut off", R"(<opml><body><outline text="A"><outline text="B">)",
            VLErrorText("VLOPMLNotReadable").section(':', 0, 0), 2 },
        { "mismatched end tag", R"(<opml><body><outline text="A"></body><outline text="B"/></opml>)",
            VLErrorText("VLOPMLNotReadable").section(':', 0, 0), 1 },
        { "entity declaration",
            R"(<!DOCTYPE opml [<!ENTITY x "xxxxxxxxxx">]><opml><body><outline text="&x;"/></body></opml>)",
            VLErrorText("VLOPMLNotReadable").section(':', 0, 0), 0 },
        { "nested too deep", nestedOutlines(int(VLOPMLParser::VLOPMLMaxOutlineLevel) + 1),
            VLErrorText("VLOPMLTooDeep").arg(VLOPMLParser::VLOPMLMaxOutlineLevel),
            VLOPMLParser::VLOPMLMaxOutlineLevel },
        { "text too long",
            opmlDocument("<outline text=\"ok\"/><outline text=\""
                + QByteArray(VLOPMLParser::VLOPMLMaxTextLength + 1, 'x') + "\"/>"),
            VLErrorText("VLOPMLTextTooLong").arg(VLOPMLParser::VLOPMLMaxTextLength), 1 },
    };
    for (const auto &c : cases) {
        VLError error;
        const QList<OutlineRow> rows = imported(c.data, &error);
        EXPECT_EQ(rows.size(), c.keptRows) << c.name;
        EXPECT_EQ(error.domain, VLErrorDomain) << c.name;
        EXPECT_EQ(error.code, 2) << c.name;
        EXPECT_TRUE(error.failureReason().startsWith(c.reason))
            << c.name << ": " << error.failureReason().toStdString();
    }

    // One outline past the count the reader takes: checked on the tasks the
    // format reads, as inserting a hundred thousand rows takes long.
    QByteArray manyOutlines = "<opml><body>";
    for (qsizetype i = 0; i <= VLOPMLParser::VLOPMLMaxOutlines; ++i)
        manyOutlines += "<outline/>";
    manyOutlines += "</body></opml>";
    TestProject plan;
    VLError error;
    EXPECT_EQ(VLOPMLFormat().readTasks(*plan.project, manyOutlines, &error).size(), VLOPMLParser::VLOPMLMaxOutlines);
    EXPECT_EQ(error.failureReason(), VLErrorText("VLOPMLTooManyOutlines").arg(VLOPMLParser::VLOPMLMaxOutlines));
}

// ---------------------------------------------------------------------------
// Export

TEST_F(OPMLTest, ExportWritesTheOutlineDocument)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<opml version=\"1.0\">\r\n  <head>\r\n";
    {
        // A body holds at least one outline: an empty plan writes one empty
        // outline, which reads back as no task.
        TestProject plan;
        plan.project->projectTask()->setName(QStringLiteral("Empty & new"));
        const QByteArray empty = VLProjectFiles::exportOPMLFileWithOptions(*plan.project);
        EXPECT_EQ(empty,
            head
                + "    <title>Empty &amp; new</title>\r\n  </head>\r\n  <body>\r\n    <outline text=\"\"/>\r\n"
                  "  </body>\r\n</opml>");
        VLError error;
        EXPECT_EQ(imported(empty, &error), QList<OutlineRow>());
        EXPECT_TRUE(error.isNull()) << error.failureReason().toStdString();
    }
    TestProject plan;
    plan.project->projectTask()->setName(QStringLiteral("Plan"));
    VLTask *phase = plan.addTask(QStringLiteral("Phase <1>"));
    plan.addTask(QStringLiteral("Say \"hi\" & 'bye'"), phase);
    VLTask *inner = plan.addTask(QStringLiteral("Inner"), phase);
    plan.addTask(QStringLiteral("Leaf"), inner);
    VLTask *closed = plan.addTask(QStringLiteral("Closed"));
    plan.addTask(QStringLiteral("Hidden"), closed);
    plan.addTask(QStringLiteral("Last"));
    closed->setIsExpanded(false);
    ASSERT_EQ(phase->taskId(), 1);
    ASSERT_EQ(inner->taskId(), 3);
    const QByteArray expected = head
        + "    <title>Plan</title>\r\n"
          "    <expansionState>0,2</expansionState>\r\n"
          "  </head>\r\n"
          "  <body>\r\n"
          "    <outline text=\"Phase &lt;1&gt;\">\r\n"
          "      <outline text=\"Say &quot;hi&quot; &amp; &apos;bye&apos;\"/>\r\n"
          "      <outline text=\"Inner\">\r\n"
          "        <outline text=\"Leaf\"/>\r\n"
          "      </outline>\r\n"
          "    </outline>\r\n"
          "    <outline text=\"Closed\">\r\n"
          "      <outline text=\"Hidden\"/>\r\n"
          "    </outline>\r\n"
          "    <outline text=\"Last\"/>\r\n"
          "  </body>\r\n"
          "</opml>";
    EXPECT_EQ(VLProjectFiles::exportOPMLFileWithOptions(*plan.project), expected);

    // The export command writes the same document to the file.
    const QString path = m_dir.filePath(QStringLiteral("plan.opml"));
    VLError error;
    ASSERT_TRUE(VLProjectFiles::exportDataWithUrl(
        *plan.project, path, { { VLMappingInfoFileExtensionKey, QStringLiteral("opml") } }, &error))
        << error.failureReason().toStdString();
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), expected);
}

// An empty plan and a plan of one unnamed row both export one empty outline
// (a body may not be empty); written through the export dispatch and
// imported through the registry, each comes back as it was: the row as the
// blank row an outline without a name reads as.
TEST_F(OPMLTest, ALoneUnnamedRowAndTheEmptyPlanComeBackAsTheyWere)
{
    const struct {
        const char *name;
        std::function<void(TestProject &)> make;
        QList<OutlineRow> rows;
    } plans[] = {
        { "empty plan", [](TestProject &) {}, {} },
        { "one blank row", [](TestProject &plan) { plan.addTask(QString())->setIsNull(true); }, { { 1, "", true } } },
        { "one unnamed task", [](TestProject &plan) { plan.addTask(QString()); }, { { 1, "", true } } },
        { "one task named what XML cannot hold", [](TestProject &plan) { plan.addTask(QStringLiteral("\x07")); },
            { { 1, "", true } } },
        { "one unnamed task beside another", [](TestProject &plan) {
             plan.addTask(QString());
             plan.addTask(QStringLiteral("B"));
         },
            { { 1, "", true }, { 1, "B" } } },
    };
    const QString path = m_dir.filePath(QStringLiteral("round trip.opml"));
    for (const auto &original : plans) {
        SCOPED_TRACE(original.name);
        TestProject plan;
        original.make(plan);
        VLError error;
        ASSERT_TRUE(VLProjectFiles::exportDataWithUrl(
            *plan.project, path, { { VLMappingInfoFileExtensionKey, QStringLiteral("opml") } }, &error))
            << error.failureReason().toStdString();
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        expectXmllintAccepts(written.readAll(), QString::fromLatin1(original.name));

        TestProject back;
        VLProjectFiles::loadTasksFromUrl(*back.project, path, {}, 1, &error);
        EXPECT_TRUE(error.isNull()) << error.failureReason().toStdString();
        EXPECT_EQ(outlineRows(*back.project), original.rows);
    }
}

// Memory running out while the outline is read: the import names the file,
// as every load that runs out of memory does, and brings nothing over.
TEST_F(OPMLTest, RunningOutOfMemoryNamesTheFile)
{
    TestProject plan(1);
    VLError error;
    VLXMLEventReader::testOutOfMemoryAtElement = "stop";
    importInto(*plan.project, opmlDocument(R"(<outline text="A"/><stop/><outline text="B"/>)"), &error);
    VLXMLEventReader::testOutOfMemoryAtElement = nullptr;
    EXPECT_EQ(error.failureReason(), VLErrorText("VLFileOutOfMemory").arg(QStringLiteral("outline.opml")));
    EXPECT_EQ(outlineRows(*plan.project), (QList<OutlineRow> { { 1, "Task 1" } }));
}

// Names that need escapes, and names that XML cannot hold as they are, come
// back as they were (characters XML has no place for are dropped).
TEST_F(OPMLTest, ExportThenImportKeepsTheNames)
{
    TestProject plan;
    plan.project->projectTask()->setName(QStringLiteral("<Plan> & \"Co\""));
    VLTask *top = plan.addTask(QStringLiteral("a & b < c > d"));
    plan.addTask(QStringLiteral("quote \" apostrophe ' tab\tline\nreturn\r"), top);
    plan.addTask(QStringLiteral("ümlaut 😀 ]]> &amp;"), top);
    plan.addTask(QStringLiteral("bell\x07 gone"));
    const QByteArray document = VLProjectFiles::exportOPMLFileWithOptions(*plan.project);
    expectXmllintAccepts(document, QStringLiteral("escapes"));
    QList<OutlineRow> expected = outlineRows(*plan.project);
    expected.last().name = QStringLiteral("bell gone");
    VLError error;
    EXPECT_EQ(imported(document, &error), expected);
    EXPECT_TRUE(error.isNull()) << error.failureReason().toStdString();
}

class OPMLCorpusTest : public OPMLTest, public ::testing::WithParamInterface<QString>
{
    const VLClockPin m_clock;
};

TEST_P(OPMLCorpusTest, ExportThenImportGivesTheSameOutline)
{
    SKIP_WITHOUT_CORPUS();
    QFile file(corpusPath(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TestProject plan;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(*plan.project, file.readAll(), &error))
        << error.failureReason().toStdString();
    const QByteArray document = VLProjectFiles::exportOPMLFileWithOptions(*plan.project);
    expectXmllintAccepts(document, GetParam());
    EXPECT_EQ(imported(document, &error), outlineRows(*plan.project));
    EXPECT_TRUE(error.isNull()) << error.failureReason().toStdString();
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(OPMLCorpusTest);
INSTANTIATE_TEST_SUITE_P(Corpus, OPMLCorpusTest, ::testing::ValuesIn(corpusFiles()),
    [](const ::testing::TestParamInfo<QString> &info) {
        QString name = info.param;
        name.chop(4);
        return name.replace(u'-', u'_').toStdString();
    });

} // namespace
