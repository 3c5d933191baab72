// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// first_pixels PROGRAM [ARGS...]: start-up as a user sees it, measured from outside the program.
// Starts PROGRAM and prints the milliseconds from starting it to the first damage (the first pixels
// drawn) of a top-level window it creates, then its peak resident memory, "first_pixels_ms N peak_kib N",
// and stops it. Needs an X display with the DAMAGE extension (Xvfb has it).
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Milliseconds(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

static int IgnoreErrors(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error; // a window may be gone before its damage is watched
    return 0;
}

static long PeakKib(pid_t pid)
{
    char path[64];
    char line[256];
    long peak = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* status = fopen(path, "r");
    if (status != NULL) {
        while (fgets(line, sizeof line, status) != NULL) {
            if (sscanf(line, "VmHWM: %ld", &peak) == 1) {
                break;
            }
        }
        fclose(status);
    }
    return peak;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: first_pixels PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "first_pixels: no X display\n");
        return 2;
    }
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        fprintf(stderr, "first_pixels: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask); // every new top-level window
    XSync(display, False);

    const double start = Milliseconds();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    double firstPixels = -1;
    long peak = -1;
    while (firstPixels < 0 && Milliseconds() - start < 20000) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == damageEvent + XDamageNotify) {
                firstPixels = Milliseconds() - start;
                break;
            }
        }
        struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, 5);
    }
    usleep(300 * 1000); // the peak is read once the window has settled
    peak = PeakKib(child);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    if (firstPixels < 0) {
        fprintf(stderr, "first_pixels: %s drew nothing within 20 s\n", argv[1]);
        return 1;
    }
    printf("first_pixels_ms %.1f peak_kib %ld\n", firstPixels, peak);
    return 0;
}
