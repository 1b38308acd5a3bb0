// A weston module for tests: a seat with a keyboard, driven by lines written into a named
// pipe. Weston's headless backend has no input devices, so without it no window would ever
// get the keyboard focus or be activated.
//
// The pipe is named by SKARVEL_WESTON_INPUT. One command a line, key codes as Linux input
// event codes:
//   press CODE      press a key
//   release CODE    release it
// A key is pressed and released in two commands some time apart, as by a hand: a client that
// reads both at once may act on the press after the release, and weston refuses a menu that
// is opened then.
#include <libweston/libweston.h>
#include <wayland-server-core.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// libweston 10 exports these for its backends but installs no header for them.
extern "C" {
void weston_seat_init(weston_seat* seat, weston_compositor* compositor, const char* name);
int weston_seat_init_keyboard(weston_seat* seat, xkb_keymap* keymap);
void notify_key(weston_seat* seat, const timespec* time, uint32_t key, wl_keyboard_key_state state,
                weston_key_state_update update);
int wet_module_init(weston_compositor* compositor, int* argc, char* argv[]);
}

namespace {

struct Input {
    weston_seat seat{};
    std::string pending;
};

void key(Input& input, unsigned code, wl_keyboard_key_state state)
{
    timespec time{};
    weston_compositor_get_time(&time);
    notify_key(&input.seat, &time, code, state, STATE_UPDATE_AUTOMATIC);
}

void run(Input& input, const std::string& line)
{
    char command[16] = {};
    unsigned code = 0;
    const bool valid = std::sscanf(line.c_str(), "%15s %u", command, &code) == 2;
    const std::string name = command;
    if (valid && name == "press")
        key(input, code, WL_KEYBOARD_KEY_STATE_PRESSED);
    else if (valid && name == "release")
        key(input, code, WL_KEYBOARD_KEY_STATE_RELEASED);
    else
        std::fprintf(stderr, "weston_input: unknown command \"%s\"\n", line.c_str());
}

int readCommands(int fd, uint32_t, void* data)
{
    auto& input = *static_cast<Input*>(data);
    char buffer[4096];
    ssize_t size;
    while ((size = read(fd, buffer, sizeof buffer)) > 0)
        input.pending.append(buffer, size_t(size));
    for (size_t end; (end = input.pending.find('\n')) != std::string::npos;) {
        run(input, input.pending.substr(0, end));
        input.pending.erase(0, end + 1);
    }
    return 0;
}

} // namespace

extern "C" int wet_module_init(weston_compositor* compositor, int*, char*[])
{
    const char* path = std::getenv("SKARVEL_WESTON_INPUT");
    if (!path) {
        std::fprintf(stderr, "weston_input: SKARVEL_WESTON_INPUT names no pipe\n");
        return -1;
    }
    // Opened for writing too, so that the pipe never reads as closed between two writers.
    const int fd = open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "weston_input: cannot open %s\n", path);
        return -1;
    }
    // Lives as long as the compositor.
    auto* input = new Input;
    weston_seat_init(&input->seat, compositor, "default");
    weston_seat_init_keyboard(&input->seat, nullptr);
    wl_event_loop_add_fd(wl_display_get_event_loop(compositor->wl_display), fd, WL_EVENT_READABLE, readCommands, input);
    return 0;
}
