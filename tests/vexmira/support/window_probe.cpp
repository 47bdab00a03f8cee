/*
 * Wraps one Xlib connection of its own, opened on construction and closed on destruction. A window
 * id from FindViewable feeds Geometry, Grab, the synthetic input and the close request, each of
 * which reaches the server at once. WatchWindowCreation selects creation events on the root and
 * resets a counter, which WindowsCreatedSinceWatch then adds to by draining the queue, so the two
 * are called in that order.
 */
#include "window_probe.h"

#include <gtest/gtest.h>

#include <algorithm>

// Last: Xlib defines macros (None, Bool, Status) that clash with other headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vexmira_test {

namespace {

// Xlib's default handler ends the process on any error; a window that
// disappears between two requests is normal here, so errors are ignored and
// the requests' own results tell what happened.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Counts the mask's trailing zero bits, the shift that brings its channel down to bit 0: a mask of
// 0xFF0000 gives 16, and a mask of 0 gives 0.
int ChannelShift(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
    return static_cast<std::uint8_t>((pixel & mask) >> ChannelShift(mask));
}

}  // namespace

std::size_t Capture::CountOf(Rgb colour) const {
    return static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), colour));
}

struct WindowProbe::Connection {
    Display* display = nullptr;
};

WindowProbe::WindowProbe(const std::string& display) : connection_(new Connection) {
    // Called before the connection opens, as Xlib needs when more than one thread uses it, as the
    // viewer and this probe do.
    XInitThreads();
    // Xlib keeps one handler per process, so this also covers the viewer's connection until
    // something replaces it.
    XSetErrorHandler(IgnoreXError);
    connection_->display = XOpenDisplay(display.c_str());
    if (connection_->display == nullptr) ADD_FAILURE() << "cannot connect to X display " << display;
}

WindowProbe::~WindowProbe() {
    if (connection_->display != nullptr) XCloseDisplay(connection_->display);
}

// Looks only at the root's direct children and returns the first whose name equals the title and
// whose map state is viewable.
XWindowId WindowProbe::FindViewable(const std::string& title) {
    Display* display = connection_->display;
    if (display == nullptr) return 0;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int childCount = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children,
                   &childCount) == 0) {
        return 0;
    }
    XWindowId found = 0;
    for (unsigned int k = 0; k < childCount && found == 0; ++k) {
        char* name = nullptr;
        XWindowAttributes attributes;
        // XFetchName gives nonzero and a string to free only when the window has a name; unnamed
        // windows are skipped.
        if (XFetchName(display, children[k], &name) != 0 && name != nullptr) {
            if (title == name && XGetWindowAttributes(display, children[k], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                found = children[k];
            }
            XFree(name);
        }
    }
    if (children != nullptr) XFree(children);
    return found;
}

WindowGeometry WindowProbe::Geometry(XWindowId window) {
    Display* display = connection_->display;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return {0, 0, 0, 0};
    int left = 0, top = 0;
    Window child = 0;
    // The attributes' x and y are relative to the parent, so the origin is translated to root
    // coordinates; if this fails, left and top stay 0.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    return {left, top, attributes.width, attributes.height};
}

Capture WindowProbe::Grab(XWindowId window) {
    Display* display = connection_->display;
    Capture capture;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) return capture;
    // Reading a window that reaches beyond the screen is an X error. The
    // handler set above does not hold: the viewer's window library puts back
    // the default one, which ends the process, whenever it has caught errors
    // of its own. So such a window is not read.
    int left = 0, top = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, window, attributes.root, 0, 0, &left, &top, &child) ||
        left < 0 || top < 0 || left + attributes.width > WidthOfScreen(attributes.screen) ||
        top + attributes.height > HeightOfScreen(attributes.screen)) {
        return capture;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) return capture;
    capture.width = attributes.width;
    capture.height = attributes.height;
    capture.pixels.reserve(static_cast<std::size_t>(capture.width) * capture.height);
    // Row after row, so the index matches Capture::At: pixel (x, y) of a 400-wide capture lands at
    // y * 400 + x.
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            capture.pixels.push_back({Channel(pixel, image->red_mask),
                                      Channel(pixel, image->green_mask),
                                      Channel(pixel, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return capture;
}

void WindowProbe::RequestClose(XWindowId window) {
    Display* display = connection_->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    // A ClientMessage of type WM_PROTOCOLS whose first datum is the WM_DELETE_WINDOW atom; passing
    // False creates an atom the server lacks.
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask and no propagation, the event goes to the client that created the
    // window; the flush sends it at once.
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

namespace {

// An event over the middle of `window`, as the server would send it with
// the pointer there and no key or button held.
template <typename InputEvent>
InputEvent InputOverMiddle(Display* display, Window window, int type) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    InputEvent event{};
    event.type = type;
    event.display = display;
    event.window = window;
    event.root = DefaultRootWindow(display);
    event.time = CurrentTime;
    event.x = attributes.width / 2;
    event.y = attributes.height / 2;
    event.same_screen = True;
    return event;
}

void Send(Display* display, Window window, long mask, XEvent event) {
    // With propagate set, if no client selected `mask` on the window, the server passes the event
    // up to its ancestors.
    XSendEvent(display, window, True, mask, &event);
    XFlush(display);
}

}  // namespace

void WindowProbe::PressKey(XWindowId window, const std::string& key) {
    Display* display = connection_->display;
    XEvent event;
    event.xkey = InputOverMiddle<XKeyEvent>(display, window, KeyPress);
    event.xkey.keycode = XKeysymToKeycode(display, XStringToKeysym(key.c_str()));
    Send(display, window, KeyPressMask, event);
    event.xkey.type = KeyRelease;
    Send(display, window, KeyReleaseMask, event);
}

void WindowProbe::TurnWheel(XWindowId window, bool away) {
    Display* display = connection_->display;
    XEvent event;
    event.xbutton = InputOverMiddle<XButtonEvent>(display, window, ButtonPress);
    // X reports wheel notches as presses of buttons 4 (up) and 5 (down).
    event.xbutton.button = away ? Button4 : Button5;
    Send(display, window, ButtonPressMask, event);
    event.xbutton.type = ButtonRelease;
    Send(display, window, ButtonReleaseMask, event);
}

void WindowProbe::WatchWindowCreation() {
    Display* display = connection_->display;
    if (display == nullptr) return;
    // SubstructureNotify on the root reports a CreateNotify for each new child of the root, that
    // is, each top-level window.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True);  // drop anything from before
    createdSinceWatch_ = 0;
}

std::size_t WindowProbe::WindowsCreatedSinceWatch() {
    Display* display = connection_->display;
    if (display == nullptr) return 0;
    // A round trip, so events the server sent before answering are queued when the loop drains
    // them.
    XSync(display, False);
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        // The count adds up over calls until WatchWindowCreation resets it; other event types are
        // dropped.
        if (event.type == CreateNotify) ++createdSinceWatch_;
    }
    return createdSinceWatch_;
}

}  // namespace vexmira_test
