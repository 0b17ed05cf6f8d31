// Templates on disk: thumbnails, taking a template file over into the user
// templates folder, the rules names must keep, and where a name is looked up.
#include "TemplateTestServices.h"

#include "VLCollectionItem.h"
#include "VLCommons.h"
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

#include <gtest/gtest.h>

namespace {

QImage templatesFilledImage(int width, int height, const QColor &color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QStringList templateFolderListing(const TemplateTestServices &services)
{
    return QDir(services.userTemplatesPath()).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(TemplateThumbnail, FillsTheWidthKeepsProportionsAndSqueezesTallPictures)
{
    struct Case {
        QSize source;
        int drawnHeight; // rows of the source from the top; white below
    };
    const Case cases[] = {
        {{1360, 1040}, 520}, // the thumbnail's own proportions
        {{680, 260}, 260},   // wide: white below
        {{340, 100}, 200},   // small and wide: scaled up to the full width
        {{100, 400}, 520},   // tall: squeezed to 520
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.source.width()).arg(c.source.height()).toStdString());
        const QImage thumbnail = VLTemplates::makeThumbnail(templatesFilledImage(c.source.width(), c.source.height(), Qt::red));
        ASSERT_EQ(thumbnail.size(), QSize(680, 520));
        EXPECT_EQ(thumbnail.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(thumbnail.pixelColor(679, c.drawnHeight - 2), QColor(Qt::red));
        if (c.drawnHeight < 520) {
            EXPECT_EQ(thumbnail.pixelColor(340, c.drawnHeight + 1), QColor(Qt::white));
        }
    }
    // No picture: a white thumbnail.
    EXPECT_EQ(VLTemplates::makeThumbnail(QImage()).pixelColor(340, 260), QColor(Qt::white));
}

TEST(TemplateNames, RefusedNamesNeverBecomePathsAndUserTemplatesWinTheirLookup)
{
    struct Case {
        QString name;
        bool acceptable;
    };
    const Case cases[] = {
        {QStringLiteral("Plan"), true},
        {QStringLiteral("Büro 2027"), true},
        {QStringLiteral("VLTemplateMine"), true},
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral(" Plan"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("../Plan"), false},
        {QStringLiteral("Plan..old"), false},
        {QStringLiteral(".hidden"), false},
        {QStringLiteral("tab\there"), false},
        {QStringLiteral("VLTemplateStandard"), false},
        {QStringLiteral("VLTemplate24Hours"), false},
        {QStringLiteral("VLTemplateNightShift"), false},
        {QString(300, u'x'), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(VLTemplates::isAcceptableUserTemplateName(c.name), c.acceptable);
    }

    TemplateTestServices services;
    const QString folder = services.userTemplatesPath();
    ASSERT_TRUE(writeTestTemplate(VLTemplates::userTemplatePath(folder, QStringLiteral("VLTemplateMine"))));
    // Built in: no file. A user template named like a standard one is found
    // in the user's folder; a name the folder does not hold is looked for
    // among the application's own templates.
    EXPECT_EQ(VLTemplates::pathForTemplateName(QStringLiteral("VLTemplate24Hours"), folder), QString());
    EXPECT_EQ(VLTemplates::pathForTemplateName(QStringLiteral("VLTemplateMine"), folder),
              VLTemplates::userTemplatePath(folder, QStringLiteral("VLTemplateMine")));
    EXPECT_EQ(VLTemplates::pathForTemplateName(QStringLiteral("VLTemplateOther"), folder),
              templatePathForName(QStringLiteral("VLTemplateOther")));
    EXPECT_FALSE(VLTemplates::pathForTemplateName(QStringLiteral("../../etc/passwd"), folder).startsWith(folder));
    // The plain lookup of a template name, as making a document uses it,
    // finds the user's file as well.
    const QString previousFolder = userTemplatesPath();
    setUserTemplatesPath(folder);
    EXPECT_EQ(templatePathForName(QStringLiteral("VLTemplateMine")),
              VLTemplates::userTemplatePath(folder, QStringLiteral("VLTemplateMine")));
    EXPECT_NE(templatePathForName(QStringLiteral("VLTemplateOther")),
              VLTemplates::userTemplatePath(folder, QStringLiteral("VLTemplateOther")));
    setUserTemplatesPath(previousFolder);

    // Renaming keeps to the same rules and never replaces a template.
    ASSERT_TRUE(writeTestTemplate(VLTemplates::userTemplatePath(folder, QStringLiteral("Other"))));
    for (const QString &refused : {QStringLiteral("Other"), QStringLiteral("../Escaped"), QStringLiteral("VLTemplateStandard"), QStringLiteral(".x")}) {
        SCOPED_TRACE(refused.toStdString());
        EXPECT_FALSE(VLTemplates::renameUserTemplate(folder, QStringLiteral("VLTemplateMine"), refused));
    }
    EXPECT_EQ(templateFolderListing(services), (QStringList{QStringLiteral("Other.vlt3"), QStringLiteral("VLTemplateMine.vlt3")}));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("../Escaped.vlt3"))));
}

TEST(TemplateTakeOver, CopiesUnderAFreeNameWithItsThumbnailAndOpensTheChooserOnIt)
{
    TemplateTestServices services;
    const QString withPreview = services.scratchPath(QStringLiteral("Plan.vlt3"));
    ASSERT_TRUE(writeTestTemplate(withPreview, templatesFilledImage(800, 400, QColor(0, 128, 0))));
    const QString withoutPreview = services.scratchPath(QStringLiteral("VLTemplateStandard.vlt3"));
    ASSERT_TRUE(writeTestTemplate(withoutPreview));
    const QString hidden = services.scratchPath(QStringLiteral(".hidden.vlt3"));
    ASSERT_TRUE(QFile::copy(withoutPreview, hidden));

    const QString folder = services.userTemplatesPath();
    EXPECT_EQ(VLTemplates::takeOverTemplateFile(withPreview, folder), QDir(folder).filePath(QStringLiteral("Plan.vlt3")));
    // Named like a standard template or hidden: still a user template, under
    // a name that stays reachable and visible.
    EXPECT_EQ(VLTemplates::takeOverTemplateFile(withoutPreview, folder),
              QDir(folder).filePath(QStringLiteral("VLTemplateStandard 1.vlt3")));
    EXPECT_EQ(VLTemplates::takeOverTemplateFile(hidden, folder), QDir(folder).filePath(QStringLiteral("hidden.vlt3")));
    // Names the folder could not hold as they are become names it can.
    struct Proposed {
        QString name, made;
    };
    const Proposed proposals[] = {
        {QStringLiteral("my..plan"), QStringLiteral("my.plan")},
        {QStringLiteral(" ..  "), VLStringTables::localizedString(QStringLiteral("VLTemplateChooserStrings"), QStringLiteral("UntitledTemplate"))},
        {QStringLiteral("a/b\\c"), QStringLiteral("a b c")},
        {QStringLiteral("VLTemplateNightShift"), QStringLiteral("VLTemplateNightShift 1")},
        {QString(199, u'x') + QStringLiteral(" ") + QString(10, u'y'), QString(199, u'x')},
    };
    for (const Proposed &p : proposals) {
        SCOPED_TRACE(p.name.toStdString());
        EXPECT_EQ(VLTemplates::uniqueUserTemplatePath(folder, p.name), VLTemplates::userTemplatePath(folder, p.made));
    }

    // The second take-over of Plan goes through the document controller's
    // road: a new name, and the chooser opens on it with its caption in editing.
    const QString second = VLTemplates::addTemplateToTemplateChooser(withPreview);
    EXPECT_EQ(second, QDir(folder).filePath(QStringLiteral("Plan 1.vlt3")));
    EXPECT_EQ(templateFolderListing(services),
              (QStringList{QStringLiteral("Plan 1.png"), QStringLiteral("Plan 1.vlt3"), QStringLiteral("Plan.png"),
                           QStringLiteral("Plan.vlt3"), QStringLiteral("VLTemplateStandard 1.png"),
                           QStringLiteral("VLTemplateStandard 1.vlt3"), QStringLiteral("hidden.png"), QStringLiteral("hidden.vlt3")}));

    // The stored preview across the width (800 × 400 → 680 × 340); without
    // one, the preview sketch.
    const QImage thumbnail(QDir(folder).filePath(QStringLiteral("Plan.png")));
    ASSERT_EQ(thumbnail.size(), QSize(680, 520));
    EXPECT_EQ(thumbnail.pixelColor(10, 10), QColor(0, 128, 0));
    EXPECT_EQ(thumbnail.pixelColor(340, 400), QColor(Qt::white));
    const QImage sketch(QDir(folder).filePath(QStringLiteral("hidden.png")));
    EXPECT_EQ(sketch.convertToFormat(QImage::Format_ARGB32), VLTemplates::templatePreviewImage().convertToFormat(QImage::Format_ARGB32));

    VLTemplateChooserWindowController *chooser = VLTemplateChooserWindowController::instance();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(VLTemplateChooserWindowController::isChooserVisible());
    EXPECT_EQ(chooser->viewController()->categoryTable()->currentRow(), VLTemplateChooserViewController::CategoryMyTemplates);
    EXPECT_EQ(chooser->viewController()->selectedTemplate(), QStringLiteral("Plan 1"));
    VLTemplateCollectionView *custom = chooser->viewController()->customCollectionView();
    ASSERT_GE(custom->selectedIndex(), 0);
    VLTemplatePreviewItemView *tile = custom->itemAtIndex(custom->selectedIndex())->view();
    EXPECT_TRUE(QTest::qWaitFor([tile] { return tile->isEditingCaption(); }, 2000));
    EXPECT_EQ(tile->captionEdit()->text(), QStringLiteral("Plan 1"));
}

TEST(TemplateTakeOver, AFailedCopyLeavesNothingBehindAndSaysWhy)
{
    TemplateTestServices services;
    QString error;
    EXPECT_TRUE(VLTemplates::takeOverTemplateFile(services.scratchPath(QStringLiteral("Gone.vlt3")), services.userTemplatesPath(), &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("Gone.vlt3")));
    EXPECT_TRUE(templateFolderListing(services).isEmpty());
    EXPECT_EQ(VLTemplateChooserWindowController::instance(), nullptr);
}
