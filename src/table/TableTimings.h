// Every delay, duration and spacing of the card table, in one place (seconds, world units).
#pragma once
#include <cstdint>

#include "rules/Limits.h"

namespace timing {
// Dealing (two halves of sixteen cards).
inline constexpr double kDealStartWait = 0.7;       // before the first card of a half
inline constexpr double kDealFlight = 0.5;          // a dealt card into its hand
inline constexpr double kFirstHalfSortWait = 0.5;   // after the first half, before the sort
inline constexpr double kAfterFirstSortWait = 0.8;  // after starting that sort
// Auction.
inline constexpr double kBidTurn = 1.5;           // between two turns, and before the first
inline constexpr double kBidCompleteDelay = 1.5;  // from the result to the trump choice
// Play.
inline constexpr double kStartGameDelay = 1.0;      // from the end of the deal to startGame
inline constexpr double kStartGameSortDelay = 0.8;  // the sort that startGame starts
inline constexpr double kFirstLeadDelay = 1.5;      // from that sort to the first setTurn
inline constexpr double kSortSlide = 0.3;
inline constexpr double kRestingPlacesAfterSort = 0.5;
inline constexpr double kComputerTurnDelay = 0.5;  // setTurn to throwCardAi
// A card still being thought about elsewhere (a computer seat's or a hint's) is looked for again a
// frame later (not paced).
inline constexpr double kThinkingLookAgain = 1.0 / 60;
inline constexpr double kThrowUpright = 0.3;      // a computer card turns upright
inline constexpr double kThrowFlightDelay = 0.2;  // then flies to the middle
inline constexpr double kThrowFlight = 0.3;
inline constexpr int kThrowAngleMin = -20;  // inclusive
inline constexpr int kThrowAngleMax = 20;   // exclusive
inline constexpr double kUserDropFlight = 0.3;
inline constexpr float kUserDropAngle = 30;
inline constexpr double kFullTrickView = 1.0;  // a complete trick stays in view
inline constexpr double kNextTurnDelay = 0.8;  // setTurnOver to the next setTurn
inline constexpr double kTrickFlight = 0.5;    // trick cards to the winner's pile
inline constexpr double kTrickCardGap = 0.1;
// Trump panel.
inline constexpr double kTrumpPanelScale = 0.3;
inline constexpr double kHideTrumpDelay = 0.3;
// Between hands.
inline constexpr double kCountdownStartDelay = 0.5;
inline constexpr double kCountdownStep = 1.0;
inline constexpr int kCountdownFrom = 6;
inline constexpr double kNewHandDelay = 0.8;  // busy overlay before the next hand
// How often the table looks again whether a full-screen advert it waits for has closed.
inline constexpr double kAdClosedPoll = 0.25;
inline constexpr double kCollectWait = 1.0;
inline constexpr double kCollectStartDelay = 0.2;
inline constexpr double kCollectFlight = 0.5;
inline constexpr double kCollectGap = 0.05;
inline constexpr std::int32_t kCollectDepth = 10;
// Leaving the table.
inline constexpr double kQuitAdDelay = 0.8;
inline constexpr double kTitleLoadDelay = 0.2;
}  // namespace timing

namespace layout {
inline constexpr float kUserSpacing = 0.15f;     // seat 0, along x
inline constexpr float kPartnerSpacing = 0.08f;  // seat 2, along x
inline constexpr float kSideSpacing = 0.08f;     // seats 1 and 3, along y
inline constexpr std::int32_t kFirstCardDepth = 5;
inline constexpr std::int32_t kCardDepthStep = 5;
inline constexpr int kHalfDeal = rules::kSeats * rules::kHalfHand;
}  // namespace layout
