// The corpus suites make one test per file of the corpus: without the files
// they have none, and a run of none must not pass for a good one in CI.
#include "MSProjectCorpus.h"

#include <gtest/gtest.h>

namespace
{

TEST(MSProjectCorpusTest, TheCorpusHoldsMicrosoftProjectXMLFiles)
{
    SKIP_WITHOUT_CORPUS();
    EXPECT_FALSE(corpusFiles().isEmpty()) << "no *.xml in " << qPrintable(corpusPath(QString()));
}

} // namespace
