/*
 * Holds the fixed option texts, built on first use and returned by reference, so callers can keep
 * the reference.
 */
#include "app/mode_names.h"

const ROptionNames& ModeOptions() {
    static const ROptionNames names{{L"Original", L"Fast", L"Slow", L"Smooth"},
                                    {L"Original driver", L"Patched driver - fast mode",
                                     L"Patched driver - anti-stutter mode",
                                     L"Patched driver - smooth mode"}};
    return names;
}

const ROptionNames& FrameTimeOptions() {
    // Index i stands for 16 + i ms; both lists need the same length and order.
    static const ROptionNames names{
        {L"16 ms", L"17 ms", L"18 ms", L"19 ms", L"20 ms", L"21 ms", L"22 ms"},
        {L"", L"", L"Default", L"", L"Fallback", L"", L""}};
    return names;
}
