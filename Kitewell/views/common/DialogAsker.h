// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/Asker.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <coroutine>
#include <deque>

// The window's answer to every question: holds the one open question for the window's dialogs
// (AskHost.qml, which makes each dialog once), and the dialogs answer it through yes(), no(),
// erase() and choose(). An answer resumes the question's caller at once, inside the call (as a
// dialog's button handler ran the action before). A question asked while another is open waits
// its turn, in order, so two pages never share a dialog. Lives on the main thread with the
// window; tests answer it the same way without one. Questions still open or waiting when it goes
// are refused, so their callers run on and end.
class DialogAsker : public Asker
{
    Q_OBJECT
    QML_ELEMENT
    // What is open: "" (nothing), "confirm", "word" or "file".
    Q_PROPERTY(QString asking READ asking NOTIFY askingChanged)
    // The open question's texts, already localised; for a file, title is the dialog's title.
    Q_PROPERTY(QString title READ title NOTIFY askingChanged)
    // The confirmation's message, or what the erasing action does.
    Q_PROPERTY(QString message READ message NOTIFY askingChanged)
    Q_PROPERTY(QString erases READ erases NOTIFY askingChanged)
    Q_PROPERTY(bool destructive READ destructive NOTIFY askingChanged)
    Q_PROPERTY(QString yesText READ yesText NOTIFY askingChanged)
    Q_PROPERTY(QString word READ word NOTIFY askingChanged)
    // Where the save dialog starts: the proposed name in the documents folder (else home).
    Q_PROPERTY(QUrl proposedFile READ proposedFile NOTIFY askingChanged)
    // The file asked for is one to open (proposedFile is then the folder to start in).
    Q_PROPERTY(bool opening READ opening NOTIFY askingChanged)

public:
    explicit DialogAsker(QObject *parent = nullptr);
    ~DialogAsker() override;

    QString asking() const;
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    QString erases() const { return m_erases; }
    bool destructive() const { return m_destructive; }
    QString yesText() const { return m_yesText; }
    QString word() const { return m_word; }
    QUrl proposedFile() const { return m_proposedFile; }
    bool opening() const { return m_opening; }

    // The confirmation's yes.
    Q_INVOKABLE void yes();
    // Cancel, Escape or the save dialog's cancel, whatever is open.
    Q_INVOKABLE void no();
    // The sheet's erase: answers only when typed matches the word (ConfirmWord); otherwise the
    // sheet stays open and this returns false.
    Q_INVOKABLE bool erase(const QString &typed);
    // The save dialog's answer as it gave it; an empty URL is a cancel.
    Q_INVOKABLE void choose(const QUrl &file);

    void tellNotSaved(const QString &message) override;

signals:
    void askingChanged();
    // A save failed: the window shows the message in an alert.
    void notSaved(const QString &message);

protected:
    QCoro::Task<bool> askConfirm(Confirmation question) override;
    QCoro::Task<std::optional<QString>> askWord(WordQuestion question) override;
    QCoro::Task<QUrl> askFile(FileQuestion question) override;

private:
    enum class Kind
    {
        none,
        confirm,
        word,
        file
    };
    // Suspends the caller until resume() picks it: for its turn, then for its answer.
    struct Wait
    {
        std::coroutine_handle<> *slot; // where the suspended caller is kept
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> caller) const noexcept { *slot = caller; }
        void await_resume() const noexcept {}
    };
    // The next question's turn: at once when none is open or waiting.
    QCoro::Task<> takeTurn();
    // Opens a question of that kind with the texts set before.
    void open(Kind kind);
    // Closes the open question with the answer set before: its caller runs on, then the next
    // question waiting opens.
    void finish();

    Kind m_kind = Kind::none;
    QString m_title;
    QString m_message;
    QString m_erases;
    bool m_destructive = false;
    QString m_yesText;
    QString m_word;
    QUrl m_proposedFile;
    bool m_opening = false;
    // The answer, read by the question's coroutine when finish() resumes it.
    bool m_yes = false;
    std::optional<QString> m_typed;
    QUrl m_file;
    // The open question's caller, waiting for the answer.
    std::coroutine_handle<> m_answer;
    // Callers waiting for their turn, in the order they asked (a deque keeps the place of each
    // while others join).
    std::deque<std::coroutine_handle<>> m_turns;
    // Set while going away: a question whose turn comes is refused without opening.
    bool m_closing = false;
};
