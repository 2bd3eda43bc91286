// A private Xvfb per test process, started on first use and stopped at exit.
#include "TestDisplay.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// Pid of the server this process started, or -1 when it has none. The first caller that finds
// DISPLAY unset forks Xvfb, learns the display number through a pipe and exports it, so later
// calls return at the DISPLAY check; the exit handler ends the server.
pid_t gXvfb = -1;

void stopXvfb() {
    if (gXvfb > 0) {
        kill(gXvfb, SIGTERM);
        waitpid(gXvfb, nullptr, 0);
        gXvfb = -1;
    }
}

bool startXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        // Reached only when exec fails; _exit keeps the child from running the parent's exit
        // handlers.
        _exit(127);
    }
    // With the parent's write end closed, a child that dies gives end of file at once instead of a
    // ten-second wait.
    close(fds[1]);
    gXvfb = pid;
    std::atexit(stopXvfb);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        stopXvfb();
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace

bool ensureTestDisplay() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (std::getenv("DISPLAY") && *std::getenv("DISPLAY")) return true;
    if (gXvfb > 0 || startXvfb()) return true;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    return true;
}

int runWithDisplay(const std::string& command) {
    ensureTestDisplay();
    int status = std::system(command.c_str());
    // A shell ended by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::unique_ptr<eng::sdl::DesktopApp> openTestWindow() {
    ensureTestDisplay();
    eng::sdl::WindowOptions options;
    options.renderer = eng::sdl::RendererChoice::Software;
    auto app = std::make_unique<eng::sdl::DesktopApp>(options);
    if (!app->open()) return nullptr;
    return app;
}
