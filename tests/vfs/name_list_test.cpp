#include "vfs/name_list.h"

#include <gtest/gtest.h>

#include "vfs/vfs.h"

namespace {

TEST(NameList, KeepsInsertionOrderAndOwnsCopies) {
    NameList names;
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(names.indexOf("x"), -1);
    EXPECT_EQ(names.itemAt(0), nullptr);
    char source[] = "first.maze";
    names.add(source);
    source[0] = 'X';  // the list holds its own copy
    names.add("");
    names.add("Third");
    ASSERT_EQ(names.count(), 3);
    EXPECT_STREQ(names.itemAt(0), "first.maze");
    EXPECT_STREQ(names.itemAt(1), "");
    EXPECT_STREQ(names.itemAt(2), "Third");
    EXPECT_EQ(names.itemAt(3), nullptr);
    EXPECT_EQ(names.itemAt(-1), nullptr);
    names.clear();
}

TEST(NameList, IndexOfFoldsAsciiCaseOnly) {
    NameList names;
    names.add("Alpha.maze");
    names.add("beta");
    names.add("\xC9t\xE9");
    names.add("beta");  // the list itself allows duplicates
    EXPECT_EQ(names.indexOf("ALPHA.MAZE"), 0);
    EXPECT_EQ(names.indexOf("Beta"), 1);
    EXPECT_EQ(names.indexOf("\xC9t\xE9"), 2);
    EXPECT_EQ(names.indexOf("\xE9t\xE9"), -1);
    EXPECT_EQ(names.indexOf("Alpha"), -1);  // whole names only
    EXPECT_EQ(names.indexOf("Alpha.maze2"), -1);
    EXPECT_EQ(names.count(), 4);
    names.clear();
}

TEST(NameList, ClearEmptiesAndCanBeRefilled) {
    NameList names;
    for (int i = 0; i < 50; ++i) names.add(std::to_string(i).c_str());
    EXPECT_EQ(names.count(), 50);
    EXPECT_STREQ(names.itemAt(49), "49");
    names.clear();
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(names.itemAt(0), nullptr);
    names.clear();  // clearing an empty list is harmless
    names.add("again");
    EXPECT_EQ(names.count(), 1);
    EXPECT_STREQ(names.itemAt(0), "again");
    names.clear();
}

// A provider that only counts; the list must never destroy what it borrows.
struct CountedProvider : TVFSProvider {
    explicit CountedProvider(int* deaths) : deaths(deaths) {}
    ~CountedProvider() override { ++*deaths; }
    TVFSStream* open(const char*, int) override { return nullptr; }
    void list(const char*, NameList&) override {}
    bool exists(const char*) override { return false; }
    int* deaths;
};

// The list owns its mount points: clearing it (unmounting) or its end frees them, so
// nothing mounted outlives the list.
TEST(ProviderList, AppendsInOrderAndFreesTheProvidersItHolds) {
    int deaths = 0;
    {
        ProviderList list;
        EXPECT_EQ(list.count(), 0);
        EXPECT_EQ(list.itemAt(0), nullptr);
        TVFSProvider* a = new CountedProvider(&deaths);
        TVFSProvider* b = new CountedProvider(&deaths);
        TVFSProvider* c = new CountedProvider(&deaths);
        list.add(a);
        list.add(b);
        list.add(c);
        ASSERT_EQ(list.count(), 3);
        EXPECT_EQ(list.itemAt(0), a);
        EXPECT_EQ(list.itemAt(1), b);
        EXPECT_EQ(list.itemAt(2), c);
        EXPECT_EQ(list.itemAt(3), nullptr);
        EXPECT_EQ(list.itemAt(-1), nullptr);
        list.clear();
        EXPECT_EQ(list.count(), 0);
        EXPECT_EQ(deaths, 3);
        TVFSProvider* d = new CountedProvider(&deaths);
        list.add(d);
        EXPECT_EQ(list.itemAt(0), d);
        EXPECT_EQ(deaths, 3);
    }  // the destructor frees the remaining node and its provider
    EXPECT_EQ(deaths, 4);
}

}  // namespace
