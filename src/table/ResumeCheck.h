// The resume check: a run is played twice from the same seed. The second time the match is
// saved after every trick and scored hand and, at saves picked at random, the whole table is
// thrown away and a fresh one takes the match up from what was saved. The two hand histories
// (without the timed events) must be the same bytes.
#pragma once
#include <string>

#include "table/SavedMatch.h"
#include "table/Simulation.h"

struct ResumeCheckResult {
    long hands = 0;
    long saves = 0;
    long resumes = 0;         // fresh tables that took a match up
    long resumesMidHand = 0;  // ... of them at a completed trick (the rest between hands)
    long linesCompared = 0;
    double wallSeconds = 0;
    std::string failure;  // "" when the histories agree
};

// `store` is where the saves go and come back from (the simulator passes the desktop's
// file). One save in `oneIn` (on average) becomes a fresh table.
ResumeCheckResult runResumeCheck(const SimOptions& options, MatchStore& store, int oneIn = 4);
// The one summary line of a check.
std::string resumeSummaryLine(const ResumeCheckResult& result);
