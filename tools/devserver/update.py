"""The client update on offer: version 812's archive, built on request, whole or damaged.

The archive holds what an installation's update holds, each at its root: "Talvrin", a small
program that prints its version; "talvrin.gfx", a graphics file of that version; and "patch",
which a client never stages. Damages on demand (DAMAGES) turn it into what a hostile or broken
download host could send. The web side serves it at /downloads/<version>/talvrin_<version>_linux.zip.
"""
import io
import random
import stat
import zipfile

OFFERED_VERSION = 812

CLIENT = "#!/bin/sh\necho 'Talvrin Online {version}'\nexit 0\n"
GRAPHICS = b"TALVRIN GRAPHICS {version}\n"
UPDATER = "#!/bin/sh\nexit 0\n"


def _entry(archive, name, data, mode):
    info = zipfile.ZipInfo(name, date_time=(2026, 12, 1, 0, 0, 0))
    info.compress_type = zipfile.ZIP_DEFLATED
    info.create_system = 3  # Unix, so that the mode below counts
    info.external_attr = mode << 16
    archive.writestr(info, data)


def _zip(entries):
    """entries: (name, data, mode) in order."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, data, mode in entries:
            _entry(archive, name, data, mode)
    return buffer.getvalue()


def _files(version, padding):
    # Padding after the program's end makes a package large enough for a progress bar to move.
    # Random bytes, so that packing does not shrink them; the shell never reads past "exit".
    client = CLIENT.format(version=version).encode() + random.Random(version).randbytes(padding)
    graphics = GRAPHICS.replace(b"{version}", str(version).encode())
    return [("Talvrin", client, stat.S_IFREG | 0o755), ("talvrin.gfx", graphics, stat.S_IFREG | 0o644),
            ("patch", UPDATER.encode(), stat.S_IFREG | 0o755)]


def _with_name(version, padding, name):
    files = _files(version, padding)
    return _zip(files[:1] + [(name, files[1][1], files[1][2])] + files[2:])


def _truncated(version, padding):
    whole = package(version, padding=padding)
    return whole[:len(whole) * 2 // 3]


def _link(version, padding):
    files = _files(version, padding)
    return _zip([files[0], ("talvrin.gfx", b"/etc/passwd", stat.S_IFLNK | 0o777)])


DAMAGES = {
    "truncated": _truncated,
    "traversal": lambda version, padding: _with_name(version, padding, "../talvrin.gfx"),
    "absolute": lambda version, padding: _with_name(version, padding, "/tmp/talvrin.gfx"),
    "folder": lambda version, padding: _with_name(version, padding, "data/talvrin.gfx"),
    "unexpected": lambda version, padding: _with_name(version, padding, "autostart.sh"),
    "link": _link,
}


def package(version, padding=0, damage=None):
    """The archive of that version; damaged as DAMAGES names it."""
    if damage is not None:
        return DAMAGES[damage](version, padding)
    return _zip(_files(version, padding))


def archive_path(version):
    return f"/downloads/{version}/talvrin_{version}_linux.zip"

