/*
 * Each read or write takes one of two routes, picked by UseMethods: the getter and setter
 * functions, or the pointer. The Create functions set that flag where needed and fill in what goes
 * with it. An unbound route reads as false or 0 and drops what is written, so callers need no
 * check.
 */
#include "app/settings_saver.h"

#include <utility>

bool TSettingsSaver::GetBool() {
    if (UseMethods) {
        // Calling an empty std::function would throw, so an unset getter is tested first.
        return BoolGetter ? BoolGetter() : false;
    }
    // A byte of 2 reads as false; SetBool itself stores just 1 or 0.
    return BoolPtr != nullptr && *BoolPtr == 1;
}

std::int32_t TSettingsSaver::GetInt() {
    if (UseMethods) {
        return IntGetter ? IntGetter() : 0;
    }
    return IntPtr != nullptr ? *IntPtr : 0;
}

void TSettingsSaver::SetBool(bool value) {
    if (UseMethods) {
        if (BoolSetter) {
            BoolSetter(value);
        }
    } else if (BoolPtr != nullptr) {
        *BoolPtr = value ? 1 : 0;
    }
}

void TSettingsSaver::SetInt(std::int32_t value) {
    if (UseMethods) {
        if (IntSetter) {
            IntSetter(value);
        }
    } else if (IntPtr != nullptr) {
        *IntPtr = value;
    }
}

std::unique_ptr<TSettingsSaver> TSettingsSaver::CreateBool(std::uint8_t* pointer) {
    auto saver = std::make_unique<TSettingsSaver>();
    saver->BoolPtr = pointer;
    return saver;
}

// Either function may be left empty: without a setter the value is read-only.
std::unique_ptr<TSettingsSaver> TSettingsSaver::CreateBoolMethods(BoolGetterFn getter,
                                                                  BoolSetterFn setter) {
    auto saver = std::make_unique<TSettingsSaver>();
    saver->UseMethods = true;
    saver->BoolGetter = std::move(getter);
    saver->BoolSetter = std::move(setter);
    return saver;
}

std::unique_ptr<TSettingsSaver> TSettingsSaver::CreateInt(std::int32_t* pointer) {
    auto saver = std::make_unique<TSettingsSaver>();
    saver->IsInteger = true;
    saver->IntPtr = pointer;
    return saver;
}

std::unique_ptr<TSettingsSaver> TSettingsSaver::CreateIntMethods(IntGetterFn getter,
                                                                 IntSetterFn setter) {
    auto saver = std::make_unique<TSettingsSaver>();
    saver->UseMethods = true;
    saver->IsInteger = true;
    saver->IntGetter = std::move(getter);
    saver->IntSetter = std::move(setter);
    return saver;
}
