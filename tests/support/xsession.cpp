// The virtual X screen: Xvfb and openbox started and stopped, XTEST input, and the server's own view
// of its windows.
#include "xsession.h"

// Qt before Xlib, whose macros clash with Qt's names.
#include <QDeadlineTimer>
#include <QGuiApplication>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testsupport {

namespace {

pid_t spawn(const QList<QByteArray>& argv, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    // The child: its own process group, so nothing but it is signalled at the end.
    setpgid(0, 0);
    // Gone with the test, however it ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    if (!qEnvironmentVariableIsSet("VX_X_VERBOSE")) {
        dup2(null, 1);
        dup2(null, 2);
    }
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd) close(fd);
    std::vector<char*> args;
    for (const QByteArray& a : argv)
        args.push_back(const_cast<char*>(a.constData()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

// Waits for a condition on the server, a bounded number of times.
template <class F> bool waitFor(F done, int tries = 500) {
    for (int i = 0; i < tries; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

} // namespace

XSession::XSession(int width, int height) : width_(width), height_(height) {}

XSession::~XSession() {
    if (dpy_) XCloseDisplay(dpy_);
    stop(wm_);
    stop(xvfb_);
}

bool XSession::start() {
    // Xvfb picks a free display number and writes it to the pipe once it accepts clients.
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "no pipe";
        return false;
    }
    const QByteArray screen = QByteArray::number(width_) + "x" + QByteArray::number(height_) + "x24";
    xvfb_ = spawn({"Xvfb", "-displayfd", QByteArray::number(fds[1]), "-screen", "0", screen, "-nolisten",
                   "tcp", "-noreset", "+extension", "XTEST"},
                  fds[1]);
    close(fds[1]);
    QByteArray got;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        got += c;
    close(fds[0]);
    bool ok = false;
    number_ = got.trimmed().toInt(&ok);
    if (!ok) {
        error_ = "Xvfb did not start (install it with scripts/install-deps)";
        stop(xvfb_);
        return false;
    }
    qputenv("DISPLAY", displayName().toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    dpy_ = XOpenDisplay(displayName().toLatin1().constData());
    if (!dpy_) {
        error_ = "cannot open " + displayName();
        return false;
    }
    return true;
}

bool XSession::startWindowManager() {
    wm_ = spawn({"openbox", "--sm-disable"});
    // Managing the screen, it names itself on the root window.
    const bool up = waitFor(
        [this] { return windowProperty(DefaultRootWindow(dpy_), "_NET_SUPPORTING_WM_CHECK", nullptr) != 0; });
    if (!up) {
        error_ = "openbox did not start (install it with scripts/install-deps)";
        return false;
    }
    // It names itself early in its start; windows mapped before it has finished starting may never
    // be managed (nor shown). It answers requests once it has.
    if (!syncWithWindowManager()) {
        error_ = "openbox did not finish starting";
        return false;
    }
    return true;
}

void XSession::moveTo(QPoint screen) {
    XTestFakeMotionEvent(dpy_, -1, screen.x(), screen.y(), CurrentTime);
    XSync(dpy_, False);
}

void XSession::press(int button) {
    XTestFakeButtonEvent(dpy_, unsigned(button), True, CurrentTime);
    XSync(dpy_, False);
}

void XSession::release(int button) {
    XTestFakeButtonEvent(dpy_, unsigned(button), False, CurrentTime);
    XSync(dpy_, False);
}

void XSession::click(QPoint screen, int button) {
    moveTo(screen);
    press(button);
    release(button);
}

void XSession::key(unsigned long keysym) {
    const KeyCode code = XKeysymToKeycode(dpy_, keysym);
    XTestFakeKeyEvent(dpy_, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy_, code, False, CurrentTime);
    XSync(dpy_, False);
}

void XSession::type(const QString& text) {
    for (const QChar ch : text)
        key(ch.unicode()); // Latin-1 key symbols are their characters
}

unsigned long XSession::inputFocus() {
    Window w = 0;
    int revert = 0;
    XGetInputFocus(dpy_, &w, &revert);
    return w;
}

unsigned long XSession::windowProperty(unsigned long window, const char* name, QList<unsigned long>* all) {
    const Atom atom = XInternAtom(dpy_, name, False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(dpy_, window, atom, 0, 4096, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success ||
        !data)
        return 0;
    unsigned long first = 0;
    if (format == 32 && count > 0) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        first = values[0];
        if (all)
            for (unsigned long i = 0; i < count; ++i)
                all->append(values[i]);
    }
    XFree(data);
    return first;
}

unsigned long XSession::activeWindow() {
    XSync(dpy_, False);
    return windowProperty(DefaultRootWindow(dpy_), "_NET_ACTIVE_WINDOW", nullptr);
}

QList<unsigned long> XSession::stacking() {
    QList<unsigned long> out;
    XSync(dpy_, False);
    windowProperty(DefaultRootWindow(dpy_), "_NET_CLIENT_LIST_STACKING", &out);
    return out;
}

QList<unsigned long> XSession::mappedStacking() {
    XSync(dpy_, False);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    QList<unsigned long> out;
    if (!XQueryTree(dpy_, DefaultRootWindow(dpy_), &root, &parent, &children, &count)) return out;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy_, children[i], &a) && a.map_state == IsViewable) out << children[i];
    }
    if (children) XFree(children);
    return out;
}

unsigned long XSession::transientFor(unsigned long window) {
    Window owner = 0;
    return XGetTransientForHint(dpy_, window, &owner) ? owner : 0;
}

QPoint XSession::toScreen(unsigned long window, QPoint inWindow) {
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(dpy_, window, DefaultRootWindow(dpy_), inWindow.x(), inWindow.y(), &x, &y, &child);
    return {x, y};
}

bool XSession::syncWithWindowManager() {
    XSync(dpy_, False);
    if (wm_ <= 0) return true;
    // The window manager answers a request for the frame extents of a window it does not manage
    // by setting them on that window. It handles what reaches it in order, so once an answer is
    // here it has handled everything the server had before the call. Each request is for a window
    // of its own, so that a late answer cannot stand for a later call; one still starting does not
    // answer, so the request is made again while no answer comes.
    const Atom extents = XInternAtom(dpy_, "_NET_FRAME_EXTENTS", False);
    const Atom request = XInternAtom(dpy_, "_NET_REQUEST_FRAME_EXTENTS", False);
    std::vector<Window> probes;
    // Bounded only so that a window manager that died cannot hang the run.
    const QDeadlineTimer deadline(120000);
    bool answered = false;
    while (!answered && !deadline.hasExpired()) {
        const Window probe = XCreateSimpleWindow(dpy_, DefaultRootWindow(dpy_), 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(dpy_, probe, PropertyChangeMask);
        probes.push_back(probe);
        XEvent ask{};
        ask.xclient.type = ClientMessage;
        ask.xclient.window = probe;
        ask.xclient.message_type = request;
        ask.xclient.format = 32;
        XSendEvent(dpy_, DefaultRootWindow(dpy_), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &ask);
        XSync(dpy_, False);
        const QDeadlineTimer again(500);
        while (!answered && !again.hasExpired()) {
            XEvent e;
            for (Window w : probes)
                while (!answered && XCheckTypedWindowEvent(dpy_, w, PropertyNotify, &e))
                    answered = e.xproperty.atom == extents;
            if (answered) break;
            pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
            poll(&fd, 1, 10);
        }
    }
    for (Window w : probes)
        XDestroyWindow(dpy_, w);
    XSync(dpy_, False);
    return answered;
}

bool XSession::settle() {
    const auto view = [this] {
        QList<unsigned long> v = stacking();
        v << activeWindow() << inputFocus();
        return v;
    };
    QList<unsigned long> last;
    int same = 0;
    // Each round lets one more exchange between them through; a handful is all a click takes.
    for (int round = 0; round < 200; ++round) {
        // The application handles what it has and its requests reach the server.
        QGuiApplication::sync();
        if (!syncWithWindowManager()) return false;
        const QList<unsigned long> now = view();
        same = round > 0 && now == last ? same + 1 : 0;
        if (same == 2) return true;
        last = now;
    }
    return false;
}

QImage XSession::screenshot() {
    XSync(dpy_, False);
    XImage* xi = XGetImage(dpy_, DefaultRootWindow(dpy_), 0, 0, unsigned(width_), unsigned(height_),
                           AllPlanes, ZPixmap);
    if (!xi) return {};
    QImage out(width_, height_, QImage::Format_RGB32);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.setPixel(x, y, QRgb(XGetPixel(xi, x, y)) | 0xff000000u);
    XDestroyImage(xi);
    return out;
}

int runOnXSession(int argc, char** argv, XSession*& session,
                  const std::function<int(int& argc, char** argv, bool managed)>& run) {
    bool managed = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--wm")
            managed = true;
        else
            args.push_back(argv[i]);
    }
    int n = int(args.size());
    args.push_back(nullptr);
    XSession x(1024, 768);
    if (!x.start()) qFatal("%s", qPrintable(x.error()));
    if (managed && !x.startWindowManager()) qFatal("%s", qPrintable(x.error()));
    session = &x;
    const int rc = run(n, args.data(), managed);
    session = nullptr;
    return rc;
}

} // namespace testsupport
