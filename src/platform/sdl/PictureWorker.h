// Paints pictures on a thread of its own, with fonts of its own, so that no frame waits for a
// large picture: the frame that asks shows a stand-in, a later one the picture. Where threads
// are not there (a browser build without them) the pictures asked for are painted a few at the
// start of each frame instead, so that no frame paints a whole big screen's worth at once.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/PicturePixels.h"

namespace eng::sdl {

class Fonts;

class PictureWorker {
  public:
    struct Job {
        std::string key;  // the cache's key for the finished picture
        std::string name;
        int w = 0, h = 0;
        int quarterTurns = 0;
        bool flipped = false;
        bool keepPixels = false;  // the upright pixels are wanted as well as the texture
    };
    struct Painted {
        Job job;
        PicturePixels pixels;
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    static constexpr bool kThreads = false;
#else
    static constexpr bool kThreads = true;
#endif
    explicit PictureWorker(bool ownThread = kThreads);
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // Asks for a picture (again: the same key is painted once). The newest are painted first.
    void request(Job job);
    // Forgets the pictures not started that were not asked for since the last call: the
    // frames that wanted them are gone.
    void dropUnasked();
    // Without a thread of its own: paints the newest pictures asked for here, for `budgetMs`
    // (at least one picture). With one: nothing.
    void paintHere(double budgetMs);
    // The pictures painted since the last call.
    std::vector<Painted> takePainted();
    // Whether any picture asked for is not painted yet, or not taken.
    bool pending();
    // Waits until every picture asked for is painted (without a thread, paints them).
    void waitUntilDone();

  private:
    void run();
    Painted paint(const Job& job);

    std::unique_ptr<Fonts> mFonts;
    std::mutex mMutex;
    std::condition_variable mWake, mDone;
    struct Queued {
        Job job;
        bool askedAgain = true;  // since the last dropUnasked
    };
    std::deque<Queued> mQueue;
    std::string mPainting;  // the key of the picture being painted, if any
    std::vector<Painted> mPainted;
    bool mStop = false;
    std::thread mThread;  // not joinable: no thread, pictures are painted by paintHere
};

}  // namespace eng::sdl
