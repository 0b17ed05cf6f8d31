// What the MS Project XML import and export benchmarks share: the large plan
// that the generator script in shared/tools writes, the floor they are
// measured against (a bare `xmllint --stream --noout` pass over the same
// file, run as a child process in the same run), and the process's resident
// and peak resident size.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

// Resident and peak resident bytes of the process ("VmRSS:", "VmHWM:").
inline double statusBytes(const char *key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(key);
    while (std::getline(status, line)) {
        if (line.compare(0, length, key) == 0)
            return std::stod(line.substr(length + 1)) * 1024.0;
    }
    return 0.0;
}

// Sets the peak resident size back to the present one.
inline void resetPeak()
{
    if (FILE *file = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", file);
        std::fclose(file);
    }
}

// User and system CPU milliseconds of the process (all its threads) or of
// its children that have ended (RUSAGE_SELF, RUSAGE_CHILDREN).
inline double processCpuMilliseconds(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    const auto ms = [](const timeval &time) { return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Milliseconds of `work` (wall and CPU, the latter of every thread of the
// process) and the rise of the peak resident size over it, after freed
// memory has been given back to the system (malloc_trim).
struct MeasuredWork {
    double milliseconds = 0.0;
    double peakBytes = 0.0;
    double cpuMilliseconds = 0.0;
};

template<class Work> MeasuredWork measureWithPeak(Work &&work)
{
    malloc_trim(0);
    const double before = statusBytes("VmRSS:");
    resetPeak();
    const double cpuBefore = processCpuMilliseconds(RUSAGE_SELF);
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return { std::chrono::duration<double, std::milli>(end - start).count(), statusBytes("VmHWM:") - before,
        processCpuMilliseconds(RUSAGE_SELF) - cpuBefore };
}

// A scratch directory for the benchmark's files, removed at exit.
inline QString benchScratchDirectory()
{
    static QTemporaryDir directory(QDir::tempPath() + QStringLiteral("/velaro-xml-bench-XXXXXX"));
    return directory.path();
}

// The plan of the generator script for the given arguments (tasks,
// resources, seed). It is written once and kept in the build directory
// (bench-data/), so that later runs skip the generator; an empty path when
// python3 or the script is missing.
inline QString generatedPlanPath(const QStringList &arguments)
{
    const QString script = QStringLiteral(VELARO_SOURCE_DIR "/../shared/tools/gen_mspdi.py");
    const QString directory = QStringLiteral(VELARO_BINARY_DIR "/bench-data");
    const QString path = directory + QStringLiteral("/generated-") + arguments.join(u'-') + QStringLiteral(".xml");
    if (QFile::exists(path))
        return path;
    if (!QFile::exists(script)) {
        std::fprintf(stderr, "no generator at %s\n", qPrintable(script));
        return QString();
    }
    QDir().mkpath(directory);
    // Written under another name first: a generator that is stopped halfway
    // leaves no plan that a later run would take for a whole one.
    const QString partial = path + QStringLiteral(".part");
    QProcess python;
    python.setStandardOutputFile(partial);
    python.start(QStringLiteral("python3"), QStringList { script } + arguments);
    if (!python.waitForFinished(-1) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0
        || !QFile::rename(partial, path)) {
        std::fprintf(stderr, "the generator failed: %s\n", qPrintable(python.errorString()));
        QFile::remove(partial);
        return QString();
    }
    return path;
}

// Milliseconds of a `xmllint --stream --noout` pass over the file, start of
// the child process to its end; negative when xmllint is missing or finds
// the file broken. cpuMs, when given, receives the child's user and system
// CPU milliseconds.
inline double xmllintStreamMilliseconds(const QString &path, double *cpuMs = nullptr)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
        std::fprintf(stderr, "xmllint is missing (package libxml2-utils)\n");
        return -1.0;
    }
    QProcess xmllint;
    xmllint.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const double cpuBefore = processCpuMilliseconds(RUSAGE_CHILDREN);
    const auto start = std::chrono::steady_clock::now();
    xmllint.start(QStringLiteral("xmllint"), { QStringLiteral("--stream"), QStringLiteral("--noout"), path });
    const bool finished = xmllint.waitForFinished(-1);
    const auto end = std::chrono::steady_clock::now();
    if (!finished || xmllint.exitStatus() != QProcess::NormalExit || xmllint.exitCode() != 0)
        return -1.0;
    if (cpuMs)
        *cpuMs = processCpuMilliseconds(RUSAGE_CHILDREN) - cpuBefore;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// The size of a file in bytes.
inline double fileBytes(const QString &path)
{
    return double(QFile(path).size());
}
