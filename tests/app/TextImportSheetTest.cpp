// The text import and paste sheet, driven as a user drives it: the sheet
// opens on a window over a text the test writes, the user looks at the
// automatic mapping, changes it with the keyboard or by dropping a field,
// picks the delimiter, the encoding and the advanced settings, and confirms;
// what came in is read back through the plan.
#include "TestDates.h"

#include "VLError.h"
#include "VLGridColumn.h"
#include "VLGridView.h"
#include "VLImportExportOptions.h"
#include "VLPlanDocument.h"
#include "VLPresentation.h"
#include "VLProject.h"
#include "VLResource.h"
#include "VLScriptedUserInteraction.h"
#include "VLTask.h"
#include "VLTaskColumns.h"
#include "VLTextEncoding.h"
#include "VLTextImportSheetController.h"
#include "VLUndoManager.h"

#include <QtCore/QFile>
#include <QtCore/QMimeData>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QDropEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

namespace
{

// A table that records the paste the sheet hands it, as an entry table
// receives it.
class TextImportPasteGrid : public VLGridView, public VLTabularPasteTarget
{
public:
    void selectWholeRows() { m_selectedRows = { 0 }; }
    void selectColumns(const VLGridIndexSet &columns) { m_selectedCols = columns; }
    void peformPasteOfTabularData(const QString &text, const QVariantMap &options) override
    {
        pastedText = text;
        pastedOptions = options;
        ++pasteCount;
    }
    QString pastedText;
    QVariantMap pastedOptions;
    int pasteCount = 0;
};

// Lists as one text each, so that a failure shows them.
std::string joined(const QStringList &texts)
{
    return texts.join(QLatin1Char('|')).toStdString();
}

std::string mappedIdentifiers(const VLTextImportSheetController &sheet)
{
    QStringList identifiers;
    for (const VLFieldMappingEntry &entry : sheet.fileFields())
        identifiers.append(entry.mappedField() ? entry.mappedField()->identifier() : QString());
    return joined(identifiers);
}

std::string fieldNames(const VLTextImportSheetController &sheet)
{
    QStringList names;
    for (const VLFieldMappingEntry &entry : sheet.fileFields())
        names.append(entry.fieldName());
    return joined(names);
}

template<class T> T *sheetControl(const QWidget *sheet, const char *name)
{
    T *control = sheet->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Moves a closed pop-up menu to the item with the arrow keys, as a user
// does; each step chooses the item it reaches.
void chooseWithKeyboard(QComboBox *menu, int item)
{
    menu->setFocus();
    while (menu->currentIndex() < item)
        QTest::keyClick(menu, Qt::Key_Down);
    while (menu->currentIndex() > item)
        QTest::keyClick(menu, Qt::Key_Up);
}

void click(QWidget *sheet, const char *button)
{
    QPushButton *control = sheetControl<QPushButton>(sheet, button);
    ASSERT_TRUE(control->isEnabled()) << button;
    QTest::mouseClick(control, Qt::LeftButton);
}

class TextImportSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        plan.setStartDate(at(2025, 1, 6, 8, 0));
        window.resize(900, 700);
        window.show();
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The sheet is gone once it has ended.
    static void finishSheet(const QPointer<VLTextImportSheetController> &sheet)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(sheet.isNull());
    }

    QTemporaryDir dir;
    VLPlanDocument document;
    VLProject &plan = document.plan();
    QWidget window;
    VLScriptedUserInteraction interaction;
    VLUserInteraction::ScopedCurrent scopedInteraction { &interaction };
};

struct FileImportCase {
    const char *name;
    QByteArray bytes;
    bool resources;
    int delimiterItem; // -1 keeps ";"
    quint64 encoding; // the encoding the sheet settles on
    QStringList mappings; // automatic, one per field of the text
    QStringList names; // of the entries imported
};

const QList<FileImportCase> &fileImportCases()
{
    static const QList<FileImportCase> cases {
        { "captions, semicolons, UTF-8",
            QByteArray("Task Name;Duration;Start\r\nDesign \xE2\x80\x93 \xC3\xA9tude;3d;06.01.2025 08:00\r\n"
                       "Build;2d;06.01.2025 08:00\r\n"),
            false, -1, 4, { VLTaskNameForDisclosure, VLTaskDurationString, VLTaskStart },
            { QStringLiteral("Design – étude"), QStringLiteral("Build") } },
        // The export's header holds identifiers; a value column finds its
        // display column.
        { "identifiers in any case, commas",
            QByteArray("vltaskname,VLTASKDURATIONSTRING,VLTaskStart,Remarks\nDesign,3d,06.01.2025 08:00,x\n"
                       "Build,2d,06.01.2025 08:00,y\n"),
            false, VLTextImportSheetController::DelimiterComma, 4,
            { VLTaskNameForDisclosure, VLTaskDurationString, VLTaskStart, QString() },
            { QStringLiteral("Design"), QStringLiteral("Build") } },
        // Not UTF-8: the sheet reads it as Windows Latin 1.
        { "Latin-1",
            QByteArray("Task Name;Duration;Start\nCaf\xE9 M\xFCller;3d;06.01.2025 08:00\nBuild;2d;06.01.2025 08:00\n"),
            false, -1, 12, { VLTaskNameForDisclosure, VLTaskDurationString, VLTaskStart },
            { QStringLiteral("Café Müller"), QStringLiteral("Build") } },
        { "resources, tabs", QByteArray("Resource Name\tInitials\tMax Units\nAnn Lee\tAL\t50\nBo Brand\tBB\t100\n"),
            true, VLTextImportSheetController::DelimiterTab, 4,
            { VLResourceName, VLResourceInitials, VLResourceMaxUnits },
            { QStringLiteral("Ann Lee"), QStringLiteral("Bo Brand") } },
    };
    return cases;
}

} // namespace

TEST_F(TextImportSheetTest, ImportMapsByHeaderAndBringsTheEntriesIntoThePlan)
{
    for (const FileImportCase &item : fileImportCases()) {
        SCOPED_TRACE(item.name);
        VLPlanDocument target;
        VLProject &into = target.plan();
        into.setStartDate(at(2025, 1, 6, 8, 0));
        const qsizetype tasksBefore = into.tasks().size();
        const QString path = writeFile(QStringLiteral("import.csv"), item.bytes);
        QPointer<VLTextImportSheetController> sheet = item.resources
            ? VLTextImportSheetController::runResourceImportSheetForURL(path, &into, 0, &window)
            : VLTextImportSheetController::runTaskImportSheetForURL(path, &into, into.visibleTasks().size(), &window);
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        EXPECT_EQ(sheet->fileEncoding(), item.encoding);
        EXPECT_EQ(sheetControl<QComboBox>(sheet, "fileEncoding")->currentData().value<quint64>(), item.encoding);
        if (item.delimiterItem >= 0) {
            chooseWithKeyboard(sheetControl<QComboBox>(sheet, "fieldDelimiter"), item.delimiterItem);
        }
        EXPECT_EQ(mappedIdentifiers(*sheet), joined(item.mappings));

        // Day first with dots, whatever the machine's locale says.
        click(sheet, "advanced");
        QDialog *advanced = sheet->advancedPanel();
        ASSERT_TRUE(advanced->isVisible());
        chooseWithKeyboard(sheetControl<QComboBox>(advanced, "dateOrder"), VLImportExportOptions::DateOrderDMY);
        QTest::keyClicks(sheetControl<QLineEdit>(advanced, "dateDelimiter"), QStringLiteral("."));
        QTest::keyClicks(sheetControl<QLineEdit>(advanced, "timeDelimiter"), QStringLiteral(":"));
        QTest::keyClicks(sheetControl<QLineEdit>(advanced, "decimalSymbol"), QStringLiteral("."));
        click(advanced, "advancedOK");
        EXPECT_FALSE(advanced->isVisible());
        const QVariantMap options = sheet->options();
        EXPECT_EQ(options.value(VLMappingInfoDateDelimiterKey), QStringLiteral("."));
        EXPECT_EQ(options.value(VLMappingInfoTextEncodingKey).toUInt(), uint(item.encoding));
        EXPECT_TRUE(options.value(VLMappingInfoIncludeHeaderKey).toBool());
        EXPECT_FALSE(options.contains(VLMappingInfoTextQualifierKey));

        click(sheet, "ok");
        finishSheet(sheet);
        EXPECT_TRUE(interaction.presentedErrors().isEmpty())
            << qPrintable(interaction.presentedErrors().value(0).failureReason());

        if (item.resources) {
            ASSERT_EQ(into.resources().size(), item.names.size());
            EXPECT_EQ(into.resources().at(0)->name(), item.names.at(0));
            EXPECT_EQ(into.resources().at(1)->name(), item.names.at(1));
            EXPECT_EQ(into.resources().at(0)->initials(), QStringLiteral("AL"));
            EXPECT_DOUBLE_EQ(into.resources().at(0)->maxUnits(), 0.5);
            continue;
        }
        ASSERT_EQ(into.tasks().size(), tasksBefore + item.names.size());
        const VLTask *first = into.tasks().at(tasksBefore).get();
        const VLTask *second = into.tasks().at(tasksBefore + 1).get();
        EXPECT_EQ(first->name(), item.names.at(0));
        EXPECT_EQ(second->name(), item.names.at(1));
        EXPECT_EQ(first->duration(), 3 * 480);
        EXPECT_EQ(second->duration(), 2 * 480);
        EXPECT_EQ(first->start(), at(2025, 1, 6, 8, 0));
        EXPECT_EQ(first->finish(), at(2025, 1, 8, 17, 0));
        // One undo step takes the import back.
        target.undoManager().undo();
        EXPECT_EQ(into.tasks().size(), tasksBefore);
    }
}

TEST_F(TextImportSheetTest, UserChangesTheMappingByKeyboardAndByDrop)
{
    const QString path = writeFile(
        QStringLiteral("tasks.csv"), "Task Name;Start;Remarks;Duration\nDesign;06.01.2025 08:00;first draft;3d\n");
    const qsizetype tasksBefore = plan.tasks().size();
    QPointer<VLTextImportSheetController> sheet
        = VLTextImportSheetController::runTaskImportSheetForURL(path, &plan, plan.visibleTasks().size(), &window);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(mappedIdentifiers(*sheet),
        joined(QStringList { VLTaskNameForDisclosure, VLTaskStart, QString(), VLTaskDurationString }));
    const qsizetype freeFields = sheet->programFields().size();

    // Keyboard: the text's "Remarks", then the program's "Notes", Return.
    auto *fileFields = sheetControl<QTableWidget>(sheet, "fileFields");
    auto *programFields = sheetControl<QListWidget>(sheet, "programFields");
    fileFields->setFocus();
    fileFields->setCurrentCell(2, 0);
    programFields->setFocus();
    const QList<QListWidgetItem *> notes = programFields->findItems(QStringLiteral("Notes"), Qt::MatchExactly);
    ASSERT_EQ(notes.size(), 1);
    programFields->setCurrentItem(notes.first());
    QTest::keyClick(programFields, Qt::Key_Return);
    EXPECT_TRUE(sheet->isVisible()) << "Return maps and does not confirm the sheet";
    EXPECT_EQ(sheet->fileFields().at(2).mappedField()->identifier(), VLTaskNotes);
    EXPECT_EQ(sheet->programFields().size(), freeFields - 1);
    EXPECT_EQ(fileFields->item(2, 1)->text(), QStringLiteral("Notes"));

    // Delete takes the start's mapping away; it is free again.
    fileFields->setFocus();
    fileFields->setCurrentCell(1, 0);
    QTest::keyClick(fileFields, Qt::Key_Delete);
    EXPECT_FALSE(sheet->fileFields().at(1).mappedField());
    EXPECT_EQ(sheet->programFields().size(), freeFields);

    // A drop of the program's "Finish" onto the start field maps it; a drop
    // between rows or of another kind of data maps nothing.
    const auto drop = [&](const QString &type, const QByteArray &data, const QPoint &position) {
        QMimeData mime;
        mime.setData(type, data);
        // As a drag delivers it: the drop follows an accepted entry.
        QDragEnterEvent enter(position, Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fileFields->viewport(), &enter);
        QDragMoveEvent move(position, Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fileFields->viewport(), &move);
        QDropEvent event(position, Qt::LinkAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fileFields->viewport(), &event);
        return event.isAccepted();
    };
    const QPoint belowRows(10, fileFields->viewport()->height() - 2);
    ASSERT_LT(fileFields->rowAt(belowRows.y()), 0);
    EXPECT_FALSE(drop(VLColumnDescriptionDragType, VLTaskFinish.toUtf8(), belowRows));
    const QPoint startRow = fileFields->visualItemRect(fileFields->item(1, 1)).center();
    EXPECT_FALSE(drop(QStringLiteral("text/plain"), VLTaskFinish.toUtf8(), startRow));
    EXPECT_TRUE(drop(VLColumnDescriptionDragType, VLTaskFinish.toUtf8(), startRow));
    EXPECT_EQ(mappedIdentifiers(*sheet),
        joined(QStringList { VLTaskNameForDisclosure, VLTaskFinish, VLTaskNotes, VLTaskDurationString }));
    // A field every mapping holds once: dropping it again elsewhere finds
    // it no longer free.
    EXPECT_FALSE(drop(VLColumnDescriptionDragType, VLTaskFinish.toUtf8(),
        fileFields->visualItemRect(fileFields->item(0, 1)).center()));

    // The options carry one mapping per field of the text.
    const QVariantList mappings = sheet->options().value(VLMappingInfoFieldMappingListKey).toList();
    ASSERT_EQ(mappings.size(), 4);
    EXPECT_EQ(mappings.at(1).toString(), VLTaskFinish);

    click(sheet, "advanced");
    QTest::keyClicks(sheetControl<QLineEdit>(sheet->advancedPanel(), "dateDelimiter"), QStringLiteral("."));
    chooseWithKeyboard(
        sheetControl<QComboBox>(sheet->advancedPanel(), "dateOrder"), VLImportExportOptions::DateOrderDMY);
    click(sheet->advancedPanel(), "advancedOK");
    click(sheet, "ok");
    finishSheet(sheet);
    ASSERT_EQ(plan.tasks().size(), tasksBefore + 1);
    const VLTask *task = plan.tasks().at(tasksBefore).get();
    EXPECT_EQ(task->name(), QStringLiteral("Design"));
    EXPECT_EQ(task->notes(), QStringLiteral("first draft"));
    EXPECT_EQ(task->duration(), 3 * 480);
}

TEST_F(TextImportSheetTest, ChangingTheDelimiterOrHeaderMapsAgainFromTheFirstLine)
{
    const QString path = writeFile(QStringLiteral("tasks.txt"), "Task Name,Notes,,Duration\nDesign,draft,,3d\n");
    QPointer<VLTextImportSheetController> sheet
        = VLTextImportSheetController::runTaskImportSheetForURL(path, &plan, 1, &window);
    ASSERT_TRUE(sheet);
    // Split at ";" the line is one field, and no field is that name.
    EXPECT_EQ(fieldNames(*sheet), joined(QStringList { QStringLiteral("Task Name,Notes,,Duration") }));
    EXPECT_FALSE(sheetControl<QPushButton>(sheet, "ok")->isEnabled());

    auto *delimiter = sheetControl<QComboBox>(sheet, "fieldDelimiter");
    chooseWithKeyboard(delimiter, VLTextImportSheetController::DelimiterComma);
    EXPECT_EQ(mappedIdentifiers(*sheet),
        joined(QStringList { VLTaskNameForDisclosure, VLTaskNotes, QString(), VLTaskDurationString }));
    EXPECT_TRUE(sheetControl<QPushButton>(sheet, "ok")->isEnabled());
    sheet->removeMappingAtRow(1);

    // Another delimiter typed by the user: the fields and mappings are made
    // anew from the header.
    chooseWithKeyboard(delimiter, VLTextImportSheetController::DelimiterOther);
    auto *other = sheetControl<QLineEdit>(sheet, "otherDelimiter");
    EXPECT_TRUE(other->isEnabled());
    EXPECT_EQ(sheet->focusWidget(), other);
    EXPECT_EQ(other->text(), QStringLiteral(","));
    QTest::keyClick(other, Qt::Key_Backspace);
    EXPECT_EQ(sheet->fieldDelimiter(), QStringLiteral(",")) << "an empty field keeps the delimiter";
    QTest::keyClicks(other, QStringLiteral(",,"));
    EXPECT_EQ(sheet->fieldDelimiter(), QStringLiteral(",,"));
    EXPECT_EQ(
        fieldNames(*sheet), joined(QStringList { QStringLiteral("Task Name,Notes"), QStringLiteral("Duration") }));
    QTest::keyClick(other, Qt::Key_Backspace);
    EXPECT_EQ(mappedIdentifiers(*sheet),
        joined(QStringList { VLTaskNameForDisclosure, VLTaskNotes, QString(), VLTaskDurationString }));

    // Without a header the first record names the fields; an empty one is
    // called by its position.
    auto *header = sheetControl<QCheckBox>(sheet, "includesHeader");
    header->setFocus();
    QTest::keyClick(header, Qt::Key_Space);
    EXPECT_EQ(fieldNames(*sheet),
        joined(QStringList { QStringLiteral("Task Name"), QStringLiteral("Notes"), QStringLiteral("Field 3"),
            QStringLiteral("Duration") }));
    EXPECT_EQ(sheet->mappedFieldCount(), 0);
    EXPECT_FALSE(sheet->options().value(VLMappingInfoIncludeHeaderKey).toBool());
    // Two header fields of one name: the second finds the field taken.
    sheet->reject();
    finishSheet(sheet);
    const QString twice = writeFile(QStringLiteral("twice.csv"), "Notes;notes\nx;y\n");
    sheet = VLTextImportSheetController::runTaskImportSheetForURL(twice, &plan, 1, &window);
    EXPECT_EQ(mappedIdentifiers(*sheet), joined(QStringList { VLTaskNotes, QString() }));
    sheet->reject();
    finishSheet(sheet);
}

TEST_F(TextImportSheetTest, CancelImportsNothing)
{
    const QString path = writeFile(QStringLiteral("tasks.csv"), "Task Name;Duration\nDesign;3d\n");
    const qsizetype tasksBefore = plan.tasks().size();
    for (const bool byKeyboard : { false, true }) {
        QPointer<VLTextImportSheetController> sheet
            = VLTextImportSheetController::runTaskImportSheetForURL(path, &plan, 1, &window);
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(sheetControl<QPushButton>(sheet, "ok")->isEnabled());
        if (byKeyboard)
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            click(sheet, "cancel");
        finishSheet(sheet);
    }
    EXPECT_EQ(plan.tasks().size(), tasksBefore);
    EXPECT_FALSE(document.undoManager().canUndo());
    // No project or no window: no sheet.
    EXPECT_EQ(VLTextImportSheetController::runTaskImportSheetForURL(path, nullptr, 1, &window), nullptr);
    EXPECT_EQ(VLTextImportSheetController::runTaskImportSheetForURL(path, &plan, 1, nullptr), nullptr);
}

TEST_F(TextImportSheetTest, LinesTheImportCannotReadAreShownToTheUser)
{
    const QString path
        = writeFile(QStringLiteral("tasks.csv"), "Task Name;Duration\nDesign;3d\nBroken;3d;extra\nBuild;2d\n");
    const qsizetype tasksBefore = plan.tasks().size();
    QPointer<VLTextImportSheetController> sheet
        = VLTextImportSheetController::runTaskImportSheetForURL(path, &plan, plan.visibleTasks().size(), &window);
    ASSERT_TRUE(sheet);
    click(sheet, "ok");
    finishSheet(sheet);
    // The lines that fit come in; the user learns of the one that did not.
    EXPECT_EQ(plan.tasks().size(), tasksBefore + 2);
    ASSERT_EQ(interaction.presentedErrors().size(), 1);
    EXPECT_FALSE(interaction.presentedErrors().first().failureReason().isEmpty());
}

TEST_F(TextImportSheetTest, PasteMapsTheFieldsToTheTablesSelectedColumns)
{
    VLGridColumn &catalogue = VLPresentation::of(plan).taskColumns();
    VLColumnDescriptionPtr readOnly;
    for (const VLColumnDescriptionPtr &column : catalogue.sortedColumns()) {
        if (column->readOnly()) {
            readOnly = column;
            break;
        }
    }
    ASSERT_TRUE(readOnly);
    const QList<VLColumnDescriptionPtr> columns { catalogue.column(VLTaskNameForDisclosure),
        catalogue.column(VLTaskDurationString), catalogue.column(VLTaskStart), readOnly };
    struct PasteCase {
        const char *name;
        VLGridIndexSet selectedColumns;
        bool wholeRows;
        QStringList mappings;
    };
    const PasteCase cases[] = {
        { "two columns", { 0, 1 }, false, { VLTaskNameForDisclosure, VLTaskDurationString, QString() } },
        { "whole rows", {}, true, { VLTaskNameForDisclosure, VLTaskDurationString, VLTaskStart } },
        { "nothing selected", {}, false, { QString(), QString(), QString() } },
        // A read-only column takes no field, and the mapping ends there.
        { "read-only second", { 0, 3 }, false, { VLTaskNameForDisclosure, QString(), QString() } },
    };
    const QString text = QStringLiteral("Design\t3d\t06.01.2025 08:00\nBuild\t2d\t07.01.2025 08:00\n");
    for (const PasteCase &item : cases) {
        SCOPED_TRACE(item.name);
        TextImportPasteGrid grid;
        grid.setColumns(columns);
        grid.selectColumns(item.selectedColumns);
        if (item.wholeRows)
            grid.selectWholeRows();
        QWidget *host = &window;
        grid.setParent(host);
        QPointer<VLTextImportSheetController> sheet
            = VLTextImportSheetController::runTaskPasteSheetForData(text, &plan, &grid);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->parentWidget(), &window);
        EXPECT_FALSE(sheetControl<QCheckBox>(sheet, "includesHeader")->isChecked());
        EXPECT_EQ(sheet->fieldDelimiter(), QStringLiteral("\t"));
        EXPECT_EQ(mappedIdentifiers(*sheet), joined(item.mappings));
        const bool anyMapped = item.mappings != QStringList { QString(), QString(), QString() };
        EXPECT_EQ(sheetControl<QPushButton>(sheet, "ok")->isEnabled(), anyMapped);
        if (anyMapped) {
            click(sheet, "ok");
            EXPECT_EQ(grid.pasteCount, 1);
            EXPECT_EQ(grid.pastedText, text);
            EXPECT_TRUE(grid.pastedOptions.value(VLMappingInfoIsPasteKey).toBool());
            EXPECT_EQ(VLImportExportOptions::fieldMappings(grid.pastedOptions).size(), 3);
            EXPECT_EQ(grid.pastedOptions.value(VLMappingInfoTextDelimiterKey), QStringLiteral("\t"));
        } else {
            sheet->reject();
            EXPECT_EQ(grid.pasteCount, 0);
        }
        finishSheet(sheet);
    }
}

TEST_F(TextImportSheetTest, TextThatCannotBeReadShowsWhyAndNoFields)
{
    struct BadCase {
        const char *name;
        QString path;
        int encoding; // chosen by the user afterwards; -1 none
        const char *problem; // a word of the message
    };
    const QString latin1 = writeFile(QStringLiteral("latin1.csv"), "Task Name;Notes\nCaf\xE9;\xFC\n");
    const BadCase cases[] = {
        { "vanished", dir.filePath(QStringLiteral("gone.csv")), -1, "cannot be read" },
        { "not UTF-8 when the user says so", latin1, 0, "not text in the encoding" },
        { "empty", writeFile(QStringLiteral("empty.csv"), QByteArray()), -1, "no line" },
        { "more fields than any table", writeFile(QStringLiteral("wide.csv"), QByteArray(5000, ';')), -1, "at most" },
    };
    for (const BadCase &item : cases) {
        SCOPED_TRACE(item.name);
        QPointer<VLTextImportSheetController> sheet
            = VLTextImportSheetController::runTaskImportSheetForURL(item.path, &plan, 1, &window);
        ASSERT_TRUE(sheet);
        if (item.encoding >= 0)
            chooseWithKeyboard(sheetControl<QComboBox>(sheet, "fileEncoding"), item.encoding);
        EXPECT_TRUE(sheet->problemText().contains(QString::fromLatin1(item.problem)))
            << qPrintable(sheet->problemText());
        EXPECT_TRUE(sheetControl<QWidget>(sheet, "problem")->isVisibleTo(sheet));
        EXPECT_TRUE(sheet->fileFields().isEmpty());
        EXPECT_FALSE(sheetControl<QPushButton>(sheet, "ok")->isEnabled());
        if (item.encoding >= 0) {
            EXPECT_FALSE(sheet->previewDataString());
            EXPECT_TRUE(sheetControl<QPlainTextEdit>(sheet, "preview")->toPlainText().isEmpty());
            // Back to an encoding that reads it: the fields come back.
            auto *encoding = sheetControl<QComboBox>(sheet, "fileEncoding");
            chooseWithKeyboard(encoding, encoding->findData(QVariant::fromValue<quint64>(12)));
            EXPECT_TRUE(sheet->problemText().isEmpty());
            EXPECT_EQ(fieldNames(*sheet), joined(QStringList { QStringLiteral("Task Name"), QStringLiteral("Notes") }));
        }
        QTest::keyClick(sheet, Qt::Key_Escape);
        finishSheet(sheet);
    }
}

TEST_F(TextImportSheetTest, AdvancedCancelKeepsTheSettingsAndThePreviewToggles)
{
    const QString path = writeFile(QStringLiteral("tasks.csv"), "Task Name;Notes\n'a;b';c\n");
    QPointer<VLTextImportSheetController> sheet
        = VLTextImportSheetController::runTaskImportSheetForURL(path, &plan, 1, &window);
    ASSERT_TRUE(sheet);
    QDialog *advanced = sheet->advancedPanel();

    click(sheet, "advanced");
    QTest::keyClicks(sheetControl<QLineEdit>(advanced, "textQualifier"), QStringLiteral("'"));
    auto *fourDigits = sheetControl<QCheckBox>(advanced, "fourDigitYear");
    fourDigits->setFocus();
    QTest::keyClick(fourDigits, Qt::Key_Space);
    EXPECT_FALSE(fourDigits->isChecked());
    click(advanced, "advancedCancel");
    QVariantMap options = sheet->options();
    EXPECT_FALSE(options.contains(VLMappingInfoTextQualifierKey));
    EXPECT_TRUE(options.value(VLMappingInfoFourDigitYearKey).toBool());
    EXPECT_TRUE(options.value(VLMappingInfoDateLeadingZerosKey).toBool());
    EXPECT_FALSE(options.contains(VLMappingInfoDateOrderKey)) << "the locale's order is no choice";

    click(sheet, "advanced");
    QTest::keyClicks(sheetControl<QLineEdit>(advanced, "textQualifier"), QStringLiteral("'"));
    click(advanced, "advancedOK");
    options = sheet->options();
    EXPECT_EQ(options.value(VLMappingInfoTextQualifierKey), QStringLiteral("'"));

    // The preview: shown below the mapping at a fixed extra height, and
    // hidden again from any taller size.
    auto *preview = sheetControl<QPlainTextEdit>(sheet, "preview");
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(preview->toPlainText(), QStringLiteral("Task Name;Notes\n'a;b';c\n"));
    const int initial = int(sheet->initialHeight());
    EXPECT_EQ(sheet->height(), initial);
    click(sheet, "togglePreview");
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(sheet->height(), initial + VLTextImportSheetController::previewHeight);
    sheet->resize(sheet->width(), initial + 400);
    click(sheet, "togglePreview");
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(sheet->height(), initial);
    sheet->reject();
    finishSheet(sheet);
}
