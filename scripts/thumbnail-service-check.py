#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Asks the desktop's thumbnail service (org.freedesktop.thumbnails.Thumbnailer1 on the
session bus) for "normal" thumbnails of the logo files given, and checks that each one
lands in the thumbnail cache under the name the cache gives it (the MD5 of the file's URI)
with the pixels `quintrel-logo thumbnail` makes of that logo.

Usage: thumbnail-service-check.py LOGO...   (exits 1 with a line saying why on a failure)
"""
import hashlib
import os
import subprocess
import sys
import tempfile

import gi

gi.require_version("GdkPixbuf", "2.0")
from gi.repository import GdkPixbuf, Gio, GLib  # noqa: E402

NAME = "org.freedesktop.thumbnails.Thumbnailer1"
PATH = "/org/freedesktop/thumbnails/Thumbnailer1"
NORMAL = 128  # the cache's "normal" flavour


def fail(text):
    print("package test FAILED: thumbnail service: " + text)
    sys.exit(1)


def rgb_rows(pixbuf):
    """The picture as rows of RGB bytes, whatever its alpha channel and row padding."""
    channels, stride = pixbuf.get_n_channels(), pixbuf.get_rowstride()
    data = pixbuf.get_pixels()
    rows = []
    for y in range(pixbuf.get_height()):
        row = data[y * stride:y * stride + pixbuf.get_width() * channels]
        rows.append(bytes(b for i, b in enumerate(row) if i % channels < 3))
    return rows


def main(files):
    files = [os.path.abspath(f) for f in files]
    uris = [GLib.filename_to_uri(f) for f in files]
    mimes = [Gio.content_type_guess(f, None)[0] for f in files]
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    loop = GLib.MainLoop()
    ready, errors = set(), []

    def on_signal(_conn, _sender, _path, _iface, name, params):
        args = params.unpack()
        if name == "Ready":
            ready.update(args[1])
        elif name == "Error":
            errors.append("%s: %s" % (", ".join(args[1]), args[3]))
        elif name == "Finished":
            loop.quit()

    bus.signal_subscribe(None, NAME, None, PATH, None, Gio.DBusSignalFlags.NONE, on_signal)
    try:
        bus.call_sync(NAME, PATH, NAME, "Queue", GLib.Variant("(asasssu)", (uris, mimes, "normal", "default", 0)),
                      None, Gio.DBusCallFlags.NONE, 20000, None)
    except GLib.Error as error:
        fail("cannot be asked: " + error.message)
    GLib.timeout_add_seconds(30, loop.quit)
    loop.run()
    if errors:
        fail("; ".join(errors))

    cache = os.path.join(GLib.get_user_cache_dir(), "thumbnails", "normal")
    with tempfile.TemporaryDirectory() as work:
        for path, uri in zip(files, uris):
            if uri not in ready:
                fail("no thumbnail of " + path + " was reported ready")
            made = os.path.join(cache, hashlib.md5(uri.encode()).hexdigest() + ".png")
            if not os.path.isfile(made):
                fail(made + " is missing (the thumbnail of " + path + ")")
            thumb = GdkPixbuf.Pixbuf.new_from_file(made)
            if thumb.get_option("tEXt::Thumb::URI") != uri:
                fail(made + " names another file")
            expected = os.path.join(work, "expected.png")
            subprocess.run(["quintrel-logo", "thumbnail", "-s", str(NORMAL), path, expected], check=True)
            want = GdkPixbuf.Pixbuf.new_from_file(expected)
            if (thumb.get_width(), thumb.get_height()) != (want.get_width(), want.get_height()):
                fail("%s is %dx%d, not %dx%d" % (made, thumb.get_width(), thumb.get_height(),
                                                 want.get_width(), want.get_height()))
            if rgb_rows(thumb) != rgb_rows(want):
                fail(made + " does not show the logo's pixels")
            print("thumbnail service: %s -> %s (%dx%d)" % (os.path.basename(path), made, thumb.get_width(),
                                                           thumb.get_height()))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
