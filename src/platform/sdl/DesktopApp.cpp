// The loop sleeps in SDL_WaitEventTimeout until input, the next due timed event or the next
// 60 Hz tick while something moves; nothing is drawn when nothing changed.
#include "platform/sdl/DesktopApp.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <optional>

#include "art/Icon.h"
#include "art/PngWriter.h"
#include "platform/Log.h"
#include "platform/Memory.h"
#include "platform/sdl/Fonts.h"
#include "platform/sdl/NodeRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlPlatform.h"

namespace eng::sdl {

namespace {

// Set while statics are initialised, before main runs, so msSinceStart() also counts the time
// spent before the app object exists.
const auto kProcessStart = std::chrono::steady_clock::now();
constexpr double kFrameSeconds = 1.0 / 60.0;
enum Phase { kDown, kMove, kUp };

// CPU time of the calling thread: waiting for vsync, sleeping and work on other threads do not
// count towards a frame's figure.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// Takes its own copy of the times because it sorts them. The percentiles are plain indices into
// the sorted list: of 40 frames the median is entry 20 and p95 entry 38 (40 * 95 / 100). The index
// stays below the size for any list that is not empty, and an empty one logs nothing.
void logFrameStats(const char* what, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    char line[200];
    std::snprintf(line, sizeof line,
                  "frame stats, %s: %zu frames, CPU mean %.2f ms, median %.2f ms, p95 %.2f ms, "
                  "longest %.2f ms",
                  what, ms.size(), mean, ms[ms.size() / 2], ms[ms.size() * 95 / 100], ms.back());
    Log::info(line, LogAudience::User);  // asked for with --frame-stats
}

// Real time, not scaled by the game speed as mClock is. The frame cap and the audio poll are timed
// with it.
double realSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Mesa without a GPU renders OpenGL on the CPU; SDL's own software renderer is far cheaper then.
bool hasGpuRenderNode() {
#ifdef __EMSCRIPTEN__
    return true;  // a browser draws through WebGL, on its GPU or its own rasteriser
#endif
    // With an error code, a missing /dev/dri gives an empty range instead of an exception, so the
    // answer is then false.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// Needs a current OpenGL context, so createRenderer() asks only once SDL has made an OpenGL
// renderer. Without an answer the renderer counts as a real one.
bool isSoftwareGl() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* r = getString(0x1F01);  // GL_RENDERER
    if (!r) return false;
    std::string name(reinterpret_cast<const char*>(r));
    return name.find("llvmpipe") != std::string::npos ||
           name.find("softpipe") != std::string::npos ||
           name.find("Software Rasterizer") != std::string::npos;
}

// The keys the game plays with; anything else is not passed on.
std::optional<KeyPress> gameKey(SDL_Keycode sym, Uint16 mod) {
    if (sym >= SDLK_0 && sym <= SDLK_9) return KeyPress{Key::Digit, int(sym - SDLK_0)};
    // SDL numbers the keypad 1 to 9 and then 0, so this range starts at 1 (KP_1 gives 0 + 1) and
    // KP_0 has a case of its own below.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return KeyPress{Key::Digit, int(sym - SDLK_KP_1) + 1};
    switch (sym) {
        case SDLK_KP_0:
            return KeyPress{Key::Digit, 0};
        case SDLK_LEFT:
            return KeyPress{Key::Left};
        case SDLK_RIGHT:
            return KeyPress{Key::Right};
        case SDLK_UP:
            return KeyPress{Key::Up};
        case SDLK_DOWN:
            return KeyPress{Key::Down};
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyPress{Key::Enter};
        case SDLK_SPACE:
            return KeyPress{Key::Space};
        case SDLK_TAB:
            return KeyPress{(mod & KMOD_SHIFT) ? Key::BackTab : Key::Tab};
        case SDLK_l:
            return KeyPress{Key::L};
        case SDLK_h:
            return KeyPress{Key::H};
        case SDLK_d:
            return KeyPress{Key::D};
        case SDLK_n:
            return KeyPress{Key::N};
        case SDLK_p:
            return KeyPress{Key::P};
        case SDLK_t:
            return KeyPress{Key::T};
        default:
            return std::nullopt;
    }
}

}  // namespace

double msSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                     kProcessStart)
        .count();
}

// The clock reads the speed from mOptions, since the parameter has been moved from by then.
// mOptions must therefore stay declared before mClock.
DesktopApp::DesktopApp(WindowOptions options)
    : mOptions(std::move(options)), mClock(mOptions.speed) {}

// The world is detached first so that it keeps no pointer to an object about to go. The node
// renderer goes before the SDL renderer it was built on, and SDL itself is shut down last. The
// null checks let this run after an open() that failed half way.
DesktopApp::~DesktopApp() {
    mWorld.setAudio(nullptr);
    mWorld.setScreen(nullptr);
    mWorld.setLinks(nullptr);
    mWorld.setTextMeasurer(nullptr);
    mNodeRenderer.reset();
    mAudio.reset();
    mFonts.reset();
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    if (mSdlInited) SDL_Quit();
}

namespace {

// Describes an environment variable for the error message; an empty value counts as not set, as it
// does in startVideo().
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(name) + " is " + value : std::string(name) + " is not set";
}

// SDL's stand-ins that show nothing: used only when SDL_VIDEODRIVER names them.
bool showsNothing(const std::string& driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Without SDL_VIDEODRIVER, SDL would fall back to its offscreen driver when no display can be
// opened, and the game would play on with no window. Each real driver is tried instead, and
// failing them all is an error that says what was tried.
bool startVideo() {
    // A driver asked for by name is the only one tried, so offscreen works when requested and a
    // failure is not hidden by another driver.
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        Log::error(std::string("cannot start the video driver ") + asked + ": " + SDL_GetError(),
                   LogAudience::User);
        return false;
    }
    std::string tried;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string driver = SDL_GetVideoDriver(i);
        if (showsNothing(driver)) continue;
        // SDL reads this hint when the video subsystem starts, so it has to be set anew before
        // each attempt.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        // Builds a list such as "x11 (reason), wayland (reason)". The reason is taken now because
        // the next attempt may replace SDL's error text.
        tried += (tried.empty() ? "" : ", ") + driver + " (" + SDL_GetError() + ")";
    }
    Log::error("no display to open the window on (" + variable("DISPLAY") + ", " +
                   variable("WAYLAND_DISPLAY") + "); tried the video drivers " + tried +
                   "; SDL_VIDEODRIVER=offscreen runs without a window",
               LogAudience::User);
    return false;
}

}  // namespace

// Stops at the first failure and leaves what was already made to the destructor. step() and the
// drawing methods use the screen, audio and node renderer without checking for null, so they need
// an open() that returned true.
bool DesktopApp::open() {
    // Pictures are painted in large temporary buffers: keep those out of the heap so that
    // freeing them gives the memory back instead of leaving the heap fragmented.
    returnLargeBlocksToTheSystem(64 * 1024, 256 * 1024);
    // Neither kind of input may imitate the other: a finger would otherwise arrive twice, once as
    // itself and once as the mouse, which is touch 0.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Only events are started here. Video is left to startVideo(), which picks the driver.
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("cannot start SDL: ") + SDL_GetError(), LogAudience::User);
        return false;
    }
    mSdlInited = true;
    if (!startVideo()) return false;
    // With high-DPI allowed the output can have more pixels than the window has points, which is
    // why handle() multiplies mouse positions by the pixel ratio.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (mOptions.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    mWindow = SDL_CreateWindow("Twenty-nine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               mOptions.width, mOptions.height, flags);
    if (!mWindow) {
        Log::error(std::string("cannot open a window: ") + SDL_GetError(), LogAudience::User);
        return false;
    }
    SDL_SetWindowMinimumSize(mWindow, 320, 240);
    setWindowIcon();
    if (!createRenderer()) return false;

    // The measurer and the node renderer are built on the fonts, so those come first. The screen
    // is updated before the world is given it, so that the world meets real sizes from the start.
    mFonts = std::make_unique<Fonts>();
    mMeasurer = std::make_unique<TtfTextMeasurer>(*mFonts);
    mScreen = std::make_unique<SdlScreen>();
    mScreen->update(mWindow, mRenderer);
    mLinks = std::make_unique<SdlLinkOpener>();
    mAudio = std::make_unique<SdlAudio>();
    mNodeRenderer = std::make_unique<NodeRenderer>(mRenderer, *mFonts);
    mWorld.setScreen(mScreen.get());
    mWorld.setTextMeasurer(mMeasurer.get());
    mWorld.setLinks(mLinks.get());
    mWorld.setAudio(mAudio.get());
    return true;
}

void DesktopApp::setWindowIcon() {
    // Painted by the code that makes the installed icon set, at the size title bars use.
    art::Canvas canvas(64, 64);
    art::paintIcon(canvas);
    std::vector<std::uint8_t> rgba = canvas.toRgba8();
    // The surface borrows the memory of rgba, which must outlive it. SDL keeps its own copy for
    // the window, so both can go when this returns. Without a surface the window merely has no
    // icon of ours.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), 64, 64, 32, 64 * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(mWindow, icon);
    SDL_FreeSurface(icon);
}

// Software is used when asked for, or in Auto when no GPU render node is found. Otherwise an
// accelerated renderer is tried; Auto gives it up again if its OpenGL turns out to run on the CPU,
// while an explicit choice keeps it. If none can be made, software is the fallback even for an
// explicit choice.
bool DesktopApp::createRenderer() {
    bool software = mOptions.renderer == RendererChoice::Software ||
                    (mOptions.renderer == RendererChoice::Auto && !hasGpuRenderNode());
    if (!software) {
#ifdef __EMSCRIPTEN__
        // The page presents at its animation frames: there is no swap to wait for.
        const Uint32 accelerated = SDL_RENDERER_ACCELERATED;
#else
        const Uint32 accelerated = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
#endif
        mRenderer = SDL_CreateRenderer(mWindow, -1, accelerated);
        if (mRenderer && mOptions.renderer == RendererChoice::Auto) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(mRenderer, &info);
            // Comparing six characters matches SDL's "opengl" as well as "opengles2".
            if (std::strncmp(info.name, "opengl", 6) == 0 && isSoftwareGl()) {
                Log::info(
                    "renderer: OpenGL is a software rasteriser here; using the software renderer");
                SDL_DestroyRenderer(mRenderer);
                mRenderer = nullptr;
                software = true;
            }
        }
        // The software flag tells a renderer that could not be made from one just destroyed above,
        // which has already been logged and left no SDL error.
        if (!mRenderer && !software) {
            Log::error(std::string("renderer: no accelerated renderer (") + SDL_GetError() +
                       "); using software");
            software = true;
        }
    }
    if (software) {
        // Without this SDL keeps an OpenGL texture behind the window surface.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!mRenderer) {
        Log::error(std::string("cannot create a renderer: ") + SDL_GetError(), LogAudience::User);
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(mRenderer, &info);
    mRendererName = info.name ? info.name : "?";
    // Decided by the renderer actually obtained, not the one requested, so a fallback to software
    // also draws by changed rectangles.
    mDrawChangesOnly = mRendererName == "software";
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
    Log::info("renderer: " + mRendererName);
    return true;
}

// A new size changes the layout as well as the picture, so the world gets a frame and not just a
// redraw.
void DesktopApp::resized() {
    mScreen->update(mWindow, mRenderer);
    mNeedFrame = mNeedDraw = true;
}

void DesktopApp::followView() {
    // A scene laid out for another shape (the portrait table) letterboxes to its own aspect.
    const float narrowest = mWorld.view().narrowestAspect;
    // This runs at every draw. Without the early return resized() would ask for another frame each
    // time and the loop would never sleep.
    if (mScreen->narrowestAspect() == narrowest) return;
    mScreen->setNarrowestAspect(narrowest);
    resized();
}

void DesktopApp::toggleFullscreen() {
    bool full = SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(mWindow, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    resized();
}

// Gives a finger the lowest number from 1 up that no other finger holds: with 1 and 3 in use a new
// finger gets 2. The number stays the same until the finger lifts. With create false an unknown
// finger gives -1, so a move or lift whose press was not seen is ignored.
int DesktopApp::touchIdFor(long long finger, bool create) {
    auto it = mFingers.find(finger);
    if (it != mFingers.end()) return it->second;
    if (!create) return -1;
    int id = 1;  // the mouse is touch 0
    for (bool taken = true; taken; ++id) {
        taken = false;
        for (auto& [f, used] : mFingers)
            if (used == id) taken = true;
        // Leaves before the loop's ++id, which would otherwise step past the free number just
        // found.
        if (!taken) break;
    }
    mFingers[finger] = id;
    return id;
}

// Positions are output pixels counted from the view's corner. Besides asking for a frame this
// marks input as waiting, which keeps catchUp() from handling it in a frame of the past.
void DesktopApp::queuePointer(int touchId, int phase, float x, float y) {
    PointerEvent e;
    e.touchId = touchId;
    e.phase = phase == kDown ? PointerPhase::Down
                             : (phase == kMove ? PointerPhase::Move : PointerPhase::Up);
    e.screenPx = {x, y};
    mWorld.input().queuePointer(e);
    mNeedFrame = mInputWaiting = true;
}

void DesktopApp::handle(const SDL_Event& e) {
    // Mouse positions come in window points: times the ratio they are output pixels, less the
    // view's corner they are view pixels. At ratio 2 with the view starting at 40, a mouse x of
    // 100 becomes 160.
    const float ratio = mScreen->pixelRatio();
    const float ox = float(mScreen->viewX()), oy = float(mScreen->viewY());
    switch (e.type) {
        case SDL_QUIT:
            mQuit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
                resized();
                if (mNodeRenderer) mNodeRenderer->forgetShown();  // a new window surface
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                // The world has not changed, so a draw without a frame will do. The node renderer
                // must forget what it has shown, or drawing by changes would find nothing to
                // repaint.
                mNeedDraw = true;
                if (mNodeRenderer) mNodeRenderer->forgetShown();
            }
            break;
        case SDL_KEYDOWN:
            // A held key counts as one press until it is released.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                mWorld.input().queueBack();
                mNeedFrame = mInputWaiting = true;
            } else if (e.key.keysym.sym == SDLK_F11) {
                toggleFullscreen();
            } else if (auto key = gameKey(e.key.keysym.sym, e.key.keysym.mod)) {
                mWorld.input().queueKey(*key);
                mNeedFrame = mInputWaiting = true;
            }
            break;
        case SDL_KEYUP:
            if (auto key = gameKey(e.key.keysym.sym, e.key.keysym.mod)) {
                mWorld.input().queueKeyUp(key->key);
                mNeedFrame = mInputWaiting = true;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mMouseDown = true;
            // Keeps motion and the release coming when a drag leaves the window; without it the
            // press could stay down.
            SDL_CaptureMouse(SDL_TRUE);
            queuePointer(0, kDown, float(e.button.x) * ratio - ox, float(e.button.y) * ratio - oy);
            break;
        case SDL_MOUSEMOTION:
            // Hovering moves nothing: only a held button is passed on.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mMouseDown) break;
            queuePointer(0, kMove, float(e.motion.x) * ratio - ox, float(e.motion.y) * ratio - oy);
            break;
        case SDL_MOUSEBUTTONUP:
            // A release with no press seen before it is dropped, so the world gets no Up without
            // its Down.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mMouseDown)
                break;
            mMouseDown = false;
            SDL_CaptureMouse(SDL_FALSE);
            queuePointer(0, kUp, float(e.button.x) * ratio - ox, float(e.button.y) * ratio - oy);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const float x = e.tfinger.x * float(mScreen->widthPx()),
                        y = e.tfinger.y * float(mScreen->heightPx());
            const int id = touchIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            queuePointer(id,
                         e.type == SDL_FINGERDOWN ? kDown : (e.type == SDL_FINGERUP ? kUp : kMove),
                         x, y);
            // Freed only after the Up has been queued under this number; the next finger may then
            // take it.
            if (e.type == SDL_FINGERUP) mFingers.erase(e.tfinger.fingerId);
            break;
        }
        default:
            break;
    }
}

bool DesktopApp::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !mQuit;
}

// followView() comes first because it can change the view's position and size, which are read
// right after. It can also set mNeedDraw, so that flag is cleared last.
void DesktopApp::draw() {
    followView();
    mNodeRenderer->draw(mWorld, mScreen->viewX(), mScreen->viewY(), mScreen->widthPx(),
                        mScreen->heightPx());
    mNeedDraw = false;
}

// Returns whether anything reached the window; frameAndDraw() leaves frames that changed nothing
// out of its statistics.
bool DesktopApp::drawAndPresent() {
    if (!mDrawChangesOnly) {
        draw();
        SDL_RenderPresent(mRenderer);
        return true;
    }
    // In software only what changed is drawn and handed to the window; an unchanged
    // picture is not shown again at all.
    followView();
    const std::vector<SDL_Rect> rects = mNodeRenderer->drawChanges(
        mWorld, mScreen->viewX(), mScreen->viewY(), mScreen->widthPx(), mScreen->heightPx());
    mNeedDraw = false;
    if (rects.empty()) return false;
    // SDL batches drawing commands. They must be carried out on the window surface before its
    // rectangles are copied to the window.
    SDL_RenderFlush(mRenderer);
    SDL_UpdateWindowSurfaceRects(mWindow, rects.data(), int(rects.size()));
    return true;
}

void DesktopApp::redraw() {
    // Painting is budgeted per frame, large pictures painted on the worker; keep going until
    // no stand-in is left.
    for (int i = 0; i < 64; ++i) {
        draw();
        if (!mNodeRenderer->wantsRepaint()) break;
        mNodeRenderer->cache().waitForPainting();
    }
}

// The hook runs before the world, so input it queues is taken in this same frame. The flags are
// cleared afterwards, which covers requests made while the frame ran.
void DesktopApp::frame(double t) {
    if (beforeFrame) beforeFrame();
    mWorld.frame(t);
    mNeedFrame = mInputWaiting = false;
}

void DesktopApp::frameAndDraw(double t) {
    const double cpu0 = mOptions.frameStats ? threadCpuMs() : 0;
    // Read before the frame runs: the frame that finishes the last movement counts as moving, and
    // one that starts a movement from rest counts as still.
    const bool moving = mWorld.tweens().activeCount() > 0;
    frame(t);
    const bool drawn = drawAndPresent();
    if (!mFirstFrameLogged) {
        // The first frame paints the whole window: told apart from the frames after it.
        mFirstFrameLogged = true;
        Log::info("first frame presented " + std::to_string(int(std::lround(msSinceStart()))) +
                  " ms after start");
        if (mOptions.frameStats) mFirstFrameMs.push_back(threadCpuMs() - cpu0);
    } else if (mOptions.frameStats && drawn) {
        (moving ? mMovingFrameMs : mStillFrameMs).push_back(threadCpuMs() - cpu0);
    }
    if (!mCompleteFrameLogged && !mNodeRenderer->wantsRepaint()) {
        mCompleteFrameLogged = true;
        Log::info("first complete frame presented " +
                  std::to_string(int(std::lround(msSinceStart()))) + " ms after start");
    }
}

// Runs, without drawing, the frames that fell between the world's last frame and now, in steps of
// 1/60 of a game second. At speed 4 and 60 presented frames a second, about three are run here and
// the caller runs the one at now. This keeps timed events and movements in small steps at high
// speeds.
void DesktopApp::catchUp(double now) {
    // What a player pressed or typed is taken at the moment it came: a frame of the past would
    // start its answer there and run the answer's first seconds unseen, up to now.
    if (mInputWaiting) return;
    // At speed 100 a presented frame spans 100/60 game seconds, which is 100 steps. After a longer
    // gap the rest is skipped and the caller's frame jumps to now.
    constexpr int kMostFrames = 120;  // a speed of 100 at 60 presented frames a second
    double t = mWorld.frameTime();
    for (int i = 0; i < kMostFrames; ++i) {
        t += kFrameSeconds;
        if (t >= now) return;
        if (!wantsFrameAt(t)) {
            // Nothing to do until the next due work: straight on to it.
            const std::optional<double> due = mWorld.nextDueTime();
            if (!due || *due >= now) return;
            t = std::max(t, *due);
        }
        frame(t);
    }
}

// Not a pure question: due work sets mNeedFrame, which stays set until frame() clears it. A frame
// put off by the rate cap is therefore still wanted on the next pass.
bool DesktopApp::wantsFrameAt(double now) {
    std::optional<double> due = mWorld.nextDueTime();
    if (due && *due <= now) mNeedFrame = true;
    return mNeedFrame || animating();
}

bool DesktopApp::animating() const {
    auto& w = const_cast<World&>(mWorld);
    return w.wantsFrame() || w.tweens().activeCount() > 0 || mNodeRenderer->wantsRepaint() ||
           w.input().hasQueued() || bool(beforeFrame) || (keepAnimating && keepAnimating(w));
}

// The inverse of the mouse conversion in handle(): view pixel 160 with the view at 40 and ratio 2
// gives back window point 100.
Vec2 DesktopApp::windowPointOf(Vec2 worldPoint) const {
    const Vec2 px = mWorld.worldToScreen(worldPoint);
    const float ratio = mScreen->pixelRatio();
    return {(px.x + float(mScreen->viewX())) / ratio, (px.y + float(mScreen->viewY())) / ratio};
}

bool DesktopApp::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    SDL_GetRendererOutputSize(mRenderer, &width, &height);
    rgba.assign(std::size_t(width) * height * 4, 0);
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ABGR8888, rgba.data(),
                             width * 4) != 0) {
        Log::error(std::string("screenshot: cannot read the window: ") + SDL_GetError(),
                   LogAudience::User);
        return false;
    }
    // The window's own alpha has no meaning for a picture, so every fourth byte is made opaque.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool DesktopApp::saveScreenshot(const std::string& path) {
    // Draw afresh: a presented software frame may no longer be readable.
    redraw();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!readPixels(px, w, h)) return false;
    // Presented only after reading, because the back buffer's contents are not guaranteed once it
    // has been shown.
    SDL_RenderPresent(mRenderer);
    if (!art::writePng(path, w, h, px.data())) return false;
    Log::info("screenshot saved to " + path, LogAudience::User);
    return true;
}

// One pass of the loop, which never sleeps itself: it tells the caller whether to finish, go on or
// wait, and for how long in real seconds. Events are taken in before the clock is read, so a frame
// run in this pass already sees them.
DesktopApp::Pass DesktopApp::step() {
    if (mQuit || mWorld.quitRequested() || !pumpEvents()) return {Pass::Finished};
    const bool wantShot = !mOptions.screenshotPath.empty();
    double now = mClock.now();
    // The time for the screenshot is game time. Its frame is run whether or not one is wanted and
    // without regard to the rate cap.
    if (wantShot && now >= mOptions.screenshotAfter) {
        catchUp(now);
        frameAndDraw(now);
        const bool saved = saveScreenshot(mOptions.screenshotPath);
        logAllFrameStats();
        return {Pass::Finished, 0, saved ? 0 : 1, true};
    }
    const bool frameWanted = wantsFrameAt(now);
    double real = realSeconds();
    // A negative mAudioPollAt means no poll is scheduled, and the audio is then polled on every
    // pass; otherwise not before the time it asked for.
    if (mAudioPollAt < 0 || real >= mAudioPollAt) {
        auto again = mAudio->poll();
        mAudioPollAt = again ? real + *again : -1;
    }
    if (frameWanted) {
        // Never more often than the 60 Hz cap, even when vsync is not there.
        if (capFrameRate && mLastFrameReal >= 0 && real - mLastFrameReal < kFrameSeconds * 0.98)
            return {Pass::TooSoon, kFrameSeconds - (real - mLastFrameReal)};
        mLastFrameReal = real;
        catchUp(now);
        frameAndDraw(now);
        return {Pass::Drew};
    } else if (mNeedDraw) {
        drawAndPresent();
    }

    // Nothing moves: sleep until input, the next due event or the audio device's close.
    double wait = 3600;
    // Due times are in game seconds and the wait is in real ones, hence the division: work due in
    // 2 game seconds at speed 4 means sleeping 0.5 s. The audio time below is real already.
    if (auto next = mWorld.nextDueTime()) wait = std::min(wait, (*next - now) / mClock.speed());
    if (wantShot) wait = std::min(wait, (mOptions.screenshotAfter - now) / mClock.speed());
    if (mAudioPollAt >= 0) wait = std::min(wait, mAudioPollAt - real);
    return {Pass::Idle, std::max(0.0, wait)};
}

// A screenshot pass returns its own status without finish(): its statistics are already logged,
// and the preferences are not saved.
int DesktopApp::run() {
    for (;;) {
        const Pass pass = step();
        if (pass.kind == Pass::Finished) {
            if (pass.screenshotTaken) return pass.status;
            break;
        }
        // Rounded up so that the loop does not wake just before the work is due and find nothing
        // to do.
        const int ms = int(std::ceil(pass.seconds * 1000));
        if (pass.kind == Pass::TooSoon) {
            // With a null event SDL leaves what arrived in the queue, where the next step() picks
            // it up.
            SDL_WaitEventTimeout(nullptr, ms);
        } else if (pass.kind == Pass::Idle) {
            SDL_Event e;
            // Here the event is taken off the queue, so it must be handled at once or it would be
            // lost. The wait is at least 1 ms, so an idle pass does not spin.
            if (SDL_WaitEventTimeout(&e, std::max(1, ms))) handle(e);
        }
    }
    finish();
    return 0;
}

void DesktopApp::finish() {
    mWorld.preferences().save();
    logAllFrameStats();
}

// Lists without samples print nothing, so without the frame statistics option this logs nothing.
void DesktopApp::logAllFrameStats() const {
    logFrameStats("first frame", mFirstFrameMs);
    logFrameStats("cards moving", mMovingFrameMs);
    logFrameStats("nothing moving", mStillFrameMs);
}

}  // namespace eng::sdl
