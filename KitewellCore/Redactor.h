// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Masks the secret part of a console line the tool sends, before the line reaches the log, the
// service console's history, a confirmation or the support report.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace Redactor {

// Four U+2022 BULLET characters.
inline const QString mask = QStringLiteral("\u2022\u2022\u2022\u2022");

// The line with its Wi-Fi passphrase, charger password, token or hardware-write payload masked,
// built from the trimmed line; any other line comes back unchanged. In a text with line breaks
// the first line that carries or starts such a secret ends in the mask, which hides the rest.
// Redacting a result again gives the same text.
QString redactSent(const QString &text);

// The part of one console line that redactSent() hides (the passphrase, the password, the token,
// the payload), empty when the line carries none.
QString secretOf(const QString &line);

// Whether the box (or a terminal between) may end a line at the character: any control
// character and the Unicode line and paragraph separators.
bool endsLine(QChar c);

// The secrets of every line of a text, in order, a line ending where endsLine() says; a line that
// starts a secret-bearing command without its secret ("token") takes the next line as it.
QStringList secretsIn(const QString &text);

} // namespace Redactor
