"""Listens to every program's accessibility events over AT-SPI as a screen
reader does, so that programs send them; prints "listening" once registered.

Runs under Debian's own Python, for which the AT-SPI bindings are packaged;
the session's D-Bus address comes from the environment.
"""
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

EVENTS = ("object:text-changed", "object:text-caret-moved", "object:property-change",
          "object:state-changed", "object:visible-data-changed")

listener = Atspi.EventListener.new(lambda _event: None)
for kind in EVENTS:
    listener.register(kind)
print("listening", flush=True)
Atspi.event_main()
