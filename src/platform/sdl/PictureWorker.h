// Paints pictures on a thread of its own, with fonts of its own, so that no frame waits for a
// large picture: the frame that asks shows a stand-in, a later one the picture. Where threads
// are not there (a browser build without them) each picture is painted when it is asked for.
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
    PictureWorker();
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // Asks for a picture (again: the same key is painted once). The newest are painted first.
    void request(Job job);
    // Forgets the pictures not started that were not asked for since the last call: the
    // frames that wanted them are gone.
    void dropUnasked();
    // The pictures painted since the last call.
    std::vector<Painted> takePainted();
    // Whether any picture asked for is not painted yet, or not taken.
    bool pending();
    // Waits until every picture asked for is painted.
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
    std::thread mThread;  // not joinable: no thread, pictures are painted when asked for
};

}  // namespace eng::sdl
