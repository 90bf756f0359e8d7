#include "CommandCatalog.h"

const QList<BoxCommand> &CommandCatalog::all()
{
    static const QList<BoxCommand> commands;
    return commands;
}

std::optional<BoxCommand> CommandCatalog::command(const QString &id)
{
    for (const BoxCommand &cmd : all()) {
        if (cmd.id == id)
            return cmd;
    }
    return std::nullopt;
}

QList<BoxCommand> CommandCatalog::inSection(CmdSection section)
{
    QList<BoxCommand> found;
    for (const BoxCommand &cmd : all()) {
        if (cmd.section == section)
            found.append(cmd);
    }
    return found;
}

const QStringList &CommandCatalog::serviceOnly()
{
    static const QStringList prefixes{QStringLiteral("api "),   QStringLiteral("token "),
                                      QStringLiteral("hw "),    QStringLiteral("hw"),
                                      QStringLiteral("fact "),  QStringLiteral("PING"),
                                      QStringLiteral("UPDATE ")};
    return prefixes;
}

const QStringList &CommandCatalog::reportSequence()
{
    static const QStringList ids{QStringLiteral("info"),     QStringLiteral("provision"),
                                 QStringLiteral("sd"),       QStringLiteral("sampler"),
                                 QStringLiteral("evse"),     QStringLiteral("wifi_ps"),
                                 QStringLiteral("profiles"), QStringLiteral("regmap")};
    return ids;
}
