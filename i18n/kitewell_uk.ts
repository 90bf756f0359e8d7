<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA">
<context>
    <name>Kitewell</name>
    <message id="a11y.answer">
        <source>The box's answer</source>
        <translation>Відповідь пристрою</translation>
    </message>
    <message id="a11y.attention">
        <source>needs attention</source>
        <translation>потребує уваги</translation>
    </message>
    <message id="a11y.connection">
        <source>Connection</source>
        <translation>З'єднання</translation>
    </message>
    <message id="a11y.ok">
        <source>in order</source>
        <translation>гаразд</translation>
    </message>
    <message id="a11y.pages">
        <source>Pages</source>
        <translation>Сторінки</translation>
    </message>
    <message id="a11y.pair">
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message id="a11y.risk.change">
        <source>Changes the box</source>
        <translation>Змінює пристрій</translation>
    </message>
    <message id="a11y.risk.change.detail">
        <source>Asks for confirmation before it runs</source>
        <translation>Перед виконанням просить підтвердження</translation>
    </message>
    <message id="a11y.risk.destructive">
        <source>Erases data</source>
        <translation>Стирає дані</translation>
    </message>
    <message id="a11y.risk.destructive.detail">
        <source>Asks you to type a word before it runs</source>
        <translation>Перед виконанням просить ввести слово</translation>
    </message>
    <message id="a11y.risk.read">
        <source>Only reads</source>
        <translation>Лише читає</translation>
    </message>
    <message id="a11y.risk.read.detail">
        <source>Runs at once</source>
        <translation>Виконується одразу</translation>
    </message>
    <message id="a11y.tone.done">
        <source>Done</source>
        <translation>Готово</translation>
    </message>
    <message id="a11y.tone.error">
        <source>Error</source>
        <translation>Помилка</translation>
    </message>
    <message id="a11y.tone.note">
        <source>Note</source>
        <translation>Примітка</translation>
    </message>
    <message id="a11y.tone.warning">
        <source>Warning</source>
        <translation>Попередження</translation>
    </message>
    <message id="about.licence">
        <source>Licence</source>
        <translation>Ліцензія</translation>
    </message>
    <message id="about.logs">
        <source>Logs</source>
        <translation>Журнали</translation>
    </message>
    <message id="about.qt">
        <source>Qt</source>
        <translation>Qt</translation>
    </message>
    <message id="about.settings">
        <source>Settings</source>
        <translation>Налаштування</translation>
    </message>
    <message id="about.title">
        <source>About Kitewell</source>
        <translation>Про Kitewell</translation>
    </message>
    <message id="about.version">
        <source>Version</source>
        <translation>Версія</translation>
    </message>
    <message id="about.what">
        <source>Kitewell checks, configures and updates the box over its USB cable and the local network.</source>
        <translation>Kitewell перевіряє, налаштовує й оновлює коробку через USB-кабель і локальну мережу.</translation>
    </message>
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
    <message id="bar.looking_for_ports">
        <source>Looking for ports…</source>
        <translation>Пошук портів…</translation>
    </message>
    <message id="bar.port">
        <source>Port</source>
        <translation>Порт</translation>
    </message>
    <message id="bar.report">
        <source>Support report</source>
        <translation>Звіт для підтримки</translation>
    </message>
    <message id="bar.report.cancel">
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message id="bar.report.command" numerus="yes">
        <source>Command %1 of %n</source>
        <translation>
            <numerusform>Команда %1 з %n</numerusform>
            <numerusform>Команда %1 з %n</numerusform>
            <numerusform>Команда %1 з %n</numerusform>
        </translation>
    </message>
    <message id="bar.report.lan">
        <source>LAN request</source>
        <translation>Запит до LAN</translation>
    </message>
    <message id="bar.report.saving">
        <source>Saving…</source>
        <translation>Збереження…</translation>
    </message>
    <message id="bar.report.starting">
        <source>Preparing…</source>
        <translation>Підготовка…</translation>
    </message>
    <message id="bar.report.stopping">
        <source>Stopping…</source>
        <translation>Зупинка…</translation>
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
    <message id="close.flash.quit">
        <source>Quit and stop the update</source>
        <translation>Вийти й зупинити оновлення</translation>
    </message>
    <message id="close.flash.sent">
        <source>The new firmware is being sent to the box (%1% so far).</source>
        <translation>Нова прошивка надсилається до коробки (поки що %1%).</translation>
    </message>
    <message id="close.flash.stays">
        <source>Quitting stops the transfer: the box keeps its current firmware %1 and the update has to be started again.</source>
        <translation>Вихід зупинить передавання: коробка залишиться з поточною прошивкою %1, а оновлення доведеться почати знову.</translation>
    </message>
    <message id="close.flash.stays_unknown">
        <source>Quitting stops the transfer: the box keeps its current firmware and the update has to be started again.</source>
        <translation>Вихід зупинить передавання: коробка залишиться з поточною прошивкою, а оновлення доведеться почати знову.</translation>
    </message>
    <message id="close.flash.title">
        <source>Stop the firmware update?</source>
        <translation>Зупинити оновлення прошивки?</translation>
    </message>
    <message id="cli.connect">
        <source>Connect the --port device as soon as the window opens (KITEWELL_CONNECT=1).</source>
        <translation>Під’єднати пристрій --port одразу, щойно відкриється вікно (KITEWELL_CONNECT=1).</translation>
    </message>
    <message id="cli.description">
        <source>The service tool for the box: its console, commands and firmware over USB.</source>
        <translation>Сервісний інструмент для пристрою: його консоль, команди й прошивка через USB.</translation>
    </message>
    <message id="cli.err.argument">
        <source>Unexpected argument: %1</source>
        <translation>Зайвий аргумент: %1</translation>
    </message>
    <message id="cli.err.connect">
        <source>--connect needs a device: give --port (or KITEWELL_EXTRA_PORT).</source>
        <translation>--connect потребує пристрою: вкажіть --port (або KITEWELL_EXTRA_PORT).</translation>
    </message>
    <message id="cli.err.no_code">
        <source>--flash: no update code in KITEWELL_AUTOFLASH or on standard input.</source>
        <translation>--flash: немає коду оновлення ні в KITEWELL_AUTOFLASH, ні на стандартному вході.</translation>
    </message>
    <message id="cli.err.page">
        <source>No page called &apos;%1&apos;; the pages are: %2</source>
        <translation>Немає сторінки &apos;%1&apos;; сторінки: %2</translation>
    </message>
    <message id="cli.exit_statuses">
        <source>Exit status:
  0  the window was closed, or the unattended update finished
  1  the unattended update did not finish, or the window could not load
  2  a bad option or value, or no update code</source>
        <translation>Код виходу:
  0  вікно закрито або оновлення без нагляду завершено
  1  оновлення без нагляду не завершилося або вікно не завантажилося
  2  хибний параметр чи значення або немає коду оновлення</translation>
    </message>
    <message id="cli.flash">
        <source>Update the firmware unattended on the --port device, else the first port. The update code comes from KITEWELL_AUTOFLASH or as a line on standard input. Without a display no window opens.</source>
        <translation>Оновити прошивку без нагляду на пристрої --port, інакше на першому порті. Код оновлення береться з KITEWELL_AUTOFLASH або рядком зі стандартного входу. Без дисплея вікно не відкривається.</translation>
    </message>
    <message id="cli.page">
        <source>Open on this page: %1 (KITEWELL_PAGE).</source>
        <translation>Відкрити цю сторінку: %1 (KITEWELL_PAGE).</translation>
    </message>
    <message id="cli.port">
        <source>One more device to list as a port, such as a simulated box&apos;s console (KITEWELL_EXTRA_PORT).</source>
        <translation>Ще один пристрій у списку портів, наприклад консоль імітованого пристрою (KITEWELL_EXTRA_PORT).</translation>
    </message>
    <message id="cli.quit_after_flash">
        <source>End the program after the unattended update, with its exit status (KITEWELL_AUTOFLASH_QUIT=1).</source>
        <translation>Завершити програму після оновлення без нагляду з його кодом виходу (KITEWELL_AUTOFLASH_QUIT=1).</translation>
    </message>
    <message id="cli.replay">
        <source>Show a recorded console from this file instead of a box (KITEWELL_REPLAY).</source>
        <translation>Показати записану консоль із цього файлу замість пристрою (KITEWELL_REPLAY).</translation>
    </message>
    <message id="cli.see_help">
        <source>Try &apos;kitewell --help&apos; for the options.</source>
        <translation>Параметри: &apos;kitewell --help&apos;.</translation>
    </message>
    <message id="cli.server">
        <source>The firmware offer service to ask (KITEWELL_SERVER).</source>
        <translation>Служба пропозицій прошивки, до якої звертатися (KITEWELL_SERVER).</translation>
    </message>
    <message id="cli.value.file">
        <source>file</source>
        <translation>файл</translation>
    </message>
    <message id="cli.value.page">
        <source>page</source>
        <translation>сторінка</translation>
    </message>
    <message id="cli.value.path">
        <source>path</source>
        <translation>шлях</translation>
    </message>
    <message id="cli.value.url">
        <source>url</source>
        <translation>адреса</translation>
    </message>
    <message id="cmd.bank_add.detail">
        <source>Pairs a Bluetooth battery bank by type, MAC address and optional slot.</source>
        <translation>Під'єднує батарею через Bluetooth за типом, MAC-адресою та, за потреби, слотом.</translation>
    </message>
    <message id="cmd.bank_add.risk">
        <source>The box pairs over Bluetooth and may take over that slot.</source>
        <translation>Пристрій під'єднається через Bluetooth і може зайняти цей слот.</translation>
    </message>
    <message id="cmd.bank_add.title">
        <source>Add a battery bank</source>
        <translation>Додати батарею</translation>
    </message>
    <message id="cmd.bank_off.detail">
        <source>Forgets the paired battery banks.</source>
        <translation>Забуває під'єднані батареї.</translation>
    </message>
    <message id="cmd.bank_off.risk">
        <source>The box stops reading the battery banks until they are paired again.</source>
        <translation>Пристрій не читатиме батареї, доки їх знову не під'єднають.</translation>
    </message>
    <message id="cmd.bank_off.title">
        <source>Remove battery banks</source>
        <translation>Від'єднати батареї</translation>
    </message>
    <message id="cmd.bus_auto.detail">
        <source>Returns the inverter bus to normal polling.</source>
        <translation>Повертає шину інвертора до звичайного опитування.</translation>
    </message>
    <message id="cmd.bus_auto.risk">
        <source>The box polls the inverter again and may change its settings.</source>
        <translation>Пристрій знову опитуватиме інвертор і може змінювати його налаштування.</translation>
    </message>
    <message id="cmd.bus_auto.title">
        <source>Bus on automatic</source>
        <translation>Автоматичний режим шини</translation>
    </message>
    <message id="cmd.bus_stop.detail">
        <source>Stops polling the inverter.</source>
        <translation>Зупиняє опитування інвертора.</translation>
    </message>
    <message id="cmd.bus_stop.risk">
        <source>The box stops managing the inverter until the bus is back on automatic.</source>
        <translation>Пристрій не керуватиме інвертором, доки шину не повернуть в автоматичний режим.</translation>
    </message>
    <message id="cmd.bus_stop.title">
        <source>Stop the bus</source>
        <translation>Зупинити шину</translation>
    </message>
    <message id="cmd.busprobe.detail">
        <source>Runs a diagnostic on the inverter bus; normal polling pauses while it runs.</source>
        <translation>Запускає діагностику шини інвертора; звичайне опитування на цей час зупиняється.</translation>
    </message>
    <message id="cmd.busprobe.risk">
        <source>The box stops reading the inverter while the probe runs.</source>
        <translation>Поки триває перевірка, пристрій не читає інвертор.</translation>
    </message>
    <message id="cmd.busprobe.title">
        <source>Bus probe</source>
        <translation>Перевірка шини</translation>
    </message>
    <message id="cmd.debuglog_off.detail">
        <source>Stops sending the debug log.</source>
        <translation>Припиняє надсилання журналу налагодження.</translation>
    </message>
    <message id="cmd.debuglog_off.risk">
        <source>The computer receiving the log gets nothing more.</source>
        <translation>Комп'ютер, що приймав журнал, більше нічого не отримає.</translation>
    </message>
    <message id="cmd.debuglog_off.title">
        <source>Stop debug log</source>
        <translation>Зупинити журнал налагодження</translation>
    </message>
    <message id="cmd.debuglog_on.detail">
        <source>Sends the box's debug log to a computer at this address and port (UDP).</source>
        <translation>Надсилає журнал налагодження на комп'ютер за цією адресою й портом (UDP).</translation>
    </message>
    <message id="cmd.debuglog_on.risk">
        <source>The box's log goes unencrypted over the network to that computer.</source>
        <translation>Журнал пристрою піде мережею незашифрованим на той комп'ютер.</translation>
    </message>
    <message id="cmd.debuglog_on.title">
        <source>Send debug log</source>
        <translation>Надсилати журнал налагодження</translation>
    </message>
    <message id="cmd.dump.detail">
        <source>Prints all readable inverter registers.</source>
        <translation>Виводить усі доступні для читання регістри інвертора.</translation>
    </message>
    <message id="cmd.dump.risk">
        <source>The box stops reading the inverter for up to 20 seconds.</source>
        <translation>Пристрій до 20 секунд не читатиме інвертор.</translation>
    </message>
    <message id="cmd.dump.title">
        <source>Dump registers</source>
        <translation>Вивантажити регістри</translation>
    </message>
    <message id="cmd.evse.detail">
        <source>Shows the charger connection and session.</source>
        <translation>Показує з'єднання із зарядною станцією та поточну сесію.</translation>
    </message>
    <message id="cmd.evse.title">
        <source>Charger state</source>
        <translation>Стан зарядної станції</translation>
    </message>
    <message id="cmd.evse_creds.detail">
        <source>Stores the login and password the box uses with the charger.</source>
        <translation>Зберігає логін і пароль, якими пристрій входить до станції.</translation>
    </message>
    <message id="cmd.evse_creds.risk">
        <source>With a wrong login the box can no longer control the charger.</source>
        <translation>З хибними обліковими даними пристрій більше не зможе керувати станцією.</translation>
    </message>
    <message id="cmd.evse_creds.title">
        <source>Charger login</source>
        <translation>Вхід до станції</translation>
    </message>
    <message id="cmd.evse_cur.detail">
        <source>Sets the charging current in amperes.</source>
        <translation>Встановлює струм заряджання в амперах.</translation>
    </message>
    <message id="cmd.evse_cur.risk">
        <source>A car that is charging changes speed at once.</source>
        <translation>Авто, що заряджається, одразу змінить швидкість заряджання.</translation>
    </message>
    <message id="cmd.evse_cur.title">
        <source>Charging current</source>
        <translation>Струм заряджання</translation>
    </message>
    <message id="cmd.evse_deny.detail">
        <source>Adds an address the charger search must skip.</source>
        <translation>Додає адресу, яку пошук станції має пропускати.</translation>
    </message>
    <message id="cmd.evse_deny.risk">
        <source>If it is the charger's address, the box will not find the charger.</source>
        <translation>Якщо це адреса зарядної станції, пристрій її не знайде.</translation>
    </message>
    <message id="cmd.evse_deny.title">
        <source>Ignore an address</source>
        <translation>Ігнорувати адресу</translation>
    </message>
    <message id="cmd.evse_deny_clear.detail">
        <source>Empties the list of addresses the charger search skips.</source>
        <translation>Очищає список адрес, які пошук станції пропускає.</translation>
    </message>
    <message id="cmd.evse_deny_clear.risk">
        <source>The charger search may pick up addresses that were skipped on purpose.</source>
        <translation>Пошук зарядної станції знову перевірятиме адреси, пропущені навмисно.</translation>
    </message>
    <message id="cmd.evse_deny_clear.title">
        <source>Clear ignored addresses</source>
        <translation>Очистити ігноровані адреси</translation>
    </message>
    <message id="cmd.evse_deny_list.detail">
        <source>Lists the addresses the charger search skips.</source>
        <translation>Показує адреси, які пошук станції пропускає.</translation>
    </message>
    <message id="cmd.evse_deny_list.title">
        <source>Ignored addresses</source>
        <translation>Ігноровані адреси</translation>
    </message>
    <message id="cmd.evse_host.detail">
        <source>Sets the charger's IP address by hand.</source>
        <translation>Задає IP-адресу зарядної станції вручну.</translation>
    </message>
    <message id="cmd.evse_host.risk">
        <source>With a wrong address the box loses the charger.</source>
        <translation>З хибною адресою пристрій втратить зарядну станцію.</translation>
    </message>
    <message id="cmd.evse_host.title">
        <source>Charger address</source>
        <translation>Адреса станції</translation>
    </message>
    <message id="cmd.evse_off.detail">
        <source>Stops the box from controlling the charger.</source>
        <translation>Забороняє пристрою керувати зарядною станцією.</translation>
    </message>
    <message id="cmd.evse_off.risk">
        <source>Charging goes on without the box: it no longer follows the sun or the battery.</source>
        <translation>Заряджання триватиме без пристрою: воно більше не зважатиме на сонце чи батарею.</translation>
    </message>
    <message id="cmd.evse_off.title">
        <source>Charger control off</source>
        <translation>Вимкнути керування станцією</translation>
    </message>
    <message id="cmd.evse_on.detail">
        <source>Lets the box control the charger.</source>
        <translation>Дозволяє пристрою керувати зарядною станцією.</translation>
    </message>
    <message id="cmd.evse_on.risk">
        <source>The box may start, stop or slow down charging.</source>
        <translation>Пристрій може запускати, зупиняти або сповільнювати заряджання.</translation>
    </message>
    <message id="cmd.evse_on.title">
        <source>Charger control on</source>
        <translation>Увімкнути керування станцією</translation>
    </message>
    <message id="cmd.evse_one.detail">
        <source>1: stop managing after the current charge; 0: keep managing.</source>
        <translation>1: припинити керування після поточного заряджання; 0: керувати й далі.</translation>
    </message>
    <message id="cmd.evse_one.risk">
        <source>After this charge the box may stop managing the charger.</source>
        <translation>Після цього заряджання пристрій може перестати керувати станцією.</translation>
    </message>
    <message id="cmd.evse_one.title">
        <source>One charge only</source>
        <translation>Лише одне заряджання</translation>
    </message>
    <message id="cmd.evse_phase_reset.detail">
        <source>Forgets the learned charger phase layout.</source>
        <translation>Забуває визначене розташування фаз станції.</translation>
    </message>
    <message id="cmd.evse_phase_reset.risk">
        <source>The box learns the phases again at the next charge and may balance them poorly meanwhile.</source>
        <translation>Пристрій знову визначить фази під час наступного заряджання й доти може гірше їх балансувати.</translation>
    </message>
    <message id="cmd.evse_phase_reset.title">
        <source>Reset charger phases</source>
        <translation>Скинути фази станції</translation>
    </message>
    <message id="cmd.evse_scan.detail">
        <source>Searches the local network for the charger.</source>
        <translation>Шукає зарядну станцію в локальній мережі.</translation>
    </message>
    <message id="cmd.evse_scan.risk">
        <source>The box does not control the charger while it searches, up to 20 seconds.</source>
        <translation>Під час пошуку, до 20 секунд, пристрій не керує зарядною станцією.</translation>
    </message>
    <message id="cmd.evse_scan.title">
        <source>Find the charger</source>
        <translation>Знайти зарядну станцію</translation>
    </message>
    <message id="cmd.evse_scan_stats.detail">
        <source>Shows what the last charger search found.</source>
        <translation>Показує, що знайшов останній пошук станції.</translation>
    </message>
    <message id="cmd.evse_scan_stats.title">
        <source>Charger search results</source>
        <translation>Результати пошуку станції</translation>
    </message>
    <message id="cmd.evse_scan_strat.detail">
        <source>Searches for the charger with the chosen strategy.</source>
        <translation>Шукає зарядну станцію вибраним способом.</translation>
    </message>
    <message id="cmd.evse_scan_strat.risk">
        <source>The box does not control the charger while it searches, up to half a minute.</source>
        <translation>Під час пошуку, до пів хвилини, пристрій не керує зарядною станцією.</translation>
    </message>
    <message id="cmd.evse_scan_strat.title">
        <source>Find the charger (strategy)</source>
        <translation>Знайти зарядну станцію (спосіб)</translation>
    </message>
    <message id="cmd.fact_reset.detail">
        <source>Returns the box to its factory state.</source>
        <translation>Повертає пристрій до заводського стану.</translation>
    </message>
    <message id="cmd.fact_reset.erases">
        <source>All settings: Wi-Fi, cloud binding, charger and battery pairing.</source>
        <translation>Усі налаштування: Wi-Fi, прив'язку до хмари, зарядну станцію та батареї.</translation>
    </message>
    <message id="cmd.fact_reset.title">
        <source>Factory reset</source>
        <translation>Скидання до заводських налаштувань</translation>
    </message>
    <message id="cmd.forget.detail">
        <source>Removes the saved Wi-Fi network; the box opens its setup window.</source>
        <translation>Видаляє збережену мережу Wi-Fi; пристрій відкриває вікно налаштування.</translation>
    </message>
    <message id="cmd.forget.risk">
        <source>The box leaves the Wi-Fi network and cannot be reached over it until it is set up again.</source>
        <translation>Пристрій вийде з мережі Wi-Fi і буде недоступний через неї, доки його не налаштують знову.</translation>
    </message>
    <message id="cmd.forget.title">
        <source>Forget Wi-Fi</source>
        <translation>Забути Wi-Fi</translation>
    </message>
    <message id="cmd.help.detail">
        <source>Lists the console commands the firmware accepts.</source>
        <translation>Показує команди консолі, які приймає прошивка.</translation>
    </message>
    <message id="cmd.help.title">
        <source>Console help</source>
        <translation>Довідка консолі</translation>
    </message>
    <message id="cmd.info.detail">
        <source>Prints the box's identity, firmware, network and memory figures.</source>
        <translation>Виводить ідентифікатор пристрою, прошивку, мережу та пам'ять.</translation>
    </message>
    <message id="cmd.info.title">
        <source>Status report</source>
        <translation>Звіт про стан</translation>
    </message>
    <message id="cmd.line_owned">
        <source>A firmware update is using the line to the box. Commands can run again when it has finished.</source>
        <translation>Лінію до пристрою зайняло оновлення прошивки. Команди знову можна буде виконувати, коли воно завершиться.</translation>
    </message>
    <message id="cmd.need_connection">
        <source>Connect the box to run commands.</source>
        <translation>Під'єднайте пристрій, щоб виконувати команди.</translation>
    </message>
    <message id="cmd.netdrop.detail">
        <source>Cuts the network for the given number of seconds.</source>
        <translation>Вимикає мережу на вказану кількість секунд.</translation>
    </message>
    <message id="cmd.netdrop.risk">
        <source>The box is off the network for that many seconds.</source>
        <translation>Пристрій стільки секунд буде поза мережею.</translation>
    </message>
    <message id="cmd.netdrop.title">
        <source>Simulate a network drop</source>
        <translation>Імітувати втрату мережі</translation>
    </message>
    <message id="cmd.netkick.detail">
        <source>Drops the Wi-Fi connection and joins again.</source>
        <translation>Розриває з'єднання Wi-Fi і під'єднується знову.</translation>
    </message>
    <message id="cmd.netkick.risk">
        <source>The box is off the network for a few seconds; the cloud and the charger lose it meanwhile.</source>
        <translation>Пристрій на кілька секунд зникне з мережі; хмара й зарядна станція тим часом його не бачать.</translation>
    </message>
    <message id="cmd.netkick.title">
        <source>Reconnect Wi-Fi</source>
        <translation>Перепідключити Wi-Fi</translation>
    </message>
    <message id="cmd.profiles.detail">
        <source>Lists the inverter profiles the box knows and the one it uses.</source>
        <translation>Показує відомі пристрою профілі інверторів і поточний профіль.</translation>
    </message>
    <message id="cmd.profiles.title">
        <source>Inverter profiles</source>
        <translation>Профілі інверторів</translation>
    </message>
    <message id="cmd.provision.detail">
        <source>Shows whether the box is bound to the cloud: token, claim secret and API state.</source>
        <translation>Показує, чи прив'язано пристрій до хмари: токен, секрет прив'язки та стан API.</translation>
    </message>
    <message id="cmd.provision.title">
        <source>Provisioning</source>
        <translation>Реєстрація</translation>
    </message>
    <message id="cmd.provision_reset.detail">
        <source>Unbinds the box from the cloud.</source>
        <translation>Відв'язує пристрій від хмари.</translation>
    </message>
    <message id="cmd.provision_reset.erases">
        <source>The cloud token and binding; the box must be provisioned again.</source>
        <translation>Токен і прив'язку до хмари; пристрій доведеться зареєструвати знову.</translation>
    </message>
    <message id="cmd.provision_reset.title">
        <source>Reset provisioning</source>
        <translation>Скинути реєстрацію</translation>
    </message>
    <message id="cmd.read.detail">
        <source>Reads Modbus registers from the inverter: function code, first address and count.</source>
        <translation>Читає регістри Modbus з інвертора: код функції, початкова адреса й кількість.</translation>
    </message>
    <message id="cmd.read.title">
        <source>Read registers</source>
        <translation>Прочитати регістри</translation>
    </message>
    <message id="cmd.regmap.detail">
        <source>Prints the inverter register map in use.</source>
        <translation>Виводить карту регістрів інвертора, що використовується.</translation>
    </message>
    <message id="cmd.regmap.title">
        <source>Register map</source>
        <translation>Карта регістрів</translation>
    </message>
    <message id="cmd.run">
        <source>Run</source>
        <translation>Виконати</translation>
    </message>
    <message id="cmd.run.read">
        <source>Read</source>
        <translation>Прочитати</translation>
    </message>
    <message id="cmd.sampler.detail">
        <source>Shows the state of the inverter sampler.</source>
        <translation>Показує стан опитувача інвертора.</translation>
    </message>
    <message id="cmd.sampler.title">
        <source>Sampler</source>
        <translation>Опитувач</translation>
    </message>
    <message id="cmd.sampler_off.detail">
        <source>Stops the inverter sampler.</source>
        <translation>Зупиняє опитувач інвертора.</translation>
    </message>
    <message id="cmd.sampler_off.risk">
        <source>No more samples are recorded.</source>
        <translation>Зразки більше не записуватимуться.</translation>
    </message>
    <message id="cmd.sampler_off.title">
        <source>Sampler off</source>
        <translation>Вимкнути опитувач</translation>
    </message>
    <message id="cmd.sampler_on.detail">
        <source>Starts the inverter sampler.</source>
        <translation>Запускає опитувач інвертора.</translation>
    </message>
    <message id="cmd.sampler_on.risk">
        <source>The box reads the inverter more often and stores the samples.</source>
        <translation>Пристрій частіше читатиме інвертор і зберігатиме зразки.</translation>
    </message>
    <message id="cmd.sampler_on.title">
        <source>Sampler on</source>
        <translation>Увімкнути опитувач</translation>
    </message>
    <message id="cmd.scan.detail">
        <source>Searches the bus for an inverter and its settings.</source>
        <translation>Шукає інвертор на шині та його налаштування.</translation>
    </message>
    <message id="cmd.scan.risk">
        <source>The box stops reading the inverter for up to half a minute.</source>
        <translation>Пристрій до пів хвилини не читатиме інвертор.</translation>
    </message>
    <message id="cmd.scan.title">
        <source>Find the inverter</source>
        <translation>Знайти інвертор</translation>
    </message>
    <message id="cmd.sd.detail">
        <source>Shows the SD card's state, size and free space.</source>
        <translation>Показує стан SD-картки, її розмір і вільне місце.</translation>
    </message>
    <message id="cmd.sd.title">
        <source>SD card</source>
        <translation>SD-картка</translation>
    </message>
    <message id="cmd.sd_format.detail">
        <source>Formats the SD card.</source>
        <translation>Форматує SD-картку.</translation>
    </message>
    <message id="cmd.sd_format.erases">
        <source>Everything on the SD card, including the recorded history.</source>
        <translation>Усе на SD-картці, зокрема записану історію.</translation>
    </message>
    <message id="cmd.sd_format.title">
        <source>Format the SD card</source>
        <translation>Форматувати SD-картку</translation>
    </message>
    <message id="cmd.sd_probe.detail">
        <source>Checks the SD card again and reports what the box finds.</source>
        <translation>Повторно перевіряє SD-картку й повідомляє результат.</translation>
    </message>
    <message id="cmd.sd_probe.title">
        <source>Probe the SD card</source>
        <translation>Перевірити SD-картку</translation>
    </message>
    <message id="cmd.sd_retry.detail">
        <source>Mounts the SD card again after an error.</source>
        <translation>Повторно монтує SD-картку після помилки.</translation>
    </message>
    <message id="cmd.sd_retry.risk">
        <source>Recording to the SD card pauses while it is mounted again.</source>
        <translation>Запис на SD-картку призупиниться, поки її монтують знову.</translation>
    </message>
    <message id="cmd.sd_retry.title">
        <source>Retry the SD card</source>
        <translation>Повторити SD-картку</translation>
    </message>
    <message id="cmd.sd_wipe.detail">
        <source>Erases every file on the SD card.</source>
        <translation>Стирає всі файли на SD-картці.</translation>
    </message>
    <message id="cmd.sd_wipe.erases">
        <source>Every file on the SD card.</source>
        <translation>Усі файли на SD-картці.</translation>
    </message>
    <message id="cmd.sd_wipe.title">
        <source>Wipe the SD card</source>
        <translation>Стерти SD-картку</translation>
    </message>
    <message id="cmd.sweep.detail">
        <source>Tries every address and speed on the bus; takes about a minute.</source>
        <translation>Перебирає всі адреси та швидкості на шині; триває близько хвилини.</translation>
    </message>
    <message id="cmd.sweep.risk">
        <source>The box stops reading the inverter for about a minute.</source>
        <translation>Пристрій приблизно хвилину не читатиме інвертор.</translation>
    </message>
    <message id="cmd.sweep.title">
        <source>Sweep the bus</source>
        <translation>Прохід шиною</translation>
    </message>
    <message id="cmd.testmode_off.detail">
        <source>Leaves test mode.</source>
        <translation>Виводить пристрій із тестового режиму.</translation>
    </message>
    <message id="cmd.testmode_off.risk">
        <source>The box returns to its normal work and may switch its outputs.</source>
        <translation>Пристрій повертається до звичайної роботи й може перемкнути свої виходи.</translation>
    </message>
    <message id="cmd.testmode_off.title">
        <source>Test mode off</source>
        <translation>Вимкнути тестовий режим</translation>
    </message>
    <message id="cmd.testmode_on.detail">
        <source>Puts the box into test mode for bench checks.</source>
        <translation>Переводить пристрій у тестовий режим для перевірок.</translation>
    </message>
    <message id="cmd.testmode_on.risk">
        <source>The box stops its normal work until test mode is left.</source>
        <translation>Пристрій припиняє звичайну роботу, доки не вийде з тестового режиму.</translation>
    </message>
    <message id="cmd.testmode_on.title">
        <source>Test mode on</source>
        <translation>Увімкнути тестовий режим</translation>
    </message>
    <message id="cmd.tmdrop.detail">
        <source>Cuts the cloud connection for the given number of seconds.</source>
        <translation>Розриває з'єднання з хмарою на вказану кількість секунд.</translation>
    </message>
    <message id="cmd.tmdrop.risk">
        <source>The cloud loses the box for that many seconds.</source>
        <translation>Хмара стільки секунд не бачитиме пристрій.</translation>
    </message>
    <message id="cmd.tmdrop.title">
        <source>Simulate a cloud drop</source>
        <translation>Імітувати втрату хмари</translation>
    </message>
    <message id="cmd.update.detail">
        <source>Asks the box to look for a firmware update over the network.</source>
        <translation>Просить пристрій пошукати оновлення прошивки через мережу.</translation>
    </message>
    <message id="cmd.update.risk">
        <source>If an update is found, the box may install it and restart.</source>
        <translation>Якщо оновлення знайдеться, пристрій може встановити його й перезапуститися.</translation>
    </message>
    <message id="cmd.update.title">
        <source>Check for updates</source>
        <translation>Перевірити оновлення</translation>
    </message>
    <message id="cmd.wifi_ps.detail">
        <source>Shows whether Wi-Fi power saving is on.</source>
        <translation>Показує, чи ввімкнено енергозбереження Wi-Fi.</translation>
    </message>
    <message id="cmd.wifi_ps.title">
        <source>Wi-Fi power saving</source>
        <translation>Енергозбереження Wi-Fi</translation>
    </message>
    <message id="cmd.wifi_ps_off.detail">
        <source>Turns Wi-Fi power saving off for a steadier connection.</source>
        <translation>Вимикає енергозбереження Wi-Fi для стабільнішого з'єднання.</translation>
    </message>
    <message id="cmd.wifi_ps_off.risk">
        <source>The box uses a little more power.</source>
        <translation>Пристрій споживатиме трохи більше енергії.</translation>
    </message>
    <message id="cmd.wifi_ps_off.title">
        <source>Power saving off</source>
        <translation>Вимкнути енергозбереження</translation>
    </message>
    <message id="cmd.wifi_ps_on.detail">
        <source>Turns Wi-Fi power saving on (less power, slower answers).</source>
        <translation>Вмикає енергозбереження Wi-Fi (менше енергії, повільніші відповіді).</translation>
    </message>
    <message id="cmd.wifi_ps_on.risk">
        <source>The box may answer more slowly over Wi-Fi.</source>
        <translation>Пристрій може повільніше відповідати через Wi-Fi.</translation>
    </message>
    <message id="cmd.wifi_ps_on.title">
        <source>Power saving on</source>
        <translation>Увімкнути енергозбереження</translation>
    </message>
    <message id="cmd.wscan.detail">
        <source>Lists the Wi-Fi networks the box can see.</source>
        <translation>Показує мережі Wi-Fi, які бачить пристрій.</translation>
    </message>
    <message id="cmd.wscan.title">
        <source>Scan Wi-Fi</source>
        <translation>Пошук мереж Wi-Fi</translation>
    </message>
    <message id="confirm.ask">
        <source>%1?</source>
        <translation>%1?</translation>
    </message>
    <message id="confirm.cancel">
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message id="confirm.erase">
        <source>Erase</source>
        <translation>Стерти</translation>
    </message>
    <message id="confirm.erases">
        <source>This erases for good: %1</source>
        <translation>Це назавжди зітре: %1</translation>
    </message>
    <message id="confirm.title">
        <source>Are you sure?</source>
        <translation>Ви впевнені?</translation>
    </message>
    <message id="confirm.type_here">
        <source>type the word here</source>
        <translation>введіть слово тут</translation>
    </message>
    <message id="confirm.type_word">
        <source>Type %1 to confirm:</source>
        <translation>Введіть %1 для підтвердження:</translation>
    </message>
    <message id="confirm.word">
        <source>ERASE</source>
        <translation>СТЕРТИ</translation>
    </message>
    <message id="confirm.yes">
        <source>Run</source>
        <translation>Виконати</translation>
    </message>
    <message id="dialog.close">
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message id="dialog.ok">
        <source>OK</source>
        <translation>Гаразд</translation>
    </message>
    <message id="err.line.too_long">
        <source>The command is too long for the console.</source>
        <translation>Команда задовга для консолі.</translation>
    </message>
    <message id="err.param.bad">
        <source>Not allowed</source>
        <translation>Недопустиме значення</translation>
    </message>
    <message id="err.param.ip">
        <source>Not an IPv4 address</source>
        <translation>Це не IPv4-адреса</translation>
    </message>
    <message id="err.param.ipport">
        <source>Not an address with a port (192.168.1.10:5140)</source>
        <translation>Це не адреса з портом (192.168.1.10:5140)</translation>
    </message>
    <message id="err.param.mac">
        <source>Not a MAC address (AA:BB:CC:DD:EE:FF)</source>
        <translation>Це не MAC-адреса (AA:BB:CC:DD:EE:FF)</translation>
    </message>
    <message id="err.param.missing">
        <source>Required</source>
        <translation>Обов'язкове поле</translation>
    </message>
    <message id="err.param.range">
        <source>Out of range</source>
        <translation>Поза допустимим діапазоном</translation>
    </message>
    <message id="err.wifi.open_unsupported">
        <source>Networks without a password are not supported.</source>
        <translation>Мережі без пароля не підтримуються.</translation>
    </message>
    <message id="err.wifi.psk_len">
        <source>The password must be 8 to 63 bytes long (a Cyrillic letter takes two).</source>
        <translation>Пароль має займати від 8 до 63 байтів (кирилична літера займає два).</translation>
    </message>
    <message id="err.wifi.psk_trailing_space">
        <source>The password must not end with a space.</source>
        <translation>Пароль не може закінчуватися пробілом.</translation>
    </message>
    <message id="err.wifi.ssid_empty">
        <source>Enter the network name.</source>
        <translation>Введіть назву мережі.</translation>
    </message>
    <message id="err.wifi.ssid_long">
        <source>The network name is longer than 32 bytes.</source>
        <translation>Назва мережі довша за 32 байти.</translation>
    </message>
    <message id="err.wifi.ssid_ps">
        <source>"ps" cannot be used as a network name.</source>
        <translation>«ps» не можна використовувати як назву мережі.</translation>
    </message>
    <message id="err.wifi.ssid_space">
        <source>The box cannot join a network whose name has a space.</source>
        <translation>Пристрій не під'єднується до мережі з пробілом у назві.</translation>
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
    <message id="file.not_local">
        <source>not a file on this computer</source>
        <translation>це не файл на цьому комп'ютері</translation>
    </message>
    <message id="file.not_saved">
        <source>File not saved</source>
        <translation>Файл не збережено</translation>
    </message>
    <message id="file.replace">
        <source>%1 is already in %2. Replacing it erases what it holds now.</source>
        <translation>Файл %1 уже є в теці %2. Якщо його замінити, те, що в ньому зараз, зітреться.</translation>
    </message>
    <message id="file.replace_title">
        <source>Replace the file?</source>
        <translation>Замінити файл?</translation>
    </message>
    <message id="file.replace_yes">
        <source>Replace</source>
        <translation>Замінити</translation>
    </message>
    <message id="file.save">
        <source>Save</source>
        <translation>Зберегти</translation>
    </message>
    <message id="file.save_failed">
        <source>Could not save %1: %2.</source>
        <translation>Не вдалося зберегти %1: %2.</translation>
    </message>
    <message id="file.short_write">
        <source>the file was cut short: only %1 of %2 were written</source>
        <translation>файл обірвався: записано лише %1 з %2</translation>
    </message>
    <message id="fw.box">
        <source>Box</source>
        <translation>Пристрій</translation>
    </message>
    <message id="fw.cable_free.finished">
        <source>The update is over: the cable can be unplugged now.</source>
        <translation>Оновлення завершено: тепер кабель можна від'єднати.</translation>
    </message>
    <message id="fw.cable_free.stopped">
        <source>Nothing is being sent to the box any more: the cable can be unplugged.</source>
        <translation>На пристрій більше нічого не надсилається: кабель можна від'єднати.</translation>
    </message>
    <message id="fw.cancel">
        <source>Cancel</source>
        <translation>Скасувати</translation>
    </message>
    <message id="fw.channel.beta">
        <source>beta</source>
        <translation>бета</translation>
    </message>
    <message id="fw.channel.stable">
        <source>stable</source>
        <translation>стабільна</translation>
    </message>
    <message id="fw.check">
        <source>Check</source>
        <translation>Перевірити</translation>
    </message>
    <message id="fw.checking">
        <source>Asking for an update…</source>
        <translation>Запит оновлення…</translation>
    </message>
    <message id="fw.code">
        <source>XXXX-XXXX</source>
        <translation>XXXX-XXXX</translation>
    </message>
    <message id="fw.code.hint">
        <source>Eight characters; dashes and spaces are ignored.</source>
        <translation>Вісім символів; дефіси й пробіли не враховуються.</translation>
    </message>
    <message id="fw.code.title">
        <source>Update code</source>
        <translation>Код оновлення</translation>
    </message>
    <message id="fw.confirm.text">
        <source>Do not unplug the box while the update runs.</source>
        <translation>Не від'єднуйте пристрій під час оновлення.</translation>
    </message>
    <message id="fw.confirm.title">
        <source>Install the firmware?</source>
        <translation>Встановити прошивку?</translation>
    </message>
    <message id="fw.confirm.versions">
        <source>From %1 to %2.</source>
        <translation>З %1 на %2.</translation>
    </message>
    <message id="fw.confirm.yes">
        <source>Install</source>
        <translation>Встановити</translation>
    </message>
    <message id="fw.current">
        <source>Running firmware</source>
        <translation>Поточна прошивка</translation>
    </message>
    <message id="fw.downloading">
        <source>Downloading the firmware…</source>
        <translation>Завантаження прошивки…</translation>
    </message>
    <message id="fw.duration.min_s">
        <source>%1 min %2 s</source>
        <translation>%1 хв %2 с</translation>
    </message>
    <message id="fw.duration.s">
        <source>%1 s</source>
        <translation>%1 с</translation>
    </message>
    <message id="fw.err.box_changed">
        <source>A different box (%1) is now on this port, not the one that was checked; nothing was sent. Check again.</source>
        <translation>На цьому порту тепер інший пристрій (%1), не той, що перевірявся; нічого не надіслано. Перевірте ще раз.</translation>
    </message>
    <message id="fw.err.cable_pulled">
        <source>The cable was pulled during the update. The box still runs %1: the new firmware was not installed. Plug the cable back in, then press Check again.</source>
        <translation>Кабель від'єднали під час оновлення. Пристрій і далі працює на %1: нову прошивку не встановлено. Під'єднайте кабель знову й натисніть «Перевірити» ще раз.</translation>
    </message>
    <message id="fw.err.cancelled">
        <source>Cancelled.</source>
        <translation>Скасовано.</translation>
    </message>
    <message id="fw.err.code_format">
        <source>The code must be eight characters.</source>
        <translation>Код має складатися з восьми символів.</translation>
    </message>
    <message id="fw.err.code_is_uid">
        <source>That is part of the box's UID, not an update code.</source>
        <translation>Це частина UID пристрою, а не код оновлення.</translation>
    </message>
    <message id="fw.err.download">
        <source>The firmware could not be downloaded.</source>
        <translation>Не вдалося завантажити прошивку.</translation>
    </message>
    <message id="fw.err.line_taken">
        <source>Another task is using the line to the box; nothing was sent. Try again when it has finished.</source>
        <translation>Лінію до пристрою використовує інше завдання; нічого не надіслано. Спробуйте знову, коли воно завершиться.</translation>
    </message>
    <message id="fw.err.network">
        <source>The update service could not be reached.</source>
        <translation>Не вдалося зв'язатися зі службою оновлень.</translation>
    </message>
    <message id="fw.err.no_ack">
        <source>The box stopped acknowledging the data.</source>
        <translation>Пристрій перестав підтверджувати дані.</translation>
    </message>
    <message id="fw.err.no_done">
        <source>The box did not confirm the end of the update.</source>
        <translation>Пристрій не підтвердив завершення оновлення.</translation>
    </message>
    <message id="fw.err.no_pong">
        <source>The box did not answer with its firmware version.</source>
        <translation>Пристрій не відповів версією прошивки.</translation>
    </message>
    <message id="fw.err.no_ready">
        <source>The box did not get ready for the update.</source>
        <translation>Пристрій не підготувався до оновлення.</translation>
    </message>
    <message id="fw.err.no_uid">
        <source>The box did not tell its UID.</source>
        <translation>Пристрій не повідомив свій UID.</translation>
    </message>
    <message id="fw.err.not_applied">
        <source>The update did not take: the box came back on another version, %1.</source>
        <translation>Оновлення не прийнялося: пристрій повернувся з іншою версією, %1.</translation>
    </message>
    <message id="fw.err.not_connected">
        <source>The box is not connected.</source>
        <translation>Пристрій не під'єднано.</translation>
    </message>
    <message id="fw.err.reboot_timeout">
        <source>The box did not come back after restarting.</source>
        <translation>Пристрій не відповів після перезапуску.</translation>
    </message>
    <message id="fw.err.report_busy">
        <source>A support report is being built; try again when it is done.</source>
        <translation>Зараз складається звіт для підтримки; спробуйте, коли він буде готовий.</translation>
    </message>
    <message id="fw.err.server_address">
        <source>The update service address is not valid.</source>
        <translation>Адреса служби оновлень недійсна.</translation>
    </message>
    <message id="fw.err.verify">
        <source>The downloaded firmware is damaged (size or checksum).</source>
        <translation>Завантажена прошивка пошкоджена (розмір або контрольна сума).</translation>
    </message>
    <message id="fw.fail.begin">
        <source>The box could not start the update.</source>
        <translation>Пристрій не зміг розпочати оновлення.</translation>
    </message>
    <message id="fw.fail.end">
        <source>The box could not finish the update.</source>
        <translation>Пристрій не зміг завершити оновлення.</translation>
    </message>
    <message id="fw.fail.other">
        <source>The box refused the update</source>
        <translation>Пристрій відхилив оновлення</translation>
    </message>
    <message id="fw.fail.timeout">
        <source>The box timed out receiving the firmware.</source>
        <translation>Час отримання прошивки пристроєм вичерпано.</translation>
    </message>
    <message id="fw.fail.write">
        <source>The box could not write the firmware.</source>
        <translation>Пристрій не зміг записати прошивку.</translation>
    </message>
    <message id="fw.finished">
        <source>Updated: the box now runs %1.</source>
        <translation>Оновлено: на пристрої тепер %1.</translation>
    </message>
    <message id="fw.flash">
        <source>Install</source>
        <translation>Встановити</translation>
    </message>
    <message id="fw.flash.hint">
        <source>The box restarts at the end; this takes a few minutes.</source>
        <translation>Наприкінці пристрій перезапуститься; це триває кілька хвилин.</translation>
    </message>
    <message id="fw.history.failed">
        <source>An earlier update, at %1: %2</source>
        <translation>Попереднє оновлення, о %1: %2</translation>
    </message>
    <message id="fw.history.finished">
        <source>Updated to %1 at %2; the box now reports %3.</source>
        <translation>Оновлено до %1 о %2; зараз пристрій повідомляє %3.</translation>
    </message>
    <message id="fw.history.finished_unread">
        <source>Updated to %1 at %2; the box has not yet said what it runs now.</source>
        <translation>Оновлено до %1 о %2; пристрій ще не повідомив, що працює зараз.</translation>
    </message>
    <message id="fw.identifying">
        <source>Identifying the box…</source>
        <translation>Визначення пристрою…</translation>
    </message>
    <message id="fw.intro">
        <source>Update the box's firmware over the USB cable with the update code from support.</source>
        <translation>Оновлення прошивки пристрою через USB-кабель за кодом оновлення від підтримки.</translation>
    </message>
    <message id="fw.keep_cable">
        <source>Keep the cable plugged in until the update has finished.</source>
        <translation>Не від'єднуйте кабель до завершення оновлення.</translation>
    </message>
    <message id="fw.measuring">
        <source>Measuring the speed…</source>
        <translation>Вимірювання швидкості…</translation>
    </message>
    <message id="fw.offer.chip">
        <source>This code is for another kind of box (%1).</source>
        <translation>Цей код для іншого типу пристрою (%1).</translation>
    </message>
    <message id="fw.offer.invalid">
        <source>The update code is not valid.</source>
        <translation>Код оновлення недійсний.</translation>
    </message>
    <message id="fw.offer.not_for_cable">
        <source>Version %1 cannot be installed over the cable.</source>
        <translation>Версію %1 не можна встановити через кабель.</translation>
    </message>
    <message id="fw.offer.server">
        <source>The update service failed</source>
        <translation>Помилка служби оновлень</translation>
    </message>
    <message id="fw.offer.too_many">
        <source>Too many attempts. Try again in %1 min.</source>
        <translation>Забагато спроб. Спробуйте ще через %1 хв.</translation>
    </message>
    <message id="fw.offered">
        <source>Firmware %1 (%2), %3</source>
        <translation>Прошивка %1 (%2), %3</translation>
    </message>
    <message id="fw.rate">
        <source>%1/s</source>
        <translation>%1/с</translation>
    </message>
    <message id="fw.rebooting">
        <source>The box is restarting on the new firmware…</source>
        <translation>Пристрій перезапускається з новою прошивкою…</translation>
    </message>
    <message id="fw.retry">
        <source>Try again</source>
        <translation>Спробувати ще</translation>
    </message>
    <message id="fw.sending">
        <source>Sending: %1</source>
        <translation>Надсилання: %1</translation>
    </message>
    <message id="fw.time_left">
        <source>About %1 left</source>
        <translation>Залишилося приблизно %1</translation>
    </message>
    <message id="fw.up_to_date">
        <source>The box already runs the newest firmware.</source>
        <translation>На пристрої вже найновіша прошивка.</translation>
    </message>
    <message id="fw.waiting_box">
        <source>Waiting for the box…</source>
        <translation>Очікування пристрою…</translation>
    </message>
    <message id="fw.waiting_ready">
        <source>Waiting for the box to get ready…</source>
        <translation>Очікування готовності пристрою…</translation>
    </message>
    <message id="help.connect.failed">
        <source>Could not open %1.</source>
        <translation>Не вдалося відкрити %1.</translation>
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
    <message id="lan.address_hint">
        <source>Type the box's IPv4 address, such as 192.168.1.20, without a port or spaces.</source>
        <translation>Введіть IPv4-адресу пристрою, наприклад 192.168.1.20, без порту й пробілів.</translation>
    </message>
    <message id="lan.api.detail">
        <source>The box's main API answer.</source>
        <translation>Основна відповідь API пристрою.</translation>
    </message>
    <message id="lan.api.title">
        <source>Overview</source>
        <translation>Огляд</translation>
    </message>
    <message id="lan.auth_needed">
        <source>The box asks for authorisation (HTTP 401).</source>
        <translation>Пристрій вимагає авторизації (HTTP 401).</translation>
    </message>
    <message id="lan.cfg.detail">
        <source>The box's settings.</source>
        <translation>Налаштування пристрою.</translation>
    </message>
    <message id="lan.cfg.title">
        <source>Configuration</source>
        <translation>Конфігурація</translation>
    </message>
    <message id="lan.coredump.detail">
        <source>Saves the last crash dump as a file.</source>
        <translation>Зберігає останній дамп збою у файл.</translation>
    </message>
    <message id="lan.coredump.title">
        <source>Download crash dump</source>
        <translation>Завантажити дамп збою</translation>
    </message>
    <message id="lan.coredump_erase.detail">
        <source>Erases the stored crash dump.</source>
        <translation>Стирає збережений дамп збою.</translation>
    </message>
    <message id="lan.coredump_erase.title">
        <source>Erase crash dump</source>
        <translation>Стерти дамп збою</translation>
    </message>
    <message id="lan.coredump_none">
        <source>The box has no crash dump.</source>
        <translation>У пристрої немає дампу збою.</translation>
    </message>
    <message id="lan.coredump_saved" numerus="yes">
        <source>Saved %n bytes to %1</source>
        <translation>
            <numerusform>Збережено %n байт у %1</numerusform>
            <numerusform>Збережено %n байти у %1</numerusform>
            <numerusform>Збережено %n байтів у %1</numerusform>
        </translation>
    </message>
    <message id="lan.errclear.detail">
        <source>Erases the recorded errors.</source>
        <translation>Стирає записані помилки.</translation>
    </message>
    <message id="lan.errclear.title">
        <source>Clear errors</source>
        <translation>Очистити помилки</translation>
    </message>
    <message id="lan.error.bad_url">
        <source>Invalid URL: %1</source>
        <translation>Недійсна адреса URL: %1</translation>
    </message>
    <message id="lan.error.too_large" numerus="yes">
        <source>Answer larger than %n bytes</source>
        <translation>
            <numerusform>Відповідь більша за %n байт</numerusform>
            <numerusform>Відповідь більша за %n байти</numerusform>
            <numerusform>Відповідь більша за %n байтів</numerusform>
        </translation>
    </message>
    <message id="lan.errors.detail">
        <source>Errors the box recorded.</source>
        <translation>Помилки, які записав пристрій.</translation>
    </message>
    <message id="lan.errors.title">
        <source>Errors</source>
        <translation>Помилки</translation>
    </message>
    <message id="lan.history.detail">
        <source>Recent measurements.</source>
        <translation>Останні вимірювання.</translation>
    </message>
    <message id="lan.history.title">
        <source>History</source>
        <translation>Історія</translation>
    </message>
    <message id="lan.http_missing">
        <source>The box's firmware has no such action (HTTP %1).</source>
        <translation>Прошивка пристрою не має такої дії (HTTP %1).</translation>
    </message>
    <message id="lan.http_denied">
        <source>The box refused access (HTTP %1).</source>
        <translation>Пристрій відмовив у доступі (HTTP %1).</translation>
    </message>
    <message id="lan.http_failed">
        <source>The box failed to carry it out (HTTP %1).</source>
        <translation>Пристрою не вдалося це виконати (HTTP %1).</translation>
    </message>
    <message id="lan.closed_before_answer">
        <source>The box closed the connection before answering; it may or may not have erased.</source>
        <translation>Пристрій закрив з'єднання, не відповівши; невідомо, чи стер він дані.</translation>
    </message>
    <message id="lan.other_box">
        <source>The box at %1 is %2 (firmware %3), not the box on the cable, %4 (firmware %5).</source>
        <translation>Пристрій за адресою %1 — це %2 (прошивка %3), а не пристрій на кабелі, %4 (прошивка %5).</translation>
    </message>
    <message id="lan.box_at">
        <source>The box at %1 is %2, firmware %3.</source>
        <translation>Пристрій за адресою %1 — %2, прошивка %3.</translation>
    </message>
    <message id="lan.box_unknown">
        <source>The box at %1 did not say which box it is.</source>
        <translation>Пристрій за адресою %1 не назвав себе.</translation>
    </message>
    <message id="lan.preview_note">
        <source>Showing the first %1 of %2: Save… for all of it, or Copy.</source>
        <translation>Показано перші %1 з %2: усе — через «Зберегти…» або «Копіювати».</translation>
    </message>
    <message id="lan.save_answer">
        <source>Save the whole answer</source>
        <translation>Зберегти всю відповідь</translation>
    </message>
    <message id="lan.answer">
        <source>The box's answer</source>
        <translation>Відповідь пристрою</translation>
    </message>
    <message id="lan.redirected">
        <source>The box redirected to %1; Kitewell does not follow it.</source>
        <translation>Пристрій переадресував на %1; Kitewell туди не йде.</translation>
    </message>
    <message id="lan.http_code">
        <source>HTTP %1</source>
        <translation>HTTP %1</translation>
    </message>
    <message id="lan.intro">
        <source>Call the box's HTTP API on the local network.</source>
        <translation>Виклик HTTP API пристрою в локальній мережі.</translation>
    </message>
    <message id="lan.ip">
        <source>Box address</source>
        <translation>Адреса пристрою</translation>
    </message>
    <message id="lan.open_panel">
        <source>Open in browser</source>
        <translation>Відкрити в браузері</translation>
    </message>
    <message id="lan.prov_info.detail">
        <source>What the box knows about its cloud binding.</source>
        <translation>Що пристрій знає про свою прив'язку до хмари.</translation>
    </message>
    <message id="lan.prov_info.title">
        <source>Provisioning info</source>
        <translation>Дані реєстрації</translation>
    </message>
    <message id="lan.prov_status.detail">
        <source>Progress of the cloud binding.</source>
        <translation>Хід прив'язки до хмари.</translation>
    </message>
    <message id="lan.prov_status.title">
        <source>Provisioning status</source>
        <translation>Стан реєстрації</translation>
    </message>
    <message id="lan.regs.detail">
        <source>Inverter registers as the box reads them.</source>
        <translation>Регістри інвертора, як їх читає пристрій.</translation>
    </message>
    <message id="lan.regs.title">
        <source>Registers</source>
        <translation>Регістри</translation>
    </message>
    <message id="lan.restart.detail">
        <source>Restarts the box.</source>
        <translation>Перезапускає пристрій.</translation>
    </message>
    <message id="lan.restart.title">
        <source>Restart</source>
        <translation>Перезапустити</translation>
    </message>
    <message id="lan.restart_sent">
        <source>Restart sent; the box dropped the connection as it restarted.</source>
        <translation>Перезапуск надіслано; пристрій розірвав з'єднання під час перезапуску.</translation>
    </message>
    <message id="lan.take_from_box">
        <source>From the box</source>
        <translation>З пристрою</translation>
    </message>
    <message id="lan.time.detail">
        <source>The box's clock and time sync.</source>
        <translation>Годинник пристрою та синхронізація часу.</translation>
    </message>
    <message id="lan.time.title">
        <source>Time</source>
        <translation>Час</translation>
    </message>
    <message id="lan.ui_clear.detail">
        <source>Erases the local screen's items.</source>
        <translation>Стирає елементи локального екрана.</translation>
    </message>
    <message id="lan.ui_clear.title">
        <source>Clear screen items</source>
        <translation>Очистити елементи екрана</translation>
    </message>
    <message id="lan.ui_list.detail">
        <source>Items of the box's local screen.</source>
        <translation>Елементи локального екрана пристрою.</translation>
    </message>
    <message id="lan.ui_list.title">
        <source>Screen items</source>
        <translation>Елементи екрана</translation>
    </message>
    <message id="lan.unreachable">
        <source>The box could not be reached.</source>
        <translation>Не вдалося зв'язатися з пристроєм.</translation>
    </message>
    <message id="log.empty">
        <source>Nothing has arrived from the box yet.</source>
        <translation>Від пристрою ще нічого не надійшло.</translation>
    </message>
    <message id="log.list">
        <source>Console log lines</source>
        <translation>Рядки журналу консолі</translation>
    </message>
    <message id="log.clear">
        <source>Clear</source>
        <translation>Очистити</translation>
    </message>
    <message id="log.cleared" numerus="yes">
        <source>Cleared %n lines</source>
        <translation>
            <numerusform>Очищено %n рядок</numerusform>
            <numerusform>Очищено %n рядки</numerusform>
            <numerusform>Очищено %n рядків</numerusform>
        </translation>
    </message>
    <message id="log.connected">
        <source>Connected to</source>
        <translation>Під'єднано до</translation>
    </message>
    <message id="log.copy">
        <source>Copy</source>
        <translation>Копіювати</translation>
    </message>
    <message id="file.open">
        <source>Open</source>
        <translation>Відкрити</translation>
    </message>
    <message id="log.files">
        <source>Log files</source>
        <translation>Файли журналу</translation>
    </message>
    <message id="log.keep">
        <source>Keep a log file</source>
        <translation>Вести файл журналу</translation>
    </message>
    <message id="log.open_folder">
        <source>Open log folder</source>
        <translation>Відкрити теку журналів</translation>
    </message>
    <message id="log.replay">
        <source>Open a log in a replay…</source>
        <translation>Переглянути журнал…</translation>
    </message>
    <message id="log.replay_title">
        <source>Open a kept log or a support report</source>
        <translation>Відкрити збережений журнал або звіт підтримки</translation>
    </message>
    <message id="log.replay_started">
        <source>Opening %1 in a new window</source>
        <translation>%1 відкривається в новому вікні</translation>
    </message>
    <message id="log.keep_failed">
        <source>Log file not written:</source>
        <translation>Файл журналу не записано:</translation>
    </message>
    <message id="log.keep_no_folder">
        <source>the folder cannot be made</source>
        <translation>не вдається створити теку</translation>
    </message>
    <message id="log.menu.copy_line">
        <source>Copy line</source>
        <translation>Копіювати рядок</translation>
    </message>
    <message id="log.menu.copy_selection">
        <source>Copy selection</source>
        <translation>Копіювати виділене</translation>
    </message>
    <message id="log.menu.search">
        <source>Search for “%1”</source>
        <translation>Шукати «%1»</translation>
    </message>
    <message id="log.menu.only">
        <source>Show only: %1</source>
        <translation>Показати лише: %1</translation>
    </message>
    <message id="log.menu.only_none">
        <source>Show only this class</source>
        <translation>Показати лише цей клас</translation>
    </message>
    <message id="log.new_lines" numerus="yes">
        <source>%n new lines</source>
        <translation>
            <numerusform>%n новий рядок</numerusform>
            <numerusform>%n нові рядки</numerusform>
            <numerusform>%n нових рядків</numerusform>
        </translation>
    </message>
    <message id="log.copied" numerus="yes">
        <source>Copied %n lines</source>
        <translation>
            <numerusform>Скопійовано %n рядок</numerusform>
            <numerusform>Скопійовано %n рядки</numerusform>
            <numerusform>Скопійовано %n рядків</numerusform>
        </translation>
    </message>
    <message id="log.count" numerus="yes">
        <source>%1 of %n lines</source>
        <translation>
            <numerusform>%1 з %n рядка</numerusform>
            <numerusform>%1 з %n рядків</numerusform>
            <numerusform>%1 з %n рядків</numerusform>
        </translation>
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
    <message id="log.line_break">
        <source>Not sent: a console line cannot hold a line break or a control character.</source>
        <translation>Не надіслано: рядок консолі не може містити розрив рядка чи керівний символ.</translation>
    </message>
    <message id="log.line_owned">
        <source>Not sent: the firmware update is using the line to the box.</source>
        <translation>Не надіслано: лінію до пристрою зараз використовує оновлення прошивки.</translation>
    </message>
    <message id="log.not_connected">
        <source>Not connected: nothing was sent.</source>
        <translation>Не під'єднано: нічого не надіслано.</translation>
    </message>
    <message id="log.open_denied">
        <source>No permission to use the serial port. Join the group “%1” (sudo usermod -aG %1 $USER), then log out and in again.</source>
        <translation>Немає дозволу на послідовний порт. Додайте себе до групи «%1» (sudo usermod -aG %1 $USER), потім вийдіть із сеансу й увійдіть знову.</translation>
    </message>
    <message id="log.open_failed">
        <source>Could not open</source>
        <translation>Не вдалося відкрити</translation>
    </message>
    <message id="log.other_box">
        <source>Another box answered (%1): the status starts afresh for it.</source>
        <translation>Відповів інший пристрій (%1): його стан збирається заново.</translation>
    </message>
    <message id="log.not_back_yet">
        <source>The box is not back yet; still waiting for its port to return.</source>
        <translation>Пристрій ще не повернувся; очікування на його порт триває.</translation>
    </message>
    <message id="log.port_vanished">
        <source>The port went away; waiting for it to come back.</source>
        <translation>Порт зник; очікування на його повернення.</translation>
    </message>
    <message id="log.quick_cmd">
        <source>Console command, e.g. info</source>
        <translation>Команда консолі, наприклад info</translation>
    </message>
    <message id="log.reopen_retry">
        <source>The port is back but does not open yet; trying again:</source>
        <translation>Порт з'явився знову, але ще не відкривається; пробую ще раз:</translation>
    </message>
    <message id="log.save">
        <source>Save…</source>
        <translation>Зберегти…</translation>
    </message>
    <message id="log.saved" numerus="yes">
        <source>Saved %n lines to %1</source>
        <translation>
            <numerusform>Збережено %n рядок у %1</numerusform>
            <numerusform>Збережено %n рядки у %1</numerusform>
            <numerusform>Збережено %n рядків у %1</numerusform>
        </translation>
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
    <message id="log.undo">
        <source>Undo</source>
        <translation>Повернути</translation>
    </message>
    <message id="log.service_only">
        <source>This command belongs to the service console.</source>
        <translation>Ця команда доступна лише в сервісній консолі.</translation>
    </message>
    <message id="log.write_failed">
        <source>Writing to the port failed.</source>
        <translation>Не вдалося записати в порт.</translation>
    </message>
    <message id="notice.flash.failed">
        <source>The firmware update failed</source>
        <translation>Оновлення прошивки не вдалося</translation>
    </message>
    <message id="notice.flash.finished">
        <source>The box's firmware is updated</source>
        <translation>Прошивку коробки оновлено</translation>
    </message>
    <message id="notice.report.ready">
        <source>The support report is ready</source>
        <translation>Звіт для підтримки готовий</translation>
    </message>
    <message id="notice.report.ready.body">
        <source>It is on the clipboard; Kitewell asks where to save it.</source>
        <translation>Він у буфері обміну; Kitewell запитає, куди його зберегти.</translation>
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
    <message id="param.addr">
        <source>Address</source>
        <translation>Адреса</translation>
    </message>
    <message id="param.amps">
        <source>Current (A)</source>
        <translation>Струм (А)</translation>
    </message>
    <message id="param.bank_type">
        <source>Battery type</source>
        <translation>Тип батареї</translation>
    </message>
    <message id="param.busprobe_mode">
        <source>Mode</source>
        <translation>Режим</translation>
    </message>
    <message id="param.fc">
        <source>Function code</source>
        <translation>Код функції</translation>
    </message>
    <message id="param.ip">
        <source>IP address</source>
        <translation>IP-адреса</translation>
    </message>
    <message id="param.ipport">
        <source>Address:port</source>
        <translation>Адреса:порт</translation>
    </message>
    <message id="param.login">
        <source>Login</source>
        <translation>Логін</translation>
    </message>
    <message id="param.mac">
        <source>MAC address</source>
        <translation>MAC-адреса</translation>
    </message>
    <message id="param.one_charge">
        <source>One charge</source>
        <translation>Одне заряджання</translation>
    </message>
    <message id="param.optional">
        <source>(optional)</source>
        <translation>(необов'язково)</translation>
    </message>
    <message id="param.password">
        <source>Password</source>
        <translation>Пароль</translation>
    </message>
    <message id="param.qty">
        <source>Count</source>
        <translation>Кількість</translation>
    </message>
    <message id="param.seconds">
        <source>Seconds</source>
        <translation>Секунди</translation>
    </message>
    <message id="param.slot">
        <source>Slot</source>
        <translation>Слот</translation>
    </message>
    <message id="param.strategy">
        <source>Strategy</source>
        <translation>Спосіб</translation>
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
        <source>A USB-serial adapter (%1) is plugged in but has no serial port. Check the cable or the driver.</source>
        <translation>Під'єднано USB-послідовний адаптер %1, але послідовного порту немає. Перевірте кабель або драйвер.</translation>
    </message>
    <message id="port.orphan.claimed">
        <source>A USB-serial adapter (%1) is plugged in and its driver “%2” is loaded, but it has no serial port: another program has taken the adapter. brltty does this with CH34x adapters (sudo apt remove brltty); then unplug the adapter and plug it in again.</source>
        <translation>Під'єднано USB-послідовний адаптер %1, його драйвер «%2» завантажено, але послідовного порту немає: адаптер захопила інша програма. Так робить brltty з адаптерами CH34x (sudo apt remove brltty); потім від'єднайте адаптер і під'єднайте знову.</translation>
    </message>
    <message id="port.orphan.driver">
        <source>A USB-serial adapter (%1) is plugged in but has no serial port: its driver “%2” is not loaded. Load it with: sudo modprobe %2, then unplug the adapter and plug it in again.</source>
        <translation>Під'єднано USB-послідовний адаптер %1, але послідовного порту немає: його драйвер «%2» не завантажено. Завантажте його: sudo modprobe %2, потім від'єднайте адаптер і під'єднайте знову.</translation>
    </message>
    <message id="port.orphan.short">
        <source>USB adapter without a serial port</source>
        <translation>USB-адаптер без послідовного порту</translation>
    </message>
    <message id="port.uid_unknown">
        <source>Box unknown</source>
        <translation>Невідомий пристрій</translation>
    </message>
    <message id="report.kept_on_clipboard">
        <source>The report is still on the clipboard.</source>
        <translation>Звіт залишився в буфері обміну.</translation>
    </message>
    <message id="report.save_title">
        <source>Save support report</source>
        <translation>Зберегти звіт для підтримки</translation>
    </message>
    <message id="report.saved_clipboard">
        <source>The report is already on the clipboard. Save a copy as a file?</source>
        <translation>Звіт уже скопійовано в буфер обміну. Зберегти копію у файл?</translation>
    </message>
    <message id="section.battery.intro">
        <source>Bluetooth battery banks.</source>
        <translation>Батареї з Bluetooth.</translation>
    </message>
    <message id="section.battery.title">
        <source>Battery</source>
        <translation>Батарея</translation>
    </message>
    <message id="section.charger.intro">
        <source>Finding and controlling the EV charger.</source>
        <translation>Пошук зарядної станції та керування нею.</translation>
    </message>
    <message id="section.charger.title">
        <source>Charger</source>
        <translation>Зарядна станція</translation>
    </message>
    <message id="section.cleanup.intro">
        <source>Resets and erasing. Some of these cannot be undone.</source>
        <translation>Скидання та стирання. Деякі з них не можна скасувати.</translation>
    </message>
    <message id="section.cleanup.title">
        <source>Cleanup</source>
        <translation>Очищення</translation>
    </message>
    <message id="section.diagnostics.intro">
        <source>Read-only reports from the box.</source>
        <translation>Звіти пристрою лише для читання.</translation>
    </message>
    <message id="section.diagnostics.title">
        <source>Diagnostics</source>
        <translation>Діагностика</translation>
    </message>
    <message id="section.inverter.intro">
        <source>The inverter bus and its sampler.</source>
        <translation>Шина інвертора та її опитувач.</translation>
    </message>
    <message id="section.inverter.title">
        <source>Inverter</source>
        <translation>Інвертор</translation>
    </message>
    <message id="section.network.intro">
        <source>Network tests and the debug log.</source>
        <translation>Перевірки мережі та журнал налагодження.</translation>
    </message>
    <message id="section.network.title">
        <source>Network</source>
        <translation>Мережа</translation>
    </message>
    <message id="section.wifi.intro">
        <source>Commands for the box's Wi-Fi connection.</source>
        <translation>Команди для з'єднання Wi-Fi пристрою.</translation>
    </message>
    <message id="section.wifi.title">
        <source>Wi-Fi commands</source>
        <translation>Команди Wi-Fi</translation>
    </message>
    <message id="service.command">
        <source>Console line</source>
        <translation>Рядок консолі</translation>
    </message>
    <message id="service.confirm_risky">
        <source>Send this line to the box?
%1</source>
        <translation>Надіслати цей рядок на пристрій?
%1</translation>
    </message>
    <message id="service.factory_note">
        <source>Lines starting with fact, hw, token, api, PING or UPDATE ask for confirmation.</source>
        <translation>Рядки, що починаються з fact, hw, token, api, PING або UPDATE, потребують підтвердження.</translation>
    </message>
    <message id="service.history">
        <source>History</source>
        <translation>Історія</translation>
    </message>
    <message id="service.line_mode">
        <source>Control lines on connect</source>
        <translation>Керівні лінії під час під'єднання</translation>
    </message>
    <message id="service.line_mode.help">
        <source>Some adapters restart the box when the port opens; lowering the lines avoids that. Takes effect at the next connect.</source>
        <translation>Деякі адаптери перезапускають пристрій під час відкриття порту; опускання ліній цьому запобігає. Діє з наступного під'єднання.</translation>
    </message>
    <message id="service.line_mode.lowered">
        <source>Lower DTR and RTS</source>
        <translation>Опустити DTR і RTS</translation>
    </message>
    <message id="service.line_mode.untouched">
        <source>Leave DTR and RTS as they are</source>
        <translation>Не змінювати DTR і RTS</translation>
    </message>
    <message id="service.send">
        <source>Send</source>
        <translation>Надіслати</translation>
    </message>
    <message id="service.unlock">
        <source>Unlock the service console</source>
        <translation>Розблокувати сервісну консоль</translation>
    </message>
    <message id="service.warning">
        <source>The service console sends any line to the box, including ones that change its identity or erase it. Use it only when support asks you to.</source>
        <translation>Сервісна консоль надсилає на пристрій будь-який рядок, зокрема такі, що змінюють його ідентичність або стирають його. Користуйтеся нею лише на прохання підтримки.</translation>
    </message>
    <message id="shortcut.clear">
        <source>Clear the log</source>
        <translation>Очистити журнал</translation>
    </message>
    <message id="shortcut.close">
        <source>Close the open dialog</source>
        <translation>Закрити відкрите вікно</translation>
    </message>
    <message id="shortcut.default">
        <source>The page's main button; in the save dialog's name field, Save</source>
        <translation>Головна кнопка сторінки; у полі назви файлу — Зберегти</translation>
    </message>
    <message id="shortcut.find">
        <source>Search the log</source>
        <translation>Шукати в журналі</translation>
    </message>
    <message id="shortcut.help">
        <source>This list of shortcuts</source>
        <translation>Цей список скорочень</translation>
    </message>
    <message id="shortcut.next">
        <source>Next page</source>
        <translation>Наступна сторінка</translation>
    </message>
    <message id="shortcut.pages">
        <source>Go to the first to ninth page of the sidebar</source>
        <translation>Перейти до першої–дев’ятої сторінки бічної панелі</translation>
    </message>
    <message id="shortcut.previous">
        <source>Previous page</source>
        <translation>Попередня сторінка</translation>
    </message>
    <message id="shortcut.quit">
        <source>Quit (asks first while firmware is being sent)</source>
        <translation>Вийти (під час надсилання прошивки спершу запитає)</translation>
    </message>
    <message id="shortcut.refresh">
        <source>Refresh the page (Status, Wi-Fi)</source>
        <translation>Оновити сторінку (Стан, Wi-Fi)</translation>
    </message>
    <message id="shortcut.report">
        <source>Support report</source>
        <translation>Звіт для підтримки</translation>
    </message>
    <message id="shortcut.save">
        <source>Save the log</source>
        <translation>Зберегти журнал</translation>
    </message>
    <message id="shortcut.tooltip">
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message id="shortcut.undo">
        <source>Bring the cleared log back</source>
        <translation>Повернути очищений журнал</translation>
    </message>
    <message id="shortcuts.title">
        <source>Keyboard shortcuts</source>
        <translation>Клавіатурні скорочення</translation>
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
    <message id="status.last_heard.days" numerus="yes">
        <source>Last heard from the box on %1 at %2, %n day(s) ago</source>
        <translation>
            <numerusform>Пристрій востаннє виходив на зв’язок %1 о %2, %n день тому</numerusform>
            <numerusform>Пристрій востаннє виходив на зв’язок %1 о %2, %n дні тому</numerusform>
            <numerusform>Пристрій востаннє виходив на зв’язок %1 о %2, %n днів тому</numerusform>
        </translation>
    </message>
    <message id="status.last_heard.hours" numerus="yes">
        <source>Last heard from the box at %1, %n hour(s) ago</source>
        <translation>
            <numerusform>Пристрій востаннє виходив на зв’язок о %1, %n годину тому</numerusform>
            <numerusform>Пристрій востаннє виходив на зв’язок о %1, %n години тому</numerusform>
            <numerusform>Пристрій востаннє виходив на зв’язок о %1, %n годин тому</numerusform>
        </translation>
    </message>
    <message id="status.last_heard.minutes" numerus="yes">
        <source>Last heard from the box %n minute(s) ago</source>
        <translation>
            <numerusform>Пристрій востаннє виходив на зв’язок %n хвилину тому</numerusform>
            <numerusform>Пристрій востаннє виходив на зв’язок %n хвилини тому</numerusform>
            <numerusform>Пристрій востаннє виходив на зв’язок %n хвилин тому</numerusform>
        </translation>
    </message>
    <message id="status.last_heard.never">
        <source>Nothing heard from the box yet.</source>
        <translation>Від пристрою ще нічого не надійшло.</translation>
    </message>
    <message id="status.last_heard.now">
        <source>Last heard from the box just now</source>
        <translation>Пристрій востаннє виходив на зв’язок щойно</translation>
    </message>
    <message id="status.last_heard.seconds" numerus="yes">
        <source>Last heard from the box %n second(s) ago</source>
        <translation>
            <numerusform>Пристрій востаннє виходив на зв’язок %n секунду тому</numerusform>
            <numerusform>Пристрій востаннє виходив на зв’язок %n секунди тому</numerusform>
            <numerusform>Пристрій востаннє виходив на зв’язок %n секунд тому</numerusform>
        </translation>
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
    <message id="status.timeline.dbm">
        <source>dBm</source>
        <translation>дБм</translation>
    </message>
    <message id="status.timeline.empty">
        <source>No signal strength from the box yet: the timeline starts with its first RSSI report.</source>
        <translation>Бокс ще не повідомив силу сигналу: шкала почнеться з його першого звіту RSSI.</translation>
    </message>
    <message id="status.timeline.legend.boot">
        <source>Boot</source>
        <translation>Завантаження</translation>
    </message>
    <message id="status.timeline.legend.drop">
        <source>Wi-Fi drop</source>
        <translation>Розрив Wi-Fi</translation>
    </message>
    <message id="status.timeline.legend.error">
        <source>Error line</source>
        <translation>Рядок з помилкою</translation>
    </message>
    <message id="status.timeline.legend.rssi">
        <source>RSSI</source>
        <translation>RSSI</translation>
    </message>
    <message id="status.timeline.tip.boot">
        <source>Boot · %1</source>
        <translation>Завантаження · %1</translation>
    </message>
    <message id="status.timeline.tip.drop">
        <source>Wi-Fi drop · %1 · %2 %3
%4</source>
        <translation>Розрив Wi-Fi · %1 · %2 %3
%4</translation>
    </message>
    <message id="status.timeline.tip.errors" numerus="yes">
        <source>%n error line(s) · %1</source>
        <translation>
            <numerusform>%n рядок з помилкою · %1</numerusform>
            <numerusform>%n рядки з помилками · %1</numerusform>
            <numerusform>%n рядків з помилками · %1</numerusform>
        </translation>
    </message>
    <message id="status.timeline.tip.more_drops" numerus="yes">
        <source>and %n more drop(s) here</source>
        <translation>
            <numerusform>і ще %n розрив тут</numerusform>
            <numerusform>і ще %n розриви тут</numerusform>
            <numerusform>і ще %n розривів тут</numerusform>
        </translation>
    </message>
    <message id="status.timeline.tip.no_signal">
        <source>No signal · %1</source>
        <translation>Немає сигналу · %1</translation>
    </message>
    <message id="status.timeline.tip.rssi">
        <source>%1 dBm · %2 · %3</source>
        <translation>%1 дБм · %2 · %3</translation>
    </message>
    <message id="status.timeline.title">
        <source>Signal over time</source>
        <translation>Сигнал у часі</translation>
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
    <message id="trouble.busy.brltty">
        <source>brltty (pid %1), the braille display service, takes USB-serial adapters and may be holding this one. Without a braille display, stop it: sudo systemctl stop brltty, or remove it: sudo apt remove brltty.</source>
        <translation>brltty (pid %1), служба брайлівських дисплеїв, захоплює USB-послідовні адаптери і, можливо, тримає цей. Якщо брайлівського дисплея немає, зупиніть її: sudo systemctl stop brltty, або видаліть: sudo apt remove brltty.</translation>
    </message>
    <message id="trouble.busy.modemmanager">
        <source>ModemManager (pid %1) probes every new serial device and may be holding this one. Connect again in a few seconds; if it keeps the port, stop it: sudo systemctl stop ModemManager (sudo systemctl disable ModemManager keeps it off when no modem is used).</source>
        <translation>ModemManager (pid %1) перевіряє кожен новий послідовний пристрій і, можливо, тримає цей. Під'єднайтеся знову за кілька секунд; якщо порт і далі зайнятий, зупиніть його: sudo systemctl stop ModemManager (sudo systemctl disable ModemManager вимкне його назовсім, якщо модем не потрібен).</translation>
    </message>
    <message id="trouble.busy.program">
        <source>“%1” (pid %2) has the port open. Close that program (or end it: kill %2) and connect again.</source>
        <translation>Порт відкрито програмою «%1» (pid %2). Закрийте її (або завершіть: kill %2) і під'єднайтеся знову.</translation>
    </message>
    <message id="trouble.busy.unseen">
        <source>Another program has the port open. Close other serial terminals (screen, minicom, an IDE's serial monitor) and connect again.</source>
        <translation>Порт відкрито іншою програмою. Закрийте інші послідовні термінали (screen, minicom, монітор порту в IDE) і під'єднайтеся знову.</translation>
    </message>
    <message id="trouble.denied.mode">
        <source>No permission to use the serial port: %1 lets no user group read and write it (see ls -l %1). A udev rule can give it to the group “dialout”, for example GROUP="dialout", MODE="0660"; or ask the administrator.</source>
        <translation>Немає дозволу на послідовний порт: %1 не дає жодній групі користувачів читати й писати (див. ls -l %1). Правило udev може передати його групі «dialout», наприклад GROUP="dialout", MODE="0660"; або зверніться до адміністратора.</translation>
    </message>
    <message id="trouble.denied.policy">
        <source>No permission to use the serial port, although this login is in its group “%1”. An access list or a security policy refuses it; check with: ls -l %2 and getfacl %2.</source>
        <translation>Немає дозволу на послідовний порт, хоча цей сеанс має його групу «%1». Доступ забороняє список доступу або політика безпеки; перевірте: ls -l %2 і getfacl %2.</translation>
    </message>
    <message id="trouble.denied.relogin">
        <source>No permission to use the serial port yet: you are in its group “%1”, but this login started before you joined it. Log out and in again (or restart the computer) so that the membership counts.</source>
        <translation>Дозволу на послідовний порт ще немає: ви в його групі «%1», але цей сеанс почався до того, як вас додали. Вийдіть із сеансу й увійдіть знову (або перезапустіть комп'ютер), щоб членство набуло чинності.</translation>
    </message>
    <message id="trouble.udev_rule">
        <source>Kitewell's udev rule (%1) is not installed; with it, whoever uses the computer may open the box's ports without joining a group. Install it from the program's packaging folder: sudo cp %1 /etc/udev/rules.d/, then sudo udevadm control --reload and sudo udevadm trigger, and plug the box in again.</source>
        <translation>Правило udev програми Kitewell (%1) не встановлено; з ним той, хто працює за комп'ютером, може відкривати порти пристрою, не вступаючи до групи. Встановіть його з теки packaging програми: sudo cp %1 /etc/udev/rules.d/, потім sudo udevadm control --reload і sudo udevadm trigger, і під'єднайте пристрій знову.</translation>
    </message>
    <message id="wifi.band5">
        <source>5 GHz: the box cannot join</source>
        <translation>5 ГГц: пристрій не під'єднається</translation>
    </message>
    <message id="wifi.confirm">
        <source>Send the network %1 to the box?</source>
        <translation>Надіслати мережу %1 на пристрій?</translation>
    </message>
    <message id="wifi.current">
        <source>Now</source>
        <translation>Зараз</translation>
    </message>
    <message id="wifi.current.ip">
        <source>Address: %1</source>
        <translation>Адреса: %1</translation>
    </message>
    <message id="wifi.current.rssi">
        <source>Signal: %1 dBm (%2)</source>
        <translation>Сигнал: %1 дБм (%2)</translation>
    </message>
    <message id="wifi.current.ssid">
        <source>Network: %1</source>
        <translation>Мережа: %1</translation>
    </message>
    <message id="wifi.dbm">
        <source>%1 dBm</source>
        <translation>%1 дБм</translation>
    </message>
    <message id="wifi.has_space">
        <source>name has a space</source>
        <translation>у назві є пробіл</translation>
    </message>
    <message id="wifi.intro">
        <source>Join the box to a Wi-Fi network.</source>
        <translation>Під'єднання пристрою до мережі Wi-Fi.</translation>
    </message>
    <message id="wifi.last_drop">
        <source>Last drop: reason %1, %2</source>
        <translation>Останній розрив: причина %1, %2</translation>
    </message>
    <message id="wifi.mac_current">
        <source>this computer's network</source>
        <translation>мережа цього комп'ютера</translation>
    </message>
    <message id="wifi.mac_no_device">
        <source>This computer has no Wi-Fi adapter, so it cannot list the networks around. Type the network name by hand.</source>
        <translation>Цей комп'ютер не має адаптера Wi-Fi, тож не може показати мережі поруч. Введіть назву мережі вручну.</translation>
    </message>
    <message id="wifi.mac_no_service">
        <source>NetworkManager does not run on this computer, so it cannot list the Wi-Fi networks around. Type the network name by hand.</source>
        <translation>На цьому комп'ютері не працює NetworkManager, тож він не може показати мережі Wi-Fi поруч. Введіть назву мережі вручну.</translation>
    </message>
    <message id="wifi.mac_none">
        <source>No networks found.</source>
        <translation>Мереж не знайдено.</translation>
    </message>
    <message id="wifi.mac_scan_failed">
        <source>This computer could not scan for networks.</source>
        <translation>Цей комп'ютер не зміг виконати пошук мереж.</translation>
    </message>
    <message id="wifi.mac_sees">
        <source>Networks this computer sees</source>
        <translation>Мережі, які бачить цей комп'ютер</translation>
    </message>
    <message id="wifi.more">
        <source>More Wi-Fi commands</source>
        <translation>Інші команди Wi-Fi</translation>
    </message>
    <message id="wifi.not_connected">
        <source>not connected</source>
        <translation>не під'єднано</translation>
    </message>
    <message id="wifi.outcome.joined">
        <source>Done: the box joined %1 and has the address %2.</source>
        <translation>Готово: пристрій підключився до %1 і має адресу %2.</translation>
    </message>
    <message id="wifi.outcome.sent">
        <source>Sent to the box: it is joining %1 now and reports back in a few seconds.</source>
        <translation>Надіслано на пристрій: він зараз підключається до %1 і за кілька секунд повідомить результат.</translation>
    </message>
    <message id="wifi.password">
        <source>Password</source>
        <translation>Пароль</translation>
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
    <message id="wifi.rescan">
        <source>Scan again</source>
        <translation>Шукати знову</translation>
    </message>
    <message id="wifi.rules">
        <source>Name: 1–32 bytes, no spaces. Password: 8–63 bytes, no trailing space (a Cyrillic letter takes two bytes). 2.4 GHz networks only.</source>
        <translation>Назва: 1–32 байти, без пробілів. Пароль: 8–63 байти, без пробілу в кінці (кирилична літера займає два байти). Лише мережі 2,4 ГГц.</translation>
    </message>
    <message id="wifi.send">
        <source>Send</source>
        <translation>Надіслати</translation>
    </message>
    <message id="wifi.set.title">
        <source>Set the network</source>
        <translation>Задати мережу</translation>
    </message>
    <message id="wifi.show_password">
        <source>Show password</source>
        <translation>Показати пароль</translation>
    </message>
    <message id="wifi.ssid">
        <source>Network name</source>
        <translation>Назва мережі</translation>
    </message>
</context>
</TS>
