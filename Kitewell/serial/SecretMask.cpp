// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/SecretMask.h"

#include "Redactor.h"

#include <algorithm>

namespace {

QString withSecretsMasked(QString text, const QStringList &secrets)
{
    for (const QString &secret : secrets)
        text.replace(secret, Redactor::mask);
    return text;
}

} // namespace

void SecretMask::remember(const QString &text)
{
    if (Redactor::secretsIn(text).isEmpty())
        return;
    // A repeated text moves to the newest place; removing it before the size check keeps it from
    // pushing out another.
    m_sent.removeAll(text);
    if (m_sent.size() >= maxSecrets)
        m_sent.removeFirst();
    m_sent.append(text);
    // Rebuilt from all remembered texts, so the forms of one just dropped go too.
    m_hiding.clear();
    for (const QString &sent : std::as_const(m_sent))
        addForms(sent);
    std::stable_sort(m_hiding.begin(), m_hiding.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
}

void SecretMask::addForms(const QString &sent)
{
    QStringList secrets = Redactor::secretsIn(sent);
    std::sort(secrets.begin(), secrets.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    m_hiding.append({sent, Redactor::redactSent(sent)});
    QString joined = sent;
    qsizetype start = 0;
    // The pass at i == size() takes the last line, which no separator ends: with five characters
    // and a separator at index 2, the slices are 0–1 and 3–4.
    for (qsizetype i = 0; i <= sent.size(); ++i) {
        if (i < sent.size() && !Redactor::endsLine(sent.at(i)))
            continue;
        if (i < sent.size())
            joined[i] = u' ';
        const QString line = sent.sliced(start, i - start);
        start = i + 1;
        // Without a separator the only line is the whole text, already added above.
        if (line.size() == sent.size())
            continue;
        // A line with no secret of its own may still contain one found in the whole text, so those
        // are searched for.
        const QString masked = Redactor::secretOf(line).isEmpty() ? withSecretsMasked(line, secrets)
                                                                  : Redactor::redactSent(line);
        if (masked != line)
            m_hiding.append({line, masked});
    }
    if (joined != sent)
        m_hiding.append({joined, withSecretsMasked(joined, secrets)});
    for (const QString &secret : std::as_const(secrets)) {
        if (secret.size() >= minSecretLength)
            m_hiding.append({secret, Redactor::mask});
    }
}

QString SecretMask::hide(const QString &line) const
{
    QString shown = line;
    // Each pass works on the last one's result: a bare secret replaced first would keep the longer
    // text around it from matching.
    for (const auto &[text, hidden] : m_hiding)
        shown.replace(text, hidden);
    return shown;
}
