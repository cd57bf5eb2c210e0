// The renderer's one clock: GetTickCount, unless a test drives time itself.
#pragma once

#include <cstdint>

using TTickSource = uint32_t (*)();

// Milliseconds from the installed source (GetTickCount by default).
uint32_t TickCount();

// Installs a source (nullptr: GetTickCount again); gives back the previous one.
TTickSource SetTickSource(TTickSource source);
