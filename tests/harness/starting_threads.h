// Threads of this process that were created but have not started yet.
//
// Wine can crash a process that ends while one of its threads is still starting: the
// thread takes the signal that ends it before it has a thread block, and the process
// dies of a segmentation fault after main has returned. GoogleTest starts such a
// thread (its thread-local watcher) as late as a test's first SCOPED_TRACE, so the
// test programs wait for their threads to start before they end.
#pragma once

#include <windows.h>

// Waits until every thread of this process has started, at most `milliseconds`; false
// when some thread has still not started by then.
bool WaitForStartingThreads(DWORD milliseconds);
