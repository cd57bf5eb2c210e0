// The per-context state of the GLES libraries: one per desktop context, loaded with that
// context current, found again when the context comes back.
#include "context_registry.h"
#include "gles_test_window.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct TLoadRecord {
    // Not null, because null is a real outcome: it records a load with no context current.
    HGLRC LoadedUnder = reinterpret_cast<HGLRC>(-1);
    int Loads = 0;
    void Load() {
        LoadedUnder = wglGetCurrentContext();
        ++Loads;
    }
};

TEST(ContextRegistry, OneStatePerContextLoadedOnceUnderIt) {
    TGlesTestWindow window(16, 16);
    ASSERT_TRUE(window.Ready());
    const HGLRC first = window.Current();
    const HGLRC second = window.MakeSecondContext();
    ASSERT_NE(second, nullptr);

    qx_gl::TContextRegistry<TLoadRecord> registry;
    // The second context exists but is not current yet, so this state must be loaded under the
    // first.
    TLoadRecord* a = registry.Current();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->LoadedUnder, first);

    window.MakeCurrent(second);
    TLoadRecord* b = registry.Current();
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(b->LoadedUnder, second);

    window.MakeCurrent(first);
    EXPECT_EQ(registry.Current(), a) << "the first context's state again";
    EXPECT_EQ(a->Loads, 1) << "not fetched again";

    window.MakeCurrent(nullptr);
    // Having no context current still gives a state, not a null pointer.
    TLoadRecord* none = registry.Current();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->LoadedUnder, nullptr);

    // Another thread with the second context current finds the same state.
    TLoadRecord* seen = nullptr;
    std::thread other([&] {
        // A WGL context can be current in only one thread at a time. The main thread gave up its
        // own above, so the second context is free to be taken here.
        window.MakeCurrent(second);
        seen = registry.Current();
        window.MakeCurrent(nullptr);
    });
    other.join();
    EXPECT_EQ(seen, b);
    EXPECT_EQ(b->Loads, 1);
    window.MakeCurrent(first);
}

TEST(ContextRegistry, TwoRegistriesKeepTheirOwnStates) {
    TGlesTestWindow window(16, 16);
    ASSERT_TRUE(window.Ready());
    qx_gl::TContextRegistry<TLoadRecord> one;
    qx_gl::TContextRegistry<TLoadRecord> two;
    // Both registries are asked under the same context, so two different states show that each
    // registry keeps its own and shares nothing through the context.
    TLoadRecord* fromOne = one.Current();
    TLoadRecord* fromTwo = two.Current();
    EXPECT_NE(fromOne, fromTwo);
    EXPECT_EQ(one.Current(), fromOne);
}

} // namespace
