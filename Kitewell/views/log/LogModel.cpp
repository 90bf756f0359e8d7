#include "log/LogModel.h"

#include "common/SaveFile.h"
#include "common/Strings.h"

#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>

#include <utility>

LogModel::LogModel(QObject *parent) : LogRows(parent)
{
    m_follower.watch(this);
    QObject::connect(&m_follower, &LogFollow::followChanged, this, &LogModel::followChanged);
    // Lines cleared from another session are not put back into this one.
    QObject::connect(this, &LogRows::sessionChanged, this, &LogModel::endBrief);
    m_briefTimer.setSingleShot(true);
    QObject::connect(&m_briefTimer, &QTimer::timeout, this, &LogModel::endBrief);
}

void LogModel::copy()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    // The newest lines too, not only those of the last batch.
    catchUp();
    const QList<LogLine> lines = shown();
    clipboard->clear();
    clipboard->setText(BoxSession::logText(lines));
    showBrief(qtTrId("log.copied", int(lines.size())), m_timings.note);
}

void LogModel::setAsker(Asker *asker)
{
    if (asker == m_asker)
        return;
    m_asker = asker;
    emit askerChanged();
}

void LogModel::startSave()
{
    save();
}

QCoro::Task<bool> LogModel::save()
{
    if (!m_asker)
        co_return false;
    QPointer self(this);
    // The lines shown once the file is chosen (more may have come meanwhile), held here while
    // they are written.
    qsizetype count = 0;
    QByteArray bytes;
    const Asker::Bytes shownText = [self, &count, &bytes]() -> const QByteArray * {
        if (!self)
            return nullptr;
        self->catchUp();
        const QList<LogLine> lines = self->shown();
        count = lines.size();
        // A text file's last line ends like the others.
        bytes = BoxSession::logText(lines).toUtf8();
        if (!bytes.isEmpty())
            bytes += '\n';
        return &bytes;
    };
    // The time in the name: a second save does not offer the first one's file.
    const QString name =
        QStringLiteral("larkspan-console-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
        QStringLiteral(".log");
    const FileQuestion question{.proposedName = name,
                                .title = Strings::text(QStringLiteral("log.save_title"))};
    const std::optional<SaveFile::Outcome> saved = co_await m_asker->save(question, shownText);
    if (!self || !saved)
        co_return false;
    if (!saved->ok()) {
        if (m_asker)
            m_asker->tellNotSaved(SaveFile::failureText(*saved));
        co_return false;
    }
    showBrief(
        Strings::substitute(qtTrId("log.saved", int(count)), {QFileInfo(saved->path).fileName()}),
        m_timings.note);
    co_return true;
}

void LogModel::clear()
{
    if (!session())
        return;
    const QList<LogLine> cleared = session()->clearLines();
    catchUp(); // the list empties at once
    if (cleared.isEmpty())
        return;
    // Cleared again while the first can still be undone: Undo brings back both.
    QList<LogLine> kept = std::exchange(m_cleared, {});
    kept.append(cleared);
    const int count = int(kept.size());
    showBrief(qtTrId("log.cleared", count), m_timings.undo, std::move(kept));
}

void LogModel::undoClear()
{
    if (!session() || m_cleared.isEmpty())
        return;
    const QList<LogLine> cleared = std::exchange(m_cleared, {});
    endBrief();
    session()->restoreLines(cleared);
    catchUp(); // the lines are back at once
}

void LogModel::showBrief(const QString &text, std::chrono::milliseconds time,
                         QList<LogLine> cleared)
{
    m_cleared = std::move(cleared);
    m_brief = text;
    m_briefTimer.start(time);
    emit briefChanged();
}

void LogModel::endBrief()
{
    m_briefTimer.stop();
    if (m_brief.isEmpty() && m_cleared.isEmpty())
        return;
    m_brief.clear();
    m_cleared.clear();
    emit briefChanged();
}
