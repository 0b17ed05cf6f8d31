// The font manager converts each font and attribute dictionary it is handed
// by the request pending, so one request restyles differently styled cells.
#include "VLFontManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(FontManager, FontRequestsConvertEachFontOnItsOwn)
{
    QFont base(QStringLiteral("Sans"), 12);
    base.setItalic(true);
    QFont chosen(QStringLiteral("Serif"), 20);
    const struct {
        const char *name;
        std::function<void(VLFontManager &)> request;
        std::function<bool(const QFont &)> check;
    } cases[] = {
        { "none", [](VLFontManager &) {}, [&](const QFont &font) { return font == base; } },
        { "chosen font", [&](VLFontManager &manager) { manager.setSelectedFont(chosen); },
            [&](const QFont &font) { return font == chosen; } },
        { "bold", [](VLFontManager &manager) { manager.addFontTrait(VLFontManager::Trait::Bold); },
            [](const QFont &font) { return font.bold() && font.italic() && font.pointSizeF() == 12; } },
        { "not italic", [](VLFontManager &manager) { manager.removeFontTrait(VLFontManager::Trait::Italic); },
            [](const QFont &font) { return !font.italic() && font.pointSizeF() == 12; } },
        { "larger", [](VLFontManager &manager) { manager.modifyFontSize(2); },
            [](const QFont &font) { return font.pointSizeF() == 14 && font.italic(); } },
        { "never below a point", [](VLFontManager &manager) { manager.modifyFontSize(-40); },
            [](const QFont &font) { return font.pointSizeF() == 1; } },
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        VLFontManager manager;
        testCase.request(manager);
        const std::optional<QFont> converted = manager.convertFont(base);
        ASSERT_TRUE(converted);
        EXPECT_TRUE(testCase.check(*converted));
    }
}

TEST(FontManager, AttributeRequestsSetAndRemoveNamedAttributes)
{
    VLFontManager manager;
    const QVariantMap attributes { { QStringLiteral("NSUnderline"), 1 }, { QStringLiteral("NSKern"), 2.0 } };
    EXPECT_EQ(manager.convertAttributes(attributes), attributes);
    manager.setAttributeChanges({ { QStringLiteral("NSUnderline"), QVariant() }, { QStringLiteral("NSColor"), 3 } });
    const QVariantMap converted = manager.convertAttributes(attributes);
    EXPECT_FALSE(converted.contains(QStringLiteral("NSUnderline")));
    EXPECT_EQ(converted.value(QStringLiteral("NSKern")).toDouble(), 2.0);
    EXPECT_EQ(converted.value(QStringLiteral("NSColor")).toInt(), 3);
}

TEST(FontManager, DelegateIsForgottenWhenItGoes)
{
    VLFontManager manager;
    auto *view = new QObject;
    manager.setDelegate(view);
    EXPECT_EQ(manager.delegate(), view);
    delete view;
    EXPECT_EQ(manager.delegate(), nullptr);
}

} // namespace
