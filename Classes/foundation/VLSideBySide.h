// Independent pieces of one computation done side by side on a few threads.
#pragma once

#include <cstddef>
#include <functional>

// How many threads side-by-side work takes on this machine: its cores, at
// most eight (beyond that the pieces here wait on memory rather than on
// the processor).
size_t VLSideBySideThreadCount();

// Calls job(0) ... job(count - 1), each once, on up to threads threads, the
// calling thread one of them, and returns when all calls have returned. The
// jobs must touch nothing in common that one of them writes. An exception
// thrown by a job stops the handing out of jobs not started yet and, once
// the others have returned, is thrown again here (the first one thrown).
// Where no further thread can be started the calling thread does the rest.
void VLRunSideBySide(size_t threads, size_t count, const std::function<void(size_t)> &job);
