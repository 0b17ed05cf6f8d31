// Independent pieces of one computation done side by side on a few threads
// of the application's thread pool (QThreadPool::globalInstance()); one
// thread in a snapshot process (VLSnapshotProcess), which has no pool.
#pragma once

#include <cstddef>
#include <functional>

// How many threads side-by-side work takes on this machine: its cores, at
// most eight (beyond that the pieces here wait on memory rather than on
// the processor).
size_t VLSideBySideThreadCount();

// Calls job(0) ... job(count - 1), each once, on up to threads threads: the
// calling thread and the pool's threads free at the time of the call (none
// is waited for, so that work side by side inside a pool's job, or while
// the pool is busy, never waits on itself), and returns when all calls have
// returned. The jobs must touch nothing in common that one of them writes;
// they may ask the same calendars, whose day look-ups keep their place per
// thread, as long as none of them changes a calendar another can see. An
// exception thrown by a job stops the handing out of jobs not started yet
// and, once the others have returned, is thrown again here (the first one
// thrown).
void VLRunSideBySide(size_t threads, size_t count, const std::function<void(size_t)> &job);

// How many threads work over count pieces is worth: from a threshold of
// pieces on (2048 unless set) VLSideBySideThreadCount(), below it one.
size_t VLSideBySideThreadsFor(size_t count);
// The threshold of VLSideBySideThreadsFor: 0 takes threads for any work of
// two pieces or more, a negative one never takes them.
void VLSetSideBySideThreshold(long long count);
