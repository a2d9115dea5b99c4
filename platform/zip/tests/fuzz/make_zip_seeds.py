#!/usr/bin/env python3
"""Writes seed archives for the extraction fuzzer into the folder named on the command line.

Archives are binary, so they are made at build time rather than kept in the tree."""
import os
import stat
import sys
import zipfile


def write(folder, name, members):
    with zipfile.ZipFile(os.path.join(folder, name), "w") as archive:
        for info_name, data, method, mode in members:
            info = zipfile.ZipInfo(info_name, date_time=(2025, 1, 1, 12, 0, 0))
            info.compress_type = method
            if mode is not None:
                info.create_system = 3
                info.external_attr = mode << 16
            archive.writestr(info, data)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    text = b"".join(b"line %d of a resource\n" % (i % 13) for i in range(200))
    write(folder, "theme.zip", [
        ("config.bfr", b'<?xml version="1.0"?>\r\n<theme_config_info/>\r\n', zipfile.ZIP_DEFLATED, None),
        ("Night.ykm", text, zipfile.ZIP_STORED, None),
        ("anim.gif", b"GIF89a" + bytes(range(64)), zipfile.ZIP_DEFLATED, None),
    ])
    write(folder, "folders.zip", [
        ("sub/", b"", zipfile.ZIP_STORED, stat.S_IFDIR | 0o755),
        ("sub/inner.txt", text, zipfile.ZIP_DEFLATED, None),
        ("..\\up.txt", b"up", zipfile.ZIP_STORED, None),
    ])
    write(folder, "link.zip", [
        ("link", b"../outside", zipfile.ZIP_STORED, stat.S_IFLNK | 0o777),
        ("a/x.wav", b"RIFF", zipfile.ZIP_STORED, None),
        ("b/x.wav", b"RIFF again", zipfile.ZIP_DEFLATED, None),
    ])


if __name__ == "__main__":
    main()
