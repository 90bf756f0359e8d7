<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Kitewell</name>
    <message id="bar.connect">
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message id="bar.disconnect">
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message id="bar.no_ports">
        <source>No serial ports</source>
        <translation>No serial ports</translation>
    </message>
    <message id="bar.port">
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message id="bar.report">
        <source>Support report</source>
        <translation>Support report</translation>
    </message>
    <message id="bar.state.connected">
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message id="bar.state.disconnected">
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message id="bar.state.failed">
        <source>Could not open</source>
        <translation>Could not open</translation>
    </message>
    <message id="bar.state.waiting">
        <source>Waiting for the port</source>
        <translation>Waiting for the port</translation>
    </message>
    <message id="field.api">
        <source>Cloud API</source>
        <translation>Cloud API</translation>
    </message>
    <message id="field.ble">
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message id="field.boots">
        <source>Boot count</source>
        <translation>Boot count</translation>
    </message>
    <message id="field.claim">
        <source>Claim secret</source>
        <translation>Claim secret</translation>
    </message>
    <message id="field.configured">
        <source>Configured</source>
        <translation>Configured</translation>
    </message>
    <message id="field.dev">
        <source>Box UID</source>
        <translation>Box UID</translation>
    </message>
    <message id="field.fw">
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message id="field.heap">
        <source>Free heap</source>
        <translation>Free heap</translation>
    </message>
    <message id="field.ip">
        <source>IP address</source>
        <translation>IP address</translation>
    </message>
    <message id="field.nvs">
        <source>NVS</source>
        <translation>NVS</translation>
    </message>
    <message id="field.reset_reason">
        <source>Reset reason</source>
        <translation>Reset reason</translation>
    </message>
    <message id="field.rssi">
        <source>Signal (RSSI)</source>
        <translation>Signal (RSSI)</translation>
    </message>
    <message id="field.ssid">
        <source>Wi-Fi network</source>
        <translation>Wi-Fi network</translation>
    </message>
    <message id="field.time">
        <source>Time sync</source>
        <translation>Time sync</translation>
    </message>
    <message id="field.token">
        <source>Token</source>
        <translation>Token</translation>
    </message>
    <message id="field.wifi_source">
        <source>Wi-Fi source</source>
        <translation>Wi-Fi source</translation>
    </message>
    <message id="field.wifi_status">
        <source>Wi-Fi status</source>
        <translation>Wi-Fi status</translation>
    </message>
    <message id="field.window">
        <source>Setup window</source>
        <translation>Setup window</translation>
    </message>
    <message id="help.connect.step1">
        <source>1. Plug the box into this computer with a USB data cable.</source>
        <translation>1. Plug the box into this computer with a USB data cable.</translation>
    </message>
    <message id="help.connect.step2">
        <source>2. Pick its port above; the box's UID is shown once it is known.</source>
        <translation>2. Pick its port above; the box's UID is shown once it is known.</translation>
    </message>
    <message id="help.connect.step3">
        <source>3. Press Connect (or Return).</source>
        <translation>3. Press Connect (or Return).</translation>
    </message>
    <message id="help.connect.step4">
        <source>4. No port listed? Try another cable or USB socket; a charge-only cable has no data lines.</source>
        <translation>4. No port listed? Try another cable or USB socket; a charge-only cable has no data lines.</translation>
    </message>
    <message id="help.connect.title">
        <source>How to connect</source>
        <translation>How to connect</translation>
    </message>
    <message id="log.clear">
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message id="log.connected">
        <source>Connected to</source>
        <translation>Connected to</translation>
    </message>
    <message id="log.copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="log.count">
        <source>%1 of %2 lines</source>
        <translation>%1 of %2 lines</translation>
    </message>
    <message id="log.disconnected">
        <source>Disconnected.</source>
        <translation>Disconnected.</translation>
    </message>
    <message id="log.filter.all">
        <source>All</source>
        <translation>All</translation>
    </message>
    <message id="log.filter.errors">
        <source>Errors</source>
        <translation>Errors</translation>
    </message>
    <message id="log.filter.events">
        <source>Events</source>
        <translation>Events</translation>
    </message>
    <message id="log.filter.mine">
        <source>Sent</source>
        <translation>Sent</translation>
    </message>
    <message id="log.filter.wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="log.follow">
        <source>Follow</source>
        <translation>Follow</translation>
    </message>
    <message id="log.not_connected">
        <source>Not connected: nothing was sent.</source>
        <translation>Not connected: nothing was sent.</translation>
    </message>
    <message id="log.open_failed">
        <source>Could not open</source>
        <translation>Could not open</translation>
    </message>
    <message id="log.port_vanished">
        <source>The port went away; waiting for it to come back.</source>
        <translation>The port went away; waiting for it to come back.</translation>
    </message>
    <message id="log.quick_cmd">
        <source>Console command, e.g. info</source>
        <translation>Console command, e.g. info</translation>
    </message>
    <message id="log.save">
        <source>Save…</source>
        <translation>Save…</translation>
    </message>
    <message id="log.save_title">
        <source>Save console log</source>
        <translation>Save console log</translation>
    </message>
    <message id="log.search">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="log.send">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="log.service_only">
        <source>This command belongs to the service console.</source>
        <translation>This command belongs to the service console.</translation>
    </message>
    <message id="log.write_failed">
        <source>Writing to the port failed.</source>
        <translation>Writing to the port failed.</translation>
    </message>
    <message id="page.battery">
        <source>Battery</source>
        <translation>Battery</translation>
    </message>
    <message id="page.charger">
        <source>Charger</source>
        <translation>Charger</translation>
    </message>
    <message id="page.cleanup">
        <source>Cleanup</source>
        <translation>Cleanup</translation>
    </message>
    <message id="page.firmware">
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message id="page.inverter">
        <source>Inverter</source>
        <translation>Inverter</translation>
    </message>
    <message id="page.lan">
        <source>LAN API</source>
        <translation>LAN API</translation>
    </message>
    <message id="page.log">
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message id="page.network">
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message id="page.service">
        <source>Service console</source>
        <translation>Service console</translation>
    </message>
    <message id="page.status">
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message id="page.wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="port.chip.ch340">
        <source>CH34x</source>
        <translation>CH34x</translation>
    </message>
    <message id="port.chip.cp210x">
        <source>CP210x</source>
        <translation>CP210x</translation>
    </message>
    <message id="port.chip.espNative">
        <source>ESP32 USB</source>
        <translation>ESP32 USB</translation>
    </message>
    <message id="port.chip.ftdi">
        <source>FTDI</source>
        <translation>FTDI</translation>
    </message>
    <message id="port.chip.unknown">
        <source>Serial</source>
        <translation>Serial</translation>
    </message>
    <message id="port.orphan">
        <source>A %1 USB-serial adapter is plugged in but has no serial port. Check the cable or the driver.</source>
        <translation>A %1 USB-serial adapter is plugged in but has no serial port. Check the cable or the driver.</translation>
    </message>
    <message id="port.orphan.short">
        <source>USB adapter without a serial port</source>
        <translation>USB adapter without a serial port</translation>
    </message>
    <message id="port.uid_unknown">
        <source>Box unknown</source>
        <translation>Box unknown</translation>
    </message>
    <message id="report.save_title">
        <source>Save support report</source>
        <translation>Save support report</translation>
    </message>
    <message id="report.saved_clipboard">
        <source>The report is already on the clipboard. Save a copy as a file?</source>
        <translation>The report is already on the clipboard. Save a copy as a file?</translation>
    </message>
    <message id="section.diagnostics.title">
        <source>Diagnostics</source>
        <translation>Diagnostics</translation>
    </message>
    <message id="signal.bad">
        <source>bad</source>
        <translation>bad</translation>
    </message>
    <message id="signal.fair">
        <source>fair</source>
        <translation>fair</translation>
    </message>
    <message id="signal.good">
        <source>good</source>
        <translation>good</translation>
    </message>
    <message id="signal.weak">
        <source>weak</source>
        <translation>weak</translation>
    </message>
    <message id="status.all_fields">
        <source>All fields</source>
        <translation>All fields</translation>
    </message>
    <message id="status.drop.line">
        <source>%1 · %2 %3 · RSSI %4 · %5</source>
        <translation>%1 · %2 %3 · RSSI %4 · %5</translation>
    </message>
    <message id="status.drops">
        <source>Recent Wi-Fi drops</source>
        <translation>Recent Wi-Fi drops</translation>
    </message>
    <message id="status.drops.none">
        <source>No Wi-Fi drops seen.</source>
        <translation>No Wi-Fi drops seen.</translation>
    </message>
    <message id="status.field_line">
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message id="status.fields">
        <source>Key fields</source>
        <translation>Key fields</translation>
    </message>
    <message id="status.no_answer">
        <source>The box has not answered the last command for more than 4 seconds.</source>
        <translation>The box has not answered the last command for more than 4 seconds.</translation>
    </message>
    <message id="status.reboot_on_connect">
        <source>The box restarted right after connecting. The connection may have reset it; check the log if that was not expected.</source>
        <translation>The box restarted right after connecting. The connection may have reset it; check the log if that was not expected.</translation>
    </message>
    <message id="status.refresh">
        <source>Refresh</source>
        <translation>Refresh</translation>
    </message>
    <message id="status.title">
        <source>Box status</source>
        <translation>Box status</translation>
    </message>
    <message id="status.unknown">
        <source>unknown</source>
        <translation>unknown</translation>
    </message>
    <message id="summary.binding">
        <source>Binding</source>
        <translation>Binding</translation>
    </message>
    <message id="summary.binding.none">
        <source>Not bound</source>
        <translation>Not bound</translation>
    </message>
    <message id="summary.binding.ok">
        <source>Bound</source>
        <translation>Bound</translation>
    </message>
    <message id="summary.boots_errors">
        <source>Boots: %1 · errors: %2</source>
        <translation>Boots: %1 · errors: %2</translation>
    </message>
    <message id="summary.cloud">
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message id="summary.cloud.no_time">
        <source>No time sync</source>
        <translation>No time sync</translation>
    </message>
    <message id="summary.cloud.time_ok">
        <source>Time synced</source>
        <translation>Time synced</translation>
    </message>
    <message id="summary.drops">
        <source>Wi-Fi drops</source>
        <translation>Wi-Fi drops</translation>
    </message>
    <message id="summary.wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="summary.wifi.none">
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message id="summary.wifi.saved">
        <source>Saved: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message id="wifi.reason.ap_forgot">
        <source>The access point dropped the box (authentication expired or it forgot the box).</source>
        <translation>The access point dropped the box (authentication expired or it forgot the box).</translation>
    </message>
    <message id="wifi.reason.ap_full">
        <source>The access point cannot take more stations.</source>
        <translation>The access point cannot take more stations.</translation>
    </message>
    <message id="wifi.reason.assoc_fail">
        <source>Association or connection failed.</source>
        <translation>Association or connection failed.</translation>
    </message>
    <message id="wifi.reason.auth_fail">
        <source>Authentication failed.</source>
        <translation>Authentication failed.</translation>
    </message>
    <message id="wifi.reason.beacon">
        <source>Beacons lost: the signal is too weak or the access point went away.</source>
        <translation>Beacons lost: the signal is too weak or the access point went away.</translation>
    </message>
    <message id="wifi.reason.handshake">
        <source>Handshake timed out; often a wrong password.</source>
        <translation>Handshake timed out; often a wrong password.</translation>
    </message>
    <message id="wifi.reason.left">
        <source>Disassociated: inactivity or the box left.</source>
        <translation>Disassociated: inactivity or the box left.</translation>
    </message>
    <message id="wifi.reason.no_ap">
        <source>No access point with this name was found.</source>
        <translation>No access point with this name was found.</translation>
    </message>
    <message id="wifi.reason.other">
        <source>Other reason.</source>
        <translation>Other reason.</translation>
    </message>
</context>
</TS>
