#include "support/ptr_list.h"
#include "support/ref_object.h"
#include "support/str_list.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Records the order in which its objects die.
std::vector<int>* g_deaths = nullptr;

class TMarked : public TRefObject {
public:
    explicit TMarked(int id) : Id(id) {}
    ~TMarked() override {
        if (g_deaths != nullptr) {
            g_deaths->push_back(Id);
        }
    }
    int Id;
};

std::vector<int32_t> CapacitySteps(TPtrList* list, int32_t adds) {
    std::vector<int32_t> steps;
    for (int32_t i = 0; i < adds; ++i) {
        const int32_t before = list->Capacity;
        list->Add(reinterpret_cast<void*>(static_cast<intptr_t>(i)));
        if (list->Capacity != before) {
            steps.push_back(list->Capacity);
        }
    }
    return steps;
}

} // namespace

TEST(SupportPtrList, GrowsByAQuarterPlusOneThenByAThousand) {
    TOwned<TPtrList> list(new TPtrList);
    ASSERT_EQ(list->Delta, 0);
    const std::vector<int32_t> steps = CapacitySteps(list.get(), 7000);
    const std::vector<int32_t> first = {1, 2, 3, 4, 6, 8, 11, 14, 18, 23, 29, 37};
    ASSERT_GE(steps.size(), first.size());
    EXPECT_EQ(std::vector<int32_t>(steps.begin(), steps.begin() + 12), first);
    // 3,389 is the last step below 3,996 entries; from there on the step is 1,000.
    std::vector<int32_t> tail;
    for (int32_t c : steps) {
        if (c > 3000) {
            tail.push_back(c);
        }
    }
    EXPECT_EQ(tail, (std::vector<int32_t>{3389, 4237, 5237, 6237, 7237}));
    for (int32_t i = 0; i < 7000; ++i) {
        ASSERT_EQ(list->Get(i), reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
}

TEST(SupportPtrList, NewListGrowsByItsDelta) {
    TOwned<TPtrList> list(NewList());
    EXPECT_EQ(list->Delta, 4);
    EXPECT_EQ(CapacitySteps(list.get(), 10), (std::vector<int32_t>{4, 8, 12}));
}

TEST(SupportPtrList, DeleteCutsTheRangeAtTheEnd) {
    TOwned<TPtrList> list(NewList());
    int values[6];
    for (int& v : values) {
        list->Add(&v);
    }
    list->Delete(list->Count - 1, 5);
    EXPECT_EQ(list->Count, 5);
    EXPECT_EQ(list->Get(4), &values[4]);
    EXPECT_EQ(list->Capacity, 8);
    list->Delete(1, 2); // later entries move down
    ASSERT_EQ(list->Count, 3);
    EXPECT_EQ(list->Get(0), &values[0]);
    EXPECT_EQ(list->Get(1), &values[3]);
    EXPECT_EQ(list->Get(2), &values[4]);
    // Bad ranges do nothing.
    list->Delete(3, 1);
    list->Delete(0, 0);
    list->Delete(-1, 2);
    EXPECT_EQ(list->Count, 3);
    EXPECT_EQ(list->Get(3), nullptr);
    EXPECT_EQ(list->Get(-1), nullptr);
}

TEST(SupportPtrList, InsertShiftsLaterEntriesUp) {
    TOwned<TPtrList> list(NewList());
    int a, b, c;
    list->Add(&a);
    list->Add(&c);
    list->Insert(1, &b);
    list->Insert(3, &c); // at the end
    list->Insert(5, &a); // beyond the end: ignored
    ASSERT_EQ(list->Count, 4);
    EXPECT_EQ(list->Get(0), &a);
    EXPECT_EQ(list->Get(1), &b);
    EXPECT_EQ(list->Get(2), &c);
    EXPECT_EQ(list->Get(3), &c);
    list->SetCapacity(1); // never below Count
    EXPECT_EQ(list->Capacity, 4);
    list->ClearList();
    EXPECT_EQ(list->Count, 0);
    EXPECT_EQ(list->Capacity, 0);
    EXPECT_EQ(list->Items, nullptr);
}

// One owner: its Release frees the object, whatever kind it is; none is nothing.
TEST(SupportRefObject, ReleaseFreesTheObjectAndNoneIsNothing) {
    Release(nullptr);
    std::vector<int> deaths;
    g_deaths = &deaths;
    TRefObject* obj = new TMarked(5);
    Release(obj);
    EXPECT_EQ(deaths, (std::vector<int>{5}));
    { TOwned<TMarked> held(new TMarked(6)); }
    g_deaths = nullptr;
    EXPECT_EQ(deaths, (std::vector<int>{5, 6}));
}

TEST(SupportStrList, KeepsZeroTerminatedCopies) {
    TOwned<TStrList> list(new TStrList);
    EXPECT_EQ(list->StrGet(0), ""); // no list yet
    EXPECT_EQ(list->StrCount(), 0);
    std::string source = "Mode=1";
    list->StrAdd(source);
    list->StrAdd("");
    list->StrAdd(std::string("a\0b", 3)); // 8-bit copy ends at the first zero
    source[0] = 'X';
    EXPECT_EQ(list->StrCount(), 3);
    EXPECT_EQ(list->StrGet(0), "Mode=1");
    EXPECT_EQ(list->StrGet(1), "");
    EXPECT_EQ(list->StrGet(2), "a");
    EXPECT_EQ(list->StrGet(3), "");
    list->StrClear();
    EXPECT_EQ(list->StrCount(), 0);
    EXPECT_EQ(list->StrGet(0), "");
    list->StrAdd("again");
    EXPECT_EQ(list->StrGet(0), "again");
}
