// The template chooser as the user meets it: its window makes a new plan from
// the picked tile, its sheet hands the pick to its delegate, tiles of user
// templates rename and delete their files, categories filter the areas, and
// the keyboard reaches and picks every tile.
#include "TemplateTestServices.h"

#include "VLCollectionItem.h"
#include "VLStringTables.h"
#include "VLTemplateChooserViewController.h"
#include "VLTemplateChooserWindowController.h"
#include "VLTemplateCollectionView.h"
#include "VLTemplatePreviewItemView.h"
#include "VLTemplates.h"

#include <QtCore/QFileInfo>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// A user template of that name with its thumbnail, as the take-over makes it.
void chooserAddUserTemplate(TemplateTestServices &services, const QString &name)
{
    const QString source = services.scratchPath(name + QStringLiteral(".vlt3"));
    ASSERT_TRUE(writeTestTemplate(source));
    ASSERT_EQ(VLTemplates::takeOverTemplateFile(source, services.userTemplatesPath()),
              VLTemplates::userTemplatePath(services.userTemplatesPath(), name));
}

QStringList chooserFolderListing(const TemplateTestServices &services)
{
    return QDir(services.userTemplatesPath()).entryList(QDir::Files, QDir::Name);
}

VLTemplatePreviewItemView *chooserTileNamed(VLTemplateCollectionView *view, const QString &caption)
{
    for (int i = 0; i < view->count(); ++i) {
        if (view->itemAtIndex(i)->representedObject()->caption == caption)
            return view->itemAtIndex(i)->view();
    }
    return nullptr;
}

QAction *chooserMenuAction(QMenu *menu, int tag)
{
    for (QAction *action : menu->actions()) {
        if (action->data().toInt() == tag)
            return action;
    }
    return nullptr;
}

// The window-modal question the chooser is asking, once it shows.
QMessageBox *chooserWaitForAlert()
{
    QMessageBox *found = nullptr;
    (void)QTest::qWaitFor([&found] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                found = box;
        }
        return found != nullptr;
    }, 2000);
    return found;
}

void chooserClickAlertButton(QMessageBox *alert, const QString &text)
{
    for (QAbstractButton *button : alert->buttons()) {
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    ADD_FAILURE() << "no button " << text.toStdString();
}

class RecordingChooserDelegate : public VLTemplateChooserDelegate
{
public:
    void templateChooserDidChooseTemplate(VLTemplateChooserSheetController *, const QString &templateName) override
    {
        chosen.append(templateName);
    }
    QStringList chosen;
};

} // namespace

TEST(TemplateChooserWindow, DoubleClickOrReturnMakesANewPlanFromTheTileAndClosesTheWindow)
{
    TemplateTestServices services;
    chooserAddUserTemplate(services, QStringLiteral("VLTemplateMine"));
    // By mouse: a double click on a standard tile.
    VLTemplateChooserWindowController *chooser = VLTemplateChooserWindowController::show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
    EXPECT_FALSE(chooser->viewController()->isHeaderVisible());
    VLTemplateCollectionView *velaro = chooser->viewController()->velaroCollectionView();
    ASSERT_EQ(velaro->count(), 3);
    QTest::mouseDClick(velaro->itemAtIndex(1)->view(), Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(services.newDocumentRequests, QStringList{QStringLiteral("VLTemplate24Hours")});
    EXPECT_FALSE(VLTemplateChooserWindowController::isChooserVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(VLTemplateChooserWindowController::instance(), nullptr);

    // By keyboard: the tiles have the focus when the window opens; arrows
    // pick, Tab reaches the user area, Return chooses.
    chooser = VLTemplateChooserWindowController::show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(chooser));
    VLTemplateChooserViewController *view = chooser->viewController();
    velaro = view->velaroCollectionView();
    EXPECT_TRUE(velaro->hasFocus());
    EXPECT_EQ(view->selectedTemplate(), QStringLiteral("VLTemplateStandard"));
    QTest::keyClick(velaro, Qt::Key_Right);
    QTest::keyClick(velaro, Qt::Key_Right);
    EXPECT_EQ(view->selectedTemplate(), QStringLiteral("VLTemplateNightShift"));
    QTest::keyClick(velaro, Qt::Key_Tab);
    VLTemplateCollectionView *custom = view->customCollectionView();
    EXPECT_TRUE(custom->hasFocus());
    QTest::keyClick(custom, Qt::Key_Right);
    // One selection across both areas.
    EXPECT_EQ(velaro->selectedIndex(), -1);
    EXPECT_EQ(view->selectedTemplate(), QStringLiteral("VLTemplateMine"));
    QTest::keyClick(custom, Qt::Key_Return);
    EXPECT_EQ(services.newDocumentRequests.last(), QStringLiteral("VLTemplateMine"));
    // The name resolves to the user's file although it begins like a standard one.
    EXPECT_EQ(VLTemplates::pathForTemplateName(services.newDocumentRequests.last(), services.userTemplatesPath()),
              VLTemplates::userTemplatePath(services.userTemplatesPath(), QStringLiteral("VLTemplateMine")));
    EXPECT_FALSE(VLTemplateChooserWindowController::isChooserVisible());
}

TEST(TemplateChooserWindow, CategoriesFilterTheAreasAndCancelMakesNothing)
{
    TemplateTestServices services;
    VLTemplateChooserWindowController *chooser = VLTemplateChooserWindowController::show();
    VLTemplateChooserViewController *view = chooser->viewController();
    // No user templates: two categories and never a user area.
    ASSERT_EQ(view->categories().size(), 2);
    for (int row : {0, 1}) {
        view->categoryTable()->setCurrentRow(row);
        EXPECT_TRUE(view->velaroArea()->isVisible());
        EXPECT_FALSE(view->customArea()->isVisible());
        EXPECT_TRUE(view->chooseButton()->isEnabled());
    }

    chooserAddUserTemplate(services, QStringLiteral("Office"));
    chooserAddUserTemplate(services, QStringLiteral("Site"));
    chooser = VLTemplateChooserWindowController::show(); // the shown window, filled again
    view = chooser->viewController();
    ASSERT_EQ(view->categories().size(), 3);
    struct Case {
        int row;
        bool velaro, custom;
        QString selected;
    };
    const Case cases[] = {
        {VLTemplateChooserViewController::CategoryAll, true, true, QStringLiteral("VLTemplateStandard")},
        {VLTemplateChooserViewController::CategoryVelaro, true, false, QStringLiteral("VLTemplateStandard")},
        {VLTemplateChooserViewController::CategoryMyTemplates, false, true, QStringLiteral("Office")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        view->categoryTable()->setCurrentRow(c.row);
        EXPECT_EQ(view->velaroArea()->isVisible(), c.velaro);
        EXPECT_EQ(view->customArea()->isVisible(), c.custom);
        EXPECT_EQ(view->selectedTemplate(), c.selected);
    }
    // A click on a standard tile takes the selection from the user area.
    view->categoryTable()->setCurrentRow(VLTemplateChooserViewController::CategoryAll);
    QTest::mouseClick(view->customCollectionView()->itemAtIndex(1)->view(), Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(view->selectedTemplate(), QStringLiteral("Site"));
    EXPECT_EQ(view->velaroCollectionView()->selectedIndex(), -1);
    QTest::mouseClick(view->velaroCollectionView()->itemAtIndex(2)->view(), Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(view->customCollectionView()->selectedIndex(), -1);
    EXPECT_EQ(view->selectedTemplate(), QStringLiteral("VLTemplateNightShift"));

    QTest::mouseClick(view->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(services.newDocumentRequests.isEmpty());
    EXPECT_FALSE(VLTemplateChooserWindowController::isChooserVisible());
}

TEST(TemplateChooserWindow, CollectionHeightsHoldEveryRowAndOneForNone)
{
    struct Case {
        int n, width, perRow, rows;
    };
    const Case cases[] = {
        {7, 3 * 200 + 50, 3, 3}, // three tiles' width, seven tiles
        {3, 2000, 3, 1},
        {3, 600, 3, 1},          // exactly three tiles' width
        {3, 599, 2, 2},
        {4, 100, 1, 4},          // narrower than a tile: one to a row
        {0, 800, 1, 1},          // none: one row reserved
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.n);
        const int perRow = VLTemplateCollectionView::itemsPerRow(c.n, c.width, 200);
        EXPECT_EQ(perRow, c.perRow);
        EXPECT_EQ(VLTemplateCollectionView::rowsFor(c.n, perRow), c.rows);
    }

    // In the window: the areas grow and shrink with its width.
    TemplateTestServices services;
    VLTemplateChooserWindowController *chooser = VLTemplateChooserWindowController::show();
    chooser->resize(1400, 600);
    QCoreApplication::processEvents();
    const int tileHeight = VLTemplatePreviewItemView::tileSize().height();
    EXPECT_EQ(chooser->viewController()->velaroCollectionView()->height(), tileHeight);
    chooser->resize(chooser->minimumSizeHint().width(), 600);
    QCoreApplication::processEvents();
    EXPECT_GE(chooser->viewController()->velaroCollectionView()->height(), tileHeight);
    const VLTemplateCollectionView *velaro = chooser->viewController()->velaroCollectionView();
    const QRect last = velaro->itemAtIndex(2)->view()->geometry();
    EXPECT_LE(last.bottom(), velaro->height());
    EXPECT_LE(last.right(), velaro->width());
}

TEST(TemplateTiles, RenameAndDeleteThroughTheTileMoveAndRemoveBothFiles)
{
    TemplateTestServices services;
    chooserAddUserTemplate(services, QStringLiteral("A"));
    chooserAddUserTemplate(services, QStringLiteral("B"));
    VLTemplateChooserWindowController *chooser = VLTemplateChooserWindowController::show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser));
    VLTemplateChooserViewController *view = chooser->viewController();
    VLTemplateCollectionView *custom = view->customCollectionView();

    // A standard tile has no menu and no renaming.
    VLTemplatePreviewItemView *standard = view->velaroCollectionView()->itemAtIndex(0)->view();
    EXPECT_EQ(standard->menuForEvent(), nullptr);
    standard->editCaption();
    EXPECT_FALSE(standard->isEditingCaption());

    // The menu of an unselected user tile selects it first.
    VLTemplatePreviewItemView *tile = chooserTileNamed(custom, QStringLiteral("A"));
    ASSERT_NE(tile, nullptr);
    std::unique_ptr<QMenu> menu(tile->menuForEvent());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(tile->isSelected());
    EXPECT_EQ(view->selectedTemplate(), QStringLiteral("A"));
    chooserMenuAction(menu.get(), 0)->trigger();
    ASSERT_TRUE(tile->isEditingCaption());
    const QStringList before = chooserFolderListing(services);

    // Refused names keep the editor open and leave the files alone.
    for (const QString &refused : {QStringLiteral("B"), QStringLiteral("../Out"), QStringLiteral("VLTemplateStandard"), QStringLiteral("  ")}) {
        SCOPED_TRACE(refused.toStdString());
        tile->captionEdit()->setText(refused);
        QTest::keyClick(tile->captionEdit(), Qt::Key_Return);
        EXPECT_TRUE(tile->isEditingCaption());
        EXPECT_EQ(chooserFolderListing(services), before);
    }
    // Return in the editor ends the edit only: nothing was chosen.
    EXPECT_TRUE(services.newDocumentRequests.isEmpty());
    QTest::keyClick(tile->captionEdit(), Qt::Key_Escape);
    EXPECT_FALSE(tile->isEditingCaption());
    EXPECT_EQ(tile->caption(), QStringLiteral("A"));
    EXPECT_TRUE(VLTemplateChooserWindowController::isChooserVisible());

    // The same name: the edit ends and nothing is renamed.
    tile->editCaption();
    QTest::keyClick(tile->captionEdit(), Qt::Key_Return);
    EXPECT_FALSE(tile->isEditingCaption());
    EXPECT_EQ(chooserFolderListing(services), before);

    // F2 from the keyboard; the template and its thumbnail move together,
    // and the default template setting follows.
    services.userDefaults().setObject(QStringLiteral("A"), VLDefaultsNewProjectTemplateKey);
    QTest::keyClick(custom, Qt::Key_F2);
    ASSERT_TRUE(tile->isEditingCaption());
    tile->captionEdit()->setText(QStringLiteral("C"));
    QTest::keyClick(tile->captionEdit(), Qt::Key_Return);
    EXPECT_FALSE(tile->isEditingCaption());
    EXPECT_EQ(tile->caption(), QStringLiteral("C"));
    EXPECT_EQ(chooserFolderListing(services),
              (QStringList{QStringLiteral("B.png"), QStringLiteral("B.vlt3"), QStringLiteral("C.png"), QStringLiteral("C.vlt3")}));
    EXPECT_EQ(view->selectedTemplate(), QStringLiteral("C"));
    EXPECT_EQ(services.userDefaults().stringForKey(VLDefaultsNewProjectTemplateKey), QStringLiteral("C"));

    // Delete asks first; Cancel keeps everything.
    menu.reset(tile->menuForEvent());
    chooserMenuAction(menu.get(), 1)->trigger();
    QMessageBox *alert = chooserWaitForAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(alert->text().contains(QStringLiteral("C")));
    chooserClickAlertButton(alert, VLStringTables::localizedString(QStringLiteral("VLTemplateChooserStrings"), QStringLiteral("Cancel")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(custom->count(), 2);
    EXPECT_EQ(chooserFolderListing(services).size(), 4);

    // The Delete key and the alert's Delete button remove both files and the
    // tile (and with it the menu it made).
    menu.reset();
    custom->setFocus();
    QTest::keyClick(custom, Qt::Key_Delete);
    alert = chooserWaitForAlert();
    ASSERT_NE(alert, nullptr);
    chooserClickAlertButton(alert, VLStringTables::localizedString(QStringLiteral("VLTemplateChooserStrings"), QStringLiteral("Delete")));
    EXPECT_EQ(chooserFolderListing(services), (QStringList{QStringLiteral("B.png"), QStringLiteral("B.vlt3")}));
    ASSERT_EQ(custom->count(), 1);
    EXPECT_EQ(custom->itemAtIndex(0)->representedObject()->caption, QStringLiteral("B"));
    EXPECT_EQ(services.userDefaults().stringForKey(VLDefaultsNewProjectTemplateKey), QStringLiteral("VLTemplateStandard"));
}

TEST(TemplateChooserSheet, ChooseHandsTheTileToTheDelegateAndCancelDoesNot)
{
    TemplateTestServices services;
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    RecordingChooserDelegate delegate;

    VLTemplateChooserSheetController *sheet = VLTemplateChooserSheetController::runModalSheetForWindow(&owner, &delegate);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(sheet->viewController()->isHeaderVisible());
    QTest::mouseClick(sheet->viewController()->velaroCollectionView()->itemAtIndex(2)->view(), Qt::LeftButton, {}, QPoint(100, 60));
    QTest::mouseClick(sheet->viewController()->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(delegate.chosen.isEmpty());
    EXPECT_EQ(VLTemplateChooserSheetController::instance(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    sheet = VLTemplateChooserSheetController::runModalSheetForWindow(&owner, &delegate);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    QTest::mouseClick(sheet->viewController()->velaroCollectionView()->itemAtIndex(2)->view(), Qt::LeftButton, {}, QPoint(100, 60));
    QTest::mouseClick(sheet->viewController()->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(delegate.chosen, QStringList{QStringLiteral("VLTemplateNightShift")});
    // The sheet never makes a document.
    EXPECT_TRUE(services.newDocumentRequests.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Only files that read as templates are offered: one that is empty, cut
// inside its header, or not a plan at all would fail only once chosen.
TEST(TemplateChooserWindow, FillingOffersReadableTemplatesOnlyAndWritesTheirMissingThumbnails)
{
    TemplateTestServices services;
    const QString folder = services.userTemplatesPath();
    const QString bare = VLTemplates::userTemplatePath(folder, QStringLiteral("Bare"));
    ASSERT_TRUE(writeTestTemplate(bare));
    QFile bareFile(bare);
    ASSERT_TRUE(bareFile.open(QIODevice::ReadOnly));
    const QByteArray header = bareFile.read(30);
    const struct {
        const char *name;
        QByteArray bytes;
    } unreadable[] = {
        { "Broken", "not a plan" },
        { "Empty", QByteArray() },
        { "Cut", header },
        { "Garbage", QByteArray(4096, '\x5a') },
    };
    for (const auto &file : unreadable) {
        QFile written(VLTemplates::userTemplatePath(folder, QString::fromLatin1(file.name)));
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(file.bytes);
    }
    // Not templates: another extension, or one only differing in case.
    for (const QString &name : {QStringLiteral("Notes.txt"), QStringLiteral("Upper.VLT3")}) {
        QFile other(QDir(folder).filePath(name));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    }

    VLTemplateChooserWindowController *chooser = VLTemplateChooserWindowController::show();
    VLTemplateCollectionView *custom = chooser->viewController()->customCollectionView();
    ASSERT_EQ(custom->count(), 1);
    EXPECT_EQ(custom->itemAtIndex(0)->representedObject()->caption, QStringLiteral("Bare"));
    EXPECT_EQ(custom->itemAtIndex(0)->representedObject()->image, VLTemplates::templatePreviewImage());
    EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Bare.png"))));
    for (const auto &file : unreadable)
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(file.name) + QStringLiteral(".png"))))
            << file.name;
}
