// A world with both scripted ad networks and a title scene that carries the ad coordinator.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "ads/AdHelper.h"
#include "ads/FakePrimaryAdNetwork.h"
#include "ads/FakeSecondaryAdNetwork.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/World.h"

class AdFixture : public ::testing::Test {
  protected:
    AdFixture() {
        primary.install();
        secondary.install();
        world.setScreen(&screen);
        world.registerScene("TitleScene", [](eng::World& w) {
            w.createNode("AdHelper").addComponent<AdHelper>();
            w.createNode("TitleScreen");
        });
    }

    // Loads the title scene and runs its first frame (start-up).
    AdHelper& startAds() {
        world.loadSceneNow("TitleScene");
        eng::runFrames(world, clock, 1);
        return *AdHelper::myInstance;
    }
    // Start-up, then the second network initialised (at the 1-second mark).
    AdHelper& startAdsInitialised() {
        AdHelper& ads = startAds();
        eng::runFor(world, clock, 1.05);
        secondary.deliverInitComplete();
        return ads;
    }
    int countLines(const std::string& line) const {
        int n = 0;
        for (const auto& l : log.lines()) n += l == line;
        return n;
    }

    eng::World world;
    eng::VirtualClock clock;
    eng::FakeScreen screen;
    FakePrimaryAdNetwork primary{world};
    FakeSecondaryAdNetwork secondary{world};
    eng::LogCapture log;
};

// Counts raises of a class-wide event while it lives.
class EventCounter {
  public:
    explicit EventCounter(eng::Event<>& e) : mEvent(e), mToken(e.subscribe([this] { ++count; })) {}
    ~EventCounter() { mEvent.unsubscribe(mToken); }
    int count = 0;

  private:
    eng::Event<>& mEvent;
    eng::EventToken mToken;
};
