#!/usr/bin/env python3
"""Asks STUN servers, all from one UDP socket, at which address they see it, and prints one
"IP:PORT" line per server: the same line for each means the router in between keeps one public port
per socket, different lines that it picks a new port for each destination.

Usage: stun_probe.py SERVER:PORT [SERVER:PORT ...]   (three tries of a second each per server)
"""
import os
import socket
import struct
import sys

MAGIC = 0x2112A442
BINDING_REQUEST = 0x0001
BINDING_SUCCESS = 0x0101
XOR_MAPPED_ADDRESS = 0x0020


def mapped_address(reply, transaction):
    if len(reply) < 20:
        return None
    kind, length, magic = struct.unpack("!HHI", reply[:8])
    if kind != BINDING_SUCCESS or magic != MAGIC or reply[8:20] != transaction:
        return None
    at, end = 20, min(len(reply), 20 + length)
    while at + 4 <= end:
        attribute, size = struct.unpack("!HH", reply[at:at + 4])
        value = reply[at + 4:at + 4 + size]
        if attribute == XOR_MAPPED_ADDRESS and size >= 8 and value[1] == 1:
            port = struct.unpack("!H", value[2:4])[0] ^ (MAGIC >> 16)
            address = struct.unpack("!I", value[4:8])[0] ^ MAGIC
            return "%s:%d" % (socket.inet_ntoa(struct.pack("!I", address)), port)
        at += 4 + (size + 3) // 4 * 4
    return None


def ask(sock, server):
    host, port = server.rsplit(":", 1)
    for _ in range(3):
        transaction = os.urandom(12)
        sock.sendto(struct.pack("!HHI", BINDING_REQUEST, 0, MAGIC) + transaction, (host, int(port)))
        try:
            while True:
                reply, source = sock.recvfrom(2048)
                found = mapped_address(reply, transaction)
                if found:
                    return found
        except socket.timeout:
            continue
    return None


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.settimeout(1.0)
    sock.bind(("0.0.0.0", 0))
    for server in sys.argv[1:]:
        found = ask(sock, server)
        if found is None:
            print("no answer from %s" % server, file=sys.stderr)
            return 1
        print(found)
    return 0


if __name__ == "__main__":
    sys.exit(main())
