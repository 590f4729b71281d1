// xdnd_drop WINDOW X Y FILE...: drops the files onto an X window the way a file manager does,
// as an XDND source of its own (another client, with its own selection), so that the window
// under test takes the drop through its toolkit's real drag-and-drop path.
//
// The exchange: XdndEnter (offering text/uri-list), XdndPosition at root X,Y until the target
// answers XdndStatus, XdndDrop, the target's selection request for the URI list, XdndFinished.
// Exit status: 0 when the target accepted and finished the drop, 1 when it refused or did
// not answer in time, 2 for a usage error.
#include <xcb/xcb.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits.h>
#include <memory>
#include <poll.h>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kXdndVersion = 5;
// A single deadline taken from this covers the timestamp wait and the whole exchange, so the steps
// share ten seconds rather than getting ten each.
constexpr auto kTimeout = std::chrono::seconds(10);

xcb_connection_t* connection = nullptr;

// Blocks for a round trip to the server. The second argument 0 lets the server create an atom that
// does not exist yet; a failed request gives XCB_ATOM_NONE. The reply is malloc'ed by xcb, hence
// std::free as the deleter.
xcb_atom_t atom(const char* name) {
    const auto cookie = xcb_intern_atom(connection, 0, std::strlen(name), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Taking the array by reference keeps its length in the type, so sizeof below is 20 bytes, five
// 32-bit words, and not the size of a pointer. With an empty event mask the server delivers the
// message to the client that created the target window. The flush matters because xcb only buffers
// requests and the caller goes on to wait for an answer.
void sendMessage(xcb_window_t target, xcb_atom_t type, const uint32_t (&data)[5]) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = target;
    event.type = type;
    std::memcpy(event.data.data32, data, sizeof data);
    xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

// The next event, or none once the deadline has passed.
xcb_generic_event_t* nextEvent(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // The queue is checked before sleeping, since xcb may already have read events off the
        // socket while fetching a reply, and poll() would not report those. The caller owns the
        // event and must free it.
        if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
            return event;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection))
            return nullptr;
        pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
        // The result is not needed: after a signal, a timeout or a partly received event the loop
        // checks the queue again and works out the remaining time afresh.
        poll(&fd, 1, static_cast<int>(left.count()));
    }
}

// Builds a file URI from the resolved absolute path. realpath also fails for a path that does not
// exist, and the empty string reports that to the caller.
std::string fileUri(const char* path) {
    char absolute[PATH_MAX];
    if (!realpath(path, absolute))
        return {};
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file://";
    // Bytes are taken as unsigned so that isalnum gets a valid argument and the shift below gives
    // an index from 0 to 15. A space (0x20) becomes %20, and a two-byte UTF-8 character becomes
    // two escapes. The slash stays as it is to keep the path separators.
    for (const unsigned char c : std::string(absolute)) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: xdnd_drop WINDOW X Y FILE...\n");
        return 2;
    }
    // Base 0 accepts both decimal and 0x-prefixed hexadecimal window ids.
    const auto target = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const uint32_t x = std::strtoul(argv[2], nullptr, 0);
    const uint32_t y = std::strtoul(argv[3], nullptr, 0);
    std::string uriList;
    for (int i = 4; i < argc; ++i) {
        // Every path is resolved before the display is opened, so one bad name ends the run
        // without the target seeing anything.
        const std::string uri = fileUri(argv[i]);
        if (uri.empty()) {
            std::fprintf(stderr, "xdnd_drop: no such file %s\n", argv[i]);
            return 2;
        }
        uriList += uri + "\r\n";
    }

    connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns a connection object even on failure, so the error state has to be
    // queried instead of testing for null.
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "xdnd_drop: cannot open the display\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t enter = atom("XdndEnter");
    const xcb_atom_t position = atom("XdndPosition");
    const xcb_atom_t status = atom("XdndStatus");
    const xcb_atom_t drop = atom("XdndDrop");
    const xcb_atom_t finished = atom("XdndFinished");
    const xcb_atom_t selection = atom("XdndSelection");
    const xcb_atom_t actionCopy = atom("XdndActionCopy");
    const xcb_atom_t uriListType = atom("text/uri-list");

    // The source window: never mapped, it only owns the selection and receives the answers.
    const xcb_window_t source = xcb_generate_id(connection);
    // Without this mask the server would not report the property change that the timestamp is read
    // from.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, source, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &mask);
    // A real server time for the selection and the drop: the one of a property change.
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, source, XCB_ATOM_WM_NAME, XCB_ATOM_STRING,
                        8, 0, "");
    xcb_flush(connection);
    const auto deadline = std::chrono::steady_clock::now() + kTimeout;
    xcb_timestamp_t time = XCB_CURRENT_TIME;
    while (xcb_generic_event_t* event = nextEvent(deadline)) {
        const bool found = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY;
        if (found)
            time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        std::free(event);
        if (found)
            break;
    }
    // Ownership is taken before the first message because the target may ask for the data as soon
    // as it knows of the drag. The loop below answers such requests both before and after the
    // drop.
    xcb_set_selection_owner(connection, source, selection, time);

    // The protocol version sits in the top byte, 5 giving 0x05000000. The low bit stays clear,
    // which means the offered types all fit in the last three words; unused ones are 0.
    sendMessage(target, enter, {source, kXdndVersion << 24, uriListType, 0, 0});
    // Root coordinates share one word, x in the high half: 100,200 becomes 0x006400C8. Masking y
    // stops its upper bits from spilling into x.
    sendMessage(target, position, {source, 0, (x << 16) | (y & 0xffff), time, actionCopy});

    bool accepted = false;
    bool dropped = false;
    while (xcb_generic_event_t* event = nextEvent(deadline)) {
        // The top bit marks events sent by another client through SendEvent, as the target's
        // client messages are, so it is removed before comparing.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            // Only the first status decides. Later ones are ignored, so XdndDrop goes out once.
            if (message->type == status && !dropped) {
                accepted = message->data.data32[1] & 1;
                if (!accepted) {
                    std::fprintf(stderr, "xdnd_drop: the window refused the drop\n");
                    std::free(event);
                    return 1;
                }
                // Carries the same time the selection was claimed with, which the target can use
                // when it requests the data.
                sendMessage(target, drop, {source, 0, time, 0, 0});
                dropped = true;
            } else if (message->type == finished) {
                const bool taken = message->data.data32[1] & 1;
                std::free(event);
                return taken ? 0 : 1;
            }
        } else if (type == XCB_SELECTION_REQUEST) {
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(event);
            xcb_selection_notify_event_t reply{};
            reply.response_type = XCB_SELECTION_NOTIFY;
            reply.time = request->time;
            reply.requestor = request->requestor;
            reply.selection = request->selection;
            reply.target = request->target;
            // No property means the conversion is refused, the answer for any target but the URI
            // list.
            reply.property = XCB_ATOM_NONE;
            if (request->target == uriListType) {
                // Older clients may leave the property unset; the convention is then to use the
                // target atom as the property name.
                const xcb_atom_t property = request->property ? request->property : request->target;
                // The data must be stored before the notify event is sent, because the requestor
                // reads the property on receiving it.
                xcb_change_property(connection, XCB_PROP_MODE_REPLACE, request->requestor, property,
                                    uriListType, 8, uriList.size(), uriList.data());
                reply.property = property;
            }
            xcb_send_event(connection, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                           reinterpret_cast<const char*>(&reply));
            xcb_flush(connection);
        }
        std::free(event);
    }
    // Reached on timeout or a lost connection; the text tells which of the two answers was still
    // outstanding.
    std::fprintf(stderr, "xdnd_drop: no answer from window 0x%x (%s)\n", target,
                 dropped ? "after the drop" : "to the position");
    return 1;
}
