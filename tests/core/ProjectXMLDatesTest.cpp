// Project dates of an MS Project XML document are taken only from text that
// reads as a date.
#include "CoreTestSupport.h"
#include "VLCommons.h"
#include "VLXMLParser.h"

#include <gtest/gtest.h>

namespace
{

struct ProjectDateCase {
    const char *name;
    const char *startText;
    const char *statusText;
    bool startRead;
    VLDateTime status;
};

TEST(ProjectXMLDates, OnlyMatchingTextSetsADate)
{
    const VLDateTime march5 = makeDate(2026, 3, 5) + 8 * 60;
    const ProjectDateCase cases[] = {
        { "dates", "2026-03-05T08:00:00", "2026-03-05T08:00:00", true, march5 },
        { "trailing text", "2026-03-05T08:00:00 junk", "2026-03-05T08:00:00 junk", false, nullDate },
        { "other separator", "2026/03/05T08:00:00", "2026/03/05T08:00:00", false, nullDate },
        { "no date marker", "1984-01-01T00:00:00", "1984-01-01T00:00:00", false, nullDate },
    };
    for (const ProjectDateCase &c : cases) {
        TestProject fixture;
        const VLDateTime ownStart = fixture->startDate();
        const QByteArray document
            = QStringLiteral("<?xml version=\"1.0\"?><Project xmlns=\"http://schemas.microsoft.com/project\">"
                             "<StartDate>%1</StartDate><StatusDate>%2</StatusDate></Project>")
                  .arg(QString::fromUtf8(c.startText), QString::fromUtf8(c.statusText))
                  .toUtf8();
        VLXMLParser parser(fixture.project.get());
        VLError error;
        EXPECT_TRUE(parser.parseData(document, true, &error)) << c.name;
        EXPECT_EQ(fixture->startDate(), c.startRead ? march5 : ownStart) << c.name;
        EXPECT_EQ(fixture->info().statusDate(), c.status) << c.name;
    }
}

} // namespace
