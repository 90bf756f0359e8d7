#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# This computer's Wi-Fi for the screenshots: NetworkManager as python3-dbusmock plays it, on a
# private system bus, with a few networks around (one joined, one 5 GHz, one with a space in its
# name). Prints "bus: <address>" and runs until SIGTERM, then takes its bus down with it.
# Run with Debian's /usr/bin/python3, which sees Debian's python3-dbusmock.
import os
import signal
import subprocess
import sys

import dbus
import dbusmock
from dbusmock import DBusTestCase

NM = "org.freedesktop.NetworkManager"
WIRELESS = NM + ".Device.Wireless"
NETWORKS = [  # name, MHz, strength in per cent
    ("Workshop", 2437, 82),
    ("Larkspan-5G", 5180, 95),
    ("Guest Net", 2412, 64),
    ("Yard", 2462, 38),
]

DBusTestCase.start_system_bus()
server, nm = DBusTestCase.spawn_server_template("networkmanager", {}, subprocess.DEVNULL)


def stop(*_):
    server.terminate()
    server.wait()
    DBusTestCase.stop_dbus(DBusTestCase.system_bus_pid)
    sys.exit(0)


signal.signal(signal.SIGTERM, stop)
signal.signal(signal.SIGINT, stop)

mock = dbus.Interface(nm, dbusmock.MOCK_IFACE)
wlan = mock.AddWiFiDevice("wlan0", "wlan0", 100)
aps = [
    mock.AddAccessPoint(wlan, f"ap{i}", name, f"00:11:22:33:44:{i:02d}", 2, mhz, 54000,
                        dbus.Byte(strength), 0)
    for i, (name, mhz, strength) in enumerate(NETWORKS)
]
device = dbus.Interface(DBusTestCase.get_dbus(system_bus=True).get_object(NM, wlan),
                        dbusmock.MOCK_IFACE)
device.AddProperty(WIRELESS, "ActiveAccessPoint", dbus.ObjectPath(aps[0]))

print("bus: " + os.environ["DBUS_SYSTEM_BUS_ADDRESS"], flush=True)
signal.pause()
