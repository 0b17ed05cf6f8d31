// The application as the program starts it: a list of tasks opened from
// File > Open goes through the import sheet and becomes a new plan, and a
// cancelled sheet opens nothing and says nothing.
#include "DocumentTestSupport.h"
#include "VLApplicationPanels.h"
#include "VLTextImportSheetController.h"

#include <QPushButton>

using namespace documenttest;

TEST(ApplicationPanels, TaskListOpensThroughTheImportSheet)
{
    struct Case {
        const char *name;
        const char *button;
        bool opens;
    };
    const Case cases[] = { { "confirmed", "ok", true }, { "cancelled", "cancel", false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Shell shell;
        VLConnectApplicationPanels(*qApp, *shell.controller);
        const QString csv = shell.write(QStringLiteral("tasks.csv"), "Task Name;Duration\nWrite;2d\nReview;1d\n");
        const std::shared_ptr<Shell::Opened> opened = shell.startOpen(csv);
        ASSERT_TRUE(QTest::qWaitFor([] { return visibleImportSheet() != nullptr; }, 10000));
        VLTextImportSheetController *sheet = visibleImportSheet();
        auto *button = sheet->findChild<QPushButton *>(QString::fromLatin1(c.button));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return opened->done; }, 10000));
        if (c.opens) {
            ASSERT_TRUE(opened->document) << qPrintable(opened->error.failureReason());
            EXPECT_TRUE(taskNamed(opened->document->plan(), QStringLiteral("Write")));
            EXPECT_TRUE(taskNamed(opened->document->plan(), QStringLiteral("Review")));
            EXPECT_FALSE(opened->document->hasUnsavedChanges());
        } else {
            EXPECT_EQ(opened->document, nullptr);
            EXPECT_TRUE(Shell::alerts(QStringLiteral("VLErrorAlert")).isEmpty());
            EXPECT_TRUE(shell.controller->documents().isEmpty());
        }
        VLReleaseApplicationPanels();
    }
}
