// libGLESv2.dll double: the two GL calls the shim may make, counted in order.
#include "double_log.h"

extern "C" {
__declspec(dllexport) void __stdcall glFlush() {
    DoubleRecordEvent(kEventGlFlush);
}
__declspec(dllexport) void __stdcall glFinish() {
    DoubleRecordEvent(kEventGlFinish);
}
}
