// How long the picture under the pointer takes to follow it, on the current
// X display, for whatever program shows a colour field at the given place.
// The probe holds the left button down with XTEST and moves the pointer;
// after each move it reads the screen around the new position until it
// changes (the program's marker arriving there).
//
//   latency_probe follow X Y WIDTH HEIGHT TRIALS
//       one move at a time, a pause between them; prints one line per move:
//       the milliseconds from sending the move until the screen changed
//   latency_probe burst X Y WIDTH HEIGHT MOVES
//       MOVES moves as fast as they can be sent; prints the milliseconds from
//       sending the last one until the screen shows the marker at its position
//   latency_probe step
//       reads commands from standard input, one a line, and answers each:
//       "hover X Y" moves there ("ok"); "press X Y" moves there and holds the
//       left button ("ok"); "move X Y"
//       moves there and waits, as long as it takes, until the screen around
//       the new position changes ("ok", or "timeout" after a minute); "release"
//       lets go of the button ("ok"). For paced drags (bench/measure_work.py).
//
// A move that shows nothing within a second prints "timeout".

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Around a position: every peer's marker has lines within this of where it lands.
constexpr int reach = 6;

struct Field {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = 0;
};

template<typename Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

std::vector<std::uint8_t> Region(const Connection& connection, int x, int y)
{
    const auto cookie = xcb_get_image(connection.xcb, XCB_IMAGE_FORMAT_Z_PIXMAP, connection.root,
        std::int16_t(x - reach), std::int16_t(y - reach), 2 * reach + 1, 2 * reach + 1, ~0u);
    ReplyPtr<xcb_get_image_reply_t> reply(xcb_get_image_reply(connection.xcb, cookie, nullptr), &std::free);
    if (!reply)
        return {};
    const std::uint8_t* data = xcb_get_image_data(reply.get());
    return {data, data + xcb_get_image_data_length(reply.get())};
}

void Send(const Connection& connection, std::uint8_t type, std::uint8_t detail, int x = 0, int y = 0)
{
    xcb_test_fake_input(connection.xcb, type, detail, XCB_CURRENT_TIME, connection.root, std::int16_t(x),
        std::int16_t(y), 0);
}

// Milliseconds from `sent` until the region around (x, y) differs from `before`, or -1 after `limit`;
// `pause` between looks spares the server when the program is slow (under valgrind, say).
double UntilChanged(const Connection& connection, int x, int y, const std::vector<std::uint8_t>& before,
    Clock::time_point sent, Clock::duration limit = std::chrono::seconds(1), Clock::duration pause = {})
{
    while (Clock::now() - sent < limit) {
        if (Region(connection, x, y) != before)
            return std::chrono::duration<double, std::milli>(Clock::now() - sent).count();
        std::this_thread::sleep_for(pause);
    }
    return -1;
}

void Print(double ms)
{
    if (ms < 0)
        std::printf("timeout\n");
    else
        std::printf("%.3f\n", ms);
    std::fflush(stdout);
}

// The i-th point of a path over the field that never comes back near where it just was.
void PathPoint(const Field& field, int i, int& x, int& y)
{
    const int margin = 2 * reach + 4;
    x = field.x + margin + (i * 37) % (field.width - 2 * margin);
    y = field.y + margin + (i * 53) % (field.height - 2 * margin);
}

void Follow(const Connection& connection, const Field& field, int trials)
{
    for (int i = 1; i <= trials; ++i) {
        int x = 0;
        int y = 0;
        PathPoint(field, i, x, y);
        const std::vector<std::uint8_t> before = Region(connection, x, y);
        const Clock::time_point sent = Clock::now();
        Send(connection, XCB_MOTION_NOTIFY, 0, x, y);
        xcb_flush(connection.xcb);
        Print(UntilChanged(connection, x, y, before, sent));
        // Uneven pauses, so that the moves do not keep step with any program's timer.
        std::this_thread::sleep_for(std::chrono::milliseconds(40 + (i * 7) % 23));
    }
}

void Burst(const Connection& connection, const Field& field, int moves)
{
    // The last point is the path's first, which the burst leaves at once and does not come back to.
    int lastX = 0;
    int lastY = 0;
    PathPoint(field, 0, lastX, lastY);
    const std::vector<std::uint8_t> before = Region(connection, lastX, lastY);
    for (int i = 1; i < moves; ++i) {
        int x = 0;
        int y = 0;
        PathPoint(field, i, x, y);
        // A marker there would already reach into the region watched for the last one (some
        // markers are lines across the whole field).
        if (std::abs(x - lastX) <= 2 * reach || std::abs(y - lastY) <= 2 * reach)
            continue;
        Send(connection, XCB_MOTION_NOTIFY, 0, x, y);
        xcb_flush(connection.xcb);
    }
    Send(connection, XCB_MOTION_NOTIFY, 0, lastX, lastY);
    xcb_flush(connection.xcb);
    Print(UntilChanged(connection, lastX, lastY, before, Clock::now()));
}

void Answer(const char* word)
{
    std::printf("%s\n", word);
    std::fflush(stdout);
}

// One command of step mode; false for one it does not know.
bool Step(const Connection& connection, const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    int x = 0;
    int y = 0;
    words >> command >> x >> y;
    if (command == "move") {
        const std::vector<std::uint8_t> before = Region(connection, x, y);
        Send(connection, XCB_MOTION_NOTIFY, 0, x, y);
        xcb_flush(connection.xcb);
        const double shown = UntilChanged(connection, x, y, before, Clock::now(), std::chrono::minutes(1),
            std::chrono::milliseconds(2));
        Answer(shown >= 0 ? "ok" : "timeout");
        return true;
    }
    if (command == "hover") {
        Send(connection, XCB_MOTION_NOTIFY, 0, x, y);
    } else if (command == "press") {
        Send(connection, XCB_MOTION_NOTIFY, 0, x, y);
        Send(connection, XCB_BUTTON_PRESS, 1);
    } else if (command == "release") {
        Send(connection, XCB_BUTTON_RELEASE, 1);
    } else {
        return false;
    }
    xcb_flush(connection.xcb);
    Answer("ok");
    return true;
}

bool Open(Connection& connection)
{
    connection.xcb = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection.xcb)) {
        std::fprintf(stderr, "latency_probe: no X display\n");
        return false;
    }
    connection.root = xcb_setup_roots_iterator(xcb_get_setup(connection.xcb)).data->root;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "step") {
        Connection connection;
        if (!Open(connection))
            return 1;
        for (std::string line; std::getline(std::cin, line);) {
            if (!Step(connection, line)) {
                std::fprintf(stderr, "latency_probe: cannot read \"%s\"\n", line.c_str());
                return 2;
            }
        }
        xcb_disconnect(connection.xcb);
        return 0;
    }
    if (argc != 7) {
        std::fprintf(stderr, "usage: latency_probe follow|burst X Y WIDTH HEIGHT COUNT | latency_probe step\n");
        return 2;
    }
    const std::string mode = argv[1];
    const Field field{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
    const int count = std::atoi(argv[6]);

    Connection connection;
    if (!Open(connection))
        return 1;

    // The drag starts in the middle of the field and settles before the first move.
    Send(connection, XCB_MOTION_NOTIFY, 0, field.x + field.width / 2, field.y + field.height / 2);
    Send(connection, XCB_BUTTON_PRESS, 1);
    xcb_flush(connection.xcb);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    if (mode == "burst")
        Burst(connection, field, count);
    else
        Follow(connection, field, count);
    Send(connection, XCB_BUTTON_RELEASE, 1);
    xcb_flush(connection.xcb);
    xcb_disconnect(connection.xcb);
    return 0;
}
