/* Time from starting a program to its first picture on an X server's screen: the probe rectangle
 * (PX,PY) of PW x PH pixels of the root window is read back before the start, then polled with
 * XGetImage every half millisecond until enough of its pixels differ. What the program does
 * after that (more frames, writing files, closing) is not counted; it is waited for so that the
 * next start finds the screen as it was.
 * Build: cc -O2 first_frame.c -o first_frame -lX11
 * Usage: first_frame PX PY PW PH COMMAND [ARGS...]
 * Prints the milliseconds, or "none" when nothing changed within ten seconds (exit status 1). */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static int changed(XImage* a, XImage* b, int w, int h) {
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (XGetPixel(a, x, y) != XGetPixel(b, x, y)) ++n;
    return n;
}

int main(int argc, char** argv) {
    if (argc < 6) {
        fprintf(stderr, "usage: %s PX PY PW PH COMMAND [ARGS...]\n", argv[0]);
        return 2;
    }
    const int px = atoi(argv[1]), py = atoi(argv[2]), pw = atoi(argv[3]), ph = atoi(argv[4]);
    /* A window's own border or a cursor could touch a pixel or two: a frame changes many. */
    const int minChanged = pw * ph / 2 > 0 ? pw * ph / 2 : 1;
    const double timeout = 10000.0;
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "first_frame: no display\n");
        return 2;
    }
    Window root = DefaultRootWindow(d);
    XImage* base = XGetImage(d, root, px, py, pw, ph, AllPlanes, ZPixmap);
    if (!base) {
        fprintf(stderr, "first_frame: the probe lies outside the screen\n");
        return 2;
    }
    const double start = now_ms();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[5], argv + 5);
        perror("first_frame: exec");
        _exit(127);
    }
    double shown = -1.0;
    while (shown < 0.0 && now_ms() - start < timeout) {
        XImage* probe = XGetImage(d, root, px, py, pw, ph, AllPlanes, ZPixmap);
        const double at = now_ms();
        if (probe) {
            if (changed(base, probe, pw, ph) >= minChanged) shown = at - start;
            XDestroyImage(probe);
        }
        if (shown < 0.0) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) break; /* ended without a picture */
            usleep(500);
        }
    }
    if (shown < 0.0) kill(child, SIGTERM);
    waitpid(child, NULL, 0);
    XDestroyImage(base);
    XCloseDisplay(d);
    if (shown < 0.0) {
        printf("none\n");
        return 1;
    }
    printf("%.1f\n", shown);
    return 0;
}
