"""Prints the accessible tree of one program as a screen reader sees it over
AT-SPI, one JSON object per line: depth, role, name, description, value (of
the value interface, or null) and text (of the text interface, or null).

    atspi_tree.py PID

Runs under Debian's own Python, for which the AT-SPI bindings are packaged;
the session's D-Bus address comes from the environment.
"""
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

# Role names as AT-SPI 2.46 (Debian 12) gives them; later versions renamed
# some roles without changing them.
ROLE_NAMES = {"button": "push button"}


def nodes(accessible, depth=0):
    # The interfaces' functions called on the accessible itself: since
    # AT-SPI 2.5x an accessible has a get_text() of its own that shadows
    # the text interface's when called through get_text_iface().
    interfaces = accessible.get_interfaces()
    yield {
        "depth": depth,
        "role": ROLE_NAMES.get(accessible.get_role_name(), accessible.get_role_name()),
        "name": accessible.get_name(),
        "description": accessible.get_description(),
        "value": Atspi.Value.get_current_value(accessible) if "Value" in interfaces else None,
        "text": Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))
        if "Text" in interfaces
        else None,
    }
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            yield from nodes(child, depth + 1)


def main():
    pid = int(sys.argv[1])
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_process_id() == pid:
            for node in nodes(application):
                print(json.dumps(node))
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
