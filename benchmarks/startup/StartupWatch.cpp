// Starts a program and reports, from outside it, how long it took until its window was mapped on the
// X display and how much memory it used at most.
//
//   startup-watch [--settle-ms N] [--timeout-ms N] TITLE PROGRAM [ARGUMENT...]
//
// Prints "<milliseconds from spawn to map> <peak resident kilobytes>" on one line. The clock starts
// just before fork; the map is the first MapNotify on the root window of a window whose name is TITLE,
// so the program itself is not changed or asked anything. After the map the program is left to draw
// for the settle time (the first paint belongs to start-up), then ended with SIGTERM; the peak memory
// is its maximum resident set as wait4 reports it, as /usr/bin/time does.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

int Usage() {
    std::fprintf(stderr,
                 "usage: startup-watch [--settle-ms N] [--timeout-ms N] TITLE PROGRAM [ARGUMENT...]\n");
    return 2;
}

bool HasName(Display* display, Window window, const std::string& title) {
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr) {
        return false;
    }
    const bool same = title == name;
    XFree(name);
    return same;
}

// Ignores errors about windows that vanished between the event and the question.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    int settleMs = 400;
    int timeoutMs = 30000;
    int next = 1;
    while (next + 1 < argc && std::string_view(argv[next]).starts_with("--")) {
        const std::string_view flag = argv[next];
        if (flag == "--settle-ms") {
            settleMs = std::atoi(argv[next + 1]);
        } else if (flag == "--timeout-ms") {
            timeoutMs = std::atoi(argv[next + 1]);
        } else {
            return Usage();
        }
        next += 2;
    }
    if (argc - next < 2) {
        return Usage();
    }
    const std::string title = argv[next];
    char** program = argv + next + 1;

    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup-watch: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    // Without a window manager a top-level window is a child of the root, so its map is seen here.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("startup-watch: fork");
        return 1;
    }
    if (child == 0) {
        execvp(program[0], program);
        std::perror("startup-watch: exec");
        _exit(127);
    }

    double mappedMs = -1;
    const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
    while (mappedMs < 0 && Clock::now() < deadline) {
        while (XPending(display) > 0 && mappedMs < 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && HasName(display, event.xmap.window, title)) {
                mappedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            }
        }
        if (mappedMs >= 0) {
            break;
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            std::fprintf(stderr, "startup-watch: %s ended before its window was mapped\n", program[0]);
            return 1;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 5);
    }

    if (mappedMs >= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    }
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(display);
    if (mappedMs < 0) {
        std::fprintf(stderr, "startup-watch: no window named \"%s\" was mapped in time\n", title.c_str());
        return 1;
    }
    std::printf("%.1f %ld\n", mappedMs, usage.ru_maxrss);
    return 0;
}
