// The table of singletons and services by type: what was asked for and missing is found
// once it is set, and gone once erased.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>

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

TEST(TypeTable, EveryChangeGivesARevisionNoTableHadBefore) {
    eng::TypeTable<int> table, other;
    std::set<std::uint64_t> seen{table.revision(), other.revision()};
    EXPECT_EQ(seen.size(), 2u);
    const std::uint64_t before = table.revision();
    table.find(typeid(Audio));  // a miss remembered is no change
    EXPECT_EQ(table.revision(), before);
    struct Change {
        eng::TypeTable<int>* changed;
        std::function<void(eng::TypeTable<int>&)> apply;
    } changes[] = {
        {&table, [](auto& t) { t.set(typeid(Audio), 1); }},
        {&table, [](auto& t) { t.set(typeid(Audio), 2); }},
        {&other, [](auto& t) { t.set(typeid(Links), 1); }},
        {&table, [](auto& t) { t.erase(typeid(Audio)); }},
        {&other, [](auto& t) { t.eraseIf([](int) { return true; }); }},
    };
    for (const Change& c : changes) {
        c.apply(*c.changed);
        EXPECT_TRUE(seen.insert(c.changed->revision()).second);
    }
}

}  // namespace
