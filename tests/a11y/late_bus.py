#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Tamsel2 developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Stands in for the accessibility bus launcher on a session bus of the
program's own: it says that accessibility is on, and gives the address of the
real accessibility bus only once the file RELEASE exists. The program's window
is then shown and activated before Qt is connected to that bus, as happens
when the launcher is slow to answer on a busy machine.

usage: late_bus.py ADDRESS RELEASE"""

import os
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BUS_NAME = 'org.a11y.Bus'
PATH = '/org/a11y/bus'


class Launcher(dbus.service.Object):
    def __init__(self, connection, address, release):
        super().__init__(connection, PATH)
        self.address = address
        self.release = release

    @dbus.service.method(BUS_NAME, out_signature='s', async_callbacks=('reply', 'error'))
    def GetAddress(self, reply, error):
        def answer_once_released():
            if not os.path.exists(self.release):
                return True
            reply(self.address)
            return False
        GLib.timeout_add(20, answer_once_released)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='ss', out_signature='v')
    def Get(self, interface, name):
        # IsEnabled and ScreenReaderEnabled of org.a11y.Status: both on.
        return dbus.Boolean(True)

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature='s', out_signature='a{sv}')
    def GetAll(self, interface):
        return {'IsEnabled': dbus.Boolean(True), 'ScreenReaderEnabled': dbus.Boolean(True)}


def main():
    address, release = sys.argv[1:3]
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    connection = dbus.SessionBus()
    launcher = Launcher(connection, address, release)
    # The name is owned as long as this object lives.
    launcher.name = dbus.service.BusName(BUS_NAME, connection)
    GLib.MainLoop().run()


if __name__ == '__main__':
    main()
