#include "app/settings_saver.h"

#include <utility>

bool TSettingsSaver::GetBool() {
    if (UseMethods) {
        return BoolGetter ? BoolGetter() : false;
    }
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

namespace {

TSettingsSaver* NewSaver(bool useMethods, bool isInteger) {
    auto* saver = new TSettingsSaver;
    saver->FreeWithOwner = true;
    saver->UseMethods = useMethods;
    saver->IsInteger = isInteger;
    return saver;
}

} // namespace

TSettingsSaver* TSettingsSaver::CreateBool(std::uint8_t* pointer) {
    TSettingsSaver* saver = NewSaver(false, false);
    saver->BoolPtr = pointer;
    return saver;
}

TSettingsSaver* TSettingsSaver::CreateBoolMethods(BoolGetterFn getter, BoolSetterFn setter) {
    TSettingsSaver* saver = NewSaver(true, false);
    saver->BoolGetter = std::move(getter);
    saver->BoolSetter = std::move(setter);
    return saver;
}

TSettingsSaver* TSettingsSaver::CreateInt(std::int32_t* pointer) {
    TSettingsSaver* saver = NewSaver(false, true);
    saver->IntPtr = pointer;
    return saver;
}

TSettingsSaver* TSettingsSaver::CreateIntMethods(IntGetterFn getter, IntSetterFn setter) {
    TSettingsSaver* saver = NewSaver(true, true);
    saver->IntGetter = std::move(getter);
    saver->IntSetter = std::move(setter);
    return saver;
}
