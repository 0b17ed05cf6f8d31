// Work done on a snapshot of the whole process: a child process made by
// fork(), which sees this process's memory as it was at the call, pages
// copied only where one side writes afterwards. The caller goes on at once
// and may change its data freely while the child works on what was there,
// so that writing out a large data structure costs the caller the fork
// alone (page tables, a few milliseconds), not the work that grows with it.
//
// Only the calling thread exists in the child: the work must not wait for
// another thread of this process, nor for a lock another thread may have
// held at the fork. Code that hands work to other threads asks
// isSnapshotProcess() and does it on its own thread there.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFuture>

#include <functional>
#include <memory>

class VLSnapshotProcess
{
public:
    // How the child's work ended. started is false when no child could be
    // made (the caller then does the work itself); ok is what the work
    // answered, false also when the child died before answering; reply is
    // what it handed back (at most maximumReply bytes).
    struct Result {
        bool started = false;
        bool ok = false;
        // The child stopped working before it ended (asleep with no use of
        // the processor for stallLimit) and was ended: most likely it waits
        // for a lock another thread held at the fork. The caller then does
        // the work itself.
        bool stalled = false;
        QByteArray reply;
    };
    static constexpr qsizetype maximumReply = 4096;

    // Runs the work in a child process and answers at once; the future
    // finishes, on a thread of its own, once the child has ended. stop, when
    // given, receives a function that ends the child at once if it is still
    // running (its result then says not ok); callable from any thread, any
    // number of times, also after the child ended.
    static QFuture<Result> run(const std::function<bool(QByteArray *reply)> &work,
        std::function<void()> *stop = nullptr, int stallLimitMilliseconds = defaultStallLimit);
    static constexpr int defaultStallLimit = 15000;
    // True inside the child of run().
    static bool isSnapshotProcess();
};
