// SPDX-FileCopyrightText: 2026 Morvellan developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "x11_frame.h"

#include <QAbstractNativeEventFilter>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace morvellan {

namespace {

// Qt's own connection, borrowed: nothing here may close it. It is null before the application
// object exists, after it is gone and on platforms other than xcb, and the callers then leave X11
// alone.
xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

// An atom the server did not return stays XCB_ATOM_NONE, which AskForFrameExtents checks before it
// sends its request.
struct Atoms {
    xcb_atom_t supported = XCB_ATOM_NONE; // _NET_SUPPORTED, on the root: what the manager offers
    xcb_atom_t request = XCB_ATOM_NONE; // _NET_REQUEST_FRAME_EXTENTS
    xcb_atom_t extents = XCB_ATOM_NONE; // _NET_FRAME_EXTENTS: left, right, top, bottom
};

// Interned once, with one round trip for all three.
const Atoms& NetAtoms(xcb_connection_t* connection)
{
    // Filled by the first call with that call's connection; later calls get the same atoms,
    // whatever connection they pass.
    static const Atoms atoms = [connection] {
        const char* names[] = {"_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS"};
        xcb_intern_atom_cookie_t cookies[3];
        // All requests go out before the first reply is awaited; waiting inside this loop would
        // cost a round trip for each name.
        for (int i = 0; i < 3; ++i) {
            cookies[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(names[i])), names[i]);
        }
        xcb_atom_t found[3] = {XCB_ATOM_NONE, XCB_ATOM_NONE, XCB_ATOM_NONE};
        for (int i = 0; i < 3; ++i) {
            if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr)) {
                found[i] = reply->atom;
                std::free(reply);
            }
        }
        return Atoms{found[0], found[1], found[2]};
    }();
    return atoms;
}

// The window's _NET_FRAME_EXTENTS in the X server's pixels, if the manager has set it.
std::optional<QMargins> ExtentsOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t extents)
{
    // The length 4 counts 32-bit units, so a full answer is 16 bytes.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    if (reply == nullptr) {
        return std::nullopt;
    }
    std::optional<QMargins> found;
    // A window without the property still gets a reply, with format 0 and no value, so a non-null
    // reply alone does not prove that extents are there.
    if (reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
        // bottom: 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4).
        found = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    std::free(reply);
    return found;
}

// From the X server's pixels to Qt's, where Qt scales the window.
QMargins InQtPixels(const QMargins& margins, const QWidget& window)
{
    const qreal ratio = window.devicePixelRatioF();
    // Rounded to the nearest pixel, halves away from zero: at a ratio of 2, a 37 pixel title bar
    // gives 18.5 and so 19.
    const auto scaled = [ratio](int side) { return int(std::lround(side / ratio)); };
    return QMargins(scaled(margins.left()), scaled(margins.top()), scaled(margins.right()), scaled(margins.bottom()));
}

// Asks the server, so the root is that of the window's own screen; XCB_WINDOW_NONE when the window
// cannot be queried.
xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    const xcb_window_t root = reply != nullptr ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(reply);
    return root;
}

// Looks through at most the first 4096 atoms of the list; a missing list or a failed read counts
// as not offered.
bool Offers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported, xcb_atom_t what)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr);
    if (reply == nullptr) {
        return false;
    }
    bool offered = false;
    if (reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes, 4 for each atom: 12 bytes are 3 atoms.
        const int count = xcb_get_property_value_length(reply) / 4;
        offered = std::find(atoms, atoms + count, what) != atoms + count;
    }
    std::free(reply);
    return offered;
}

} // namespace

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

std::optional<QMargins> AskForFrameExtents(QWidget& window, int timeoutMs)
{
    xcb_connection_t* connection = Connection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    // winId() creates the native window if there is none yet, so the manager has an id to answer
    // for before anything is mapped.
    const auto id = xcb_window_t(window.winId());
    const Atoms& atoms = NetAtoms(connection);
    const xcb_window_t root = RootOf(connection, id);
    // a manager that does not list the request (or no manager at all) would never answer
    if (root == XCB_WINDOW_NONE || atoms.request == XCB_ATOM_NONE ||
        !Offers(connection, root, atoms.supported, atoms.request)) {
        return std::nullopt;
    }
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = atoms.request;
    // Sent to the root with the substructure masks, because that is where a window manager
    // listens; the window itself is named inside the event.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    // The manager sets the property on the unmapped window as soon as it reads the request: well under
    // a millisecond on an idle machine. Its PropertyNotify goes to Qt's own event reader, so the
    // property itself is read until it is there.
    const QDeadlineTimer deadline(timeoutMs);
    // The property is read before the deadline is checked, so even a timeout of 0 gets one look.
    // The loop blocks the calling thread and runs no Qt events.
    for (;;) {
        if (const std::optional<QMargins> extents = ExtentsOf(connection, id, atoms.extents)) {
            return InQtPixels(*extents, window);
        }
        if (deadline.hasExpired()) {
            return std::nullopt;
        }
        QThread::usleep(500);
    }
}

// Installed on the whole application, it sees the events of every window and picks out its own by
// id_. It returns false on each path, so Qt still handles everything.
class FrameExtentsWatch::Filter final : public QAbstractNativeEventFilter {
public:
    Filter(QWidget& window, Handlers handlers)
        : window_(window)
        , id_(xcb_window_t(window.winId()))
        , handlers_(std::move(handlers))
    {
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        constexpr uint8_t kSent = 0x80; // sent by another client, the window manager
        // Compares the whole byte, sent bit included: ConfigureNotify is 22, so only 150 matches.
        // The server's own notices carry a place relative to the parent, which inside a frame is
        // not the place on the screen.
        if (event->response_type == (XCB_CONFIGURE_NOTIFY | kSent)) {
            const auto* notice = static_cast<const xcb_configure_notify_event_t*>(message);
            if (notice->window == id_) {
                const qreal ratio = window_.devicePixelRatioF();
                handlers_.placed(QPoint(int(std::lround(notice->x / ratio)), int(std::lround(notice->y / ratio))));
            }
            return false;
        }
        // Here the sent bit is masked off, so a property notice counts whoever sent it.
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
        xcb_connection_t* connection = Connection();
        // The null check must come first, as NetAtoms needs a connection. A deleted property is
        // passed over, since there is no value left to read.
        if (connection == nullptr || change->atom != NetAtoms(connection).extents || change->window != id_ ||
            change->state != XCB_PROPERTY_NEW_VALUE) {
            return false;
        }
        // The event carries no value, so it is asked for now; if the property has gone in the
        // meantime, no handler is called.
        if (const std::optional<QMargins> extents = ExtentsOf(connection, change->window, change->atom)) {
            handlers_.framed(InQtPixels(*extents, window_));
        }
        return false; // Qt hears of it too
    }

private:
    // Held by reference and used at each event, so the window must outlive the watch.
    QWidget& window_;
    const xcb_window_t id_;
    // Both functions must be set: they are called without a check, and an empty std::function
    // throws.
    Handlers handlers_;
};

FrameExtentsWatch::FrameExtentsWatch(QWidget& window, Handlers handlers)
    : filter_(std::make_unique<Filter>(window, std::move(handlers)))
{
    // Without X11 the filter is built but not installed, so neither handler is called.
    if (Connection() != nullptr) {
        qGuiApp->installNativeEventFilter(filter_.get());
    }
}

FrameExtentsWatch::~FrameExtentsWatch()
{
    // The application may be gone before the watch. Removing a filter that was not installed does
    // nothing.
    if (qGuiApp != nullptr) {
        qGuiApp->removeNativeEventFilter(filter_.get());
    }
}

} // namespace morvellan
