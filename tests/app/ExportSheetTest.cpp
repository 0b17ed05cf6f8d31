// The export sheet as a user reaches it: File > Export on the sample plan's
// window, the format's settings set in the sheet's controls, Next, the save
// panel answered, and the written file read back.
#include "DocumentTestSupport.h"

#include "VLDocumentWindowController.h"
#include "VLContentView.h"
#include "VLExportPropsController.h"
#include "VLGridView.h"
#include "VLImportExportOptions.h"
#include "VLLocalizedString.h"
#include "VLProjectFiles.h"
#include "VLResource.h"
#include "VLResourceList.h"
#include "VLUserInteraction.h"

#include <QAbstractButton>
#include <QDir>
#include <QImageWriter>
#include <QLabel>
#include <QPointer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace documenttest;

namespace {

struct ExportSheetWindow : SamplePlanWindow {
    // File > Export with the menu item's tag; the sheet that opened.
    VLExportPropsController *openSheet(int tab) const
    {
        EXPECT_TRUE(window->performCommand(QStringLiteral("export"), tab));
        VLExportPropsController *sheet = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            sheet = window->window()->findChild<VLExportPropsController *>(QStringLiteral("VLExportPropsSheet"));
            return sheet && sheet->isVisible();
        }, 5000);
        return shown ? sheet : nullptr;
    }

    QFileDialog *savePanel() const
    {
        QFileDialog *panel = nullptr;
        const bool shown = QTest::qWaitFor([&] {
            panel = window->window()->findChild<QFileDialog *>(QStringLiteral("VLExportPanel"));
            return panel && panel->isVisible();
        }, 3000);
        return shown ? panel : nullptr;
    }

    // Next in the sheet, the file chosen in the save panel, and the export
    // waited for; the bytes written.
    QByteArray exportThrough(VLExportPropsController *sheet, const QString &name)
    {
        const QString path = shell.path(name);
        const QString saved = VLLocalizedString(VLStandardStringTable, QStringLiteral("SavingDone"), QString());
        window->resetCurrentStatus();
        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("ok")), Qt::LeftButton);
        QFileDialog *panel = savePanel();
        EXPECT_TRUE(panel);
        if (!panel)
            return {};
        EXPECT_EQ(panel->windowModality(), Qt::WindowModal);
        panel->selectFile(path);
        QMetaObject::invokeMethod(panel, "accept");
        EXPECT_TRUE(QTest::qWaitFor([&] { return window->lastStatusMessage() == saved; }, 10000))
            << qPrintable(window->lastStatusMessage());
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

template <typename T>
T *exportSheetChild(QWidget *sheet, const char *name)
{
    T *child = sheet->findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(child) << name;
    return child;
}

int exportSheetRowOf(QListWidget *list, const QStringList &identifiers)
{
    for (const QString &identifier : identifiers)
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->data(Qt::UserRole + 1).toString() == identifier)
                return row;
    return -1;
}

// Adds the field through the + button and its panel, as a user does.
void exportSheetAddField(VLExportPropsController *sheet, const QStringList &identifiers)
{
    QTest::mouseClick(exportSheetChild<QPushButton>(sheet, "addFields"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->addFieldsPanel()->isVisible(); }, 3000));
    auto *available = exportSheetChild<QListWidget>(sheet->addFieldsPanel(), "availableFields");
    const int row = exportSheetRowOf(available, identifiers);
    ASSERT_GE(row, 0) << qPrintable(identifiers.join(u','));
    available->item(row)->setSelected(true);
    QTest::mouseClick(exportSheetChild<QPushButton>(sheet->addFieldsPanel(), "addFieldsOK"), Qt::LeftButton);
}

} // namespace

// A CSV of two chosen fields, reordered by keyboard, with a delimiter typed
// by the user and the header line.
TEST(ExportSheet, CsvWritesTheChosenFieldsWithTheTypedDelimiter)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ExportSheetWindow, w);
    VLExportPropsController *sheet = w.openSheet(VLExportPropsController::CSVTab);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    auto *fields = exportSheetChild<QListWidget>(sheet, "exportFields");
    auto *ok = exportSheetChild<QPushButton>(sheet, "ok");
    ASSERT_GT(fields->count(), 0) << "the view's table starts the list";
    EXPECT_TRUE(ok->isEnabled());

    // Every field taken out: nothing to export, Next is off.
    fields->setFocus();
    fields->selectAll();
    QTest::keyClick(fields, Qt::Key_Delete);
    EXPECT_EQ(fields->count(), 0);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_FALSE(sheet->validateProps());

    exportSheetAddField(sheet, { QStringLiteral("VLTaskName"), QStringLiteral("VLTaskNameForDisclosure") });
    exportSheetAddField(sheet, { QStringLiteral("VLTaskDuration"), QStringLiteral("VLTaskDurationString") });
    ASSERT_EQ(fields->count(), 2);
    EXPECT_TRUE(ok->isEnabled());
    // Ctrl+Up moves the duration before the name.
    fields->clearSelection();
    fields->item(1)->setSelected(true);
    QTest::keyClick(fields, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(sheet->exportFields().size(), 2);
    EXPECT_TRUE(sheet->exportFields().constFirst()->identifier().startsWith(QStringLiteral("VLTaskDuration")));
    for (const auto &field : sheet->availableFields())
        EXPECT_FALSE(sheet->exportFields().contains(field)) << "a field is never in both lists";

    auto *delimiter = exportSheetChild<QComboBox>(sheet, "fieldDelimiter");
    delimiter->setCurrentIndex(VLExportPropsController::DelimiterOther);
    emit delimiter->activated(VLExportPropsController::DelimiterOther);
    auto *other = exportSheetChild<QLineEdit>(sheet, "otherDelimiter");
    EXPECT_TRUE(other->isEnabled());
    // No delimiter at all would run the fields together: Next refuses it.
    other->clear();
    EXPECT_FALSE(sheet->validateProps());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(w.window->window()->findChild<QFileDialog *>(QStringLiteral("VLExportPanel")), nullptr);
    QTest::keyClicks(other, QStringLiteral("|"));

    const QByteArray bytes = w.exportThrough(sheet, QStringLiteral("tasks.csv"));
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_GT(lines.size(), 2);
    EXPECT_EQ(lines.at(0).trimmed(), QByteArray("VLTaskDuration|VLTaskName"));
    int written = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        ++written;
        EXPECT_EQ(lines.at(i).count('|'), 1) << lines.at(i).constData();
    }
    // Every task, but for the plan's own summary task where it has one.
    EXPECT_GE(written, w.document->plan().tasks().size() - 1);
    EXPECT_LE(written, w.document->plan().tasks().size());
    EXPECT_TRUE(bytes.contains(w.document->plan().tasks().value(1)->name().toUtf8()));
}

// iCalendar: all-day events of one resource's tasks only.
TEST(ExportSheet, ICalendarWritesAllDayEventsOfTheChosenResource)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ExportSheetWindow, w);
    VLExportPropsController *sheet = w.openSheet(VLExportPropsController::ICalTab);
    ASSERT_TRUE(sheet);
    auto *eventType = exportSheetChild<QComboBox>(sheet, "eventType");
    auto *eventsFor = exportSheetChild<QComboBox>(sheet, "eventsFor");
    ASSERT_GT(eventsFor->count(), 2) << "all resources, a separator and the assigned work resources";
    eventType->setCurrentIndex(2);
    eventsFor->setCurrentIndex(2);
    const qint64 resourceId = eventsFor->currentData().toLongLong();
    const VLResource *resource = w.document->plan().resourceList().resourceAtIndex(resourceId);
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->name(), eventsFor->currentText());

    const QByteArray bytes = w.exportThrough(sheet, QStringLiteral("events.ics"));
    ASSERT_TRUE(bytes.startsWith("BEGIN:VCALENDAR"));
    qsizetype expected = 0;
    for (const auto &task : w.document->plan().tasks())
        if (!task->isNull() && !task->summary() && task->hasAssignmentWithResource(resource))
            ++expected;
    EXPECT_EQ(bytes.count("BEGIN:VEVENT"), expected);
    EXPECT_EQ(bytes.count("DTSTART;VALUE=DATE:"), expected) << "all-day events carry dates only";
}

// XML: the whole plan, read back.
TEST(ExportSheet, XmlWritesThePlanThatReadsBack)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ExportSheetWindow, w);
    VLExportPropsController *sheet = w.openSheet(VLExportPropsController::XMLTab);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(exportSheetChild<QRadioButton>(sheet, "allEntries")->isChecked());
    EXPECT_FALSE(exportSheetChild<QRadioButton>(sheet, "visibleEntries")->isEnabled());
    QFileDialog *panel = nullptr;
    QTest::mouseClick(exportSheetChild<QPushButton>(sheet, "ok"), Qt::LeftButton);
    panel = w.savePanel();
    ASSERT_TRUE(panel);
    // The document's name is proposed with the format's extension.
    EXPECT_EQ(panel->defaultSuffix(), QStringLiteral("xml"));
    panel->reject();
    sheet = w.openSheet(VLExportPropsController::XMLTab);
    ASSERT_TRUE(sheet);
    const QByteArray bytes = w.exportThrough(sheet, QStringLiteral("plan.xml"));
    ASSERT_TRUE(bytes.startsWith("<?xml"));
    VLProject readBack;
    VLError error;
    ASSERT_TRUE(VLProjectFiles::loadXMLFile(readBack, bytes, &error)) << qPrintable(error.failureReason());
    EXPECT_EQ(readBack.tasks().size(), w.document->plan().tasks().size());
}

// Cancel in the sheet, or in its save panel, writes nothing.
TEST(ExportSheet, CancelWritesNothing)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ExportSheetWindow, w);
    VLExportPropsController *sheet = w.openSheet(VLExportPropsController::XMLTab);
    ASSERT_TRUE(sheet);
    QPointer<VLExportPropsController> gone = sheet;
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gone; }, 3000)) << "the sheet goes when it ends";
    QCoreApplication::processEvents();
    EXPECT_EQ(w.window->window()->findChild<QFileDialog *>(QStringLiteral("VLExportPanel")), nullptr);

    sheet = w.openSheet(VLExportPropsController::OPMLTab);
    ASSERT_TRUE(sheet);
    QTest::mouseClick(exportSheetChild<QPushButton>(sheet, "ok"), Qt::LeftButton);
    QFileDialog *panel = w.savePanel();
    ASSERT_TRUE(panel);
    const QString path = w.shell.path(QStringLiteral("never.opml"));
    panel->selectFile(path);
    panel->reject();
    QTest::qWait(300);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QDir(w.shell.path(QString())).entryList({ QStringLiteral("*.opml") }, QDir::Files).isEmpty());
}

// Which entries can be exported, and the title, follow the tab chosen in the
// header.
TEST(ExportSheet, TabsOfferTheirEntriesAndTitles)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ExportSheetWindow, w);
    VLExportPropsController *sheet = w.openSheet(VLExportPropsController::XMLTab);
    ASSERT_TRUE(sheet);
    struct Case {
        int tab;
        const char *title;
        bool all, visible;
        const char *checked;
        const char *view;
    };
    const Case cases[] = {
        { VLExportPropsController::CSVTab, "VLExportPropsTitleTasks", true, true, "allEntries", "csvView" },
        { VLExportPropsController::ICalTab, "VLExportPropsTitleTasks", true, true, "allEntries", "icsView" },
        { VLExportPropsController::OPMLTab, "VLExportPropsTitleTasks", true, false, "allEntries", nullptr },
        { VLExportPropsController::ImageTab, "VLExportPropsTitleView", false, true, "visibleEntries", "imageView" },
        { VLExportPropsController::PDFTab, "VLExportPropsTitleView", false, true, "visibleEntries", "pdfView" },
        { VLExportPropsController::XMLTab, "VLExportPropsTitleProject", true, false, "allEntries", nullptr },
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.title);
        QTest::mouseClick(sheet->tabHeader()->buttons().at(row.tab - 1), Qt::LeftButton);
        EXPECT_EQ(sheet->selectedIndex(), row.tab);
        EXPECT_EQ(exportSheetChild<QLabel>(sheet, "title")->text(),
            VLLocalizedString(VLExportPropsSheetStringsTable, QString::fromLatin1(row.title)));
        EXPECT_EQ(exportSheetChild<QRadioButton>(sheet, "allEntries")->isEnabled(), row.all);
        EXPECT_EQ(exportSheetChild<QRadioButton>(sheet, "visibleEntries")->isEnabled(), row.visible);
        EXPECT_FALSE(exportSheetChild<QRadioButton>(sheet, "selectedEntries")->isEnabled()) << "nothing was selected";
        EXPECT_TRUE(exportSheetChild<QRadioButton>(sheet, row.checked)->isChecked());
        for (const char *view : { "csvView", "icsView", "imageView", "pdfView" })
            EXPECT_EQ(exportSheetChild<QWidget>(sheet, view)->isVisible(), row.view && qstrcmp(view, row.view) == 0) << view;
    }
    // The image formats offered are those that can be written.
    auto *formats = exportSheetChild<QComboBox>(sheet, "imageFormat");
    QTest::mouseClick(sheet->tabHeader()->buttons().at(VLExportPropsController::ImageTab - 1), Qt::LeftButton);
    for (int item = 0; item < formats->count(); ++item) {
        formats->setCurrentIndex(item);
        const QString extension = sheet->options().value(VLMappingInfoFileExtensionKey).toString();
        EXPECT_TRUE(QImageWriter::supportedImageFormats().contains(extension.toLatin1())) << qPrintable(extension);
    }
    sheet->reject();
}

// The settings confirmed in one export start the next one of that format.
TEST(ExportSheet, RemembersTheLastConfirmedSettings)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ExportSheetWindow, w);
    VLExportPropsController *sheet = w.openSheet(VLExportPropsController::CSVTab);
    ASSERT_TRUE(sheet);
    exportSheetChild<QCheckBox>(sheet, "includesHeader")->setChecked(false);
    auto *delimiter = exportSheetChild<QComboBox>(sheet, "fieldDelimiter");
    delimiter->setCurrentIndex(VLExportPropsController::DelimiterComma);
    emit delimiter->activated(VLExportPropsController::DelimiterComma);
    auto *fields = exportSheetChild<QListWidget>(sheet, "exportFields");
    ASSERT_GT(fields->count(), 1);
    fields->item(0)->setSelected(true);
    QTest::mouseClick(exportSheetChild<QPushButton>(sheet, "removeFields"), Qt::LeftButton);
    QStringList chosen;
    for (const auto &field : sheet->exportFields())
        chosen << field->identifier();
    exportSheetChild<QLineEdit>(sheet->advancedPanel(), "decimalSymbol")->setText(QStringLiteral(","));
    const QByteArray bytes = w.exportThrough(sheet, QStringLiteral("first.csv"));
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_FALSE(bytes.startsWith("VLTask")) << "no header line";

    // A cancelled sheet of the same format changes nothing remembered.
    sheet = w.openSheet(VLExportPropsController::CSVTab);
    ASSERT_TRUE(sheet);
    exportSheetChild<QCheckBox>(sheet, "includesHeader")->setChecked(true);
    sheet->reject();

    sheet = w.openSheet(VLExportPropsController::CSVTab);
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(exportSheetChild<QCheckBox>(sheet, "includesHeader")->isChecked());
    EXPECT_EQ(exportSheetChild<QComboBox>(sheet, "fieldDelimiter")->currentIndex(), VLExportPropsController::DelimiterComma);
    QStringList again;
    for (const auto &field : sheet->exportFields())
        again << field->identifier();
    EXPECT_EQ(again, chosen);
    const QVariantMap options = sheet->options();
    EXPECT_EQ(options.value(VLMappingInfoTextDelimiterKey).toString(), QStringLiteral(","));
    EXPECT_EQ(options.value(VLMappingInfoDecimalSymbolKey).toString(), QStringLiteral(","));
    // Another format keeps its own: the PDF tab starts from the print settings.
    QTest::mouseClick(sheet->tabHeader()->buttons().at(VLExportPropsController::PDFTab - 1), Qt::LeftButton);
    EXPECT_TRUE(exportSheetChild<QRadioButton>(sheet, "usePrintSettings")->isChecked());
    sheet->reject();
}

// The rows selected in the view when the sheet opened: only then can they
// be chosen, and then only they are written.
TEST(ExportSheet, SelectedEntriesExportOnlyTheSelectedRows)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ExportSheetWindow, w);
    VLContentView *view = w.window->currentView();
    ASSERT_TRUE(view && view->gridView());
    VLGridView *grid = view->gridView();
    ASSERT_GT(grid->entryCount(), 3);
    grid->selectRow(1, false);
    grid->selectRow(3, true);
    VLExportPropsController *sheet = w.openSheet(VLExportPropsController::CSVTab);
    ASSERT_TRUE(sheet);
    auto *selected = exportSheetChild<QRadioButton>(sheet, "selectedEntries");
    ASSERT_TRUE(selected->isEnabled());
    QTest::mouseClick(selected, Qt::LeftButton);
    EXPECT_TRUE(selected->isChecked());
    EXPECT_EQ(sheet->options().value(VLMappingInfoExportTypeKey).toInt(), int(VLImportExportOptions::ExportSelected));
    exportSheetChild<QCheckBox>(sheet, "includesHeader")->setChecked(false);
    const QByteArray bytes = w.exportThrough(sheet, QStringLiteral("selected.csv"));
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeIf([](const QByteArray &line) { return line.trimmed().isEmpty(); });
    EXPECT_EQ(lines.size(), 2) << bytes.constData();
}

// The field lists keep their order and never share a field: adding takes
// the available rows from the highest down, a drag in the list reorders
// the fields, and a move onto its own place changes nothing.
TEST(ExportSheet, FieldListsAddMoveAndRemoveInTheirOrder)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ExportSheetWindow, w);
    VLExportPropsController *sheet = w.openSheet(VLExportPropsController::CSVTab);
    ASSERT_TRUE(sheet);
    const auto identifiers = [](const QList<VLColumnDescriptionPtr> &fields) {
        QStringList list;
        for (const auto &field : fields)
            list << field->identifier();
        return list;
    };
    ASSERT_GT(sheet->availableFields().size(), 8);
    const QString row3 = sheet->availableFields().at(3)->identifier();
    const QString row7 = sheet->availableFields().at(7)->identifier();
    const QStringList before = identifiers(sheet->exportFields());
    sheet->addFieldsAtRows({ 3, 7 });
    const QStringList appended = before + QStringList{ row7, row3 };
    EXPECT_EQ(identifiers(sheet->exportFields()), appended);

    const QStringList added = identifiers(sheet->exportFields());
    sheet->moveFieldsAtRows({ 2 }, 2);
    EXPECT_EQ(identifiers(sheet->exportFields()), added) << "a field dropped on its own place stays";
    sheet->moveFieldsAtRows({ 2 }, 3);
    EXPECT_EQ(identifiers(sheet->exportFields()), added) << "nor just below itself";

    // A drag within the list moves its rows; the fields follow.
    auto *fields = exportSheetChild<QListWidget>(sheet, "exportFields");
    ASSERT_TRUE(fields->model()->moveRow(QModelIndex(), 0, QModelIndex(), fields->count()));
    QStringList expected = added;
    expected.append(expected.takeFirst());
    EXPECT_EQ(identifiers(sheet->exportFields()), expected);
    QVariantList written = sheet->options().value(VLMappingInfoFieldMappingListKey).toList();
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_EQ(written.constLast().toString(), VLImportExportOptions::exportedColumnIdentifier(expected.constLast()));

    sheet->removeFieldsAtRows({ 0, 1 });
    EXPECT_EQ(sheet->exportFields().size(), expected.size() - 2);
    for (const auto &field : sheet->availableFields())
        EXPECT_FALSE(identifiers(sheet->exportFields()).contains(field->identifier()));
    EXPECT_TRUE(std::is_sorted(sheet->availableFields().cbegin(), sheet->availableFields().cend(),
        [](const VLColumnDescriptionPtr &a, const VLColumnDescriptionPtr &b) { return a->compareLocalizedTitle(*b); }))
        << "the available fields stay in title order";
    sheet->reject();
}

// Fields dragged out of the export list and let go anywhere but the list
// leave it for the available list, as the remove button takes them.
TEST(ExportSheet, FieldsDraggedOutOfTheListAreRemoved)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ExportSheetWindow, w);
    VLExportPropsController *sheet = w.openSheet(VLExportPropsController::CSVTab);
    ASSERT_TRUE(sheet);
    auto *fields = exportSheetChild<QListWidget>(sheet, "exportFields");
    ASSERT_GT(fields->count(), 2);
    const QString dragged = sheet->exportFields().at(1)->identifier();
    const int before = int(sheet->exportFields().size());

    // Press on the second field and move past the drag distance: the drag
    // starts and, let go outside the list, ends with no drop in it.
    const QPoint start = fields->visualItemRect(fields->item(1)).center();
    QTest::mousePress(fields->viewport(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 3; ++step) {
        QMouseEvent move(QEvent::MouseMove, start + QPoint(step * QApplication::startDragDistance(), 0),
            fields->viewport()->mapToGlobal(start), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(fields->viewport(), &move);
    }
    QTest::mouseRelease(fields->viewport(), Qt::LeftButton, Qt::NoModifier, start);

    ASSERT_EQ(int(sheet->exportFields().size()), before - 1);
    for (const auto &field : sheet->exportFields())
        EXPECT_NE(field->identifier(), dragged);
    EXPECT_TRUE(std::any_of(sheet->availableFields().cbegin(), sheet->availableFields().cend(),
        [&](const VLColumnDescriptionPtr &field) { return field->identifier() == dragged; }));
    EXPECT_EQ(fields->count(), before - 1);
    EXPECT_FALSE(sheet->shouldDeleteFieldsAtRows(exportSheetChild<QListWidget>(sheet->addFieldsPanel(), "availableFields"), { 0 }))
        << "the available list keeps its rows";
    sheet->reject();
}

// Opened on index 0 the sheet exports MPP: no tab chosen, no settings shown,
// and the version menu's first item as the format; the XML tab writes the
// first flavour of its menu. Neither menu is shown. (The window's menu
// offers no MPP export: that format writes no file.)
TEST(ExportSheet, MppAndXmlTakeTheFirstItemOfTheirHiddenMenus)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(ExportSheetWindow, w);
    EXPECT_FALSE(w.window->validateUserInterfaceItem(QStringLiteral("export"), VLExportPropsController::MPPTab));
    w.window->exportDocument(VLExportPropsController::MPPTab);
    auto *sheet = w.window->window()->findChild<VLExportPropsController *>(QStringLiteral("VLExportPropsSheet"));
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->isVisible(); }, 5000));
    EXPECT_EQ(sheet->selectedIndex(), int(VLExportPropsController::MPPTab));
    for (QAbstractButton *button : sheet->tabHeader()->buttons())
        EXPECT_FALSE(button->isChecked()) << qPrintable(button->text());
    for (const char *view : { "csvView", "icsView", "imageView", "pdfView", "mppView", "xmlView" })
        EXPECT_FALSE(exportSheetChild<QWidget>(sheet, view)->isVisible()) << view;
    auto *versions = exportSheetChild<QComboBox>(sheet, "mppVersion");
    auto *flavours = exportSheetChild<QComboBox>(sheet, "xmlFlavour");
    ASSERT_EQ(versions->count(), 4);
    ASSERT_EQ(flavours->count(), 2);
    EXPECT_EQ(versions->itemText(3), VLLocalizedString(VLExportPropsSheetStringsTable, QStringLiteral("MPP2013")));
    QVariantMap options = sheet->options();
    EXPECT_EQ(options.value(VLMappingInfoFileExtensionKey).toString(), QStringLiteral("mpp"));
    EXPECT_EQ(options.value(VLMappingInfoFileFormatKey).toInt(), 0);
    // The menus are what the format is read from.
    versions->setCurrentIndex(2);
    EXPECT_EQ(sheet->options().value(VLMappingInfoFileFormatKey).toInt(), 2);

    QTest::mouseClick(sheet->tabHeader()->buttons().at(VLExportPropsController::XMLTab - 1), Qt::LeftButton);
    options = sheet->options();
    EXPECT_EQ(options.value(VLMappingInfoFileExtensionKey).toString(), QStringLiteral("xml"));
    EXPECT_EQ(options.value(VLMappingInfoFileFormatKey).toInt(), 0);
    EXPECT_FALSE(flavours->isVisible());
    sheet->reject();
}
