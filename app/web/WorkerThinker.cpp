// Each request owns its promise until the worker answers; a table that has gone by then only
// drops its future, so the answer lands in a promise nobody waits for.
#include "web/WorkerThinker.h"

#include <emscripten.h>

#include <string>

#include "ai/ThinkRequest.h"
#include "platform/Log.h"

namespace {

void answered(char* data, int size, void* arg) {
    std::unique_ptr<std::promise<rules::Card>> promise(
        static_cast<std::promise<rules::Card>*>(arg));
    if (auto card = ai::decodeThinkAnswer(std::string_view(data, std::size_t(size)))) {
        promise->set_value(*card);
        return;
    }
    eng::Log::error("the thinking worker sent no card back");
    promise->set_exception(std::make_exception_ptr(std::runtime_error("no card from the worker")));
}

}  // namespace

WorkerThinker::WorkerThinker() : mWorker(emscripten_create_worker("think-worker.js")) {}

WorkerThinker::~WorkerThinker() {
    emscripten_destroy_worker(mWorker);
}

std::future<rules::Card> WorkerThinker::think(ai::Level level, ai::SeatView view,
                                              std::uint64_t seed) {
    auto promise = std::make_unique<std::promise<rules::Card>>();
    std::future<rules::Card> card = promise->get_future();
    std::string request = ai::encodeThinkRequest({level, seed, std::move(view)});
    emscripten_call_worker(mWorker, "think", request.data(), int(request.size()), answered,
                           promise.release());
    return card;
}
