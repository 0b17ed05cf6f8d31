// A native save and open keeps everything a plan holds: every plan of the
// corpus (MPP and MS Project XML), opened and recalculated, exports to the
// same MS Project XML document before and after a save as .vlp3 and an open
// of that file. The documents are compared as parsed trees, so that the
// comparison names the element that differs.
#include "CoreTestSupport.h"
#include "MSProjectCorpus.h"

#include "VLClock.h"
#include "VLError.h"
#include "VLFileFormatRegistry.h"
#include "VLProject.h"
#include "VLProjectFiles.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{

// The folders of real plans: the MPP files and the MS Project XML files.
std::vector<std::string> nativeRoundTripCorpusFiles()
{
    std::vector<std::string> paths;
    const QString root = QStringLiteral(VELARO_SHARED_DIR "/corpus/");
    const std::pair<const char *, const char *> folders[] = {
        { "mpp", "*.mpp" },
        { "mpp-behaviours", "*.mpp" },
        { "mspdi", "*.xml" },
        { "mspdi-behaviours", "*.xml" },
    };
    for (const auto &[folder, pattern] : folders) {
        const QDir dir(root + QLatin1String(folder));
        for (const QString &name : dir.entryList({ QLatin1String(pattern) }, QDir::Files, QDir::Name))
            paths.push_back(dir.filePath(name).toStdString());
    }
    // Without the corpus one case stands in, so that the run says it skipped.
    if (paths.empty())
        paths.emplace_back();
    return paths;
}

// Values of the export that are not the plan's to keep: a native save
// stamps the plan with the moment it is saved, and opening a native file
// takes the first day of the week from the system's date settings, not from
// the file.
bool isNotKeptByThePlan(const QString &path)
{
    return path == QLatin1String("/Project/LastSaved") || path == QLatin1String("/Project/WeekStartDay");
}

// The document as one line per element with text: its path from the root,
// each element numbered among its siblings of the same name ("Task[3]"),
// then its text. Whitespace between elements and the order of attributes
// play no part; the text of an element is compared as it stands.
std::vector<std::string> canonicalLines(const QByteArray &document, QString *error)
{
    std::vector<std::string> lines;
    QXmlStreamReader reader(document);
    struct Level {
        QString path;
        std::map<QString, int> childCounts;
        QString text;
        bool hasChildren = false;
    };
    std::vector<Level> levels;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            QString path;
            const QString name = reader.name().toString();
            if (levels.empty()) {
                path = QLatin1Char('/') + name;
            } else {
                Level &parent = levels.back();
                parent.hasChildren = true;
                const int index = ++parent.childCounts[name];
                path = parent.path + QLatin1Char('/') + name;
                if (index > 1 || name.endsWith(QLatin1String("Task")) || name == QLatin1String("Resource")
                    || name == QLatin1String("Assignment") || name == QLatin1String("Calendar"))
                    path += QStringLiteral("[%1]").arg(index);
            }
            QStringList attributes;
            for (const auto &attribute : reader.attributes())
                attributes.append(attribute.qualifiedName().toString() + QLatin1Char('=') + attribute.value().toString());
            attributes.sort();
            if (!attributes.isEmpty())
                lines.push_back((path + QLatin1String(" @") + attributes.join(QLatin1Char(' '))).toStdString());
            levels.push_back({ path, {}, {}, false });
        } else if (reader.isCharacters() && !levels.empty()) {
            levels.back().text += reader.text();
        } else if (reader.isEndElement() && !levels.empty()) {
            const Level level = levels.back();
            levels.pop_back();
            if (!level.hasChildren && !isNotKeptByThePlan(level.path))
                lines.push_back((level.path + QLatin1String(" = ") + level.text).toStdString());
        }
    }
    if (reader.hasError() && error)
        *error = reader.errorString();
    return lines;
}

// The lines of one document that the other lacks, in document order, both
// ways: "- line" only before the save, "+ line" only after it.
std::vector<std::string> lineDifferences(const std::vector<std::string> &before, const std::vector<std::string> &after)
{
    std::vector<std::string> differences;
    const auto linesOnlyIn = [&differences](const std::vector<std::string> &lines,
                                 const std::vector<std::string> &other, const char *sign) {
        std::multiset<std::string> remaining(other.begin(), other.end());
        for (const std::string &line : lines) {
            const auto found = remaining.find(line);
            if (found == remaining.end())
                differences.push_back(sign + line);
            else
                remaining.erase(found);
        }
    };
    linesOnlyIn(before, after, "- ");
    linesOnlyIn(after, before, "+ ");
    return differences;
}

// Differences still known after a save and open, by file: the lines whose
// element path (without the sibling numbers) starts with one of the
// prefixes. They are shown, not failed on; a difference anywhere else fails,
// and so does a known one that is gone (the entry is then to be dropped).
struct KnownDifference {
    const char *file;
    std::vector<const char *> prefixes;
    const char *reason;
};

const std::vector<KnownDifference> &knownDifferences()
{
    static const std::vector<KnownDifference> known {
    };
    return known;
}

bool isKnownDifference(const KnownDifference *known, const std::string &line)
{
    if (!known)
        return false;
    static const QRegularExpression siblingNumber(QStringLiteral("\\[\\d+\\]"));
    const std::string bare = QString::fromStdString(line).remove(siblingNumber).toStdString();
    for (const char *prefix : known->prefixes) {
        if (bare.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}

class NativeRoundTripCorpusTest : public ::testing::TestWithParam<std::string>
{
protected:
    // Every read of the test makes its creation dates at one moment.
    const VLClockPin m_clock { QDateTime(QDate(2026, 3, 2), QTime(10, 30), Qt::UTC) };
};

} // namespace

TEST_P(NativeRoundTripCorpusTest, SaveAndOpenExportsTheSameDocument)
{
    SKIP_WITHOUT_CORPUS();
    const QString path = QString::fromStdString(GetParam());
    if (path.isEmpty())
        GTEST_SKIP() << "no plans in " << VELARO_SHARED_DIR "/corpus";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    TestProject opened;
    VLError error;
    if (!VLFileFormatRegistry::shared().readProjectFromFile(*opened, path, QString(), &error)) {
        // The reader's own tests answer for files it refuses (a password,
        // damage): there is no plan to save.
        GTEST_SKIP() << "does not open: " << qPrintable(error.failureReason());
    }
    opened->recalcProjectWithRootTask(nullptr, true);
    const QByteArray before = VLProjectFiles::exportXMLFileWithOptions(*opened);

    const QString saved = folder.filePath(QStringLiteral("plan.vlp3"));
    ASSERT_TRUE(VLProjectFiles::writeToFile(*opened, saved, QString(), &error)) << qPrintable(error.failureReason());
    TestProject reopened;
    ASSERT_TRUE(VLFileFormatRegistry::shared().readProjectFromFile(*reopened, saved, QString(), &error))
        << qPrintable(error.failureReason());
    const QByteArray after = VLProjectFiles::exportXMLFileWithOptions(*reopened);

    QString parseError;
    const std::vector<std::string> linesBefore = canonicalLines(before, &parseError);
    ASSERT_TRUE(parseError.isEmpty()) << qPrintable(parseError);
    const std::vector<std::string> linesAfter = canonicalLines(after, &parseError);
    ASSERT_TRUE(parseError.isEmpty()) << qPrintable(parseError);
    const KnownDifference *known = nullptr;
    for (const KnownDifference &entry : knownDifferences()) {
        if (QFileInfo(path).fileName() == QLatin1String(entry.file))
            known = &entry;
    }
    std::vector<std::string> differences;
    std::size_t knownCount = 0;
    for (const std::string &line : lineDifferences(linesBefore, linesAfter)) {
        if (isKnownDifference(known, line))
            ++knownCount;
        else
            differences.push_back(line);
    }
    std::string shown;
    for (std::size_t i = 0; i < differences.size() && i < 40; ++i)
        shown += differences[i] + "\n";
    EXPECT_TRUE(differences.empty()) << differences.size() << " differences, the first ones:\n" << shown;
    if (known) {
        EXPECT_GT(knownCount, 0u) << "the known difference is gone: " << known->reason;
        std::cout << "known: " << knownCount << " lines: " << known->reason << std::endl;
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, NativeRoundTripCorpusTest, ::testing::ValuesIn(nativeRoundTripCorpusFiles()),
    [](const ::testing::TestParamInfo<std::string> &info) {
        QString name = info.param.empty() ? QStringLiteral("none")
                                          : QFileInfo(QString::fromStdString(info.param)).fileName();
        for (QChar &c : name) {
            if (!c.isLetterOrNumber())
                c = QLatin1Char('_');
        }
        return name.toStdString();
    });
