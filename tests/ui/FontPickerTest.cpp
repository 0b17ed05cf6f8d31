#include "PickerTestSupport.h"
#include "VLFontPanel.h"
#include "VLFontPicker.h"
#include "VLFontSubstitution.h"
#include "VLScriptedUserInteraction.h"
#include "VLTextAttributes.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontDialog>
#include <QMenu>
#include <gtest/gtest.h>

namespace
{

const QString family = QStringLiteral("DejaVu Sans");

QFont dejaVu(qreal size, bool bold = false)
{
    return fontWithFamily(family, 5, bold, false, size);
}

// A font panel's request that sets the size.
class SizeRequest : public VLFontConverter
{
public:
    explicit SizeRequest(qreal size)
        : m_size(size)
    {
    }
    std::optional<QFont> convertFont(const QFont &font) const override { return convertFontToSize(font, m_size); }
    QVariantMap convertAttributes(const QVariantMap &attributes) const override { return attributes; }

private:
    qreal m_size;
};

class FontPickerTest : public ::testing::Test
{
protected:
    FontPickerTest()
    {
        m_picker->setAction([this](VLFontPicker *) { ++m_actions; });
    }
    ~FontPickerTest() override
    {
        m_picker->parentWindowWillClose();
        if (VLFontPanel::shared().exists())
            VLFontPanel::shared().panel()->hide();
    }
    void SetUp() override
    {
        if (!QFontDatabase::families().contains(family))
            GTEST_SKIP() << "the DejaVu fonts are not installed";
    }

    QMenu *submenu(int index) const { return m_picker->cell()->submenu(index); }
    QStringList checked(int index) const
    {
        QStringList titles;
        for (QAction *item : submenu(index)->actions()) {
            if (item->isChecked())
                titles.append(item->text());
        }
        return titles;
    }
    QString boldFace() const { return VLFontPickerCell::faceOfFont(dejaVu(12, true)); }

    VLScriptedUserInteraction m_user;
    VLUserInteraction::ScopedCurrent m_installed { &m_user };
    VLFontPicker *m_picker = new VLFontPicker;
    PickerWindow m_window { { m_picker } };
    int m_actions = 0;
};

TEST_F(FontPickerTest, FaceNamesFamilyTypefaceAndSizeOfWhatIsKnown)
{
    const struct {
        const char *name;
        QString family;
        bool bold;
        qreal size;
        QString title;
    } cases[] = {
        { "first typeface goes without saying", family, false, 12, family + QStringLiteral(" 12.0") },
        { "another typeface is named", family, true, 12, QString() },
        { "no size", family, false, 0, family },
        { "no family", QString(), false, 12, QStringLiteral("Multiple Fonts") },
    };
    for (const auto &c : cases) {
        m_picker->setCurrentFamily(c.family);
        m_picker->setCurrentFace(c.bold ? boldFace() : VLFontPickerCell::facesOfFamily(family).value(0));
        m_picker->setCurrentSize(c.size);
        const QString expected = c.title.isEmpty() ? family + QLatin1Char(' ') + boldFace() + QStringLiteral(" 12.0") : c.title;
        EXPECT_EQ(m_picker->cell()->title(), expected) << c.name;
        EXPECT_EQ(m_picker->currentText(), expected) << c.name;
        EXPECT_EQ(m_picker->currentFont().has_value(), !c.family.isEmpty()) << c.name;
    }
    EXPECT_EQ(m_actions, 0);
}

TEST_F(FontPickerTest, PartlyKnownFontsLeaveTheUnknownPartOut)
{
    // Different families: no font, a lone Regular face, no font attribute.
    m_picker->setCurrentFamily(QString());
    m_picker->setCurrentFace(QString());
    m_picker->setCurrentSize(12);
    EXPECT_FALSE(m_picker->currentFont());
    ASSERT_EQ(submenu(VLFontPickerCell::StyleItem)->actions().size(), 1);
    EXPECT_EQ(submenu(VLFontPickerCell::StyleItem)->actions().first()->text(), QStringLiteral("Regular"));
    EXPECT_FALSE(m_picker->convertAttributes({ { VLFontAttributeName, dejaVu(9) } }).contains(VLFontAttributeName));

    // Same family, different sizes: no size checked, the size caption bare.
    m_picker->setCurrentFamily(family);
    m_picker->setCurrentSize(0);
    EXPECT_TRUE(checked(VLFontPickerCell::SizeItem).isEmpty());
    EXPECT_EQ(submenu(VLFontPickerCell::SizeItem)->title(), QStringLiteral("Size:"));
    EXPECT_EQ(checked(VLFontPickerCell::FamilyItem), QStringList({ family }));

    // A size off the list is added, checked, after a separator.
    m_picker->setCurrentSize(13);
    const QList<QAction *> sizes = submenu(VLFontPickerCell::SizeItem)->actions();
    ASSERT_EQ(sizes.size(), VLFontPickerCell::standardSizes().size() + 2);
    EXPECT_TRUE(sizes.at(sizes.size() - 2)->isSeparator());
    EXPECT_EQ(sizes.last()->data().toReal(), 13.0);
    EXPECT_TRUE(sizes.last()->isChecked());
}

TEST_F(FontPickerTest, MenuChoicesConvertOnlyThePartChosen)
{
    m_picker->setCurrentFont(dejaVu(12));
    m_picker->setDefaultFont(dejaVu(12));
    EXPECT_EQ(m_picker->cell()->itemAtIndex(VLFontPickerCell::DefaultItem)->text(),
        QStringLiteral("Default: ") + family + QStringLiteral(" 12"));
    EXPECT_EQ(submenu(VLFontPickerCell::SizeItem)->title(), QStringLiteral("Size: ") + QLocale().toString(12.0, 'f', 1));

    m_picker->cell()->sizeChosen(14);
    EXPECT_EQ(m_actions, 1);
    ASSERT_TRUE(m_picker->currentFont());
    EXPECT_EQ(m_picker->currentFont()->pointSizeF(), 14);
    EXPECT_EQ(m_picker->currentFont()->family(), family);
    // Every edited font takes the size and keeps its family and face.
    const QFont other = fontWithFamily(QStringLiteral("DejaVu Serif"), 5, true, false, 12);
    const std::optional<QFont> converted = m_picker->convertFont(other);
    ASSERT_TRUE(converted);
    EXPECT_EQ(converted->pointSizeF(), 14);
    EXPECT_EQ(converted->family(), other.family());
    EXPECT_TRUE(converted->bold());

    m_picker->cell()->faceChosen(boldFace());
    EXPECT_TRUE(m_picker->currentFont()->bold());
    EXPECT_EQ(checked(VLFontPickerCell::StyleItem), QStringList({ boldFace() }));

    // A family the desktop lacks cannot be converted to: a beep, no action.
    const int before = m_actions;
    m_picker->cell()->familyChosen(QStringLiteral("No Such Family"));
    EXPECT_EQ(m_user.beepCount(), 1);
    EXPECT_EQ(m_actions, before);
    EXPECT_EQ(m_picker->currentFont()->family(), family);
}

TEST_F(FontPickerTest, PanelChangesAreCheckedAndWithoutAFontGoToTheDelegate)
{
    struct Delegate : VLFontPickerDelegate {
        int fonts = 0;
        void changePanelFont(const VLFontConverter &) override { ++fonts; }
        void changePanelAttributes(const VLFontConverter &) override {}
        void changePanelDocumentColor(const VLFontConverter &) override {}
    } delegate;
    m_picker->setDelegate(&delegate);
    m_picker->setCurrentFont(dejaVu(12));
    m_picker->cell()->changeFont(SizeRequest(48));
    EXPECT_EQ(m_user.beepCount(), 1);
    EXPECT_EQ(m_picker->currentFont()->pointSizeF(), 12);
    m_picker->cell()->changeFont(SizeRequest(18));
    EXPECT_EQ(m_picker->currentFont()->pointSizeF(), 18);
    EXPECT_EQ(m_actions, 1);

    m_picker->setCurrentFamily(QString());
    m_picker->cell()->changeFont(SizeRequest(18));
    EXPECT_EQ(delegate.fonts, 1);
    EXPECT_EQ(m_actions, 1);
}

TEST_F(FontPickerTest, StoredFacesShowThroughTheSubstitutionAndKeepTheirNames)
{
    const QFont stored = VLDefaultCellFont();
    const QString desktop = VLDesktopFamilyForFamily(stored.family());
    if (desktop.isEmpty())
        GTEST_SKIP() << "no desktop face stands for " << stored.family().toStdString();
    m_picker->setCurrentFont(stored);
    EXPECT_TRUE(m_picker->cell()->title().startsWith(stored.family()));
    EXPECT_EQ(checked(VLFontPickerCell::FamilyItem), QStringList({ desktop }));

    // Taking the panel shows the desktop face; a size picked there keeps the
    // stored family's name.
    m_picker->cell()->showFontPanel();
    VLFontPanel &panel = VLFontPanel::shared();
    EXPECT_EQ(panel.target(), m_picker->cell());
    EXPECT_EQ(panel.panel()->currentFont().family(), desktop);
    QFont bigger = panel.panel()->currentFont();
    bigger.setPointSizeF(10);
    panel.panel()->setCurrentFont(bigger);
    ASSERT_TRUE(m_picker->currentFont());
    EXPECT_EQ(m_picker->currentFont()->family(), stored.family());
    EXPECT_EQ(m_picker->currentFont()->pointSizeF(), 10);
    EXPECT_EQ(m_actions, 1);
}

TEST(FontPickerFace, ANarrowFaceShortensTheFamilyAndKeepsFaceAndSize)
{
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 11));
    const QString family = QStringLiteral("Helvetica Neue");
    const QString title = family + QStringLiteral(" Bold 11 pt");
    const QString tail = QStringLiteral(" Bold 11 pt");
    const struct {
        const char *what;
        int width;
        bool whole, keepsTail;
    } cases[] = {
        { "room for all", metrics.horizontalAdvance(title) + 4, true, true },
        { "the inspector's width", metrics.horizontalAdvance(title) - 30, false, true },
        { "too narrow for any family", metrics.horizontalAdvance(tail) + 2, false, false },
    };
    for (const auto &c : cases) {
        const QString shown = VLFontPicker::fittedFontTitle(metrics, title, family, c.width);
        EXPECT_LE(metrics.horizontalAdvance(shown), c.width) << c.what;
        EXPECT_EQ(shown == title, c.whole) << c.what;
        EXPECT_EQ(shown.endsWith(tail), c.keepsTail) << c.what;
    }
}

} // namespace
