// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/PortTrouble.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <cerrno>
#include <climits>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTrouble, "kitewell.trouble", QtInfoMsg)

namespace PortTrouble {

namespace {

struct GroupEntry
{
    QString name;
    QStringList members;
};

// A group file is a few kilobytes; the bound keeps a strange one from costing much.
constexpr qint64 maxGroupFile = 4 * 1024 * 1024;

std::optional<GroupEntry> groupFromFile(const QString &file, quint32 gid)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray all = in.read(maxGroupFile);
    for (const QByteArray &line : all.split('\n')) {
        // name:password:gid:member,member
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 4)
            continue;
        bool ok = false;
        if (fields[2].toUInt(&ok) != gid || !ok)
            continue;
        GroupEntry entry{QString::fromLocal8Bit(fields[0]), {}};
        for (const QByteArray &member : fields[3].trimmed().split(','))
            if (!member.isEmpty())
                entry.members.append(QString::fromLocal8Bit(member));
        return entry;
    }
    return std::nullopt;
}

std::optional<GroupEntry> groupFromDatabase(quint32 gid)
{
    group entry{};
    group *found = nullptr;
    QByteArray buffer(16 * 1024, Qt::Uninitialized);
    // A group with many members needs a larger buffer than usual.
    while (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < maxGroupFile)
        buffer.resize(buffer.size() * 2);
    if (!found)
        return std::nullopt;
    GroupEntry out{QString::fromLocal8Bit(found->gr_name), {}};
    for (char **member = found->gr_mem; member && *member; ++member)
        out.members.append(QString::fromLocal8Bit(*member));
    return out;
}

QString commandName(const QByteArray &pidDir)
{
    QFile comm(QString::fromLocal8Bit(pidDir + "/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(comm.read(64)).trimmed();
}

bool isPid(const char *name)
{
    if (*name == '\0')
        return false;
    for (const char *c = name; *c; ++c) {
        if (*c < '0' || *c > '9')
            return false;
    }
    return true;
}

// The processes holding a lock on the file (st_dev, st_ino), from the kernel's lock list
// ("1: FLOCK  ADVISORY  WRITE 4711 00:19:6 0 EOF"; device numbers in hex). A holder that waits
// ("1: -> FLOCK ...") holds nothing yet; a lock of an open file description has no process (-1).
QList<qint64> lockHolders(const QString &procRoot, const struct stat &file)
{
    QFile in(procRoot + QStringLiteral("/locks"));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray id = QByteArray::number(major(file.st_dev), 16).rightJustified(2, '0') + ':' +
                          QByteArray::number(minor(file.st_dev), 16).rightJustified(2, '0') + ':' +
                          QByteArray::number(quint64(file.st_ino));
    QList<qint64> pids;
    for (const QByteArray &line : in.read(maxGroupFile).split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6 || fields.at(1) == "->" || fields.at(5) != id)
            continue;
        const qint64 pid = fields.at(4).toLongLong();
        if (pid > 0 && !pids.contains(pid))
            pids.append(pid);
    }
    return pids;
}

} // namespace

Account Account::current()
{
    Account account;
    account.primaryGroup = ::getgid();
    passwd entry{};
    passwd *found = nullptr;
    QByteArray buffer(16 * 1024, Qt::Uninitialized);
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        account.name = QString::fromLocal8Bit(found->pw_name);
        account.primaryGroup = found->pw_gid;
    }
    account.processGroups.append(::getegid());
    const int count = ::getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> groups(count);
        const int got = ::getgroups(count, groups.data());
        for (int i = 0; i < got; ++i)
            account.processGroups.append(groups[i]);
    }
    return account;
}

std::optional<DeniedFacts> deniedFacts(const QString &path, const Sources &sources)
{
    struct stat info
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    const quint32 gid = info.st_gid;
    const std::optional<GroupEntry> group = sources.groupFile.isEmpty()
                                                ? groupFromDatabase(gid)
                                                : groupFromFile(sources.groupFile, gid);
    const Account account = sources.account.value_or(Account::current());

    DeniedFacts facts;
    facts.path = path;
    facts.group = group ? group->name : QString::number(gid);
    facts.superuserGroup = gid == 0;
    facts.groupMayReadWrite = (info.st_mode & (S_IRGRP | S_IWGRP)) == (S_IRGRP | S_IWGRP);
    facts.userInGroup =
        gid == account.primaryGroup || (group && group->members.contains(account.name));
    facts.processHasGroup = account.processGroups.contains(gid);
    return facts;
}

QList<PortHolder> holders(const QString &path, const QString &procRoot)
{
    struct stat target
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &target) != 0)
        return {};
    // A device may be reached by several names (/dev/serial/by-id/...): its device number is
    // what counts. Anything else (a test's plain file) by its inode.
    const auto isTarget = [&target](const struct stat &info) {
        if (S_ISCHR(target.st_mode))
            return S_ISCHR(info.st_mode) && info.st_rdev == target.st_rdev;
        return info.st_dev == target.st_dev && info.st_ino == target.st_ino;
    };

    const QByteArray canonical = QFile::encodeName(QFileInfo(path).canonicalFilePath());
    QList<PortHolder> seen;
    QList<PortHolder> suspects;
    const QByteArray root = QFile::encodeName(procRoot);
    // Whoever locked the device holds it, whatever its open files show (another user's are
    // hidden); this process too, when another of its ports has it.
    for (const qint64 pid : lockHolders(procRoot, target))
        seen.append({pid, commandName(root + '/' + QByteArray::number(pid)), true});
    DIR *processes = ::opendir(root.constData());
    if (!processes)
        return {};
    const qint64 self = ::getpid();
    while (const dirent *process = ::readdir(processes)) {
        if (!isPid(process->d_name))
            continue;
        const qint64 pid = QByteArray(process->d_name).toLongLong();
        if (pid == self || std::any_of(seen.begin(), seen.end(),
                                       [pid](const PortHolder &h) { return h.pid == pid; }))
            continue;
        const QByteArray pidDir = root + '/' + process->d_name;
        DIR *fds = ::opendir((pidDir + "/fd").constData());
        if (!fds) {
            // The open files of another user's process are hidden; the services known to take
            // serial devices are named anyway, as suspects.
            if (errno == EACCES) {
                const QString name = commandName(pidDir);
                if (PortAdvice::takesSerialDevices(name))
                    suspects.append({pid, name, false});
            }
            continue;
        }
        while (const dirent *fd = ::readdir(fds)) {
            if (fd->d_name[0] == '.')
                continue;
            char link[PATH_MAX];
            const ssize_t n = ::readlinkat(::dirfd(fds), fd->d_name, link, sizeof link);
            if (n <= 0 || n == ssize_t(sizeof link))
                continue;
            const QByteArrayView opened(link, n);
            // Only device nodes are looked at further (by following the link, which opens
            // nothing): a file on a network share that went away could hold stat() for minutes.
            struct stat info
            {
            };
            if (opened == canonical ||
                (opened.startsWith("/dev/") && ::fstatat(::dirfd(fds), fd->d_name, &info, 0) == 0 &&
                 isTarget(info))) {
                seen.append({pid, commandName(pidDir), true});
                break;
            }
        }
        ::closedir(fds);
    }
    ::closedir(processes);
    QList<PortHolder> &found = seen.isEmpty() ? suspects : seen;
    std::sort(found.begin(), found.end(),
              [](const PortHolder &a, const PortHolder &b) { return a.pid < b.pid; });
    return found;
}

QList<Advice> explain(const QString &path, int error, const Sources &sources)
{
    switch (error) {
    case EACCES:
    case EPERM: {
        const std::optional<DeniedFacts> facts = deniedFacts(path, sources);
        // Serial devices belong to "dialout" on the usual distributions.
        QList<Advice> advice{
            facts ? PortAdvice::denied(*facts)
                  : Advice{QStringLiteral("log.open_denied"), {QStringLiteral("dialout")}}};
        const bool ruleInstalled = std::any_of(
            sources.udevRuleDirs.begin(), sources.udevRuleDirs.end(), [](const QString &dir) {
                return QFileInfo(dir + u'/' + PortAdvice::udevRule.toString()).isFile();
            });
        if (!ruleInstalled)
            advice.append(PortAdvice::udevRuleMissing());
        return advice;
    }
    case EBUSY: {
        const QList<PortHolder> found = holders(path, sources.procRoot);
        qCInfo(lcTrouble) << path << "is held by" << found.size() << "processes";
        return PortAdvice::busy(found);
    }
    default:
        return {};
    }
}

bool moduleLoaded(const QString &module, const QString &sysfsRoot)
{
    return !module.isEmpty() && QFileInfo(sysfsRoot + QStringLiteral("/module/") + module).isDir();
}

} // namespace PortTrouble
