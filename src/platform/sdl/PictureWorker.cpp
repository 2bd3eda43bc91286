#include "platform/sdl/PictureWorker.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <utility>

#include "art/GlyphMemo.h"
#include "platform/sdl/Fonts.h"

namespace eng::sdl {

namespace {
// Text masks of one picture, painted a band at a time.
constexpr std::size_t kGlyphMemoBytes = 4u << 20;
}  // namespace

PictureWorker::PictureWorker(bool ownThread) : mFonts(std::make_unique<Fonts>()) {
    // Each face is opened here, on the thread that opens the others: the font library may
    // open faces on one thread at a time, but draws with different faces on many.
    mFonts->openAll();
    if (ownThread) mThread = std::thread([this] { run(); });
}

PictureWorker::~PictureWorker() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    if (mThread.joinable()) mThread.join();
}

void PictureWorker::request(Job job) {
    {
        std::lock_guard lock(mMutex);
        if (mPainting == job.key) return;
        for (Painted& p : mPainted)
            if (p.job.key == job.key) {
                p.job.keepPixels |= job.keepPixels;
                return;
            }
        auto queued = std::find_if(mQueue.begin(), mQueue.end(),
                                   [&](const Queued& q) { return q.job.key == job.key; });
        if (queued != mQueue.end()) {
            queued->askedAgain = true;
            queued->job.keepPixels |= job.keepPixels;
            return;
        }
        mQueue.push_back({std::move(job)});
    }
    mWake.notify_one();
}

void PictureWorker::dropUnasked() {
    std::lock_guard lock(mMutex);
    mQueue.erase(
        std::remove_if(mQueue.begin(), mQueue.end(), [](const Queued& q) { return !q.askedAgain; }),
        mQueue.end());
    for (Queued& q : mQueue) q.askedAgain = false;
}

void PictureWorker::paintHere(double budgetMs) {
    if (mThread.joinable()) return;
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    };
    // No lock: without a thread nothing else touches the queue.
    for (int painted = 0; !mQueue.empty() && (painted == 0 || spent() < budgetMs); ++painted) {
        Job job = std::move(mQueue.back().job);  // the newest: what is on screen now
        mQueue.pop_back();
        mPainted.push_back(paint(job));
    }
}

std::vector<PictureWorker::Painted> PictureWorker::takePainted() {
    std::lock_guard lock(mMutex);
    return std::exchange(mPainted, {});
}

bool PictureWorker::pending() {
    std::lock_guard lock(mMutex);
    return !mQueue.empty() || !mPainting.empty() || !mPainted.empty();
}

void PictureWorker::waitUntilDone() {
    if (!mThread.joinable()) {
        while (!mQueue.empty()) paintHere(0);
        return;
    }
    std::unique_lock lock(mMutex);
    mDone.wait(lock, [this] { return mQueue.empty() && mPainting.empty(); });
}

PictureWorker::Painted PictureWorker::paint(const Job& job) {
    // Each job its own memo: its bands share their text, and nothing is kept after it.
    art::GlyphMemo glyphs(*mFonts, kGlyphMemoBytes);
    art::ArtPainter painter(glyphs);
    return {job, finishPicture(paintUpright(painter, job.name, job.w, job.h), job.w, job.h,
                               job.quarterTurns, job.flipped)};
}

void PictureWorker::run() {
    // Frames come first: on a busy or single core the pictures are painted in the time the
    // frames leave (the first frame at 3840x2160 shows a third sooner on one core).
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    std::unique_lock lock(mMutex);
    for (;;) {
        mWake.wait(lock, [this] { return mStop || !mQueue.empty(); });
        if (mStop) return;
        Job job = std::move(mQueue.back().job);  // the newest: what is on screen now
        mQueue.pop_back();
        mPainting = job.key;
        lock.unlock();
        Painted painted = paint(job);
        lock.lock();
        mPainting.clear();
        mPainted.push_back(std::move(painted));
        if (mQueue.empty()) mDone.notify_all();
    }
}

}  // namespace eng::sdl
