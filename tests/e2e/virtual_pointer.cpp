// A pointer for compositors without one: reads one command a line from
// standard input and sends it through the wlroots virtual-pointer protocol,
// answering "ok" once the compositor has handled it.
//
//   move X Y WIDTH HEIGHT   the pointer to X / WIDTH, Y / HEIGHT of the output
//   down | up               the left button pressed or released
//   pause MS                nothing for MS milliseconds, as a hand that slows down
//
// Ends with code 0 at the end of its input, 1 when the compositor offers no
// virtual pointers or goes away.
#include "virtual-pointer-client-protocol.h"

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

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* manager = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat)
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        globals->manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t)
{
}

constexpr wl_registry_listener registryListener = {OnGlobal, OnGlobalRemove};

std::uint32_t NowMs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

bool Send(zwlr_virtual_pointer_v1* pointer, const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "move") {
        std::uint32_t x = 0, y = 0, width = 0, height = 0;
        if (!(words >> x >> y >> width >> height))
            return false;
        zwlr_virtual_pointer_v1_motion_absolute(pointer, NowMs(), x, y, width, height);
    } else if (command == "down" || command == "up") {
        zwlr_virtual_pointer_v1_button(pointer, NowMs(), BTN_LEFT,
            command == "down" ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    } else if (command == "pause") {
        long ms = 0;
        if (!(words >> ms))
            return false;
        const timespec pause {ms / 1000, ms % 1000 * 1000000};
        nanosleep(&pause, nullptr);
        return true;
    } else {
        return false;
    }
    zwlr_virtual_pointer_v1_frame(pointer);
    return true;
}

} // namespace

int main()
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fputs("virtual-pointer: no Wayland display\n", stderr);
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.manager) {
        std::fputs("virtual-pointer: the compositor offers no virtual pointers\n", stderr);
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.manager, globals.seat);
    for (std::string line; std::getline(std::cin, line);) {
        if (!Send(pointer, line)) {
            std::fprintf(stderr, "virtual-pointer: cannot read \"%s\"\n", line.c_str());
            return 1;
        }
        if (wl_display_roundtrip(display) < 0)
            return 1;
        std::cout << "ok" << std::endl;
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    zwlr_virtual_pointer_manager_v1_destroy(globals.manager);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
