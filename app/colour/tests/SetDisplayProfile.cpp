// Publishes a profile file as the display profile of screen 0 of $DISPLAY,
// the way a colour manager does: the root window's _ICC_PROFILE property.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

// Exit codes: 2 for wrong usage, 1 for an unreadable file or any X failure, and 0 once the
// property is set.
int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <profile file>\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An unopened stream yields an empty vector. An empty file is refused too, so a property is
    // never set with no bytes.
    if (!in.is_open() || bytes.empty()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    // A null display name makes xcb use $DISPLAY.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X server\n");
        // xcb returns a connection object even on failure, and it must still be disconnected.
        xcb_disconnect(c);
        return 1;
    }
    const char name[] = "_ICC_PROFILE";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    // The first screen's root window, so the property lands on screen 0.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_generic_error_t* error = nullptr;
    if (atom) {
        // The checked request plus xcb_request_check waits for the server's answer. A failed
        // property change is therefore reported before the program exits.
        error = xcb_request_check(
            c, xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_CARDINAL, 8,
                                           static_cast<uint32_t>(bytes.size()), bytes.data()));
    }
    // Success needs both the atom and an error-free property change.
    const int rc = atom && !error ? 0 : 1;
    std::free(error);
    std::free(atom);
    xcb_disconnect(c);
    return rc;
}
