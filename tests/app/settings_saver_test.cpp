#include "app/settings_saver.h"

#include <gtest/gtest.h>

#include <memory>

TEST(SettingsSaver, PointerBooleanIsTrueOnlyForOne) {
    std::uint8_t flag = 1;
    std::unique_ptr<TSettingsSaver> saver(TSettingsSaver::CreateBool(&flag));
    EXPECT_FALSE(saver->IsInteger);
    EXPECT_TRUE(saver->GetBool());
    flag = 2;
    EXPECT_FALSE(saver->GetBool());
    saver->SetBool(true);
    EXPECT_EQ(flag, 1);
}

TEST(SettingsSaver, PointerIntegerFollowsTheVariable) {
    std::int32_t value = 2;
    std::unique_ptr<TSettingsSaver> saver(TSettingsSaver::CreateInt(&value));
    EXPECT_TRUE(saver->IsInteger);
    EXPECT_FALSE(saver->UseMethods);
    EXPECT_EQ(saver->GetInt(), 2);
    value = 5; // changed elsewhere
    EXPECT_EQ(saver->GetInt(), 5);
    saver->SetInt(0);
    EXPECT_EQ(value, 0);
}

TEST(SettingsSaver, MethodsAreCalledInsteadOfThePointer) {
    std::int32_t stored = 7;
    bool flag = false;
    std::unique_ptr<TSettingsSaver> ints(TSettingsSaver::CreateIntMethods(
        [&] { return stored * 10; }, [&](std::int32_t v) { stored = v + 1; }));
    std::unique_ptr<TSettingsSaver> bools(
        TSettingsSaver::CreateBoolMethods([&] { return !flag; }, [&](bool v) { flag = v; }));
    EXPECT_TRUE(ints->UseMethods);
    EXPECT_EQ(ints->GetInt(), 70);
    ints->SetInt(3);
    EXPECT_EQ(stored, 4);
    EXPECT_TRUE(bools->GetBool());
    bools->SetBool(true);
    EXPECT_TRUE(flag);
}
