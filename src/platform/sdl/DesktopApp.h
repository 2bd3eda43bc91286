// The desktop front end: the window, the renderer, the seams of a World, and the main loop.
#pragma once
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/World.h"
#include "platform/sdl/WindowOptions.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eng::sdl {

class Fonts;
class NodeRenderer;
class SdlAudio;
class SdlScreen;
class SdlLinkOpener;
class TtfTextMeasurer;

// Monotonic milliseconds since the process began (taken at static initialisation).
double msSinceStart();

class DesktopApp {
  public:
    explicit DesktopApp(WindowOptions options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Opens the window and renderer and installs the seams into world(); false (logged) on failure.
    bool open();
    World& world() { return mWorld; }
    const WindowOptions& options() const { return mOptions; }

    // Runs frames until the world asks to quit or the window closes; returns the exit status.
    int run();
    // One pass of that loop without its sleep: the pending events are taken and a frame is run
    // and drawn when one is wanted. A browser calls it once per animation frame.
    struct Pass {
        enum Kind {
            Finished,  // the world asked to quit or the window closed (`status` to exit with)
            Drew,      // a frame was run: the next one is wanted at once
            TooSoon,   // a frame is wanted `seconds` from now (the 60 Hz cap)
            Idle,      // nothing moves: the next frame is due `seconds` from now, or at input
        } kind;
        double seconds = 0;
        int status = 0;
        bool screenshotTaken = false;  // --screenshot ends the run there, nothing saved
    };
    Pass step();
    // What the loop does once it ends: the preferences are saved, the frame statistics logged.
    void finish();
    // Frames are no closer than 1/60 s apart; off where the caller paces them (a browser's
    // animation frames).
    bool capFrameRate = true;
    // Called before each world frame (the autopilot acts here); while set, frames run at 60 Hz.
    std::function<void()> beforeFrame;
    // Something the engine cannot see keeps moving (a turning spinner): frames run at 60 Hz.
    std::function<bool(World&)> keepAnimating;

    // --- pieces of the loop, for tests ---
    // Takes every pending SDL event into the world's input; false when the window was closed.
    bool pumpEvents();
    // One world frame at game time t, drawn and presented.
    void frameAndDraw(double t);
    // The same frame, not drawn (for tests that follow the loop over many hands).
    void frame(double t);
    // Runs, undrawn, the frames the game would have had between the last one and `now`:
    // at a high speed one presented frame spans many of them, and a one-frame wait of the game
    // (a card dealt, a drag step) must not last that long.
    // Runs none while a player's input waits: that input belongs to the frame at `now`.
    void catchUp(double now);
    // Whether the loop runs a frame at game time `now`: input or a resize asked for one, work
    // is due, or something moves (otherwise it sleeps).
    bool wantsFrameAt(double now);
    // Draws the world now, every picture at its exact size, without presenting (before readPixels).
    void redraw();
    // The last drawn picture as RGBA bytes.
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height);
    bool saveScreenshot(const std::string& path);
    double gameTime() const { return mClock.now(); }
    // Where a world point shows, in the window's own coordinates (those mouse events carry).
    Vec2 windowPointOf(Vec2 worldPoint) const;
    SDL_Window* window() const { return mWindow; }
    SDL_Renderer* renderer() const { return mRenderer; }
    const std::string& rendererName() const { return mRendererName; }
    NodeRenderer& nodeRenderer() { return *mNodeRenderer; }
    SdlAudio& audio() { return *mAudio; }

  private:
    void setWindowIcon();
    bool createRenderer();
    void handle(const SDL_Event& e);
    void resized();
    void followView();
    void toggleFullscreen();
    void queuePointer(int touchId, int phase, float x, float y);
    int touchIdFor(long long finger, bool create);
    void draw();
    // Draws the frame and shows it; false when nothing on screen changed (nothing shown).
    bool drawAndPresent();
    bool animating() const;
    void logAllFrameStats() const;

    WindowOptions mOptions;
    World mWorld;
    RealClock mClock;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::string mRendererName;
    std::unique_ptr<Fonts> mFonts;
    std::unique_ptr<NodeRenderer> mNodeRenderer;
    std::unique_ptr<SdlAudio> mAudio;
    std::unique_ptr<SdlScreen> mScreen;
    std::unique_ptr<SdlLinkOpener> mLinks;
    std::unique_ptr<TtfTextMeasurer> mMeasurer;
    std::map<long long, int> mFingers;
    bool mMouseDown = false;
    bool mQuit = false;
    bool mNeedFrame = true;
    bool mNeedDraw = true;
    bool mInputWaiting = false;  // a player's input queued for the next frame
    bool mFirstFrameLogged = false;
    bool mCompleteFrameLogged = false;
    bool mSdlInited = false;
    double mLastFrameReal = -1;     // real seconds of the last frame run
    double mAudioPollAt = -1;       // when the audio device asks to be looked at again
    bool mDrawChangesOnly = false;  // SDL's software renderer: draw and show only what changed
    // CPU milliseconds of the first frame, of frames drawn while something moved on the
    // table, and of the others.
    std::vector<double> mFirstFrameMs, mMovingFrameMs, mStillFrameMs;
};

}  // namespace eng::sdl
