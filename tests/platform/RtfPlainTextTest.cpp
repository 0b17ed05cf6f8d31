#include "VLRtfPlainText.h"

#include <gtest/gtest.h>

namespace
{

struct RtfCase {
    const char *name;
    QByteArray rtf;
    QString text;
};

TEST(RtfPlainText, readsTheTextOfADocument)
{
    const RtfCase cases[] = {
        { "plain paragraphs", "{\\rtf1\\ansi Hello\\par World\\par}", QStringLiteral("Hello\nWorld\n") },
        { "header skipped",
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}"
            "{\\colortbl ;\\red0\\green0\\blue0;}{\\*\\generator Riched20 5.50;}\\viewkind4\\uc1\\pard\\f0\\fs20 "
            "Note text\\par\n}",
            QStringLiteral("Note text\n") },
        { "stylesheet and info skipped", "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\author Me}}Body}",
            QStringLiteral("Body") },
        { "unknown starred destination", "{\\rtf1 a{\\*\\unknowndest hidden {nested}}b}", QStringLiteral("ab") },
        { "line and tab", "{\\rtf1 a\\line b\\tab c}", QStringLiteral("a\nb\tc") },
        { "escaped symbols", "{\\rtf1 \\\\ \\{x\\} a\\~b}", QStringLiteral("\\ {x} a\u00A0b") },
        { "line breaks in source ignored", "{\\rtf1 one\r\ntwo}", QStringLiteral("onetwo") },
        { "control word ends at one space", "{\\rtf1\\b  bold\\b0 x}", QStringLiteral(" boldx") },
        { "hex in cp1252 by default", "{\\rtf1 caf\\'e9 \\'80}", QStringLiteral("café €") },
        { "hex in the named code page", "{\\rtf1\\ansi\\ansicpg1250 \\'8a\\'b3}", QStringLiteral("Šł") },
        { "double-byte code page", "{\\rtf1\\ansi\\ansicpg932 \\'93\\'fa}", QStringLiteral("日") },
        { "mac code page", "{\\rtf1\\mac \\'8a}", QStringLiteral("ä") },
        { "raw high byte", "{\\rtf1 na\xefve}", QStringLiteral("naïve") },
        { "unicode with one fallback", "{\\rtf1 \\u8364?x}", QStringLiteral("€x") },
        { "unicode with hex fallback", "{\\rtf1 \\u8364\\'80x}", QStringLiteral("€x") },
        { "negative unicode", "{\\rtf1 \\u-3913?}", QStringLiteral("\uF0B7") },
        { "uc2 skips two", "{\\rtf1\\uc2 \\u26085\\'93\\'fa!}", QStringLiteral("日!") },
        { "uc0 skips none", "{\\rtf1\\uc0 \\u26085 x}", QStringLiteral("日x") },
        { "uc is scoped to its group", "{\\rtf1 {\\uc2 a}\\u233 ?b}", QStringLiteral("aéb") },
        { "fallback ends with the group", "{\\rtf1 {\\uc3\\u233}xy}", QStringLiteral("éxy") },
        { "field result kept, instruction skipped",
            "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", QStringLiteral("link") },
        { "typographic words", "{\\rtf1 \\ldblquote a\\rdblquote\\emdash b}", QStringLiteral("“a”—b") },
        { "text after the document ignored", "{\\rtf1 in}out", QStringLiteral("in") },
        { "cut short", "{\\rtf1 {\\b half", QStringLiteral("half") },
        { "leading white space", "  \r\n{\\rtf1 x}", QStringLiteral("x") },
        { "binary data skipped", "{\\rtf1 a{\\*\\blipuid \\bin3 }}}}b}", QStringLiteral("ab") },
        { "dangling backslash", "{\\rtf1 a\\", QStringLiteral("a") },
        { "huge parameter", "{\\rtf1 \\u99999999999999999999?z}", QStringLiteral("z") },
    };
    for (const RtfCase &c : cases)
        EXPECT_EQ(VLRtfPlainText::plainText(c.rtf), c.text) << c.name;
}

TEST(RtfPlainText, refusesWhatIsNotRtf)
{
    for (const QByteArray &bytes : { QByteArray(), QByteArray("plain note"), QByteArray("{\\rt"),
             QByteArray("{\\pict x}") })
        EXPECT_FALSE(VLRtfPlainText::plainText(bytes).has_value()) << bytes.constData();
}

TEST(RtfPlainText, deepNestingEndsWithItsText)
{
    const int depth = 100000;
    QByteArray rtf = "{\\rtf1 ";
    rtf += QByteArray(depth, '{');
    rtf += "deep";
    rtf += QByteArray(depth, '}');
    rtf += "after}";
    EXPECT_EQ(VLRtfPlainText::plainText(rtf), QStringLiteral("deepafter"));

    // A destination opened deep down is skipped only within its own group.
    QByteArray skipped = "{\\rtf1 " + QByteArray(300, '{') + "{\\fonttbl x}y" + QByteArray(300, '}') + "z}";
    EXPECT_EQ(VLRtfPlainText::plainText(skipped), QStringLiteral("yz"));
}

} // namespace
