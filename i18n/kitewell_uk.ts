<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>Kitewell</name>
    <message id="bar.connect">
        <source>Connect</source>
        <translation>Під'єднати</translation>
    </message>
    <message id="bar.disconnect">
        <source>Disconnect</source>
        <translation>Від'єднати</translation>
    </message>
    <message id="bar.no_ports">
        <source>No serial ports</source>
        <translation>Немає послідовних портів</translation>
    </message>
    <message id="bar.port">
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message id="bar.report">
        <source>Support report</source>
        <translation>Звіт для підтримки</translation>
    </message>
    <message id="bar.state.connected">
        <source>Connected</source>
        <translation>Під'єднано</translation>
    </message>
    <message id="bar.state.disconnected">
        <source>Not connected</source>
        <translation>Не під'єднано</translation>
    </message>
    <message id="bar.state.failed">
        <source>Could not open</source>
        <translation>Не вдалося відкрити</translation>
    </message>
    <message id="bar.state.waiting">
        <source>Waiting for the port</source>
        <translation>Очікування порту</translation>
    </message>
    <message id="field.api">
        <source>Cloud API</source>
        <translation>Хмарний API</translation>
    </message>
    <message id="field.ble">
        <source>Bluetooth</source>
        <translation>Bluetooth</translation>
    </message>
    <message id="field.boots">
        <source>Boot count</source>
        <translation>Кількість завантажень</translation>
    </message>
    <message id="field.claim">
        <source>Claim secret</source>
        <translation>Секрет прив'язки</translation>
    </message>
    <message id="field.configured">
        <source>Configured</source>
        <translation>Налаштовано</translation>
    </message>
    <message id="field.dev">
        <source>Box UID</source>
        <translation>UID пристрою</translation>
    </message>
    <message id="field.fw">
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message id="field.heap">
        <source>Free heap</source>
        <translation>Вільна пам'ять</translation>
    </message>
    <message id="field.ip">
        <source>IP address</source>
        <translation>IP-адреса</translation>
    </message>
    <message id="field.nvs">
        <source>NVS</source>
        <translation>NVS</translation>
    </message>
    <message id="field.reset_reason">
        <source>Reset reason</source>
        <translation>Причина скидання</translation>
    </message>
    <message id="field.rssi">
        <source>Signal (RSSI)</source>
        <translation>Сигнал (RSSI)</translation>
    </message>
    <message id="field.ssid">
        <source>Wi-Fi network</source>
        <translation>Мережа Wi-Fi</translation>
    </message>
    <message id="field.time">
        <source>Time sync</source>
        <translation>Синхронізація часу</translation>
    </message>
    <message id="field.token">
        <source>Token</source>
        <translation>Токен</translation>
    </message>
    <message id="field.wifi_source">
        <source>Wi-Fi source</source>
        <translation>Джерело Wi-Fi</translation>
    </message>
    <message id="field.wifi_status">
        <source>Wi-Fi status</source>
        <translation>Стан Wi-Fi</translation>
    </message>
    <message id="field.window">
        <source>Setup window</source>
        <translation>Вікно налаштування</translation>
    </message>
    <message id="help.connect.step1">
        <source>1. Plug the box into this computer with a USB data cable.</source>
        <translation>1. Під'єднайте пристрій до комп'ютера USB-кабелем для передавання даних.</translation>
    </message>
    <message id="help.connect.step2">
        <source>2. Pick its port above; the box's UID is shown once it is known.</source>
        <translation>2. Виберіть його порт угорі; UID пристрою з'явиться, щойно стане відомим.</translation>
    </message>
    <message id="help.connect.step3">
        <source>3. Press Connect (or Return).</source>
        <translation>3. Натисніть «Під'єднати» (або Enter).</translation>
    </message>
    <message id="help.connect.step4">
        <source>4. No port listed? Try another cable or USB socket; a charge-only cable has no data lines.</source>
        <translation>4. Порту немає? Спробуйте інший кабель або роз'єм USB: кабель лише для заряджання не передає даних.</translation>
    </message>
    <message id="help.connect.title">
        <source>How to connect</source>
        <translation>Як під'єднатися</translation>
    </message>
    <message id="log.clear">
        <source>Clear</source>
        <translation>Очистити</translation>
    </message>
    <message id="log.connected">
        <source>Connected to</source>
        <translation>Під'єднано до</translation>
    </message>
    <message id="log.copy">
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message id="log.count">
        <source>%1 of %2 lines</source>
        <translation>%1 з %2 рядків</translation>
    </message>
    <message id="log.disconnected">
        <source>Disconnected.</source>
        <translation>Від'єднано.</translation>
    </message>
    <message id="log.filter.all">
        <source>All</source>
        <translation>Усе</translation>
    </message>
    <message id="log.filter.errors">
        <source>Errors</source>
        <translation>Помилки</translation>
    </message>
    <message id="log.filter.events">
        <source>Events</source>
        <translation>Події</translation>
    </message>
    <message id="log.filter.mine">
        <source>Sent</source>
        <translation>Надіслані</translation>
    </message>
    <message id="log.filter.wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="log.follow">
        <source>Follow</source>
        <translation>Стежити</translation>
    </message>
    <message id="log.not_connected">
        <source>Not connected: nothing was sent.</source>
        <translation>Не під'єднано: нічого не надіслано.</translation>
    </message>
    <message id="log.open_failed">
        <source>Could not open</source>
        <translation>Не вдалося відкрити</translation>
    </message>
    <message id="log.port_vanished">
        <source>The port went away; waiting for it to come back.</source>
        <translation>Порт зник; очікування на його повернення.</translation>
    </message>
    <message id="log.quick_cmd">
        <source>Console command, e.g. info</source>
        <translation>Команда консолі, наприклад info</translation>
    </message>
    <message id="log.save">
        <source>Save…</source>
        <translation>Зберегти…</translation>
    </message>
    <message id="log.save_title">
        <source>Save console log</source>
        <translation>Зберегти журнал консолі</translation>
    </message>
    <message id="log.search">
        <source>Search</source>
        <translation>Пошук</translation>
    </message>
    <message id="log.send">
        <source>Send</source>
        <translation>Надіслати</translation>
    </message>
    <message id="log.service_only">
        <source>This command belongs to the service console.</source>
        <translation>Ця команда доступна лише в сервісній консолі.</translation>
    </message>
    <message id="log.write_failed">
        <source>Writing to the port failed.</source>
        <translation>Не вдалося записати в порт.</translation>
    </message>
    <message id="page.battery">
        <source>Battery</source>
        <translation>Батарея</translation>
    </message>
    <message id="page.charger">
        <source>Charger</source>
        <translation>Зарядна станція</translation>
    </message>
    <message id="page.cleanup">
        <source>Cleanup</source>
        <translation>Очищення</translation>
    </message>
    <message id="page.firmware">
        <source>Firmware</source>
        <translation>Прошивка</translation>
    </message>
    <message id="page.inverter">
        <source>Inverter</source>
        <translation>Інвертор</translation>
    </message>
    <message id="page.lan">
        <source>LAN API</source>
        <translation>LAN API</translation>
    </message>
    <message id="page.log">
        <source>Log</source>
        <translation>Журнал</translation>
    </message>
    <message id="page.network">
        <source>Network</source>
        <translation>Мережа</translation>
    </message>
    <message id="page.service">
        <source>Service console</source>
        <translation>Сервісна консоль</translation>
    </message>
    <message id="page.status">
        <source>Status</source>
        <translation>Стан</translation>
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
        <translation>Послідовний</translation>
    </message>
    <message id="port.orphan">
        <source>A %1 USB-serial adapter is plugged in but has no serial port. Check the cable or the driver.</source>
        <translation>Під'єднано USB-послідовний адаптер %1, але послідовного порту немає. Перевірте кабель або драйвер.</translation>
    </message>
    <message id="port.orphan.short">
        <source>USB adapter without a serial port</source>
        <translation>USB-адаптер без послідовного порту</translation>
    </message>
    <message id="port.uid_unknown">
        <source>Box unknown</source>
        <translation>Невідомий пристрій</translation>
    </message>
    <message id="report.save_title">
        <source>Save support report</source>
        <translation>Зберегти звіт для підтримки</translation>
    </message>
    <message id="report.saved_clipboard">
        <source>The report is already on the clipboard. Save a copy as a file?</source>
        <translation>Звіт уже скопійовано в буфер обміну. Зберегти копію у файл?</translation>
    </message>
    <message id="section.diagnostics.title">
        <source>Diagnostics</source>
        <translation>Діагностика</translation>
    </message>
    <message id="signal.bad">
        <source>bad</source>
        <translation>поганий</translation>
    </message>
    <message id="signal.fair">
        <source>fair</source>
        <translation>задовільний</translation>
    </message>
    <message id="signal.good">
        <source>good</source>
        <translation>добрий</translation>
    </message>
    <message id="signal.weak">
        <source>weak</source>
        <translation>слабкий</translation>
    </message>
    <message id="status.all_fields">
        <source>All fields</source>
        <translation>Усі поля</translation>
    </message>
    <message id="status.drop.line">
        <source>%1 · %2 %3 · RSSI %4 · %5</source>
        <translation>%1 · %2 %3 · RSSI %4 · %5</translation>
    </message>
    <message id="status.drops">
        <source>Recent Wi-Fi drops</source>
        <translation>Останні розриви Wi-Fi</translation>
    </message>
    <message id="status.drops.none">
        <source>No Wi-Fi drops seen.</source>
        <translation>Розривів Wi-Fi не було.</translation>
    </message>
    <message id="status.field_line">
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message id="status.fields">
        <source>Key fields</source>
        <translation>Основні поля</translation>
    </message>
    <message id="status.no_answer">
        <source>The box has not answered the last command for more than 4 seconds.</source>
        <translation>Пристрій не відповідає на останню команду понад 4 секунди.</translation>
    </message>
    <message id="status.reboot_on_connect">
        <source>The box restarted right after connecting. The connection may have reset it; check the log if that was not expected.</source>
        <translation>Пристрій перезавантажився одразу після під'єднання. Можливо, його скинуло під'єднання; перегляньте журнал, якщо це неочікувано.</translation>
    </message>
    <message id="status.refresh">
        <source>Refresh</source>
        <translation>Оновити</translation>
    </message>
    <message id="status.title">
        <source>Box status</source>
        <translation>Стан пристрою</translation>
    </message>
    <message id="status.unknown">
        <source>unknown</source>
        <translation>невідомо</translation>
    </message>
    <message id="summary.binding">
        <source>Binding</source>
        <translation>Прив'язка</translation>
    </message>
    <message id="summary.binding.none">
        <source>Not bound</source>
        <translation>Не прив'язано</translation>
    </message>
    <message id="summary.binding.ok">
        <source>Bound</source>
        <translation>Прив'язано</translation>
    </message>
    <message id="summary.boots_errors">
        <source>Boots: %1 · errors: %2</source>
        <translation>Завантажень: %1 · помилок: %2</translation>
    </message>
    <message id="summary.cloud">
        <source>Cloud</source>
        <translation>Хмара</translation>
    </message>
    <message id="summary.cloud.no_time">
        <source>No time sync</source>
        <translation>Час не синхронізовано</translation>
    </message>
    <message id="summary.cloud.time_ok">
        <source>Time synced</source>
        <translation>Час синхронізовано</translation>
    </message>
    <message id="summary.drops">
        <source>Wi-Fi drops</source>
        <translation>Розриви Wi-Fi</translation>
    </message>
    <message id="summary.wifi">
        <source>Wi-Fi</source>
        <translation>Wi-Fi</translation>
    </message>
    <message id="summary.wifi.none">
        <source>Not connected</source>
        <translation>Не під'єднано</translation>
    </message>
    <message id="summary.wifi.saved">
        <source>Saved: %1</source>
        <translation>Збережено: %1</translation>
    </message>
    <message id="wifi.reason.ap_forgot">
        <source>The access point dropped the box (authentication expired or it forgot the box).</source>
        <translation>Точка доступу відключила пристрій (автентифікація застаріла або точка його «забула»).</translation>
    </message>
    <message id="wifi.reason.ap_full">
        <source>The access point cannot take more stations.</source>
        <translation>Точка доступу не може прийняти більше пристроїв.</translation>
    </message>
    <message id="wifi.reason.assoc_fail">
        <source>Association or connection failed.</source>
        <translation>Не вдалося асоціюватися або під'єднатися.</translation>
    </message>
    <message id="wifi.reason.auth_fail">
        <source>Authentication failed.</source>
        <translation>Помилка автентифікації.</translation>
    </message>
    <message id="wifi.reason.beacon">
        <source>Beacons lost: the signal is too weak or the access point went away.</source>
        <translation>Втрачено маяки: сигнал заслабкий або точка доступу зникла.</translation>
    </message>
    <message id="wifi.reason.handshake">
        <source>Handshake timed out; often a wrong password.</source>
        <translation>Рукостискання не завершилося вчасно; часто це неправильний пароль.</translation>
    </message>
    <message id="wifi.reason.left">
        <source>Disassociated: inactivity or the box left.</source>
        <translation>Роз'єднано: неактивність або пристрій вийшов з мережі.</translation>
    </message>
    <message id="wifi.reason.no_ap">
        <source>No access point with this name was found.</source>
        <translation>Точку доступу з такою назвою не знайдено.</translation>
    </message>
    <message id="wifi.reason.other">
        <source>Other reason.</source>
        <translation>Інша причина.</translation>
    </message>
</context>
</TS>
