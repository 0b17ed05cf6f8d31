// Saving a task's picture as a user does it: Save Image… from the task
// table's actions menu on the sample plan's window, the picture type chosen
// in the format menu below the save panel, and the file read back in that
// type.
#include "DocumentTestSupport.h"

#include "VLContentView.h"
#include "VLDocumentWindowController.h"
#include "VLGridView.h"
#include "VLSaveImageAccessoryView.h"
#include "VLTask.h"
#include "VLTasksView.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QImageReader>
#include <QMenu>

using namespace documenttest;

namespace {

QAction *saveImageAccessoryMenuAction(QMenu *menu, const QString &name)
{
    for (QAction *action : menu->actions())
        if (action->property("VLAction").toString() == name)
            return action;
    return nullptr;
}

} // namespace

TEST(SaveImageAccessory, ChosenFormatIsTheFileTypeOfTheSavedPicture)
{
    SAMPLE_PLAN_WINDOW_OR_SKIP(SamplePlanWindow, w);
    auto *table = dynamic_cast<VLTasksView *>(w.window->currentView()->gridView());
    ASSERT_TRUE(table);
    VLTask *task = table->taskAtRow(1);
    ASSERT_TRUE(task);
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    task->setImage(picture);

    struct Case {
        const char *menuText; // the format menu's item; none keeps TIFF
        const char *type;
        QByteArray readFormat;
    };
    const Case cases[] = {
        { nullptr, "tiff", "tiff" },
        { "PNG", "png", "png" },
        { "JPEG", "jpg", "jpeg" },
        { "GIF", "gif", "gif" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        table->unselectAll();
        table->selectRow(1, false);
        QAction *save = saveImageAccessoryMenuAction(table->entryMenu(), QStringLiteral("entrySaveImage"));
        ASSERT_TRUE(save);
        save->trigger();
        QFileDialog *panel = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            panel = w.window->window()->findChild<QFileDialog *>(QStringLiteral("VLFilePanel"));
            return panel && panel->isVisible();
        }, 3000));
        auto *accessory = dynamic_cast<VLSaveImageAccessoryView *>(
            panel->findChild<QWidget *>(QStringLiteral("VLSaveImageAccessoryView")));
        ASSERT_TRUE(accessory);
        EXPECT_TRUE(accessory->isVisible());
        EXPECT_EQ(accessory->selectedType(), QStringLiteral("tiff")) << "TIFF is chosen at start";
        if (c.menuText) {
            const int item = accessory->formatMenu()->findText(QString::fromLatin1(c.menuText));
            ASSERT_GE(item, 0);
            accessory->formatMenu()->setCurrentIndex(item);
        }
        EXPECT_EQ(accessory->selectedType(), QString::fromLatin1(c.type));
        ASSERT_EQ(panel->nameFilters().size(), 1) << "only the chosen type is allowed";
        EXPECT_TRUE(panel->nameFilters().constFirst().contains(QStringLiteral("*.") + QString::fromLatin1(c.type)));
        EXPECT_EQ(panel->defaultSuffix(), QString::fromLatin1(c.type));

        const QString path = w.shell.path(QStringLiteral("picture.") + QString::fromLatin1(c.type));
        // The name typed, without its extension: the panel adds the chosen one.
        auto *name = panel->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        name->clear();
        name->setText(path.left(path.lastIndexOf(u'.')));
        QMetaObject::invokeMethod(panel, "accept");
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(path); }, 3000))
            << qPrintable(panel->selectedFiles().join(u','));
        QImageReader reader(path);
        if (QImageReader::supportedImageFormats().contains(c.readFormat)) {
            EXPECT_EQ(reader.format(), c.readFormat);
            const QImage read = reader.read();
            EXPECT_EQ(read.size(), picture.size());
        }
    }
}
