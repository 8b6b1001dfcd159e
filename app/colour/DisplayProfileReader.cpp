/*
 * Reads a monitor's ICC profile from the root window of the default X screen over xcb, opening and
 * closing its own connection on each call. It reads the property name for the monitor index in
 * pieces until the server reports nothing left, and gives up with an empty result on any missing
 * atom, wrong format or oversized value. The platform reader passes a request on to this reader
 * only when the running Qt application uses the xcb platform.
 */
#include "DisplayProfileReader.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace cvx::colour {

namespace {

// Profiles are rarely above a few megabytes; anything past this is no
// profile worth reading.
constexpr std::uint32_t kMaxProfileBytes = 64u * 1024u * 1024u;
// Read in pieces of this many 32-bit units.
constexpr std::uint32_t kChunkUnits = 256u * 1024u;

struct ConnectionCloser {
    // Owns the connection, which is closed on every return path.
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
struct ReplyFree {
    void operator()(void* reply) const { std::free(reply); }
};

}  // namespace

X11DisplayProfileReader::X11DisplayProfileReader(QByteArray displayName)
    : fDisplayName(std::move(displayName)) {}

QByteArray X11DisplayProfileReader::PropertyName(int screenIndex) {
    QByteArray name("_ICC_PROFILE");
    // Index 0 gives "_ICC_PROFILE"; index 2 gives "_ICC_PROFILE_2".
    if (screenIndex > 0) name += '_' + QByteArray::number(screenIndex);
    return name;
}

QByteArray X11DisplayProfileReader::ScreenProfile(int screenIndex) const {
    if (screenIndex < 0) return {};
    int defaultScreen = 0;
    std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(
        xcb_connect(fDisplayName.isEmpty() ? nullptr : fDisplayName.constData(), &defaultScreen));
    // xcb_connect returns an object even when it fails, so the error check is what detects no
    // server.
    if (!connection || xcb_connection_has_error(connection.get())) return {};
    xcb_connection_t* c = connection.get();

    // Monitors of one X screen share its root window; the profiles of all of
    // them sit there.
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Walks the setup's screen list up to the default screen; a list shorter than that gives no
    // profile.
    for (int i = 0; i < defaultScreen && screens.rem; ++i) xcb_screen_next(&screens);
    if (!screens.rem) return {};
    const xcb_window_t root = screens.data->root;

    const QByteArray name = PropertyName(screenIndex);
    // only_if_exists is 1, so a name no client has made returns ATOM_NONE and no atom is created.
    std::unique_ptr<xcb_intern_atom_reply_t, ReplyFree> atomReply(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(name.size()), name.constData()),
        nullptr));
    if (!atomReply || atomReply->atom == XCB_ATOM_NONE) return {};

    QByteArray bytes;
    std::uint32_t offsetUnits = 0;
    for (;;) {
        // The offset and length count 32-bit units, so each piece asks for up to 1 MiB.
        std::unique_ptr<xcb_get_property_reply_t, ReplyFree> reply(xcb_get_property_reply(
            c,
            xcb_get_property(c, 0, root, atomReply->atom, XCB_GET_PROPERTY_TYPE_ANY, offsetUnits,
                             kChunkUnits),
            nullptr));
        // Any property type is accepted, but the profile must be stored as 8-bit items.
        if (!reply || reply->type == XCB_ATOM_NONE || reply->format != 8) return {};
        const int length = xcb_get_property_value_length(reply.get());
        if (length < 0) return {};
        bytes.append(static_cast<const char*>(xcb_get_property_value(reply.get())), length);
        // Checked after each piece, so an oversized profile stops before the rest is fetched.
        if (static_cast<std::uint64_t>(bytes.size()) > kMaxProfileBytes) return {};
        if (reply->bytes_after == 0) break;
        // Every piece but the last is whole 32-bit units long.
        offsetUnits += static_cast<std::uint32_t>(length) / 4u;
    }
    return bytes;
}

QByteArray PlatformDisplayProfileReader::ScreenProfile(int screenIndex) const {
    // qGuiApp is null before the application object exists; on other platforms no X server is
    // asked.
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    return X11DisplayProfileReader({}).ScreenProfile(screenIndex);
}

}  // namespace cvx::colour
