// Where the files saved by Microsoft Project live for the tests: beside the
// project (shared/corpus: mspdi and mspdi-behaviours hold MS Project XML
// files, mpp and mpp-behaviours MPP files). Only the tests whose point is the
// agreement with those files read them; a checkout without them skips those
// tests rather than failing them, except in CI (CI=true), where a missing
// corpus is a broken checkout: there the tests fail, so that a run without a
// single corpus test cannot pass unnoticed.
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

// The MPP file of that name (names are unique across mpp/ and
// mpp-behaviours/); the first folder itself for an empty name.
inline QString mppCorpusPath(const QString &name)
{
    const QString folders[] = { QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp/"),
        QStringLiteral(VELARO_SHARED_DIR "/corpus/mpp-behaviours/") };
    for (const QString &folder : folders) {
        if (!name.isEmpty() && QFileInfo::exists(folder + name))
            return folder + name;
    }
    return folders[0] + name;
}

// The folder the skip message names.
inline QString corpusRoot()
{
    return QDir::cleanPath(QStringLiteral(VELARO_SHARED_DIR "/corpus"));
}

// Both kinds of file are there: the MPP tests compare with the XML twins.
inline bool haveCorpus()
{
    return QFileInfo::exists(corpusPath(QString())) && QFileInfo::exists(mppCorpusPath(QString()));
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
            GTEST_FAIL() << "no corpus of Microsoft Project files at " << qPrintable(corpusRoot()) << " in CI";        \
        GTEST_SKIP() << "no corpus of Microsoft Project files at " << qPrintable(corpusRoot());                        \
    } while (false)
