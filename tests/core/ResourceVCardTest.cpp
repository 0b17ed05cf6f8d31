#include "CoreTestSupport.h"
#include "VLResource.h"
#include "VLVCard.h"

#include <gtest/gtest.h>

namespace
{

TEST(ResourceVCardTest, WrittenCardReadsBack)
{
    TestProject fixture;
    VLResource resource(fixture.project.get());
    resource.setName(QStringLiteral("Berg, Anna; Site\\A"));
    resource.setEmailAddress(QStringLiteral("anna@example.org"));
    resource.setStreet(QStringLiteral("Main St 1"));
    resource.setCity(QStringLiteral("Springfield"));
    resource.setZip(QStringLiteral("12345"));
    resource.setCountry(QStringLiteral("Utopia"));
    const QString card = VLVCard::representationOfResource(resource);
    EXPECT_TRUE(card.startsWith(QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Berg\\, Anna\\; Site\\\\A\r\n")));
    EXPECT_TRUE(card.contains(QStringLiteral("ADR:;;Main St 1;Springfield;;12345;Utopia\r\n")));
    EXPECT_TRUE(card.endsWith(QStringLiteral("END:VCARD")));

    QString error;
    auto read = VLVCard::resourceFromCard(fixture.project.get(), card, &error);
    ASSERT_NE(read, nullptr) << qPrintable(error);
    EXPECT_EQ(read->name(), resource.name());
    EXPECT_EQ(read->emailAddress(), resource.emailAddress());
    EXPECT_EQ(read->street(), resource.street());
    EXPECT_EQ(read->city(), resource.city());
    EXPECT_EQ(read->zip(), resource.zip());
    EXPECT_EQ(read->country(), resource.country());

    VLResource empty(fixture.project.get());
    EXPECT_EQ(VLVCard::representationOfResource(empty),
        QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:\r\nADR:;;;;;\r\nEND:VCARD"));
}

TEST(ResourceVCardTest, AddressBookCards)
{
    TestProject fixture;
    struct Case {
        const char *name;
        const char *card;
        const char *resourceName;
        const char *email;
        const char *phone;
        const char *city;
    } cases[] = {
        { "N wins over FN before it", "BEGIN:VCARD\nFN:Dr. Anna Berg\nN:Berg;Anna;;;\nEND:VCARD", "Anna Berg", "", "",
            "" },
        { "N wins over FN after it", "BEGIN:VCARD\r\nN:Berg;Anna\r\nFN:Dr. Anna Berg\r\nEND:VCARD\r\n", "Anna Berg", "",
            "", "" },
        { "company", "BEGIN:VCARD\nN:;;;;\nFN:Anna\nORG:Acme Ltd;Sales\nX-ABShowAs:COMPANY\nEND:VCARD", "Acme Ltd", "",
            "", "" },
        { "first e-mail and phone win",
            "BEGIN:VCARD\nFN:A\nEMAIL;type=INTERNET:a@x.org\nEMAIL;type=WORK:b@x.org\nTEL;type=CELL: 555 1\nEND:VCARD",
            "A", "a@x.org", "555 1", "" },
        { "short address", "BEGIN:VCARD\nFN:A\nADR;type=HOME:;;Main St;Town\nEND:VCARD", "A", "", "", "Town" },
        { "folded line", "BEGIN:VCARD\nFN:Anna\n  Berg\nEND:VCARD", "Anna Berg", "", "", "" },
        { "N with family name only", "BEGIN:VCARD\nN:Berg\nEND:VCARD", "Berg", "", "", "" },
        { "value with a colon", "BEGIN:VCARD\nFN:Team: North\nEND:VCARD", "Team: North", "", "", "" },
        { "text before the card", "From the address book:\nBEGIN:VCARD\nFN:Anna\nEND:VCARD", "Anna", "", "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        auto resource = VLVCard::resourceFromCard(fixture.project.get(), QString::fromUtf8(c.card), &error);
        ASSERT_NE(resource, nullptr) << qPrintable(error);
        EXPECT_EQ(resource->name(), QString::fromUtf8(c.resourceName));
        EXPECT_EQ(resource->emailAddress(), QString::fromUtf8(c.email));
        EXPECT_EQ(resource->phone(), QString::fromUtf8(c.phone));
        EXPECT_EQ(resource->city(), QString::fromUtf8(c.city));
        EXPECT_TRUE(error.isEmpty());
    }
}

TEST(ResourceVCardTest, MalformedCardsAreRefused)
{
    TestProject fixture;
    struct Case {
        const char *name;
        const char *card;
    } cases[] = {
        { "empty", "" },
        { "no card", "FN:Anna\nEND:VCARD" },
        { "no end", "BEGIN:VCARD\nFN:Anna\n" },
        { "line without colon", "BEGIN:VCARD\nFN:Anna\nEMAIL;TYPE=x\nEND:VCARD" },
        { "bare property", "BEGIN:VCARD\nN\nEND:VCARD" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(VLVCard::resourceFromCard(fixture.project.get(), QString::fromUtf8(c.card), &error), nullptr);
        EXPECT_FALSE(error.isEmpty()) << "a refused card says why";
    }
    EXPECT_EQ(VLVCard::resourceFromCard(fixture.project.get(), QString()), nullptr);
}

} // namespace
