"""Listens to accessibility events over AT-SPI as a screen reader does and
prints one line per event of the program with the given process id:
seconds (monotonic), event type and the source's name, tab-separated.
Prints "listening" once registered.

    atspi_events.py PID

Runs under Debian's own Python, for which the AT-SPI bindings are packaged;
the session's D-Bus address comes from the environment.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

EVENTS = ("object:text-changed", "object:property-change", "object:value-changed")
PID = int(sys.argv[1])


def heard(event):
    try:
        if event.source.get_process_id() != PID:
            return
        name = event.source.get_name()
    except gi.repository.GLib.Error:
        return
    print(f"{time.monotonic():.4f}\t{event.type}\t{name}", flush=True)


listener = Atspi.EventListener.new(heard)
for kind in EVENTS:
    listener.register(kind)
print("listening", flush=True)
Atspi.event_main()
