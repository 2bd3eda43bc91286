// The table of singletons and services by type: what was asked for and missing is found
// once it is set, and gone once erased.
#include <gtest/gtest.h>

#include "platform/TypeTable.h"

namespace {

struct Audio {};
struct Links {};

TEST(TypeTable, ATypeMissedEarlierIsFoundOnceSetAndGoneOnceErased) {
    eng::TypeTable<int> table;
    EXPECT_EQ(table.find(typeid(Audio)), nullptr);
    EXPECT_EQ(table.find(typeid(Audio)), nullptr);  // asked twice while missing
    table.set(typeid(Links), 2);
    table.set(typeid(Audio), 1);
    ASSERT_NE(table.find(typeid(Audio)), nullptr);
    EXPECT_EQ(*table.find(typeid(Audio)), 1);
    table.set(typeid(Audio), 3);
    EXPECT_EQ(*table.find(typeid(Audio)), 3);
    table.erase(typeid(Audio));
    EXPECT_EQ(table.find(typeid(Audio)), nullptr);
    EXPECT_EQ(*table.find(typeid(Links)), 2);
    table.eraseIf([](int v) { return v == 2; });
    EXPECT_EQ(table.find(typeid(Links)), nullptr);
}

}  // namespace
