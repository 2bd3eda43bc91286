// How likely the cards the other seats have played are in a sampled deal, if each of them
// played as the good level would from what it knew at the time: a card the good level would
// have chosen is far likelier than any other. The strong level weighs its samples by this,
// so the deals where the play so far makes sense count the most.
#pragma once
#include "ai/Sampler.h"
#include "ai/SeatView.h"

namespace ai {

// The likelihood (0..1] of the plays seen in `view` by every seat but the view's own, in
// `deal` (the hands as they are now, the view's own included).
double playLikelihood(const SeatView& view, const SampledDeal& deal);

}  // namespace ai
