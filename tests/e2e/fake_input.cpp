// The pointer and keyboard for KWin, which offers its own fake-input
// protocol to trusted clients: reads one command a line from standard input
// and answers "ok" once the compositor has handled it.
//
//   move X Y          the pointer to X, Y in the compositor's logical pixels
//   down | up         the left button pressed or released
//   press CODE        a key (its evdev code) pressed
//   release CODE      and released
//   pause MS          nothing for MS milliseconds
//
// Ends with code 0 at the end of its input, 1 when the compositor offers no
// fake input or goes away.
#include "fake-input-client-protocol.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// pointer_motion_absolute and keyboard_key.
constexpr std::uint32_t protocolVersion = 4;

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= protocolVersion)
        *static_cast<org_kde_kwin_fake_input**>(data) = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, protocolVersion));
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t)
{
}

constexpr wl_registry_listener registryListener = {OnGlobal, OnGlobalRemove};

bool Send(org_kde_kwin_fake_input* input, const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "move") {
        double x = 0, y = 0;
        if (!(words >> x >> y))
            return false;
        org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_double(x), wl_fixed_from_double(y));
    } else if (command == "down" || command == "up") {
        org_kde_kwin_fake_input_button(input, BTN_LEFT,
            command == "down" ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (command == "press" || command == "release") {
        std::uint32_t code = 0;
        if (!(words >> code))
            return false;
        org_kde_kwin_fake_input_keyboard_key(input, code,
            command == "press" ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    } else if (command == "pause") {
        long ms = 0;
        if (!(words >> ms))
            return false;
        const timespec pause {ms / 1000, ms % 1000 * 1000000};
        nanosleep(&pause, nullptr);
    } else {
        return false;
    }
    return true;
}

} // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fputs("fake-input: no Wayland display\n", stderr);
        return 1;
    }
    org_kde_kwin_fake_input* input = nullptr;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &input);
    wl_display_roundtrip(display);
    if (!input) {
        std::fputs("fake-input: the compositor offers no fake input\n", stderr);
        return 1;
    }
    org_kde_kwin_fake_input_authenticate(input, "color-palette tests", "end-to-end tests");
    for (std::string line; std::getline(std::cin, line);) {
        if (!Send(input, line)) {
            std::fprintf(stderr, "fake-input: cannot read \"%s\"\n", line.c_str());
            return 1;
        }
        if (wl_display_roundtrip(display) < 0)
            return 1;
        std::cout << "ok" << std::endl;
    }
    org_kde_kwin_fake_input_destroy(input);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
