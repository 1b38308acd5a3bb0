/*
 * Asks the X server for the frame sizes stored on the window, and falls back to Qt's geometry
 * without an X11 connection, a native window or a well-formed answer. Each request waits for its
 * reply before going on.
 */
#include "platform/desktop/frame_extents.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstring>
#include <memory>
#include <optional>

namespace platform {

namespace {

// xcb replies are malloc'ed and the caller's to release, so plain delete would not do.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

std::optional<QMargins> announcedFrame(xcb_connection_t* connection, xcb_window_t window)
{
    static constexpr char name[] = "_NET_FRAME_EXTENTS";
    // With only-if-exists set, a name that nobody has registered comes back as no atom instead of
    // being created.
    const ReplyPointer<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, std::strlen(name), name), nullptr));
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return std::nullopt;
    const ReplyPointer<xcb_get_property_reply_t> property(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, atom->atom, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    if (!property || property->format != 32 || xcb_get_property_value_length(property.get()) != 4 * 4)
        return std::nullopt;
    const auto* extents = static_cast<const quint32*>(xcb_get_property_value(property.get()));
    // The property runs left, right, top, bottom, but QMargins takes left, top, right, bottom: 4,
    // 5, 30, 6 becomes QMargins(4, 30, 5, 6).
    return QMargins(int(extents[0]), int(extents[2]), int(extents[1]), int(extents[3]));
}

} // namespace

QMargins windowFrame(const QWidget& window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    // Tested first because winId() would create a native window that does not exist yet.
    if (connection && window.testAttribute(Qt::WA_WState_Created)) {
        if (const std::optional<QMargins> frame = announcedFrame(connection, xcb_window_t(window.winId())))
            return *frame;
    }
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

} // namespace platform
