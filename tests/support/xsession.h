// A virtual X screen (Xvfb) of a test's own, with real input, a window manager and pictures of the
// screen.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <functional>
#include <sys/types.h>

typedef struct _XDisplay Display;

namespace testsupport {

// A virtual screen of its own (Xvfb) for tests that need the real window system: real input
// events through the XTEST extension, what the window manager does, pictures of the screen.
// Start it before the application object, so Qt connects to it:
//
//     testsupport::XSession x(1024, 768);
//     x.start();                   // sets DISPLAY and QT_QPA_PLATFORM=xcb
//     QApplication app(argc, argv);
//     x.startWindowManager();      // openbox, when a test needs one
class XSession {
public:
    XSession(int width, int height);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // False (with the reason in error()) when Xvfb could not be started.
    bool start();
    // Starts openbox and returns once it has finished starting: it manages the screen and answers.
    bool startWindowManager();
    const QString& error() const { return error_; }
    QString displayName() const { return QStringLiteral(":%1").arg(number_); }

    // Input as a person gives it, in screen pixels; each returns once the server has it.
    void moveTo(QPoint screen);
    void press(int button);
    void release(int button);
    void click(QPoint screen, int button = 1);
    void key(unsigned long keysym);
    void type(const QString& text);

    // The window the server gives the keyboard to, and the window manager's view: the active
    // window and its clients from the bottom up.
    unsigned long inputFocus();
    unsigned long activeWindow();
    QList<unsigned long> stacking();
    // The windows the server shows at the top level, from the bottom up: without a window manager,
    // the application's own windows (with one, its frames).
    QList<unsigned long> mappedStacking();
    // The transient-for relation the window manager sees on a client window (0 when none).
    unsigned long transientFor(unsigned long window);
    // Where a point of a window is on the screen, from the server: the application's own idea of
    // its windows' positions lags behind while the window manager moves or frames them.
    QPoint toScreen(unsigned long window, QPoint inWindow);

    // Returns once the application and the window manager have handled the input given so far and
    // everything it set off between them: the window manager's view (active window, stacking) and
    // the keyboard focus stay the same through two rounds in which the application's requests
    // reach the server and the window manager answers a request sent after them. Read that view
    // then, once: while they are still at work the active window passes through none, and a check
    // made earlier sees the state from before the input. False when they keep changing it.
    bool settle();
    // What the screen shows, from the server itself.
    QImage screenshot();

private:
    unsigned long windowProperty(unsigned long window, const char* name, QList<unsigned long>* all);
    // Returns once the window manager has handled everything that reached the server before.
    bool syncWithWindowManager();

    int width_, height_;
    int number_ = -1;
    pid_t xvfb_ = 0, wm_ = 0;
    Display* dpy_ = nullptr;
    QString error_;
};

// The main of a test binary on its own virtual screen (1024 x 768): with --wm, openbox manages it
// from before the application starts, as on a terminal's desktop. `run` makes the application and
// runs the tests, with the arguments less --wm; `session` points at the screen meanwhile.
int runOnXSession(int argc, char** argv, XSession*& session,
                  const std::function<int(int& argc, char** argv, bool managed)>& run);

} // namespace testsupport
