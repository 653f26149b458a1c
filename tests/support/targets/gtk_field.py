"""gtk_field.py TEXT SELECTION_START SELECTION_END editable|read-only KEY_DELAY_MS

SIGUSR1 empties the field."""
import signal
import sys
import time

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk

text, start, end, mode, key_delay = sys.argv[1:]
Gdk.set_program_class("Gtk-field")
entry = Gtk.Entry(text=text, editable=mode == "editable", width_chars=50)
window = Gtk.Window(child=entry)


def publish(*_):
    window.set_title(f"field:{entry.get_text().encode().hex()}:")


def become_ready(*_):
    window.disconnect_by_func(become_ready)
    entry.select_region(int(start), int(end))
    entry.connect("changed", publish)
    publish()


window.connect("key-press-event", lambda _, key: time.sleep(0 if key.is_modifier else int(key_delay) / 1000))
window.connect_after("focus-in-event", become_ready)
GLib.unix_signal_add(GLib.PRIORITY_DEFAULT, signal.SIGUSR1, lambda: entry.set_text("") or True)
window.show_all()
Gtk.main()
