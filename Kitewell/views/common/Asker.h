// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BoxCommand.h"
#include "common/SaveFile.h"

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

// A question before an action that changes the box.
struct Confirmation
{
    QString title = {}; // empty: "confirm.title"
    QString message = {};
    // The yes button is red and Return does not press it: a click must.
    bool destructive = false;
    // The yes button's label; empty: "confirm.yes".
    QString yesText = {};
};

// An action asked about by its risk (approve), or the sheet before an action that erases
// something: the action runs once the word is typed.
struct WordQuestion
{
    QString title = {};  // the action's name
    QString detail = {}; // what it does
    QString erases = {}; // what it erases; empty: not said
    QString word = {};   // empty: "confirm.word" in the chosen language
    QString risks = {};  // what may go wrong meanwhile ("charging stops"); empty: not said
};

// Where a new file goes, or which file to open.
struct FileQuestion
{
    QString proposedName = {}; // offered in the documents folder (else home)
    QString title = {};        // the dialog's title
    // An existing file to open: proposedName is then the folder the dialog starts in.
    bool open = false;
};

// The one way the program asks the user, awaited where the action runs:
//
//   const Confirmation question{.message = detail};
//   if (!co_await asker->confirm(question))
//       co_return; // the user said no
//
// The question is a named value: GCC 12 destroys a braced temporary inside a co_await expression
// twice. The window answers through its one set of dialogs (DialogAsker); a test answers
// directly.
// Every question ends in an answer: a cancelled one is "no", an empty URL or no save. The caller
// guards itself after the await, as after any other: it may be gone by the time the user answers.
class Asker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window makes its asker.")

public:
    using QObject::QObject;

    // Yes or no.
    QCoro::Task<bool> confirm(Confirmation question);
    // True once the word has been typed: trimmed of spaces and tabs, in any case (ConfirmWord).
    QCoro::Task<bool> typedWord(WordQuestion question);
    // As an action's risk wants: nothing for a read, yes or no for a change (named after the
    // action, saying what it does and risks, its yes button the action's name), the typed word
    // for one that erases. True when it may run.
    QCoro::Task<bool> approve(Risk risk, WordQuestion action);
    // The file as the dialog gave it; empty when the user cancelled.
    QCoro::Task<QUrl> chooseFile(FileQuestion question);
    // What a save writes, asked for once the file has been chosen (a log saves the lines it shows
    // then): bytes the caller holds until the save is over, never copied here; null when there is
    // nothing to save any more.
    using Bytes = std::function<const QByteArray *()>;
    // The one save: asks for a file, then writes the bytes to it through SaveFile. Absent when the
    // user cancelled; a failed outcome says where and why (SaveFile::failureText).
    QCoro::Task<std::optional<SaveFile::Outcome>> save(FileQuestion question, Bytes bytes);

    // Shows why a save failed (already localised) and that nothing was saved.
    virtual void tellNotSaved(const QString &message) = 0;

protected:
    // The questions as the window or a test answers them; the public calls have filled in the
    // texts left empty.
    virtual QCoro::Task<bool> askConfirm(Confirmation question) = 0;
    // What was typed when the user pressed erase; absent when cancelled.
    virtual QCoro::Task<std::optional<QString>> askWord(WordQuestion question) = 0;
    virtual QCoro::Task<QUrl> askFile(FileQuestion question) = 0;
};
