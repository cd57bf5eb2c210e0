// What a test program that imports every name of a library sees: one record per
// import table slot (its __imp_ symbol holds what the loader resolved), and the
// address GetProcAddress gives for a name.
#pragma once

#include <windows.h>

#include <cstdint>

// The import table slot of a plain-named import, declared as QxSlot_name. On 32-bit,
// C symbols carry a leading underscore, so the slot is __imp__name there.
#if defined(__i386__)
#define QX_SLOT_SYMBOL(name) "__imp__" #name
#else
#define QX_SLOT_SYMBOL(name) "__imp_" #name
#endif
#define QX_DECLARE_SLOT(name) extern "C" void* QxSlot_##name __asm__(QX_SLOT_SYMBOL(name));

struct TImported {
    const char* Name;
    unsigned Place; // the name's ordinal in the export list
    void* Address;
};

// Calls a function that takes no arguments here and answers in the return register.
// A 32-bit __stdcall function pops the arguments it declares, so the stack pointer is
// put back by hand; elsewhere the caller owns the stack anyway.
inline std::intptr_t CallWithoutArguments(void* function) {
#if defined(__i386__)
    std::intptr_t result;
    __asm__ volatile("movl %%esp, %%esi\n\t"
                     "call *%%ecx\n\t"
                     "movl %%esi, %%esp"
                     : "=a"(result), "+c"(function)
                     :
                     : "esi", "edx", "memory", "cc");
    return result;
#else
    return reinterpret_cast<std::intptr_t (*)()>(function)();
#endif
}

// 32-bit only: calls a function with that many zero words of arguments and tells how
// many bytes of them it left on the stack. A __stdcall function takes all of them off.
inline int ArgumentBytesLeft(void* function, int words) {
#if defined(__i386__)
    int left;
    __asm__ volatile("movl %%esp, %%esi\n\t"
                     "jecxz 2f\n"
                     "1:\n\t"
                     "pushl $0\n\t"
                     "loop 1b\n"
                     "2:\n\t"
                     "call *%%edx\n\t"
                     "movl %%esi, %%eax\n\t"
                     "subl %%esp, %%eax\n\t"
                     "movl %%esi, %%esp"
                     : "=a"(left), "+d"(function), "+c"(words)
                     :
                     : "esi", "memory", "cc");
    return left;
#else
    (void)function;
    (void)words;
    return -1;
#endif
}

inline void* Proc(HMODULE module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(module, name));
}
