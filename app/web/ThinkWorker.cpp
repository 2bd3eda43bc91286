// The page's thinking worker: takes a request, answers with the card the level chooses.
#include <emscripten.h>

#include <string>
#include <string_view>

#include "ai/ThinkRequest.h"

extern "C" EMSCRIPTEN_KEEPALIVE void think(char* data, int size) {
    std::string answer;
    if (auto request = ai::decodeThinkRequest(std::string_view(data, std::size_t(size)))) {
        ai::SeededRandom random(request->seed);
        answer = ai::encodeThinkAnswer(ai::chooseCard(request->level, request->view, random));
    }
    emscripten_worker_respond(answer.data(), int(answer.size()));
}
