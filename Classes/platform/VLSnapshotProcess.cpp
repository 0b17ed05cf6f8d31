#include "VLSnapshotProcess.h"

#include <QtCore/QPromise>
#include <QtCore/QThreadPool>

#include <QtCore/QFile>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

std::atomic<bool> insideSnapshot { false };

// The threads that wait for the children: one per running child, so that a
// long save never holds up the end of another.
QThreadPool &waitingPool()
{
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setMaxThreadCount(64);
        return made;
    }();
    return *pool;
}

bool writeAll(int fd, const char *data, qsizetype length)
{
    while (length > 0) {
        const ssize_t written = ::write(fd, data, size_t(length));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        length -= written;
    }
    return true;
}

[[noreturn]] void runChild(int replyFd, const std::function<bool(QByteArray *)> &work)
{
    insideSnapshot.store(true);
    bool ok = false;
    QByteArray reply;
    try {
        ok = work(&reply);
    } catch (...) {
        ok = false;
        reply.clear();
    }
    // The reply fits the pipe, so the child never waits for its reader,
    // who reads only once the child has ended.
    writeAll(replyFd, reply.constData(), std::min(reply.size(), VLSnapshotProcess::maximumReply));
    // Nothing of this process's exit runs in the copy: no handlers, no
    // flushing of buffers the parent will flush itself.
    ::_exit(ok ? 0 : 1);
}

// A child that may be stopped: its id is signalled only while it names
// the child, that is until the child is reaped.
struct ChildState {
    std::mutex mutex;
    pid_t pid = 0;
    bool reaped = false;

    void stop()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!reaped)
            ::kill(pid, SIGKILL);
    }
};

// What the kernel says of a running child: its state letter and the
// processor time it has used, in clock ticks. Empty when it cannot be read.
struct ChildActivity {
    char state = 0;
    quint64 ticks = 0;
    bool operator==(const ChildActivity &) const = default;
};

ChildActivity childActivity(pid_t child)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.read(1024);
    // The command name may hold spaces and parentheses: the fields start
    // after its last closing parenthesis.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return {};
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // state is the 3rd field of the line, utime and stime the 14th and 15th.
    if (fields.size() < 13 || fields[0].isEmpty())
        return {};
    return { fields[0].at(0), fields[11].toULongLong() + fields[12].toULongLong() };
}

// Waits until the child has ended, without reaping it, so that its id
// cannot name another process while stop() may still signal it. A child
// that sleeps without using the processor for the stall limit is ended:
// a working child computes or waits for its disk (state D), while one
// stuck on a lock that was held at the fork sleeps on it for ever.
bool waitUntilEnded(const std::shared_ptr<ChildState> &state, int stallLimitMilliseconds)
{
    using Clock = std::chrono::steady_clock;
    const pid_t child = state->pid;
    bool stalled = false;
    ChildActivity last = childActivity(child);
    Clock::time_point lastProgress = Clock::now();
    for (;;) {
        siginfo_t info {};
        const int waited = ::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT | WNOHANG);
        if (waited < 0 && errno == EINTR)
            continue;
        if (waited < 0 || info.si_pid == child)
            return stalled;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const ChildActivity now = childActivity(child);
        if (!(now == last) || now.state == 'R' || now.state == 'D') {
            last = now;
            lastProgress = Clock::now();
        } else if (!stalled && Clock::now() - lastProgress > std::chrono::milliseconds(stallLimitMilliseconds)) {
            stalled = true;
            state->stop();
        }
    }
}

VLSnapshotProcess::Result waitForChild(const std::shared_ptr<ChildState> &state, int replyFd,
    int stallLimitMilliseconds)
{
    VLSnapshotProcess::Result result;
    result.started = true;
    const pid_t child = state->pid;
    result.stalled = waitUntilEnded(state, stallLimitMilliseconds);
    {
        const std::lock_guard<std::mutex> lock(state->mutex);
        state->reaped = true;
    }
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    // Other children forked meanwhile hold the pipe's writing end too, so
    // the reply is read without waiting for its end: the child wrote it all
    // before it ended.
    char buffer[VLSnapshotProcess::maximumReply];
    for (;;) {
        const ssize_t got = ::read(replyFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        result.reply.append(buffer, got);
        if (result.reply.size() >= VLSnapshotProcess::maximumReply)
            break;
    }
    ::close(replyFd);
    result.ok = waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

} // namespace

bool VLSnapshotProcess::isSnapshotProcess()
{
    return insideSnapshot.load(std::memory_order_relaxed);
}

QFuture<VLSnapshotProcess::Result> VLSnapshotProcess::run(
    const std::function<bool(QByteArray *reply)> &work, std::function<void()> *stop, int stallLimitMilliseconds)
{
    if (stop)
        *stop = [] { };
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    const auto notStarted = [&promise] {
        promise->addResult(Result());
        promise->finish();
    };
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        notStarted();
        return future;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        runChild(fds[1], work);
    }
    ::close(fds[1]);
    if (child < 0) {
        ::close(fds[0]);
        notStarted();
        return future;
    }
    ::fcntl(fds[0], F_SETFL, ::fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    const int replyFd = fds[0];
    auto state = std::make_shared<ChildState>();
    state->pid = child;
    if (stop)
        *stop = [state] { state->stop(); };
    waitingPool().start([promise, state, replyFd, stallLimitMilliseconds] {
        promise->addResult(waitForChild(state, replyFd, stallLimitMilliseconds));
        promise->finish();
    });
    return future;
}
