// Where the MS Project XML files saved by Microsoft Project live for the
// tests: beside the project (shared/corpus/mspdi and mspdi-behaviours; the
// MPP files in shared/corpus/mpp). A checkout without them
// skips the tests that read them rather than failing them, except in CI
// (CI=true), where a missing corpus is a broken checkout: there the tests
// fail, so that a run without a single corpus test cannot pass unnoticed.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

// The folders of MS Project XML files: mspdi/ holds the twins of the MPP
// files; mspdi-behaviours/ holds plans that each show one behaviour.
inline QStringList corpusFolders()
{
    return { QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi/"),
        QStringLiteral(VELARO_SHARED_DIR "/corpus/mspdi-behaviours/") };
}

// The file of that name in the corpus (names are unique across its folders);
// the first folder itself for an empty name.
inline QString corpusPath(const QString &name)
{
    for (const QString &folder : corpusFolders()) {
        if (!name.isEmpty() && QFileInfo::exists(folder + name))
            return folder + name;
    }
    return corpusFolders().constFirst() + name;
}

inline bool haveCorpus()
{
    return QFileInfo::exists(corpusPath(QString()));
}

// The names of the corpus files of every folder, sorted.
inline QStringList corpusFiles()
{
    QStringList names;
    for (const QString &folder : corpusFolders())
        names += QDir(folder).entryList({ QStringLiteral("*.xml") }, QDir::Files, QDir::Name);
    names.sort();
    return names;
}

inline bool corpusRequired()
{
    return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

#define SKIP_WITHOUT_CORPUS()                                                                                          \
    do {                                                                                                               \
        if (haveCorpus())                                                                                              \
            break;                                                                                                     \
        if (corpusRequired())                                                                                          \
            GTEST_FAIL() << "no MS Project XML corpus at " << qPrintable(corpusPath(QString())) << " in CI";           \
        GTEST_SKIP() << "no MS Project XML corpus at " << qPrintable(corpusPath(QString()));                           \
    } while (false)

// The MPP files saved by Microsoft Project (mpp/NAME-projectYYYY-mppN.mpp, the
// twins of mspdi/NAME-project2013-mspdi.xml, and the samples).
inline QString mppCorpusFolder()
{
    return QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/");
}

inline bool haveMppCorpus()
{
    return QFileInfo::exists(mppCorpusFolder());
}

// A test of the MPP files and their XML twins needs both folders.
#define SKIP_WITHOUT_MPP_CORPUS()                                                                                      \
    do {                                                                                                               \
        SKIP_WITHOUT_CORPUS();                                                                                         \
        if (haveMppCorpus())                                                                                           \
            break;                                                                                                     \
        if (corpusRequired())                                                                                          \
            GTEST_FAIL() << "no MPP corpus at " << qPrintable(mppCorpusFolder()) << " in CI";                          \
        GTEST_SKIP() << "no MPP corpus at " << qPrintable(mppCorpusFolder());                                          \
    } while (false)
