#!/usr/bin/env python3
"""Writes a PWAD whose MAP01 has about LINES linedefs: square rooms 64 units
wide on a grid of 96, each its own four vertexes, linedefs and sidedefs
(one-sided, facing in), the rooms in 256 sectors taken in turn, a player
start in room 0, and no node lumps (the build adds them).

  large_map.py LINES out.wad
"""
import struct
import sys


def main():
    lines, out = int(sys.argv[1]), sys.argv[2]
    rooms = lines // 4
    columns = 160
    verts, linedefs, sides = bytearray(), bytearray(), bytearray()
    for r in range(rooms):
        x, y = (r % columns) * 96 - 7680, (r // columns) * 96 - 7680
        base = 4 * r
        for vx, vy in ((x, y), (x, y + 64), (x + 64, y + 64), (x + 64, y)):
            verts += struct.pack('<hh', vx, vy)
        for k in range(4):
            # Clockwise round the room: the right side faces in.
            linedefs += struct.pack('<HHhhhHH', base + k, base + (k + 1) % 4, 1, 0, 0, base + k, 0xFFFF)
            sides += struct.pack('<hh8s8s8sH', 0, 0, b'-', b'-', b'STARTAN3', r % 256)
    sectors = b''.join(struct.pack('<hh8s8shhh', 0, 128, b'FLOOR4_8', b'CEIL3_5', 160, 0, 0)
                       for _ in range(min(rooms, 256)))
    things = struct.pack('<hhhhh', -7680 + 32, -7680 + 32, 90, 1, 7)
    lumps = [(b'MAP01', b''), (b'THINGS', things), (b'LINEDEFS', bytes(linedefs)),
             (b'SIDEDEFS', bytes(sides)), (b'VERTEXES', bytes(verts)), (b'SECTORS', sectors)]
    data = bytearray(b'PWAD' + struct.pack('<II', len(lumps), 0))
    entries = b''
    for name, body in lumps:
        entries += struct.pack('<II8s', len(data), len(body), name)
        data += body
    struct.pack_into('<I', data, 8, len(data))
    data += entries
    with open(out, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    main()
