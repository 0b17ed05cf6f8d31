#include "VLAboutPanelController.h"
#include "VLAttachmentAccessoryView.h"
#include "VLImagePreviewView.h"
#include "VLRateApplicationPanelController.h"

#include "VLClock.h"
#include "VLUserDefaults.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

const QDateTime rateFirstRun(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);

class RatePromptFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        defaults = std::make_unique<VLUserDefaults>(dir.filePath(QStringLiteral("settings.conf")));
        VLAboutPanelController::setUrlOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override { VLAboutPanelController::setUrlOpener({}); }
    // Runs the check at first run + offset; answers whether it asked.
    bool checkAt(qint64 seconds)
    {
        VLClockPin pin(rateFirstRun.addSecs(seconds));
        return VLRateApplicationPanelController::performCheck(*defaults, [this] { ++prompts; });
    }

    QTemporaryDir dir;
    std::unique_ptr<VLUserDefaults> defaults;
    QList<QUrl> opened;
    int prompts = 0;
};

constexpr qint64 rateDay = 24 * 3600;

} // namespace

TEST_F(RatePromptFixture, AsksOnceMoreThanTenWholeDaysHavePassedUntilTheUserAnswers)
{
    struct Step {
        qint64 at;
        int stateBefore; // -1 leaves the state alone
        bool asks;
    };
    const Step steps[] = {
        {0, -1, false},                         // records the first run only
        {10 * rateDay, -1, false},              // ten days are not more than ten
        {11 * rateDay - 60, -1, false},         // the eleventh day is not whole yet
        {11 * rateDay, -1, true},
        {12 * rateDay, VLRateApplicationPanelController::RateStateLater, true},
        {13 * rateDay, VLRateApplicationPanelController::RateStateDeclined, false},
        {14 * rateDay, VLRateApplicationPanelController::RateStateRated, false},
    };
    int expectedPrompts = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.at);
        if (step.stateBefore >= 0)
            defaults->setInteger(step.stateBefore, VLDefaultsRateStateKey);
        EXPECT_EQ(checkAt(step.at), step.asks);
        expectedPrompts += step.asks;
        EXPECT_EQ(prompts, expectedPrompts);
        EXPECT_EQ(defaults->objectForKey(VLDefaultsFirstRunDateKey).toDateTime(), rateFirstRun)
            << "the first run date never moves";
    }

    // The date survives in the settings file.
    VLUserDefaults reread(dir.filePath(QStringLiteral("settings.conf")));
    EXPECT_EQ(reread.objectForKey(VLDefaultsFirstRunDateKey).toDateTime(), rateFirstRun);
}

TEST_F(RatePromptFixture, ButtonsStoreTheAnswerAndRateNowOpensTheConfiguredPage)
{
    struct ButtonCase {
        const char *what;
        QPushButton *(VLRateApplicationPanelController::*button)() const;
        qint64 state;
    };
    const ButtonCase cases[] = {
        {"later", &VLRateApplicationPanelController::btnMaybeLater, 100},
        {"decline", &VLRateApplicationPanelController::btnDoNotRate, 101},
        {"rate", &VLRateApplicationPanelController::btnRateNow, 102},
    };
    defaults->setObject(QStringLiteral("https://rate.invalid/velaro"), VLRateApplicationPageURLKey);
    for (const ButtonCase &c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        VLRateApplicationPanelController panel(*defaults);
        panel.show();
        QPushButton *button = (panel.*c.button)();
        ASSERT_TRUE(button->isVisible());
        button->click();
        EXPECT_EQ(defaults->integerForKey(VLDefaultsRateStateKey), c.state);
        EXPECT_EQ(panel.result(), QDialog::Accepted);
        EXPECT_FALSE(panel.isVisible());
        EXPECT_EQ(opened.size(), c.state == 102 ? 1 : 0);
    }
    EXPECT_EQ(opened.value(0), QUrl(QStringLiteral("https://rate.invalid/velaro")));

    // A page that is no web page is never opened: the panel offers no rating.
    defaults->setObject(QStringLiteral("file:///etc/passwd"), VLRateApplicationPageURLKey);
    VLRateApplicationPanelController panel(*defaults);
    panel.show();
    EXPECT_FALSE(panel.btnRateNow()->isVisible());
    EXPECT_TRUE(panel.btnMaybeLater()->isDefault());
    EXPECT_TRUE(panel.lblSubject()->text().contains(QCoreApplication::applicationName()));
}

TEST(RatePrompt, WholeDaysCountCompleteDaysOnly)
{
    const QDateTime start(QDate(2026, 1, 5), QTime(18, 30), Qt::UTC);
    struct DayCase {
        qint64 seconds;
        int days;
    };
    const DayCase cases[] = {{0, 0}, {6 * 3600, 0}, {rateDay - 1, 0}, {rateDay, 1}, {11 * rateDay + 5, 11},
                             {-rateDay, -1}};
    for (const DayCase &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(VLRateApplicationPanelController::wholeDaysBetween(start, start.addSecs(c.seconds)), c.days);
    }
}

TEST(AboutPanel, ShowsTheVersionAndOpensOnlyAnInstalledLicence)
{
    EXPECT_EQ(VLAboutPanelController::versionText(QStringLiteral("3.0.0"), QStringLiteral("512")),
              QStringLiteral("Version 3.0.0 (512)"));
    EXPECT_EQ(VLAboutPanelController::versionText(QStringLiteral("3.0.0"), QString()), QStringLiteral("Version 3.0.0"));

    QList<QUrl> opened;
    VLAboutPanelController::setUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    VLAboutPanelController panel;
    EXPECT_TRUE(panel.lblVersion()->text().startsWith(QStringLiteral("Version ")));
    EXPECT_FALSE(panel.lblInfoText()->text().isEmpty());

    panel.setLicenseAgreementPath(QString());
    EXPECT_FALSE(panel.btnLicenseAgreement()->isEnabled()) << "nothing to open";

    QTemporaryDir dir;
    const QString licence = dir.filePath(QStringLiteral("LicenseAgreement.pdf"));
    QFile file(licence);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
    file.close();
    panel.setLicenseAgreementPath(licence);
    ASSERT_TRUE(panel.btnLicenseAgreement()->isEnabled());
    panel.btnLicenseAgreement()->click();
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(licence)});

    // A licence that vanished reports the failure instead of pretending.
    QFile::remove(licence);
    EXPECT_FALSE(panel.onBtnLicenseAgreementClicked());
    EXPECT_EQ(opened.size(), 1);

    // Only local documents and web pages reach the desktop.
    for (const char *refused : {"javascript:alert(1)", "ftp://host/file", "smb://host/share"})
        EXPECT_FALSE(VLAboutPanelController::openUrl(QUrl(QString::fromLatin1(refused)))) << refused;
    EXPECT_TRUE(VLAboutPanelController::openUrl(QUrl(QStringLiteral("https://example.invalid/"))));
    VLAboutPanelController::setUrlOpener({});
    EXPECT_EQ(VLAboutPanelController::sharedController(), VLAboutPanelController::sharedController());
}

TEST(AttachmentAccessory, TheCheckBoxIsTheEmbedFlag)
{
    VLAttachmentAccessoryView view;
    EXPECT_FALSE(view.embed());
    view.setEmbed(true);
    EXPECT_TRUE(view.btnEmbed()->isChecked());
    view.btnEmbed()->click();
    EXPECT_FALSE(view.embed());
    EXPECT_EQ(view.btnEmbed()->text(), QStringLiteral("Embed the file in the plan"));
}

// ---- Image preview ----

TEST(ImagePreview, FittedRectKeepsSmallImagesAndShrinksLargeOnes)
{
    struct FitCase {
        const char *what;
        QSizeF image;
        QRectF fitted;
    };
    const QRectF bounds(0, 0, 400, 300);
    const FitCase cases[] = {
        {"small image at its own size, centred", {100, 50}, QRectF(150, 125, 100, 50)},
        {"wide image scaled to the width", {800, 200}, QRectF(0, 100, 400, 100)},
        {"tall image scaled to the height", {300, 600}, QRectF(125, 0, 150, 300)},
        {"exact fit", {400, 300}, QRectF(0, 0, 400, 300)},
        {"no size", {0, 50}, QRectF(200, 150, 0, 0)},
    };
    for (const FitCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VLImagePreviewView::fittedRect(bounds, c.image), c.fitted);
    }
    const auto steps = VLImagePreviewView::stepsBetween(QRectF(10, 20, 30, 40), QRectF(110, 220, 330, 440));
    EXPECT_DOUBLE_EQ(steps.x, -10);
    EXPECT_DOUBLE_EQ(steps.height, 40);
    EXPECT_EQ(VLImagePreviewView::showingRect(QRectF(10, 20, 30, 40), steps, 10), QRectF(110, 220, 330, 440));
    EXPECT_EQ(VLImagePreviewView::closingRect(QRectF(110, 220, 330, 440), steps, 10), QRectF(10, 20, 30, 40));
}

TEST(ImagePreview, GrowsToTheFittedPlaceAndShrinksBackOnDoubleClickOrEscape)
{
    QImage image(800, 400, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QImage background(400, 300, QImage::Format_RGB32);
    background.fill(Qt::gray);
    const QRectF from(20, 30, 40, 20);

    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "double click");
        VLImagePreviewView view;
        int hidden = 0;
        view.setHideAction([&hidden] { ++hidden; });
        view.resize(400, 300);
        view.show();
        view.showImage(image, from, background);
        EXPECT_EQ(view.imageRect(), from);
        EXPECT_EQ(view.fraction(), 1.0);
        EXPECT_TRUE(view.isAnimating());
        ASSERT_TRUE(QTest::qWaitFor([&view] { return !view.isAnimating(); }, 2000));
        EXPECT_EQ(view.toRect(), QRectF(0, 50, 400, 200));
        EXPECT_EQ(view.imageRect(), view.toRect());
        EXPECT_EQ(view.fraction(), 0.0);

        QImage shown(view.size(), QImage::Format_RGB32);
        view.render(&shown);
        EXPECT_EQ(shown.pixelColor(200, 150), QColor(Qt::blue));
        EXPECT_EQ(shown.pixelColor(200, 20), QColor(Qt::white)) << "the snapshot has faded out";

        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(200, 150));
        EXPECT_FALSE(view.isAnimating()) << "a single click does nothing";

        // The window grows while the image is shown: it stays centred and fitted.
        view.resize(1000, 600);
        EXPECT_EQ(view.imageRect(), QRectF(100, 100, 800, 400));

        if (byEscape)
            QTest::keyClick(&view, Qt::Key_Escape);
        else
            QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(200, 150));
        EXPECT_FALSE(view.isShowing());
        ASSERT_TRUE(QTest::qWaitFor([&hidden] { return hidden == 1; }, 2000));
        EXPECT_EQ(view.imageRect(), from);
        EXPECT_FALSE(view.isAnimating());
    }
}
