// How a scripted ad fake answers a call: deliver, fail or withhold, after a delay.
#pragma once

enum class FakeReply { Withhold, Deliver, Fail };

struct FakeScript {
    FakeReply reply = FakeReply::Withhold;
    double delay = 0;  // seconds of game time; 0 answers in the next due-call pass
    static FakeScript withhold() { return {}; }
    static FakeScript deliver(double after = 0) { return {FakeReply::Deliver, after}; }
    static FakeScript fail(double after = 0) { return {FakeReply::Fail, after}; }
};
