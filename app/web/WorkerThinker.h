// The strong level thinks in a worker of the page (think-worker.js): the tab's own thread
// only draws and answers input meanwhile.
#pragma once
#include <future>
#include <memory>

#include "table/CardThinker.h"

class WorkerThinker : public CardThinker {
  public:
    WorkerThinker();
    ~WorkerThinker() override;
    WorkerThinker(const WorkerThinker&) = delete;
    WorkerThinker& operator=(const WorkerThinker&) = delete;
    std::future<rules::Card> think(ai::Level level, ai::SeatView view, std::uint64_t seed) override;

  private:
    int mWorker;
};
