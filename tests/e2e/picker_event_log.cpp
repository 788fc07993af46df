// The picker's window with a controller that only writes each control event
// to stdout, one line each: "control kind x y buttons". "ready" follows
// start-up.
#include "event_names.h"
#include "run_picker.h"

#include <cstdio>

namespace {

void Ready()
{
    std::printf("ready\n");
    std::fflush(stdout);
}

void Log(const palette::ControlEvent& event)
{
    std::printf("%d %s %d %d %d\n", event.control, palette::ToString(event.kind), event.x, event.y, event.buttons);
    std::fflush(stdout);
}

} // namespace

int main()
{
    return palette::RunPicker(Ready, Log);
}
