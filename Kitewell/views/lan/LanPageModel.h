// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "LanCatalog.h"
#include "common/Asker.h"
#include "net/LanClient.h"
#include "serial/BoxSession.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The LAN page: the box's HTTP actions against an address the user types or takes from the box.
// Reads run at once, the restart asks first and the erasing actions want the typed word, both
// through the asker; one request runs at a time. The crash dump is saved where the user chooses,
// held only by the request while the save dialog is open. Needs no serial connection: the session
// only supplies the box's address and UID.
class LanPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(BoxSession *session READ session WRITE setSession NOTIFY sessionChanged REQUIRED)
    Q_PROPERTY(Asker *asker READ asker WRITE setAsker NOTIFY askerChanged REQUIRED)
    Q_PROPERTY(QString host READ host WRITE setHost NOTIFY hostChanged)
    // A dotted IPv4 address exactly as typed: no port, no spaces.
    Q_PROPERTY(bool hostValid READ hostValid NOTIFY hostChanged)
    // The action buttons: a valid address and no request running.
    Q_PROPERTY(bool canRun READ canRun NOTIFY canRunChanged)
    Q_PROPERTY(bool canTakeFromBox READ canTakeFromBox NOTIFY boxChanged)
    // The answer as text, at most LanCatalog::previewLimit of it.
    Q_PROPERTY(QString output READ output NOTIFY outputChanged)
    // The output in pieces of at most pieceLength characters, cut after a line break where one
    // comes near: the page lays out only the pieces in view.
    Q_PROPERTY(QStringList outputPieces READ outputPieces NOTIFY outputChanged)
    // Says how much of a larger answer the output shows; empty when it shows all of it.
    Q_PROPERTY(QString outputNote READ outputNote NOTIFY outputChanged)
    // Names both boxes when the box at the address is not the one the session knows (another
    // UID or firmware); empty otherwise.
    Q_PROPERTY(QString otherBox READ otherBox NOTIFY otherBoxChanged)
    Q_PROPERTY(bool working READ working NOTIFY workingChanged)
    // One entry per catalogue action, in order: {id, title, detail, symbol, risk, tint}.
    Q_PROPERTY(QVariantList actions READ actions CONSTANT)

public:
    explicit LanPageModel(QObject *parent = nullptr);

    BoxSession *session() const { return m_session; }
    void setSession(BoxSession *session);
    Asker *asker() const { return m_asker; }
    void setAsker(Asker *asker);

    QString host() const { return m_host; }
    void setHost(const QString &host);
    bool hostValid() const { return isValidAddress(m_host); }
    bool canRun() const { return hostValid() && !m_working; }
    bool canTakeFromBox() const;
    QString output() const { return m_output; }
    QString outputNote() const;
    QStringList outputPieces() const { return m_pieces; }
    static constexpr qsizetype pieceLength = 2048;
    static QStringList pieces(const QString &text);
    QString otherBox() const;
    bool working() const { return m_working; }
    QVariantList actions() const;

    // The request's limits; tests shorten them. The port is the session's (lanPort()).
    void setLanTimings(const LanTimings &timings) { m_timings = timings; }

    // Four dot-separated decimal numbers from 0 to 255, exactly as typed.
    static bool isValidAddress(const QString &host);
    // What the output shows for an answer or a failed request, or absent when the answer is a
    // crash dump to be saved.
    static std::optional<QString> outputFor(const LanAction &action, const LanResult &result);
    // The same, with whether an answer's text was cut to the preview.
    struct Shown
    {
        std::optional<QString> text;
        bool cut = false;
    };
    static Shown shownFor(const LanAction &action, const LanResult &result);
    // Who answers at an address: its info answer's "dev" (or "uid") and "fw".
    struct BoxIdentity
    {
        QString dev;
        std::optional<QString> fw;
        bool operator==(const BoxIdentity &) const = default;
    };
    // The box an answer names, when it is a JSON object that carries "dev" or "uid".
    static std::optional<BoxIdentity> identityIn(const QByteArray &body);
    // "coredump-" + the UID of the box that sent it (or else the host) + ".bin"; the UID keeps
    // only characters safe in a file name.
    static QString dumpFileName(const std::optional<QString> &uid, const QString &host);

    // The page appeared: an empty address takes the box's reported one.
    Q_INVOKABLE void appeared();
    // Fills the address the box reported, unless it is one no box has (0.0.0.0, multicast,
    // broadcast, and loopback unless a LAN port is set for a simulated box).
    Q_INVOKABLE void takeFromBox();
    // Opens "http://" + host + "/" in the user's browser; nothing for an address that is not valid.
    Q_INVOKABLE void openPanel();
    // An action button, by the action's id: reads run at once, "change" actions are confirmed
    // first and destructive ones want the typed word ("confirm.word" in any case, spaces around
    // it allowed). Refused while the buttons are disabled or a question is open.
    Q_INVOKABLE void start(const QString &id);
    // Puts exactly the output on the clipboard; the whole answer when the output shows only its
    // start.
    Q_INVOKABLE void copy();
    // Offers to save the whole answer the output shows the start of.
    Q_INVOKABLE void saveAnswer();

    // Runs one action now, whatever its risk (the buttons and dialogs lead here). A crash dump
    // is offered to be saved; the request stays under way until the save dialog has answered.
    QCoro::Task<> run(LanAction action);

signals:
    void sessionChanged();
    void askerChanged();
    void hostChanged();
    void canRunChanged();
    void boxChanged();
    void outputChanged();
    void otherBoxChanged();
    void workingChanged();

private:
    QString requestHost() const;
    std::optional<BoxAddress> reportedAddress() const;
    void setOutput(const QString &output, const QByteArray &cutAnswer = {});
    QCoro::Task<> saveWholeAnswer();
    void setWorking(bool working);
    QCoro::Task<> askThenRun(LanAction action);
    // Asks the address who it is (its info answer), unless an answer has told already.
    QCoro::Task<> identify();
    void learn(const std::optional<BoxIdentity> &identity);
    // The confirmation's line naming the box at the address.
    QString boxAtAddress() const;

    QPointer<BoxSession> m_session;
    QPointer<Asker> m_asker;
    QString m_host;
    QString m_output;
    QStringList m_pieces;
    QByteArray m_cutAnswer; // the whole answer while the output shows only its start
    bool m_working = false;
    bool m_asking = false;
    LanTimings m_timings;
    // Who answered at the address, since it was last changed.
    std::optional<BoxIdentity> m_atAddress;
    bool m_identified = false; // the address was asked (or answered) and m_atAddress is its word
};
