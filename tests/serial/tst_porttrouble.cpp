// SPDX-License-Identifier: GPL-3.0-or-later
#include "PtyPair.h"
#include "WithoutCapabilities.h"
#include "serial/PortTrouble.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Account = PortTrouble::Account;
Q_DECLARE_METATYPE(Account)

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A process directory of a /proc tree: its command name and its open files.
void addProcess(const QString &procRoot, qint64 pid, const QByteArray &command,
                const QStringList &openFiles = {})
{
    const QString dir = procRoot + u'/' + QString::number(pid);
    QDir().mkpath(dir + QStringLiteral("/fd"));
    writeFile(dir + QStringLiteral("/comm"), command + '\n');
    int fd = 3;
    for (const QString &file : openFiles)
        QFile::link(file, dir + QStringLiteral("/fd/") + QString::number(fd++));
}

} // namespace

// What is found out about a port that cannot be opened, from real files: a device file whose
// owner, group and mode are set, a group file, the real /proc with a real holder and a /proc
// tree whose hidden parts are really hidden.
class TestPortTrouble : public QObject
{
    Q_OBJECT
private slots:
    void deniedAdvice_data();
    void deniedAdvice();
    void deniedDeviceGone();
    void udevRuleMentioned_data();
    void udevRuleMentioned();
    void holderOnRealProc();
    void hiddenHoldersAreSuspected();
    void otherErrorsNeedNoAdvice();
};

void TestPortTrouble::deniedAdvice_data()
{
    QTest::addColumn<uint>("gid");
    QTest::addColumn<int>("mode");
    QTest::addColumn<Account>("account");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("group"); // the first argument, but for "trouble.denied.mode"

    const Account outsider{"guest", 1000, {1000, 24}};
    const Account joined{"tech", 1000, {1000, 24}};
    QTest::newRow("not in the group") << 20u << 0660 << outsider << EACCES << "log.open_denied"
                                      << "dialout";
    QTest::newRow("refused by policy (EPERM)")
        << 20u << 0660 << outsider << EPERM << "log.open_denied"
        << "dialout";
    QTest::newRow("joined since the login")
        << 20u << 0660 << joined << EACCES << "trouble.denied.relogin"
        << "dialout";
    QTest::newRow("primary group not in the login")
        << 20u << 0660 << Account{"guest", 20, {1000}} << EACCES << "trouble.denied.relogin"
        << "dialout";
    QTest::newRow("in the group and the login")
        << 20u << 0660 << Account{"tech", 1000, {1000, 20}} << EACCES << "trouble.denied.policy"
        << "dialout";
    QTest::newRow("group may only read")
        << 20u << 0640 << outsider << EACCES << "trouble.denied.mode" << QString();
    QTest::newRow("superuser's group")
        << 0u << 0660 << outsider << EACCES << "trouble.denied.mode" << QString();
    QTest::newRow("group without a name")
        << 4343u << 0660 << outsider << EACCES << "log.open_denied"
        << "4343";
}

void TestPortTrouble::deniedAdvice()
{
    QFETCH(uint, gid);
    QFETCH(int, mode);
    QFETCH(Account, account);
    QFETCH(int, error);
    QFETCH(QString, key);
    QFETCH(QString, group);
    if (::geteuid() != 0)
        QSKIP("only the superuser can give a file to any group");
    QTemporaryDir dir;
    const QString device = dir.filePath("ttyUSB0");
    QVERIFY(writeFile(device, {}));
    QCOMPARE(::chown(QFile::encodeName(device).constData(), 0, gid), 0);
    QCOMPARE(::chmod(QFile::encodeName(device).constData(), mode), 0);
    const QString groups = dir.filePath("group");
    QVERIFY(writeFile(groups, "root:x:0:\ntty:x:5:\ndialout:x:20:tech,other\nfloppy:x:25:\n"));

    QVERIFY(writeFile(dir.filePath("70-kitewell.rules"), {}));
    const PortTrouble::Sources sources{dir.path(), groups, account, {dir.path()}};
    const QStringList args = group.isEmpty()                  ? QStringList{device}
                             : key == "trouble.denied.policy" ? QStringList{group, device}
                                                              : QStringList{group};
    QCOMPARE(PortTrouble::explain(device, error, sources), (QList<Advice>{{key, args}}));
}

// A device that went away between the failure and the look at it: the usual group is named.
void TestPortTrouble::deniedDeviceGone()
{
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("70-kitewell.rules"), {}));
    const PortTrouble::Sources sources{dir.path(), {}, Account{"tech", 1000, {1000}}, {dir.path()}};
    QCOMPARE(PortTrouble::explain(dir.filePath("ttyUSB0"), EACCES, sources),
             (QList<Advice>{{"log.open_denied", {"dialout"}}}));
}

void TestPortTrouble::udevRuleMentioned_data()
{
    QTest::addColumn<QString>("installedIn"); // "": nowhere
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("mentioned");
    QTest::newRow("not installed, refused") << "" << EACCES << true;
    QTest::newRow("not installed, refused by policy") << "" << EPERM << true;
    QTest::newRow("installed by the package") << "lib" << EACCES << false;
    QTest::newRow("installed by hand") << "etc" << EACCES << false;
    QTest::newRow("a folder by its name") << "folder" << EACCES << true;
    // In use by another program: no rule would change that.
    QTest::newRow("not installed, busy") << "" << EBUSY << false;
}

// Refused for want of permission while the program's udev rule is missing: the advice ends with
// the rule.
void TestPortTrouble::udevRuleMentioned()
{
    QFETCH(QString, installedIn);
    QFETCH(int, error);
    QFETCH(bool, mentioned);
    QTemporaryDir dir;
    const QString device = dir.filePath("ttyACM0");
    QVERIFY(writeFile(device, {}));
    QVERIFY(QDir(dir.path()).mkpath("etc") && QDir(dir.path()).mkpath("lib"));
    if (installedIn == u"folder")
        QVERIFY(QDir(dir.path()).mkpath("lib/70-kitewell.rules"));
    else if (!installedIn.isEmpty())
        QVERIFY(writeFile(dir.filePath(installedIn + "/70-kitewell.rules"), "# rule\n"));
    const PortTrouble::Sources sources{dir.filePath("proc"),
                                       {},
                                       Account{"tech", 1000, {1000}},
                                       {dir.filePath("etc"), dir.filePath("lib")}};

    const QList<Advice> advice = PortTrouble::explain(device, error, sources);
    QVERIFY(!advice.isEmpty());
    const Advice rule{"trouble.udev_rule", {"70-kitewell.rules"}};
    QCOMPARE(advice.last() == rule, mentioned);
    QCOMPARE(advice.count(rule), mentioned ? 1 : 0);
}

// A real program holding the terminal is found by the device's number, under any name of it;
// this process, which holds it too, is never named.
void TestPortTrouble::holderOnRealProc()
{
    PtyPair pty;
    QVERIFY(pty.isValid());
    TerminalHolder holder(pty.slavePath());
    QVERIFY(holder.isRunning());
    const int own = ::open(QFile::encodeName(pty.slavePath()).constData(), O_RDWR | O_NOCTTY);
    QVERIFY(own >= 0);
    QTemporaryDir dir;
    const QString byId = dir.filePath("usb-Espressif_USB_JTAG_serial_debug_unit-if00");
    QVERIFY(QFile::link(pty.slavePath(), byId));

    const QList<PortHolder> expected{{holder.pid(), "sleep", true}};
    QCOMPARE(PortTrouble::holders(pty.slavePath()), expected);
    QCOMPARE(PortTrouble::holders(byId), expected);
    ::close(own);
    holder.stop();
    const QList<PortHolder> after = PortTrouble::holders(pty.slavePath());
    QVERIFY(std::none_of(after.begin(), after.end(), [](const PortHolder &h) { return h.seen; }));
}

// Another user's open files cannot be looked into: the services known to take serial devices
// are then suspected, others not. A holder that can be seen leaves no room for suspects.
void TestPortTrouble::hiddenHoldersAreSuspected()
{
    QTemporaryDir dir;
    const QString device = dir.filePath("ttyACM0");
    QVERIFY(writeFile(device, {}));
    const QString proc = dir.filePath("proc");
    addProcess(proc, 812, "ModemManager");
    addProcess(proc, 815, "cron");
    addProcess(proc, 990, "brltty", {dir.filePath("other")}); // visible, holding something else
    addProcess(proc, 1001, "bash");
    QVERIFY(QDir(proc).mkpath("self"));
    for (const char *hidden : {"812/fd", "815/fd"})
        QVERIFY(QFile::setPermissions(proc + u'/' + hidden, QFileDevice::Permissions()));

    WithoutCapabilities plainUser{CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};
    if (!plainUser.ok())
        QSKIP("cannot give up the file permission override of the superuser");
    QCOMPARE(PortTrouble::holders(device, proc), (QList<PortHolder>{{812, "ModemManager", false}}));
    QCOMPARE(PortTrouble::explain(device, EBUSY, {proc, {}, {}}),
             (QList<Advice>{{"trouble.busy.unseen", {}}, {"trouble.busy.modemmanager", {"812"}}}));

    addProcess(proc, 2040, "minicom", {device});
    QCOMPARE(PortTrouble::holders(device, proc), (QList<PortHolder>{{2040, "minicom", true}}));
}

void TestPortTrouble::otherErrorsNeedNoAdvice()
{
    QTemporaryDir dir;
    for (int error : {ENOENT, ENOTTY, EIO, ENXIO})
        QCOMPARE(PortTrouble::explain(dir.path(), error, {dir.path(), {}, {}}), QList<Advice>());
}

QTEST_MAIN(TestPortTrouble)
#include "tst_porttrouble.moc"
