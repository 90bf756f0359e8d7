<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>Kitewell</name>
    <message id="a11y.answer">
        <source>The box's answer</source>
        <translation>The box's answer</translation>
    </message>
    <message id="a11y.attention">
        <source>needs attention</source>
        <translation>needs attention</translation>
    </message>
    <message id="a11y.connection">
        <source>Connection</source>
        <translation>Connection</translation>
    </message>
    <message id="a11y.ok">
        <source>in order</source>
        <translation>in order</translation>
    </message>
    <message id="a11y.pages">
        <source>Pages</source>
        <translation>Pages</translation>
    </message>
    <message id="a11y.pair">
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message id="a11y.risk.change">
        <source>Changes the box</source>
        <translation>Changes the box</translation>
    </message>
    <message id="a11y.risk.change.detail">
        <source>Asks for confirmation before it runs</source>
        <translation>Asks for confirmation before it runs</translation>
    </message>
    <message id="a11y.risk.destructive">
        <source>Erases data</source>
        <translation>Erases data</translation>
    </message>
    <message id="a11y.risk.destructive.detail">
        <source>Asks you to type a word before it runs</source>
        <translation>Asks you to type a word before it runs</translation>
    </message>
    <message id="a11y.risk.read">
        <source>Only reads</source>
        <translation>Only reads</translation>
    </message>
    <message id="a11y.risk.read.detail">
        <source>Runs at once</source>
        <translation>Runs at once</translation>
    </message>
    <message id="a11y.tone.done">
        <source>Done</source>
        <translation>Done</translation>
    </message>
    <message id="a11y.tone.error">
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message id="a11y.tone.note">
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message id="a11y.tone.warning">
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message id="about.licence">
        <source>Licence</source>
        <translation>Licence</translation>
    </message>
    <message id="about.logs">
        <source>Logs</source>
        <translation>Logs</translation>
    </message>
    <message id="about.qt">
        <source>Qt</source>
        <translation>Qt</translation>
    </message>
    <message id="about.settings">
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message id="about.title">
        <source>About Kitewell</source>
        <translation>About Kitewell</translation>
    </message>
    <message id="about.version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="about.what">
        <source>Kitewell checks, configures and updates the box over its USB cable and the local network.</source>
        <translation>Kitewell checks, configures and updates the box over its USB cable and the local network.</translation>
    </message>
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
    <message id="bar.looking_for_ports">
        <source>Looking for ports…</source>
        <translation>Looking for ports…</translation>
    </message>
    <message id="bar.port">
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message id="bar.report">
        <source>Support report</source>
        <translation>Support report</translation>
    </message>
    <message id="bar.report.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="bar.report.command" numerus="yes">
        <source>Command %1 of %n</source>
        <translation>
            <numerusform>Command %1 of %n</numerusform>
            <numerusform>Command %1 of %n</numerusform>
        </translation>
    </message>
    <message id="bar.report.lan">
        <source>LAN request</source>
        <translation>LAN request</translation>
    </message>
    <message id="bar.report.saving">
        <source>Saving…</source>
        <translation>Saving…</translation>
    </message>
    <message id="bar.report.starting">
        <source>Preparing…</source>
        <translation>Preparing…</translation>
    </message>
    <message id="bar.report.stopping">
        <source>Stopping…</source>
        <translation>Stopping…</translation>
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
    <message id="close.flash.quit">
        <source>Quit and stop the update</source>
        <translation>Quit and stop the update</translation>
    </message>
    <message id="close.flash.sent">
        <source>The new firmware is being sent to the box (%1% so far).</source>
        <translation>The new firmware is being sent to the box (%1% so far).</translation>
    </message>
    <message id="close.flash.stays">
        <source>Quitting stops the transfer: the box keeps its current firmware %1 and the update has to be started again.</source>
        <translation>Quitting stops the transfer: the box keeps its current firmware %1 and the update has to be started again.</translation>
    </message>
    <message id="close.flash.stays_unknown">
        <source>Quitting stops the transfer: the box keeps its current firmware and the update has to be started again.</source>
        <translation>Quitting stops the transfer: the box keeps its current firmware and the update has to be started again.</translation>
    </message>
    <message id="close.flash.title">
        <source>Stop the firmware update?</source>
        <translation>Stop the firmware update?</translation>
    </message>
    <message id="cli.connect">
        <source>Connect the --port device as soon as the window opens (KITEWELL_CONNECT=1).</source>
        <translation>Connect the --port device as soon as the window opens (KITEWELL_CONNECT=1).</translation>
    </message>
    <message id="cli.description">
        <source>The service tool for the box: its console, commands and firmware over USB.</source>
        <translation>The service tool for the box: its console, commands and firmware over USB.</translation>
    </message>
    <message id="cli.err.argument">
        <source>Unexpected argument: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message id="cli.err.connect">
        <source>--connect needs a device: give --port (or KITEWELL_EXTRA_PORT).</source>
        <translation>--connect needs a device: give --port (or KITEWELL_EXTRA_PORT).</translation>
    </message>
    <message id="cli.err.no_code">
        <source>--flash: no update code in KITEWELL_AUTOFLASH or on standard input.</source>
        <translation>--flash: no update code in KITEWELL_AUTOFLASH or on standard input.</translation>
    </message>
    <message id="cli.err.page">
        <source>No page called &apos;%1&apos;; the pages are: %2</source>
        <translation>No page called &apos;%1&apos;; the pages are: %2</translation>
    </message>
    <message id="cli.exit_statuses">
        <source>Exit status:
  0  the window was closed, or the unattended update finished
  1  the unattended update did not finish, or the window could not load
  2  a bad option or value, or no update code</source>
        <translation>Exit status:
  0  the window was closed, or the unattended update finished
  1  the unattended update did not finish, or the window could not load
  2  a bad option or value, or no update code</translation>
    </message>
    <message id="cli.flash">
        <source>Update the firmware unattended on the --port device, else the first port. The update code comes from KITEWELL_AUTOFLASH or as a line on standard input. Without a display no window opens.</source>
        <translation>Update the firmware unattended on the --port device, else the first port. The update code comes from KITEWELL_AUTOFLASH or as a line on standard input. Without a display no window opens.</translation>
    </message>
    <message id="cli.page">
        <source>Open on this page: %1 (KITEWELL_PAGE).</source>
        <translation>Open on this page: %1 (KITEWELL_PAGE).</translation>
    </message>
    <message id="cli.port">
        <source>One more device to list as a port, such as a simulated box&apos;s console (KITEWELL_EXTRA_PORT).</source>
        <translation>One more device to list as a port, such as a simulated box&apos;s console (KITEWELL_EXTRA_PORT).</translation>
    </message>
    <message id="cli.quit_after_flash">
        <source>End the program after the unattended update, with its exit status (KITEWELL_AUTOFLASH_QUIT=1).</source>
        <translation>End the program after the unattended update, with its exit status (KITEWELL_AUTOFLASH_QUIT=1).</translation>
    </message>
    <message id="cli.replay">
        <source>Show a recorded console from this file instead of a box (KITEWELL_REPLAY).</source>
        <translation>Show a recorded console from this file instead of a box (KITEWELL_REPLAY).</translation>
    </message>
    <message id="cli.see_help">
        <source>Try &apos;kitewell --help&apos; for the options.</source>
        <translation>Try &apos;kitewell --help&apos; for the options.</translation>
    </message>
    <message id="cli.server">
        <source>The firmware offer service to ask (KITEWELL_SERVER).</source>
        <translation>The firmware offer service to ask (KITEWELL_SERVER).</translation>
    </message>
    <message id="cli.value.file">
        <source>file</source>
        <translation>file</translation>
    </message>
    <message id="cli.value.page">
        <source>page</source>
        <translation>page</translation>
    </message>
    <message id="cli.value.path">
        <source>path</source>
        <translation>path</translation>
    </message>
    <message id="cli.value.url">
        <source>url</source>
        <translation>url</translation>
    </message>
    <message id="cmd.bank_add.detail">
        <source>Pairs a Bluetooth battery bank by type, MAC address and optional slot.</source>
        <translation>Pairs a Bluetooth battery bank by type, MAC address and optional slot.</translation>
    </message>
    <message id="cmd.bank_add.risk">
        <source>The box pairs over Bluetooth and may take over that slot.</source>
        <translation>The box pairs over Bluetooth and may take over that slot.</translation>
    </message>
    <message id="cmd.bank_add.title">
        <source>Add a battery bank</source>
        <translation>Add a battery bank</translation>
    </message>
    <message id="cmd.bank_off.detail">
        <source>Forgets the paired battery banks.</source>
        <translation>Forgets the paired battery banks.</translation>
    </message>
    <message id="cmd.bank_off.risk">
        <source>The box stops reading the battery banks until they are paired again.</source>
        <translation>The box stops reading the battery banks until they are paired again.</translation>
    </message>
    <message id="cmd.bank_off.title">
        <source>Remove battery banks</source>
        <translation>Remove battery banks</translation>
    </message>
    <message id="cmd.bus_auto.detail">
        <source>Returns the inverter bus to normal polling.</source>
        <translation>Returns the inverter bus to normal polling.</translation>
    </message>
    <message id="cmd.bus_auto.risk">
        <source>The box polls the inverter again and may change its settings.</source>
        <translation>The box polls the inverter again and may change its settings.</translation>
    </message>
    <message id="cmd.bus_auto.title">
        <source>Bus on automatic</source>
        <translation>Bus on automatic</translation>
    </message>
    <message id="cmd.bus_stop.detail">
        <source>Stops polling the inverter.</source>
        <translation>Stops polling the inverter.</translation>
    </message>
    <message id="cmd.bus_stop.risk">
        <source>The box stops managing the inverter until the bus is back on automatic.</source>
        <translation>The box stops managing the inverter until the bus is back on automatic.</translation>
    </message>
    <message id="cmd.bus_stop.title">
        <source>Stop the bus</source>
        <translation>Stop the bus</translation>
    </message>
    <message id="cmd.busprobe.detail">
        <source>Runs a diagnostic on the inverter bus; normal polling pauses while it runs.</source>
        <translation>Runs a diagnostic on the inverter bus; normal polling pauses while it runs.</translation>
    </message>
    <message id="cmd.busprobe.risk">
        <source>The box stops reading the inverter while the probe runs.</source>
        <translation>The box stops reading the inverter while the probe runs.</translation>
    </message>
    <message id="cmd.busprobe.title">
        <source>Bus probe</source>
        <translation>Bus probe</translation>
    </message>
    <message id="cmd.debuglog_off.detail">
        <source>Stops sending the debug log.</source>
        <translation>Stops sending the debug log.</translation>
    </message>
    <message id="cmd.debuglog_off.risk">
        <source>The computer receiving the log gets nothing more.</source>
        <translation>The computer receiving the log gets nothing more.</translation>
    </message>
    <message id="cmd.debuglog_off.title">
        <source>Stop debug log</source>
        <translation>Stop debug log</translation>
    </message>
    <message id="cmd.debuglog_on.detail">
        <source>Sends the box's debug log to a computer at this address and port (UDP).</source>
        <translation>Sends the box's debug log to a computer at this address and port (UDP).</translation>
    </message>
    <message id="cmd.debuglog_on.risk">
        <source>The box's log goes unencrypted over the network to that computer.</source>
        <translation>The box's log goes unencrypted over the network to that computer.</translation>
    </message>
    <message id="cmd.debuglog_on.title">
        <source>Send debug log</source>
        <translation>Send debug log</translation>
    </message>
    <message id="cmd.dump.detail">
        <source>Prints all readable inverter registers.</source>
        <translation>Prints all readable inverter registers.</translation>
    </message>
    <message id="cmd.dump.risk">
        <source>The box stops reading the inverter for up to 20 seconds.</source>
        <translation>The box stops reading the inverter for up to 20 seconds.</translation>
    </message>
    <message id="cmd.dump.title">
        <source>Dump registers</source>
        <translation>Dump registers</translation>
    </message>
    <message id="cmd.evse.detail">
        <source>Shows the charger connection and session.</source>
        <translation>Shows the charger connection and session.</translation>
    </message>
    <message id="cmd.evse.title">
        <source>Charger state</source>
        <translation>Charger state</translation>
    </message>
    <message id="cmd.evse_creds.detail">
        <source>Stores the login and password the box uses with the charger.</source>
        <translation>Stores the login and password the box uses with the charger.</translation>
    </message>
    <message id="cmd.evse_creds.risk">
        <source>With a wrong login the box can no longer control the charger.</source>
        <translation>With a wrong login the box can no longer control the charger.</translation>
    </message>
    <message id="cmd.evse_creds.title">
        <source>Charger login</source>
        <translation>Charger login</translation>
    </message>
    <message id="cmd.evse_cur.detail">
        <source>Sets the charging current in amperes.</source>
        <translation>Sets the charging current in amperes.</translation>
    </message>
    <message id="cmd.evse_cur.risk">
        <source>A car that is charging changes speed at once.</source>
        <translation>A car that is charging changes speed at once.</translation>
    </message>
    <message id="cmd.evse_cur.title">
        <source>Charging current</source>
        <translation>Charging current</translation>
    </message>
    <message id="cmd.evse_deny.detail">
        <source>Adds an address the charger search must skip.</source>
        <translation>Adds an address the charger search must skip.</translation>
    </message>
    <message id="cmd.evse_deny.risk">
        <source>If it is the charger's address, the box will not find the charger.</source>
        <translation>If it is the charger's address, the box will not find the charger.</translation>
    </message>
    <message id="cmd.evse_deny.title">
        <source>Ignore an address</source>
        <translation>Ignore an address</translation>
    </message>
    <message id="cmd.evse_deny_clear.detail">
        <source>Empties the list of addresses the charger search skips.</source>
        <translation>Empties the list of addresses the charger search skips.</translation>
    </message>
    <message id="cmd.evse_deny_clear.risk">
        <source>The charger search may pick up addresses that were skipped on purpose.</source>
        <translation>The charger search may pick up addresses that were skipped on purpose.</translation>
    </message>
    <message id="cmd.evse_deny_clear.title">
        <source>Clear ignored addresses</source>
        <translation>Clear ignored addresses</translation>
    </message>
    <message id="cmd.evse_deny_list.detail">
        <source>Lists the addresses the charger search skips.</source>
        <translation>Lists the addresses the charger search skips.</translation>
    </message>
    <message id="cmd.evse_deny_list.title">
        <source>Ignored addresses</source>
        <translation>Ignored addresses</translation>
    </message>
    <message id="cmd.evse_host.detail">
        <source>Sets the charger's IP address by hand.</source>
        <translation>Sets the charger's IP address by hand.</translation>
    </message>
    <message id="cmd.evse_host.risk">
        <source>With a wrong address the box loses the charger.</source>
        <translation>With a wrong address the box loses the charger.</translation>
    </message>
    <message id="cmd.evse_host.title">
        <source>Charger address</source>
        <translation>Charger address</translation>
    </message>
    <message id="cmd.evse_off.detail">
        <source>Stops the box from controlling the charger.</source>
        <translation>Stops the box from controlling the charger.</translation>
    </message>
    <message id="cmd.evse_off.risk">
        <source>Charging goes on without the box: it no longer follows the sun or the battery.</source>
        <translation>Charging goes on without the box: it no longer follows the sun or the battery.</translation>
    </message>
    <message id="cmd.evse_off.title">
        <source>Charger control off</source>
        <translation>Charger control off</translation>
    </message>
    <message id="cmd.evse_on.detail">
        <source>Lets the box control the charger.</source>
        <translation>Lets the box control the charger.</translation>
    </message>
    <message id="cmd.evse_on.risk">
        <source>The box may start, stop or slow down charging.</source>
        <translation>The box may start, stop or slow down charging.</translation>
    </message>
    <message id="cmd.evse_on.title">
        <source>Charger control on</source>
        <translation>Charger control on</translation>
    </message>
    <message id="cmd.evse_one.detail">
        <source>1: stop managing after the current charge; 0: keep managing.</source>
        <translation>1: stop managing after the current charge; 0: keep managing.</translation>
    </message>
    <message id="cmd.evse_one.risk">
        <source>After this charge the box may stop managing the charger.</source>
        <translation>After this charge the box may stop managing the charger.</translation>
    </message>
    <message id="cmd.evse_one.title">
        <source>One charge only</source>
        <translation>One charge only</translation>
    </message>
    <message id="cmd.evse_phase_reset.detail">
        <source>Forgets the learned charger phase layout.</source>
        <translation>Forgets the learned charger phase layout.</translation>
    </message>
    <message id="cmd.evse_phase_reset.risk">
        <source>The box learns the phases again at the next charge and may balance them poorly meanwhile.</source>
        <translation>The box learns the phases again at the next charge and may balance them poorly meanwhile.</translation>
    </message>
    <message id="cmd.evse_phase_reset.title">
        <source>Reset charger phases</source>
        <translation>Reset charger phases</translation>
    </message>
    <message id="cmd.evse_scan.detail">
        <source>Searches the local network for the charger.</source>
        <translation>Searches the local network for the charger.</translation>
    </message>
    <message id="cmd.evse_scan.risk">
        <source>The box does not control the charger while it searches, up to 20 seconds.</source>
        <translation>The box does not control the charger while it searches, up to 20 seconds.</translation>
    </message>
    <message id="cmd.evse_scan.title">
        <source>Find the charger</source>
        <translation>Find the charger</translation>
    </message>
    <message id="cmd.evse_scan_stats.detail">
        <source>Shows what the last charger search found.</source>
        <translation>Shows what the last charger search found.</translation>
    </message>
    <message id="cmd.evse_scan_stats.title">
        <source>Charger search results</source>
        <translation>Charger search results</translation>
    </message>
    <message id="cmd.evse_scan_strat.detail">
        <source>Searches for the charger with the chosen strategy.</source>
        <translation>Searches for the charger with the chosen strategy.</translation>
    </message>
    <message id="cmd.evse_scan_strat.risk">
        <source>The box does not control the charger while it searches, up to half a minute.</source>
        <translation>The box does not control the charger while it searches, up to half a minute.</translation>
    </message>
    <message id="cmd.evse_scan_strat.title">
        <source>Find the charger (strategy)</source>
        <translation>Find the charger (strategy)</translation>
    </message>
    <message id="cmd.fact_reset.detail">
        <source>Returns the box to its factory state.</source>
        <translation>Returns the box to its factory state.</translation>
    </message>
    <message id="cmd.fact_reset.erases">
        <source>All settings: Wi-Fi, cloud binding, charger and battery pairing.</source>
        <translation>All settings: Wi-Fi, cloud binding, charger and battery pairing.</translation>
    </message>
    <message id="cmd.fact_reset.title">
        <source>Factory reset</source>
        <translation>Factory reset</translation>
    </message>
    <message id="cmd.forget.detail">
        <source>Removes the saved Wi-Fi network; the box opens its setup window.</source>
        <translation>Removes the saved Wi-Fi network; the box opens its setup window.</translation>
    </message>
    <message id="cmd.forget.risk">
        <source>The box leaves the Wi-Fi network and cannot be reached over it until it is set up again.</source>
        <translation>The box leaves the Wi-Fi network and cannot be reached over it until it is set up again.</translation>
    </message>
    <message id="cmd.forget.title">
        <source>Forget Wi-Fi</source>
        <translation>Forget Wi-Fi</translation>
    </message>
    <message id="cmd.help.detail">
        <source>Lists the console commands the firmware accepts.</source>
        <translation>Lists the console commands the firmware accepts.</translation>
    </message>
    <message id="cmd.help.title">
        <source>Console help</source>
        <translation>Console help</translation>
    </message>
    <message id="cmd.info.detail">
        <source>Prints the box's identity, firmware, network and memory figures.</source>
        <translation>Prints the box's identity, firmware, network and memory figures.</translation>
    </message>
    <message id="cmd.info.title">
        <source>Status report</source>
        <translation>Status report</translation>
    </message>
    <message id="cmd.line_owned">
        <source>A firmware update is using the line to the box. Commands can run again when it has finished.</source>
        <translation>A firmware update is using the line to the box. Commands can run again when it has finished.</translation>
    </message>
    <message id="cmd.need_connection">
        <source>Connect the box to run commands.</source>
        <translation>Connect the box to run commands.</translation>
    </message>
    <message id="cmd.netdrop.detail">
        <source>Cuts the network for the given number of seconds.</source>
        <translation>Cuts the network for the given number of seconds.</translation>
    </message>
    <message id="cmd.netdrop.risk">
        <source>The box is off the network for that many seconds.</source>
        <translation>The box is off the network for that many seconds.</translation>
    </message>
    <message id="cmd.netdrop.title">
        <source>Simulate a network drop</source>
        <translation>Simulate a network drop</translation>
    </message>
    <message id="cmd.netkick.detail">
        <source>Drops the Wi-Fi connection and joins again.</source>
        <translation>Drops the Wi-Fi connection and joins again.</translation>
    </message>
    <message id="cmd.netkick.risk">
        <source>The box is off the network for a few seconds; the cloud and the charger lose it meanwhile.</source>
        <translation>The box is off the network for a few seconds; the cloud and the charger lose it meanwhile.</translation>
    </message>
    <message id="cmd.netkick.title">
        <source>Reconnect Wi-Fi</source>
        <translation>Reconnect Wi-Fi</translation>
    </message>
    <message id="cmd.profiles.detail">
        <source>Lists the inverter profiles the box knows and the one it uses.</source>
        <translation>Lists the inverter profiles the box knows and the one it uses.</translation>
    </message>
    <message id="cmd.profiles.title">
        <source>Inverter profiles</source>
        <translation>Inverter profiles</translation>
    </message>
    <message id="cmd.provision.detail">
        <source>Shows whether the box is bound to the cloud: token, claim secret and API state.</source>
        <translation>Shows whether the box is bound to the cloud: token, claim secret and API state.</translation>
    </message>
    <message id="cmd.provision.title">
        <source>Provisioning</source>
        <translation>Provisioning</translation>
    </message>
    <message id="cmd.provision_reset.detail">
        <source>Unbinds the box from the cloud.</source>
        <translation>Unbinds the box from the cloud.</translation>
    </message>
    <message id="cmd.provision_reset.erases">
        <source>The cloud token and binding; the box must be provisioned again.</source>
        <translation>The cloud token and binding; the box must be provisioned again.</translation>
    </message>
    <message id="cmd.provision_reset.title">
        <source>Reset provisioning</source>
        <translation>Reset provisioning</translation>
    </message>
    <message id="cmd.read.detail">
        <source>Reads Modbus registers from the inverter: function code, first address and count.</source>
        <translation>Reads Modbus registers from the inverter: function code, first address and count.</translation>
    </message>
    <message id="cmd.read.title">
        <source>Read registers</source>
        <translation>Read registers</translation>
    </message>
    <message id="cmd.regmap.detail">
        <source>Prints the inverter register map in use.</source>
        <translation>Prints the inverter register map in use.</translation>
    </message>
    <message id="cmd.regmap.title">
        <source>Register map</source>
        <translation>Register map</translation>
    </message>
    <message id="cmd.run">
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message id="cmd.run.read">
        <source>Read</source>
        <translation>Read</translation>
    </message>
    <message id="cmd.sampler.detail">
        <source>Shows the state of the inverter sampler.</source>
        <translation>Shows the state of the inverter sampler.</translation>
    </message>
    <message id="cmd.sampler.title">
        <source>Sampler</source>
        <translation>Sampler</translation>
    </message>
    <message id="cmd.sampler_off.detail">
        <source>Stops the inverter sampler.</source>
        <translation>Stops the inverter sampler.</translation>
    </message>
    <message id="cmd.sampler_off.risk">
        <source>No more samples are recorded.</source>
        <translation>No more samples are recorded.</translation>
    </message>
    <message id="cmd.sampler_off.title">
        <source>Sampler off</source>
        <translation>Sampler off</translation>
    </message>
    <message id="cmd.sampler_on.detail">
        <source>Starts the inverter sampler.</source>
        <translation>Starts the inverter sampler.</translation>
    </message>
    <message id="cmd.sampler_on.risk">
        <source>The box reads the inverter more often and stores the samples.</source>
        <translation>The box reads the inverter more often and stores the samples.</translation>
    </message>
    <message id="cmd.sampler_on.title">
        <source>Sampler on</source>
        <translation>Sampler on</translation>
    </message>
    <message id="cmd.scan.detail">
        <source>Searches the bus for an inverter and its settings.</source>
        <translation>Searches the bus for an inverter and its settings.</translation>
    </message>
    <message id="cmd.scan.risk">
        <source>The box stops reading the inverter for up to half a minute.</source>
        <translation>The box stops reading the inverter for up to half a minute.</translation>
    </message>
    <message id="cmd.scan.title">
        <source>Find the inverter</source>
        <translation>Find the inverter</translation>
    </message>
    <message id="cmd.sd.detail">
        <source>Shows the SD card's state, size and free space.</source>
        <translation>Shows the SD card's state, size and free space.</translation>
    </message>
    <message id="cmd.sd.title">
        <source>SD card</source>
        <translation>SD card</translation>
    </message>
    <message id="cmd.sd_format.detail">
        <source>Formats the SD card.</source>
        <translation>Formats the SD card.</translation>
    </message>
    <message id="cmd.sd_format.erases">
        <source>Everything on the SD card, including the recorded history.</source>
        <translation>Everything on the SD card, including the recorded history.</translation>
    </message>
    <message id="cmd.sd_format.title">
        <source>Format the SD card</source>
        <translation>Format the SD card</translation>
    </message>
    <message id="cmd.sd_probe.detail">
        <source>Checks the SD card again and reports what the box finds.</source>
        <translation>Checks the SD card again and reports what the box finds.</translation>
    </message>
    <message id="cmd.sd_probe.title">
        <source>Probe the SD card</source>
        <translation>Probe the SD card</translation>
    </message>
    <message id="cmd.sd_retry.detail">
        <source>Mounts the SD card again after an error.</source>
        <translation>Mounts the SD card again after an error.</translation>
    </message>
    <message id="cmd.sd_retry.risk">
        <source>Recording to the SD card pauses while it is mounted again.</source>
        <translation>Recording to the SD card pauses while it is mounted again.</translation>
    </message>
    <message id="cmd.sd_retry.title">
        <source>Retry the SD card</source>
        <translation>Retry the SD card</translation>
    </message>
    <message id="cmd.sd_wipe.detail">
        <source>Erases every file on the SD card.</source>
        <translation>Erases every file on the SD card.</translation>
    </message>
    <message id="cmd.sd_wipe.erases">
        <source>Every file on the SD card.</source>
        <translation>Every file on the SD card.</translation>
    </message>
    <message id="cmd.sd_wipe.title">
        <source>Wipe the SD card</source>
        <translation>Wipe the SD card</translation>
    </message>
    <message id="cmd.sweep.detail">
        <source>Tries every address and speed on the bus; takes about a minute.</source>
        <translation>Tries every address and speed on the bus; takes about a minute.</translation>
    </message>
    <message id="cmd.sweep.risk">
        <source>The box stops reading the inverter for about a minute.</source>
        <translation>The box stops reading the inverter for about a minute.</translation>
    </message>
    <message id="cmd.sweep.title">
        <source>Sweep the bus</source>
        <translation>Sweep the bus</translation>
    </message>
    <message id="cmd.testmode_off.detail">
        <source>Leaves test mode.</source>
        <translation>Leaves test mode.</translation>
    </message>
    <message id="cmd.testmode_off.risk">
        <source>The box returns to its normal work and may switch its outputs.</source>
        <translation>The box returns to its normal work and may switch its outputs.</translation>
    </message>
    <message id="cmd.testmode_off.title">
        <source>Test mode off</source>
        <translation>Test mode off</translation>
    </message>
    <message id="cmd.testmode_on.detail">
        <source>Puts the box into test mode for bench checks.</source>
        <translation>Puts the box into test mode for bench checks.</translation>
    </message>
    <message id="cmd.testmode_on.risk">
        <source>The box stops its normal work until test mode is left.</source>
        <translation>The box stops its normal work until test mode is left.</translation>
    </message>
    <message id="cmd.testmode_on.title">
        <source>Test mode on</source>
        <translation>Test mode on</translation>
    </message>
    <message id="cmd.tmdrop.detail">
        <source>Cuts the cloud connection for the given number of seconds.</source>
        <translation>Cuts the cloud connection for the given number of seconds.</translation>
    </message>
    <message id="cmd.tmdrop.risk">
        <source>The cloud loses the box for that many seconds.</source>
        <translation>The cloud loses the box for that many seconds.</translation>
    </message>
    <message id="cmd.tmdrop.title">
        <source>Simulate a cloud drop</source>
        <translation>Simulate a cloud drop</translation>
    </message>
    <message id="cmd.update.detail">
        <source>Asks the box to look for a firmware update over the network.</source>
        <translation>Asks the box to look for a firmware update over the network.</translation>
    </message>
    <message id="cmd.update.risk">
        <source>If an update is found, the box may install it and restart.</source>
        <translation>If an update is found, the box may install it and restart.</translation>
    </message>
    <message id="cmd.update.title">
        <source>Check for updates</source>
        <translation>Check for updates</translation>
    </message>
    <message id="cmd.wifi_ps.detail">
        <source>Shows whether Wi-Fi power saving is on.</source>
        <translation>Shows whether Wi-Fi power saving is on.</translation>
    </message>
    <message id="cmd.wifi_ps.title">
        <source>Wi-Fi power saving</source>
        <translation>Wi-Fi power saving</translation>
    </message>
    <message id="cmd.wifi_ps_off.detail">
        <source>Turns Wi-Fi power saving off for a steadier connection.</source>
        <translation>Turns Wi-Fi power saving off for a steadier connection.</translation>
    </message>
    <message id="cmd.wifi_ps_off.risk">
        <source>The box uses a little more power.</source>
        <translation>The box uses a little more power.</translation>
    </message>
    <message id="cmd.wifi_ps_off.title">
        <source>Power saving off</source>
        <translation>Power saving off</translation>
    </message>
    <message id="cmd.wifi_ps_on.detail">
        <source>Turns Wi-Fi power saving on (less power, slower answers).</source>
        <translation>Turns Wi-Fi power saving on (less power, slower answers).</translation>
    </message>
    <message id="cmd.wifi_ps_on.risk">
        <source>The box may answer more slowly over Wi-Fi.</source>
        <translation>The box may answer more slowly over Wi-Fi.</translation>
    </message>
    <message id="cmd.wifi_ps_on.title">
        <source>Power saving on</source>
        <translation>Power saving on</translation>
    </message>
    <message id="cmd.wscan.detail">
        <source>Lists the Wi-Fi networks the box can see.</source>
        <translation>Lists the Wi-Fi networks the box can see.</translation>
    </message>
    <message id="cmd.wscan.title">
        <source>Scan Wi-Fi</source>
        <translation>Scan Wi-Fi</translation>
    </message>
    <message id="confirm.ask">
        <source>%1?</source>
        <translation>%1?</translation>
    </message>
    <message id="confirm.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="confirm.erase">
        <source>Erase</source>
        <translation>Erase</translation>
    </message>
    <message id="confirm.erases">
        <source>This erases for good: %1</source>
        <translation>This erases for good: %1</translation>
    </message>
    <message id="confirm.title">
        <source>Are you sure?</source>
        <translation>Are you sure?</translation>
    </message>
    <message id="confirm.type_here">
        <source>type the word here</source>
        <translation>type the word here</translation>
    </message>
    <message id="confirm.type_word">
        <source>Type %1 to confirm:</source>
        <translation>Type %1 to confirm:</translation>
    </message>
    <message id="confirm.word">
        <source>ERASE</source>
        <translation>ERASE</translation>
    </message>
    <message id="confirm.yes">
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message id="dialog.close">
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message id="dialog.ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="err.line.too_long">
        <source>The command is too long for the console.</source>
        <translation>The command is too long for the console.</translation>
    </message>
    <message id="err.param.bad">
        <source>Not allowed</source>
        <translation>Not allowed</translation>
    </message>
    <message id="err.param.ip">
        <source>Not an IPv4 address</source>
        <translation>Not an IPv4 address</translation>
    </message>
    <message id="err.param.ipport">
        <source>Not an address with a port (192.168.1.10:5140)</source>
        <translation>Not an address with a port (192.168.1.10:5140)</translation>
    </message>
    <message id="err.param.mac">
        <source>Not a MAC address (AA:BB:CC:DD:EE:FF)</source>
        <translation>Not a MAC address (AA:BB:CC:DD:EE:FF)</translation>
    </message>
    <message id="err.param.missing">
        <source>Required</source>
        <translation>Required</translation>
    </message>
    <message id="err.param.range">
        <source>Out of range</source>
        <translation>Out of range</translation>
    </message>
    <message id="err.wifi.open_unsupported">
        <source>Networks without a password are not supported.</source>
        <translation>Networks without a password are not supported.</translation>
    </message>
    <message id="err.wifi.psk_len">
        <source>The password must be 8 to 63 bytes long (a Cyrillic letter takes two).</source>
        <translation>The password must be 8 to 63 bytes long (a Cyrillic letter takes two).</translation>
    </message>
    <message id="err.wifi.psk_trailing_space">
        <source>The password must not end with a space.</source>
        <translation>The password must not end with a space.</translation>
    </message>
    <message id="err.wifi.ssid_empty">
        <source>Enter the network name.</source>
        <translation>Enter the network name.</translation>
    </message>
    <message id="err.wifi.ssid_long">
        <source>The network name is longer than 32 bytes.</source>
        <translation>The network name is longer than 32 bytes.</translation>
    </message>
    <message id="err.wifi.ssid_ps">
        <source>"ps" cannot be used as a network name.</source>
        <translation>"ps" cannot be used as a network name.</translation>
    </message>
    <message id="err.wifi.ssid_space">
        <source>The box cannot join a network whose name has a space.</source>
        <translation>The box cannot join a network whose name has a space.</translation>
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
    <message id="file.not_local">
        <source>not a file on this computer</source>
        <translation>not a file on this computer</translation>
    </message>
    <message id="file.not_saved">
        <source>File not saved</source>
        <translation>File not saved</translation>
    </message>
    <message id="file.replace">
        <source>%1 is already in %2. Replacing it erases what it holds now.</source>
        <translation>%1 is already in %2. Replacing it erases what it holds now.</translation>
    </message>
    <message id="file.replace_title">
        <source>Replace the file?</source>
        <translation>Replace the file?</translation>
    </message>
    <message id="file.replace_yes">
        <source>Replace</source>
        <translation>Replace</translation>
    </message>
    <message id="file.save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="file.save_failed">
        <source>Could not save %1: %2.</source>
        <translation>Could not save %1: %2.</translation>
    </message>
    <message id="file.short_write">
        <source>the file was cut short: only %1 of %2 were written</source>
        <translation>the file was cut short: only %1 of %2 were written</translation>
    </message>
    <message id="fw.box">
        <source>Box</source>
        <translation>Box</translation>
    </message>
    <message id="fw.cable_free.finished">
        <source>The update is over: the cable can be unplugged now.</source>
        <translation>The update is over: the cable can be unplugged now.</translation>
    </message>
    <message id="fw.cable_free.stopped">
        <source>Nothing is being sent to the box any more: the cable can be unplugged.</source>
        <translation>Nothing is being sent to the box any more: the cable can be unplugged.</translation>
    </message>
    <message id="fw.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="fw.channel.beta">
        <source>beta</source>
        <translation>beta</translation>
    </message>
    <message id="fw.channel.stable">
        <source>stable</source>
        <translation>stable</translation>
    </message>
    <message id="fw.check">
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message id="fw.checking">
        <source>Asking for an update…</source>
        <translation>Asking for an update…</translation>
    </message>
    <message id="fw.code">
        <source>XXXX-XXXX</source>
        <translation>XXXX-XXXX</translation>
    </message>
    <message id="fw.code.hint">
        <source>Eight characters; dashes and spaces are ignored.</source>
        <translation>Eight characters; dashes and spaces are ignored.</translation>
    </message>
    <message id="fw.code.title">
        <source>Update code</source>
        <translation>Update code</translation>
    </message>
    <message id="fw.confirm.text">
        <source>Do not unplug the box while the update runs.</source>
        <translation>Do not unplug the box while the update runs.</translation>
    </message>
    <message id="fw.confirm.title">
        <source>Install the firmware?</source>
        <translation>Install the firmware?</translation>
    </message>
    <message id="fw.confirm.versions">
        <source>From %1 to %2.</source>
        <translation>From %1 to %2.</translation>
    </message>
    <message id="fw.confirm.yes">
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message id="fw.current">
        <source>Running firmware</source>
        <translation>Running firmware</translation>
    </message>
    <message id="fw.downloading">
        <source>Downloading the firmware…</source>
        <translation>Downloading the firmware…</translation>
    </message>
    <message id="fw.duration.min_s">
        <source>%1 min %2 s</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message id="fw.duration.s">
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message id="fw.err.box_changed">
        <source>A different box (%1) is now on this port, not the one that was checked; nothing was sent. Check again.</source>
        <translation>A different box (%1) is now on this port, not the one that was checked; nothing was sent. Check again.</translation>
    </message>
    <message id="fw.err.cable_pulled">
        <source>The cable was pulled during the update. The box still runs %1: the new firmware was not installed. Plug the cable back in, then press Check again.</source>
        <translation>The cable was pulled during the update. The box still runs %1: the new firmware was not installed. Plug the cable back in, then press Check again.</translation>
    </message>
    <message id="fw.err.cancelled">
        <source>Cancelled.</source>
        <translation>Cancelled.</translation>
    </message>
    <message id="fw.err.code_format">
        <source>The code must be eight characters.</source>
        <translation>The code must be eight characters.</translation>
    </message>
    <message id="fw.err.code_is_uid">
        <source>That is part of the box's UID, not an update code.</source>
        <translation>That is part of the box's UID, not an update code.</translation>
    </message>
    <message id="fw.err.download">
        <source>The firmware could not be downloaded.</source>
        <translation>The firmware could not be downloaded.</translation>
    </message>
    <message id="fw.err.line_taken">
        <source>Another task is using the line to the box; nothing was sent. Try again when it has finished.</source>
        <translation>Another task is using the line to the box; nothing was sent. Try again when it has finished.</translation>
    </message>
    <message id="fw.err.network">
        <source>The update service could not be reached.</source>
        <translation>The update service could not be reached.</translation>
    </message>
    <message id="fw.err.no_ack">
        <source>The box stopped acknowledging the data.</source>
        <translation>The box stopped acknowledging the data.</translation>
    </message>
    <message id="fw.err.no_done">
        <source>The box did not confirm the end of the update.</source>
        <translation>The box did not confirm the end of the update.</translation>
    </message>
    <message id="fw.err.no_pong">
        <source>The box did not answer with its firmware version.</source>
        <translation>The box did not answer with its firmware version.</translation>
    </message>
    <message id="fw.err.no_ready">
        <source>The box did not get ready for the update.</source>
        <translation>The box did not get ready for the update.</translation>
    </message>
    <message id="fw.err.no_uid">
        <source>The box did not tell its UID.</source>
        <translation>The box did not tell its UID.</translation>
    </message>
    <message id="fw.err.not_applied">
        <source>The update did not take: the box came back on another version, %1.</source>
        <translation>The update did not take: the box came back on another version, %1.</translation>
    </message>
    <message id="fw.err.not_connected">
        <source>The box is not connected.</source>
        <translation>The box is not connected.</translation>
    </message>
    <message id="fw.err.reboot_timeout">
        <source>The box did not come back after restarting.</source>
        <translation>The box did not come back after restarting.</translation>
    </message>
    <message id="fw.err.report_busy">
        <source>A support report is being built; try again when it is done.</source>
        <translation>A support report is being built; try again when it is done.</translation>
    </message>
    <message id="fw.err.server_address">
        <source>The update service address is not valid.</source>
        <translation>The update service address is not valid.</translation>
    </message>
    <message id="fw.err.verify">
        <source>The downloaded firmware is damaged (size or checksum).</source>
        <translation>The downloaded firmware is damaged (size or checksum).</translation>
    </message>
    <message id="fw.fail.begin">
        <source>The box could not start the update.</source>
        <translation>The box could not start the update.</translation>
    </message>
    <message id="fw.fail.end">
        <source>The box could not finish the update.</source>
        <translation>The box could not finish the update.</translation>
    </message>
    <message id="fw.fail.other">
        <source>The box refused the update</source>
        <translation>The box refused the update</translation>
    </message>
    <message id="fw.fail.timeout">
        <source>The box timed out receiving the firmware.</source>
        <translation>The box timed out receiving the firmware.</translation>
    </message>
    <message id="fw.fail.write">
        <source>The box could not write the firmware.</source>
        <translation>The box could not write the firmware.</translation>
    </message>
    <message id="fw.finished">
        <source>Updated: the box now runs %1.</source>
        <translation>Updated: the box now runs %1.</translation>
    </message>
    <message id="fw.flash">
        <source>Install</source>
        <translation>Install</translation>
    </message>
    <message id="fw.flash.hint">
        <source>The box restarts at the end; this takes a few minutes.</source>
        <translation>The box restarts at the end; this takes a few minutes.</translation>
    </message>
    <message id="fw.history.failed">
        <source>An earlier update, at %1: %2</source>
        <translation>An earlier update, at %1: %2</translation>
    </message>
    <message id="fw.history.finished">
        <source>Updated to %1 at %2; the box now reports %3.</source>
        <translation>Updated to %1 at %2; the box now reports %3.</translation>
    </message>
    <message id="fw.history.finished_unread">
        <source>Updated to %1 at %2; the box has not yet said what it runs now.</source>
        <translation>Updated to %1 at %2; the box has not yet said what it runs now.</translation>
    </message>
    <message id="fw.identifying">
        <source>Identifying the box…</source>
        <translation>Identifying the box…</translation>
    </message>
    <message id="fw.intro">
        <source>Update the box's firmware over the USB cable with the update code from support.</source>
        <translation>Update the box's firmware over the USB cable with the update code from support.</translation>
    </message>
    <message id="fw.keep_cable">
        <source>Keep the cable plugged in until the update has finished.</source>
        <translation>Keep the cable plugged in until the update has finished.</translation>
    </message>
    <message id="fw.measuring">
        <source>Measuring the speed…</source>
        <translation>Measuring the speed…</translation>
    </message>
    <message id="fw.offer.chip">
        <source>This code is for another kind of box (%1).</source>
        <translation>This code is for another kind of box (%1).</translation>
    </message>
    <message id="fw.offer.invalid">
        <source>The update code is not valid.</source>
        <translation>The update code is not valid.</translation>
    </message>
    <message id="fw.offer.not_for_cable">
        <source>Version %1 cannot be installed over the cable.</source>
        <translation>Version %1 cannot be installed over the cable.</translation>
    </message>
    <message id="fw.offer.server">
        <source>The update service failed</source>
        <translation>The update service failed</translation>
    </message>
    <message id="fw.offer.too_many">
        <source>Too many attempts. Try again in %1 min.</source>
        <translation>Too many attempts. Try again in %1 min.</translation>
    </message>
    <message id="fw.offered">
        <source>Firmware %1 (%2), %3</source>
        <translation>Firmware %1 (%2), %3</translation>
    </message>
    <message id="fw.rate">
        <source>%1/s</source>
        <translation>%1/s</translation>
    </message>
    <message id="fw.rebooting">
        <source>The box is restarting on the new firmware…</source>
        <translation>The box is restarting on the new firmware…</translation>
    </message>
    <message id="fw.retry">
        <source>Try again</source>
        <translation>Try again</translation>
    </message>
    <message id="fw.sending">
        <source>Sending: %1</source>
        <translation>Sending: %1</translation>
    </message>
    <message id="fw.time_left">
        <source>About %1 left</source>
        <translation>About %1 left</translation>
    </message>
    <message id="fw.up_to_date">
        <source>The box already runs the newest firmware.</source>
        <translation>The box already runs the newest firmware.</translation>
    </message>
    <message id="fw.waiting_box">
        <source>Waiting for the box…</source>
        <translation>Waiting for the box…</translation>
    </message>
    <message id="fw.waiting_ready">
        <source>Waiting for the box to get ready…</source>
        <translation>Waiting for the box to get ready…</translation>
    </message>
    <message id="help.connect.failed">
        <source>Could not open %1.</source>
        <translation>Could not open %1.</translation>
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
    <message id="lan.address_hint">
        <source>Type the box's IPv4 address, such as 192.168.1.20, without a port or spaces.</source>
        <translation>Type the box's IPv4 address, such as 192.168.1.20, without a port or spaces.</translation>
    </message>
    <message id="lan.api.detail">
        <source>The box's main API answer.</source>
        <translation>The box's main API answer.</translation>
    </message>
    <message id="lan.api.title">
        <source>Overview</source>
        <translation>Overview</translation>
    </message>
    <message id="lan.auth_needed">
        <source>The box asks for authorisation (HTTP 401).</source>
        <translation>The box asks for authorisation (HTTP 401).</translation>
    </message>
    <message id="lan.cfg.detail">
        <source>The box's settings.</source>
        <translation>The box's settings.</translation>
    </message>
    <message id="lan.cfg.title">
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message id="lan.coredump.detail">
        <source>Saves the last crash dump as a file.</source>
        <translation>Saves the last crash dump as a file.</translation>
    </message>
    <message id="lan.coredump.title">
        <source>Download crash dump</source>
        <translation>Download crash dump</translation>
    </message>
    <message id="lan.coredump_erase.detail">
        <source>Erases the stored crash dump.</source>
        <translation>Erases the stored crash dump.</translation>
    </message>
    <message id="lan.coredump_erase.title">
        <source>Erase crash dump</source>
        <translation>Erase crash dump</translation>
    </message>
    <message id="lan.coredump_none">
        <source>The box has no crash dump.</source>
        <translation>The box has no crash dump.</translation>
    </message>
    <message id="lan.coredump_saved" numerus="yes">
        <source>Saved %n bytes to %1</source>
        <translation>
            <numerusform>Saved %n byte to %1</numerusform>
            <numerusform>Saved %n bytes to %1</numerusform>
        </translation>
    </message>
    <message id="lan.errclear.detail">
        <source>Erases the recorded errors.</source>
        <translation>Erases the recorded errors.</translation>
    </message>
    <message id="lan.errclear.title">
        <source>Clear errors</source>
        <translation>Clear errors</translation>
    </message>
    <message id="lan.error.bad_url">
        <source>Invalid URL: %1</source>
        <translation>Invalid URL: %1</translation>
    </message>
    <message id="lan.error.too_large" numerus="yes">
        <source>Answer larger than %n bytes</source>
        <translation>
            <numerusform>Answer larger than %n byte</numerusform>
            <numerusform>Answer larger than %n bytes</numerusform>
        </translation>
    </message>
    <message id="lan.errors.detail">
        <source>Errors the box recorded.</source>
        <translation>Errors the box recorded.</translation>
    </message>
    <message id="lan.errors.title">
        <source>Errors</source>
        <translation>Errors</translation>
    </message>
    <message id="lan.history.detail">
        <source>Recent measurements.</source>
        <translation>Recent measurements.</translation>
    </message>
    <message id="lan.history.title">
        <source>History</source>
        <translation>History</translation>
    </message>
    <message id="lan.http_missing">
        <source>The box's firmware has no such action (HTTP %1).</source>
        <translation>The box's firmware has no such action (HTTP %1).</translation>
    </message>
    <message id="lan.http_denied">
        <source>The box refused access (HTTP %1).</source>
        <translation>The box refused access (HTTP %1).</translation>
    </message>
    <message id="lan.http_failed">
        <source>The box failed to carry it out (HTTP %1).</source>
        <translation>The box failed to carry it out (HTTP %1).</translation>
    </message>
    <message id="lan.closed_before_answer">
        <source>The box closed the connection before answering; it may or may not have erased.</source>
        <translation>The box closed the connection before answering; it may or may not have erased.</translation>
    </message>
    <message id="lan.other_box">
        <source>The box at %1 is %2 (firmware %3), not the box on the cable, %4 (firmware %5).</source>
        <translation>The box at %1 is %2 (firmware %3), not the box on the cable, %4 (firmware %5).</translation>
    </message>
    <message id="lan.box_at">
        <source>The box at %1 is %2, firmware %3.</source>
        <translation>The box at %1 is %2, firmware %3.</translation>
    </message>
    <message id="lan.box_unknown">
        <source>The box at %1 did not say which box it is.</source>
        <translation>The box at %1 did not say which box it is.</translation>
    </message>
    <message id="lan.preview_note">
        <source>Showing the first %1 of %2: Save… for all of it, or Copy.</source>
        <translation>Showing the first %1 of %2: Save… for all of it, or Copy.</translation>
    </message>
    <message id="lan.save_answer">
        <source>Save the whole answer</source>
        <translation>Save the whole answer</translation>
    </message>
    <message id="lan.answer">
        <source>The box's answer</source>
        <translation>The box's answer</translation>
    </message>
    <message id="lan.redirected">
        <source>The box redirected to %1; Kitewell does not follow it.</source>
        <translation>The box redirected to %1; Kitewell does not follow it.</translation>
    </message>
    <message id="lan.http_code">
        <source>HTTP %1</source>
        <translation>HTTP %1</translation>
    </message>
    <message id="lan.intro">
        <source>Call the box's HTTP API on the local network.</source>
        <translation>Call the box's HTTP API on the local network.</translation>
    </message>
    <message id="lan.ip">
        <source>Box address</source>
        <translation>Box address</translation>
    </message>
    <message id="lan.open_panel">
        <source>Open in browser</source>
        <translation>Open in browser</translation>
    </message>
    <message id="lan.prov_info.detail">
        <source>What the box knows about its cloud binding.</source>
        <translation>What the box knows about its cloud binding.</translation>
    </message>
    <message id="lan.prov_info.title">
        <source>Provisioning info</source>
        <translation>Provisioning info</translation>
    </message>
    <message id="lan.prov_status.detail">
        <source>Progress of the cloud binding.</source>
        <translation>Progress of the cloud binding.</translation>
    </message>
    <message id="lan.prov_status.title">
        <source>Provisioning status</source>
        <translation>Provisioning status</translation>
    </message>
    <message id="lan.regs.detail">
        <source>Inverter registers as the box reads them.</source>
        <translation>Inverter registers as the box reads them.</translation>
    </message>
    <message id="lan.regs.title">
        <source>Registers</source>
        <translation>Registers</translation>
    </message>
    <message id="lan.restart.detail">
        <source>Restarts the box.</source>
        <translation>Restarts the box.</translation>
    </message>
    <message id="lan.restart.title">
        <source>Restart</source>
        <translation>Restart</translation>
    </message>
    <message id="lan.restart_sent">
        <source>Restart sent; the box dropped the connection as it restarted.</source>
        <translation>Restart sent; the box dropped the connection as it restarted.</translation>
    </message>
    <message id="lan.take_from_box">
        <source>From the box</source>
        <translation>From the box</translation>
    </message>
    <message id="lan.time.detail">
        <source>The box's clock and time sync.</source>
        <translation>The box's clock and time sync.</translation>
    </message>
    <message id="lan.time.title">
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message id="lan.ui_clear.detail">
        <source>Erases the local screen's items.</source>
        <translation>Erases the local screen's items.</translation>
    </message>
    <message id="lan.ui_clear.title">
        <source>Clear screen items</source>
        <translation>Clear screen items</translation>
    </message>
    <message id="lan.ui_list.detail">
        <source>Items of the box's local screen.</source>
        <translation>Items of the box's local screen.</translation>
    </message>
    <message id="lan.ui_list.title">
        <source>Screen items</source>
        <translation>Screen items</translation>
    </message>
    <message id="lan.unreachable">
        <source>The box could not be reached.</source>
        <translation>The box could not be reached.</translation>
    </message>
    <message id="log.empty">
        <source>Nothing has arrived from the box yet.</source>
        <translation>Nothing has arrived from the box yet.</translation>
    </message>
    <message id="log.list">
        <source>Console log lines</source>
        <translation>Console log lines</translation>
    </message>
    <message id="log.clear">
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message id="log.cleared" numerus="yes">
        <source>Cleared %n lines</source>
        <translation>
            <numerusform>Cleared %n line</numerusform>
            <numerusform>Cleared %n lines</numerusform>
        </translation>
    </message>
    <message id="log.connected">
        <source>Connected to</source>
        <translation>Connected to</translation>
    </message>
    <message id="log.copy">
        <source>Copy</source>
        <translation>Copy</translation>
    </message>
    <message id="file.open">
        <source>Open</source>
        <translation>Open</translation>
    </message>
    <message id="log.files">
        <source>Log files</source>
        <translation>Log files</translation>
    </message>
    <message id="log.keep">
        <source>Keep a log file</source>
        <translation>Keep a log file</translation>
    </message>
    <message id="log.open_folder">
        <source>Open log folder</source>
        <translation>Open log folder</translation>
    </message>
    <message id="log.replay">
        <source>Open a log in a replay…</source>
        <translation>Open a log in a replay…</translation>
    </message>
    <message id="log.replay_title">
        <source>Open a kept log or a support report</source>
        <translation>Open a kept log or a support report</translation>
    </message>
    <message id="log.replay_started">
        <source>Opening %1 in a new window</source>
        <translation>Opening %1 in a new window</translation>
    </message>
    <message id="log.keep_failed">
        <source>Log file not written:</source>
        <translation>Log file not written:</translation>
    </message>
    <message id="log.keep_no_folder">
        <source>the folder cannot be made</source>
        <translation>the folder cannot be made</translation>
    </message>
    <message id="log.menu.copy_line">
        <source>Copy line</source>
        <translation>Copy line</translation>
    </message>
    <message id="log.menu.copy_selection">
        <source>Copy selection</source>
        <translation>Copy selection</translation>
    </message>
    <message id="log.menu.search">
        <source>Search for “%1”</source>
        <translation>Search for “%1”</translation>
    </message>
    <message id="log.menu.only">
        <source>Show only: %1</source>
        <translation>Show only: %1</translation>
    </message>
    <message id="log.menu.only_none">
        <source>Show only this class</source>
        <translation>Show only this class</translation>
    </message>
    <message id="log.new_lines" numerus="yes">
        <source>%n new lines</source>
        <translation>
            <numerusform>%n new line</numerusform>
            <numerusform>%n new lines</numerusform>
        </translation>
    </message>
    <message id="log.copied" numerus="yes">
        <source>Copied %n lines</source>
        <translation>
            <numerusform>Copied %n line</numerusform>
            <numerusform>Copied %n lines</numerusform>
        </translation>
    </message>
    <message id="log.count" numerus="yes">
        <source>%1 of %n lines</source>
        <translation>
            <numerusform>%1 of %n line</numerusform>
            <numerusform>%1 of %n lines</numerusform>
        </translation>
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
    <message id="log.line_break">
        <source>Not sent: a console line cannot hold a line break or a control character.</source>
        <translation>Not sent: a console line cannot hold a line break or a control character.</translation>
    </message>
    <message id="log.line_owned">
        <source>Not sent: the firmware update is using the line to the box.</source>
        <translation>Not sent: the firmware update is using the line to the box.</translation>
    </message>
    <message id="log.not_connected">
        <source>Not connected: nothing was sent.</source>
        <translation>Not connected: nothing was sent.</translation>
    </message>
    <message id="log.open_denied">
        <source>No permission to use the serial port. Join the group “%1” (sudo usermod -aG %1 $USER), then log out and in again.</source>
        <translation>No permission to use the serial port. Join the group “%1” (sudo usermod -aG %1 $USER), then log out and in again.</translation>
    </message>
    <message id="log.open_failed">
        <source>Could not open</source>
        <translation>Could not open</translation>
    </message>
    <message id="log.other_box">
        <source>Another box answered (%1): the status starts afresh for it.</source>
        <translation>Another box answered (%1): the status starts afresh for it.</translation>
    </message>
    <message id="log.not_back_yet">
        <source>The box is not back yet; still waiting for its port to return.</source>
        <translation>The box is not back yet; still waiting for its port to return.</translation>
    </message>
    <message id="log.port_vanished">
        <source>The port went away; waiting for it to come back.</source>
        <translation>The port went away; waiting for it to come back.</translation>
    </message>
    <message id="log.quick_cmd">
        <source>Console command, e.g. info</source>
        <translation>Console command, e.g. info</translation>
    </message>
    <message id="log.reopen_retry">
        <source>The port is back but does not open yet; trying again:</source>
        <translation>The port is back but does not open yet; trying again:</translation>
    </message>
    <message id="log.save">
        <source>Save…</source>
        <translation>Save…</translation>
    </message>
    <message id="log.saved" numerus="yes">
        <source>Saved %n lines to %1</source>
        <translation>
            <numerusform>Saved %n line to %1</numerusform>
            <numerusform>Saved %n lines to %1</numerusform>
        </translation>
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
    <message id="log.undo">
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message id="log.service_only">
        <source>This command belongs to the service console.</source>
        <translation>This command belongs to the service console.</translation>
    </message>
    <message id="log.write_failed">
        <source>Writing to the port failed.</source>
        <translation>Writing to the port failed.</translation>
    </message>
    <message id="notice.flash.failed">
        <source>The firmware update failed</source>
        <translation>The firmware update failed</translation>
    </message>
    <message id="notice.flash.finished">
        <source>The box's firmware is updated</source>
        <translation>The box's firmware is updated</translation>
    </message>
    <message id="notice.report.ready">
        <source>The support report is ready</source>
        <translation>The support report is ready</translation>
    </message>
    <message id="notice.report.ready.body">
        <source>It is on the clipboard; Kitewell asks where to save it.</source>
        <translation>It is on the clipboard; Kitewell asks where to save it.</translation>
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
    <message id="param.addr">
        <source>Address</source>
        <translation>Address</translation>
    </message>
    <message id="param.amps">
        <source>Current (A)</source>
        <translation>Current (A)</translation>
    </message>
    <message id="param.bank_type">
        <source>Battery type</source>
        <translation>Battery type</translation>
    </message>
    <message id="param.busprobe_mode">
        <source>Mode</source>
        <translation>Mode</translation>
    </message>
    <message id="param.fc">
        <source>Function code</source>
        <translation>Function code</translation>
    </message>
    <message id="param.ip">
        <source>IP address</source>
        <translation>IP address</translation>
    </message>
    <message id="param.ipport">
        <source>Address:port</source>
        <translation>Address:port</translation>
    </message>
    <message id="param.login">
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message id="param.mac">
        <source>MAC address</source>
        <translation>MAC address</translation>
    </message>
    <message id="param.one_charge">
        <source>One charge</source>
        <translation>One charge</translation>
    </message>
    <message id="param.optional">
        <source>(optional)</source>
        <translation>(optional)</translation>
    </message>
    <message id="param.password">
        <source>Password</source>
        <translation>Password</translation>
    </message>
    <message id="param.qty">
        <source>Count</source>
        <translation>Count</translation>
    </message>
    <message id="param.seconds">
        <source>Seconds</source>
        <translation>Seconds</translation>
    </message>
    <message id="param.slot">
        <source>Slot</source>
        <translation>Slot</translation>
    </message>
    <message id="param.strategy">
        <source>Strategy</source>
        <translation>Strategy</translation>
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
        <source>A USB-serial adapter (%1) is plugged in but has no serial port. Check the cable or the driver.</source>
        <translation>A USB-serial adapter (%1) is plugged in but has no serial port. Check the cable or the driver.</translation>
    </message>
    <message id="port.orphan.claimed">
        <source>A USB-serial adapter (%1) is plugged in and its driver “%2” is loaded, but it has no serial port: another program has taken the adapter. brltty does this with CH34x adapters (sudo apt remove brltty); then unplug the adapter and plug it in again.</source>
        <translation>A USB-serial adapter (%1) is plugged in and its driver “%2” is loaded, but it has no serial port: another program has taken the adapter. brltty does this with CH34x adapters (sudo apt remove brltty); then unplug the adapter and plug it in again.</translation>
    </message>
    <message id="port.orphan.driver">
        <source>A USB-serial adapter (%1) is plugged in but has no serial port: its driver “%2” is not loaded. Load it with: sudo modprobe %2, then unplug the adapter and plug it in again.</source>
        <translation>A USB-serial adapter (%1) is plugged in but has no serial port: its driver “%2” is not loaded. Load it with: sudo modprobe %2, then unplug the adapter and plug it in again.</translation>
    </message>
    <message id="port.orphan.short">
        <source>USB adapter without a serial port</source>
        <translation>USB adapter without a serial port</translation>
    </message>
    <message id="port.uid_unknown">
        <source>Box unknown</source>
        <translation>Box unknown</translation>
    </message>
    <message id="report.kept_on_clipboard">
        <source>The report is still on the clipboard.</source>
        <translation>The report is still on the clipboard.</translation>
    </message>
    <message id="report.save_title">
        <source>Save support report</source>
        <translation>Save support report</translation>
    </message>
    <message id="report.saved_clipboard">
        <source>The report is already on the clipboard. Save a copy as a file?</source>
        <translation>The report is already on the clipboard. Save a copy as a file?</translation>
    </message>
    <message id="section.battery.intro">
        <source>Bluetooth battery banks.</source>
        <translation>Bluetooth battery banks.</translation>
    </message>
    <message id="section.battery.title">
        <source>Battery</source>
        <translation>Battery</translation>
    </message>
    <message id="section.charger.intro">
        <source>Finding and controlling the EV charger.</source>
        <translation>Finding and controlling the EV charger.</translation>
    </message>
    <message id="section.charger.title">
        <source>Charger</source>
        <translation>Charger</translation>
    </message>
    <message id="section.cleanup.intro">
        <source>Resets and erasing. Some of these cannot be undone.</source>
        <translation>Resets and erasing. Some of these cannot be undone.</translation>
    </message>
    <message id="section.cleanup.title">
        <source>Cleanup</source>
        <translation>Cleanup</translation>
    </message>
    <message id="section.diagnostics.intro">
        <source>Read-only reports from the box.</source>
        <translation>Read-only reports from the box.</translation>
    </message>
    <message id="section.diagnostics.title">
        <source>Diagnostics</source>
        <translation>Diagnostics</translation>
    </message>
    <message id="section.inverter.intro">
        <source>The inverter bus and its sampler.</source>
        <translation>The inverter bus and its sampler.</translation>
    </message>
    <message id="section.inverter.title">
        <source>Inverter</source>
        <translation>Inverter</translation>
    </message>
    <message id="section.network.intro">
        <source>Network tests and the debug log.</source>
        <translation>Network tests and the debug log.</translation>
    </message>
    <message id="section.network.title">
        <source>Network</source>
        <translation>Network</translation>
    </message>
    <message id="section.wifi.intro">
        <source>Commands for the box's Wi-Fi connection.</source>
        <translation>Commands for the box's Wi-Fi connection.</translation>
    </message>
    <message id="section.wifi.title">
        <source>Wi-Fi commands</source>
        <translation>Wi-Fi commands</translation>
    </message>
    <message id="service.command">
        <source>Console line</source>
        <translation>Console line</translation>
    </message>
    <message id="service.confirm_risky">
        <source>Send this line to the box?
%1</source>
        <translation>Send this line to the box?
%1</translation>
    </message>
    <message id="service.factory_note">
        <source>Lines starting with fact, hw, token, api, PING or UPDATE ask for confirmation.</source>
        <translation>Lines starting with fact, hw, token, api, PING or UPDATE ask for confirmation.</translation>
    </message>
    <message id="service.history">
        <source>History</source>
        <translation>History</translation>
    </message>
    <message id="service.line_mode">
        <source>Control lines on connect</source>
        <translation>Control lines on connect</translation>
    </message>
    <message id="service.line_mode.help">
        <source>Some adapters restart the box when the port opens; lowering the lines avoids that. Takes effect at the next connect.</source>
        <translation>Some adapters restart the box when the port opens; lowering the lines avoids that. Takes effect at the next connect.</translation>
    </message>
    <message id="service.line_mode.lowered">
        <source>Lower DTR and RTS</source>
        <translation>Lower DTR and RTS</translation>
    </message>
    <message id="service.line_mode.untouched">
        <source>Leave DTR and RTS as they are</source>
        <translation>Leave DTR and RTS as they are</translation>
    </message>
    <message id="service.send">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="service.unlock">
        <source>Unlock the service console</source>
        <translation>Unlock the service console</translation>
    </message>
    <message id="service.warning">
        <source>The service console sends any line to the box, including ones that change its identity or erase it. Use it only when support asks you to.</source>
        <translation>The service console sends any line to the box, including ones that change its identity or erase it. Use it only when support asks you to.</translation>
    </message>
    <message id="shortcut.clear">
        <source>Clear the log</source>
        <translation>Clear the log</translation>
    </message>
    <message id="shortcut.close">
        <source>Close the open dialog</source>
        <translation>Close the open dialog</translation>
    </message>
    <message id="shortcut.default">
        <source>The page's main button; in the save dialog's name field, Save</source>
        <translation>The page's main button; in the save dialog's name field, Save</translation>
    </message>
    <message id="shortcut.find">
        <source>Search the log</source>
        <translation>Search the log</translation>
    </message>
    <message id="shortcut.help">
        <source>This list of shortcuts</source>
        <translation>This list of shortcuts</translation>
    </message>
    <message id="shortcut.next">
        <source>Next page</source>
        <translation>Next page</translation>
    </message>
    <message id="shortcut.pages">
        <source>Go to the first to ninth page of the sidebar</source>
        <translation>Go to the first to ninth page of the sidebar</translation>
    </message>
    <message id="shortcut.previous">
        <source>Previous page</source>
        <translation>Previous page</translation>
    </message>
    <message id="shortcut.quit">
        <source>Quit (asks first while firmware is being sent)</source>
        <translation>Quit (asks first while firmware is being sent)</translation>
    </message>
    <message id="shortcut.refresh">
        <source>Refresh the page (Status, Wi-Fi)</source>
        <translation>Refresh the page (Status, Wi-Fi)</translation>
    </message>
    <message id="shortcut.report">
        <source>Support report</source>
        <translation>Support report</translation>
    </message>
    <message id="shortcut.save">
        <source>Save the log</source>
        <translation>Save the log</translation>
    </message>
    <message id="shortcut.tooltip">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="shortcut.undo">
        <source>Bring the cleared log back</source>
        <translation>Bring the cleared log back</translation>
    </message>
    <message id="shortcuts.title">
        <source>Keyboard shortcuts</source>
        <translation>Keyboard shortcuts</translation>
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
    <message id="status.last_heard.days" numerus="yes">
        <source>Last heard from the box on %1 at %2, %n day(s) ago</source>
        <translation>
            <numerusform>Last heard from the box on %1 at %2, %n day ago</numerusform>
            <numerusform>Last heard from the box on %1 at %2, %n days ago</numerusform>
        </translation>
    </message>
    <message id="status.last_heard.hours" numerus="yes">
        <source>Last heard from the box at %1, %n hour(s) ago</source>
        <translation>
            <numerusform>Last heard from the box at %1, %n hour ago</numerusform>
            <numerusform>Last heard from the box at %1, %n hours ago</numerusform>
        </translation>
    </message>
    <message id="status.last_heard.minutes" numerus="yes">
        <source>Last heard from the box %n minute(s) ago</source>
        <translation>
            <numerusform>Last heard from the box %n minute ago</numerusform>
            <numerusform>Last heard from the box %n minutes ago</numerusform>
        </translation>
    </message>
    <message id="status.last_heard.never">
        <source>Nothing heard from the box yet.</source>
        <translation>Nothing heard from the box yet.</translation>
    </message>
    <message id="status.last_heard.now">
        <source>Last heard from the box just now</source>
        <translation>Last heard from the box just now</translation>
    </message>
    <message id="status.last_heard.seconds" numerus="yes">
        <source>Last heard from the box %n second(s) ago</source>
        <translation>
            <numerusform>Last heard from the box %n second ago</numerusform>
            <numerusform>Last heard from the box %n seconds ago</numerusform>
        </translation>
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
    <message id="status.timeline.dbm">
        <source>dBm</source>
        <translation>dBm</translation>
    </message>
    <message id="status.timeline.empty">
        <source>No signal strength from the box yet: the timeline starts with its first RSSI report.</source>
        <translation>No signal strength from the box yet: the timeline starts with its first RSSI report.</translation>
    </message>
    <message id="status.timeline.legend.boot">
        <source>Boot</source>
        <translation>Boot</translation>
    </message>
    <message id="status.timeline.legend.drop">
        <source>Wi-Fi drop</source>
        <translation>Wi-Fi drop</translation>
    </message>
    <message id="status.timeline.legend.error">
        <source>Error line</source>
        <translation>Error line</translation>
    </message>
    <message id="status.timeline.legend.rssi">
        <source>RSSI</source>
        <translation>RSSI</translation>
    </message>
    <message id="status.timeline.tip.boot">
        <source>Boot · %1</source>
        <translation>Boot · %1</translation>
    </message>
    <message id="status.timeline.tip.drop">
        <source>Wi-Fi drop · %1 · %2 %3
%4</source>
        <translation>Wi-Fi drop · %1 · %2 %3
%4</translation>
    </message>
    <message id="status.timeline.tip.errors" numerus="yes">
        <source>%n error line(s) · %1</source>
        <translation>
            <numerusform>%n error line · %1</numerusform>
            <numerusform>%n error lines · %1</numerusform>
        </translation>
    </message>
    <message id="status.timeline.tip.more_drops" numerus="yes">
        <source>and %n more drop(s) here</source>
        <translation>
            <numerusform>and %n more drop here</numerusform>
            <numerusform>and %n more drops here</numerusform>
        </translation>
    </message>
    <message id="status.timeline.tip.no_signal">
        <source>No signal · %1</source>
        <translation>No signal · %1</translation>
    </message>
    <message id="status.timeline.tip.rssi">
        <source>%1 dBm · %2 · %3</source>
        <translation>%1 dBm · %2 · %3</translation>
    </message>
    <message id="status.timeline.title">
        <source>Signal over time</source>
        <translation>Signal over time</translation>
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
    <message id="trouble.busy.brltty">
        <source>brltty (pid %1), the braille display service, takes USB-serial adapters and may be holding this one. Without a braille display, stop it: sudo systemctl stop brltty, or remove it: sudo apt remove brltty.</source>
        <translation>brltty (pid %1), the braille display service, takes USB-serial adapters and may be holding this one. Without a braille display, stop it: sudo systemctl stop brltty, or remove it: sudo apt remove brltty.</translation>
    </message>
    <message id="trouble.busy.modemmanager">
        <source>ModemManager (pid %1) probes every new serial device and may be holding this one. Connect again in a few seconds; if it keeps the port, stop it: sudo systemctl stop ModemManager (sudo systemctl disable ModemManager keeps it off when no modem is used).</source>
        <translation>ModemManager (pid %1) probes every new serial device and may be holding this one. Connect again in a few seconds; if it keeps the port, stop it: sudo systemctl stop ModemManager (sudo systemctl disable ModemManager keeps it off when no modem is used).</translation>
    </message>
    <message id="trouble.busy.program">
        <source>“%1” (pid %2) has the port open. Close that program (or end it: kill %2) and connect again.</source>
        <translation>“%1” (pid %2) has the port open. Close that program (or end it: kill %2) and connect again.</translation>
    </message>
    <message id="trouble.busy.unseen">
        <source>Another program has the port open. Close other serial terminals (screen, minicom, an IDE's serial monitor) and connect again.</source>
        <translation>Another program has the port open. Close other serial terminals (screen, minicom, an IDE's serial monitor) and connect again.</translation>
    </message>
    <message id="trouble.denied.mode">
        <source>No permission to use the serial port: %1 lets no user group read and write it (see ls -l %1). A udev rule can give it to the group “dialout”, for example GROUP="dialout", MODE="0660"; or ask the administrator.</source>
        <translation>No permission to use the serial port: %1 lets no user group read and write it (see ls -l %1). A udev rule can give it to the group “dialout”, for example GROUP="dialout", MODE="0660"; or ask the administrator.</translation>
    </message>
    <message id="trouble.denied.policy">
        <source>No permission to use the serial port, although this login is in its group “%1”. An access list or a security policy refuses it; check with: ls -l %2 and getfacl %2.</source>
        <translation>No permission to use the serial port, although this login is in its group “%1”. An access list or a security policy refuses it; check with: ls -l %2 and getfacl %2.</translation>
    </message>
    <message id="trouble.denied.relogin">
        <source>No permission to use the serial port yet: you are in its group “%1”, but this login started before you joined it. Log out and in again (or restart the computer) so that the membership counts.</source>
        <translation>No permission to use the serial port yet: you are in its group “%1”, but this login started before you joined it. Log out and in again (or restart the computer) so that the membership counts.</translation>
    </message>
    <message id="trouble.udev_rule">
        <source>Kitewell's udev rule (%1) is not installed; with it, whoever uses the computer may open the box's ports without joining a group. Install it from the program's packaging folder: sudo cp %1 /etc/udev/rules.d/, then sudo udevadm control --reload and sudo udevadm trigger, and plug the box in again.</source>
        <translation>Kitewell's udev rule (%1) is not installed; with it, whoever uses the computer may open the box's ports without joining a group. Install it from the program's packaging folder: sudo cp %1 /etc/udev/rules.d/, then sudo udevadm control --reload and sudo udevadm trigger, and plug the box in again.</translation>
    </message>
    <message id="wifi.band5">
        <source>5 GHz: the box cannot join</source>
        <translation>5 GHz: the box cannot join</translation>
    </message>
    <message id="wifi.confirm">
        <source>Send the network %1 to the box?</source>
        <translation>Send the network %1 to the box?</translation>
    </message>
    <message id="wifi.current">
        <source>Now</source>
        <translation>Now</translation>
    </message>
    <message id="wifi.current.ip">
        <source>Address: %1</source>
        <translation>Address: %1</translation>
    </message>
    <message id="wifi.current.rssi">
        <source>Signal: %1 dBm (%2)</source>
        <translation>Signal: %1 dBm (%2)</translation>
    </message>
    <message id="wifi.current.ssid">
        <source>Network: %1</source>
        <translation>Network: %1</translation>
    </message>
    <message id="wifi.dbm">
        <source>%1 dBm</source>
        <translation>%1 dBm</translation>
    </message>
    <message id="wifi.has_space">
        <source>name has a space</source>
        <translation>name has a space</translation>
    </message>
    <message id="wifi.intro">
        <source>Join the box to a Wi-Fi network.</source>
        <translation>Join the box to a Wi-Fi network.</translation>
    </message>
    <message id="wifi.last_drop">
        <source>Last drop: reason %1, %2</source>
        <translation>Last drop: reason %1, %2</translation>
    </message>
    <message id="wifi.mac_current">
        <source>this computer's network</source>
        <translation>this computer's network</translation>
    </message>
    <message id="wifi.mac_no_device">
        <source>This computer has no Wi-Fi adapter, so it cannot list the networks around. Type the network name by hand.</source>
        <translation>This computer has no Wi-Fi adapter, so it cannot list the networks around. Type the network name by hand.</translation>
    </message>
    <message id="wifi.mac_no_service">
        <source>NetworkManager does not run on this computer, so it cannot list the Wi-Fi networks around. Type the network name by hand.</source>
        <translation>NetworkManager does not run on this computer, so it cannot list the Wi-Fi networks around. Type the network name by hand.</translation>
    </message>
    <message id="wifi.mac_none">
        <source>No networks found.</source>
        <translation>No networks found.</translation>
    </message>
    <message id="wifi.mac_scan_failed">
        <source>This computer could not scan for networks.</source>
        <translation>This computer could not scan for networks.</translation>
    </message>
    <message id="wifi.mac_sees">
        <source>Networks this computer sees</source>
        <translation>Networks this computer sees</translation>
    </message>
    <message id="wifi.more">
        <source>More Wi-Fi commands</source>
        <translation>More Wi-Fi commands</translation>
    </message>
    <message id="wifi.not_connected">
        <source>not connected</source>
        <translation>not connected</translation>
    </message>
    <message id="wifi.outcome.joined">
        <source>Done: the box joined %1 and has the address %2.</source>
        <translation>Done: the box joined %1 and has the address %2.</translation>
    </message>
    <message id="wifi.outcome.sent">
        <source>Sent to the box: it is joining %1 now and reports back in a few seconds.</source>
        <translation>Sent to the box: it is joining %1 now and reports back in a few seconds.</translation>
    </message>
    <message id="wifi.password">
        <source>Password</source>
        <translation>Password</translation>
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
    <message id="wifi.rescan">
        <source>Scan again</source>
        <translation>Scan again</translation>
    </message>
    <message id="wifi.rules">
        <source>Name: 1–32 bytes, no spaces. Password: 8–63 bytes, no trailing space (a Cyrillic letter takes two bytes). 2.4 GHz networks only.</source>
        <translation>Name: 1–32 bytes, no spaces. Password: 8–63 bytes, no trailing space (a Cyrillic letter takes two bytes). 2.4 GHz networks only.</translation>
    </message>
    <message id="wifi.send">
        <source>Send</source>
        <translation>Send</translation>
    </message>
    <message id="wifi.set.title">
        <source>Set the network</source>
        <translation>Set the network</translation>
    </message>
    <message id="wifi.show_password">
        <source>Show password</source>
        <translation>Show password</translation>
    </message>
    <message id="wifi.ssid">
        <source>Network name</source>
        <translation>Network name</translation>
    </message>
</context>
</TS>
