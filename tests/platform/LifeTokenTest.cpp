// Life tokens come from cells of ended lives: a weak copy of an ended life never sees a new
// one, and no two living tokens share a cell.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "platform/LifeToken.h"

namespace {

TEST(LifeToken, EndedLivesStayEndedWhileTheirCellsServeNewOnes) {
    std::vector<std::shared_ptr<char>> kept, ended;
    std::vector<std::weak_ptr<void>> endedCopies;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 200; ++i) (i % 2 ? kept : ended).push_back(eng::newLifeToken());
        for (const auto& life : ended) endedCopies.push_back(life);
        ended.clear();  // their cells are free now (the weak copies hold the blocks)
        endedCopies.erase(endedCopies.begin(), endedCopies.begin() + 50);  // these not
        for (int i = 0; i < 150; ++i) kept.push_back(eng::newLifeToken());
        for (const auto& copy : endedCopies) EXPECT_TRUE(copy.expired()) << "round " << round;
        std::set<const char*> cells;
        for (const auto& life : kept) {
            EXPECT_EQ(*life, 0);
            cells.insert(life.get());
        }
        EXPECT_EQ(cells.size(), kept.size()) << "two living tokens in one cell, round " << round;
    }
}

}  // namespace
