// Binds one settings control to one value, a boolean or an integer, reached
// through a pointer to the variable or through a getter and a setter. The rows
// read and write only through it, so a choice lands in the variable at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class TSettingsSaver {
public:
    using BoolGetterFn = std::function<bool()>;
    using BoolSetterFn = std::function<void(bool)>;
    using IntGetterFn = std::function<std::int32_t()>;
    using IntSetterFn = std::function<void(std::int32_t)>;

    virtual ~TSettingsSaver() = default;

    virtual bool GetBool();
    virtual std::int32_t GetInt();
    virtual void SetBool(bool value);
    virtual void SetInt(std::int32_t value);

    // The control the saver is given to owns it. A boolean variable is read as a byte:
    // only the value 1 counts as true.
    static std::unique_ptr<TSettingsSaver> CreateBool(std::uint8_t* pointer);
    static std::unique_ptr<TSettingsSaver> CreateBoolMethods(BoolGetterFn getter,
                                                             BoolSetterFn setter);
    static std::unique_ptr<TSettingsSaver> CreateInt(std::int32_t* pointer);
    static std::unique_ptr<TSettingsSaver> CreateIntMethods(IntGetterFn getter, IntSetterFn setter);

    bool UseMethods = false;
    bool IsInteger = false;
    BoolGetterFn BoolGetter;
    BoolSetterFn BoolSetter;
    std::uint8_t* BoolPtr = nullptr;
    IntGetterFn IntGetter;
    IntSetterFn IntSetter;
    std::int32_t* IntPtr = nullptr;
};
