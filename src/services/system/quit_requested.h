// The process-wide request to stop long work.
#pragma once

#include <atomic>

// Set by the UI thread when the user exits; the streaming patch applier gives up when it sees it.
inline std::atomic<bool> QuitRequested{false};
