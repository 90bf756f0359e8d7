#include "serial/SecretMask.h"

#include "Redactor.h"

#include <algorithm>

void SecretMask::remember(const QString &line)
{
    if (Redactor::secretOf(line).isEmpty())
        return;
    m_lines.removeAll(line);
    if (m_lines.size() >= maxSecrets)
        m_lines.removeFirst();
    m_lines.append(line);
    m_hiding.clear();
    for (const QString &sent : std::as_const(m_lines)) {
        m_hiding.append({sent, Redactor::redactSent(sent)});
        const QString secret = Redactor::secretOf(sent);
        if (secret.size() >= minSecretLength)
            m_hiding.append({secret, Redactor::mask});
    }
    std::stable_sort(m_hiding.begin(), m_hiding.end(),
                     [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
}

QString SecretMask::hide(const QString &line) const
{
    QString shown = line;
    for (const auto &[text, hidden] : m_hiding)
        shown.replace(text, hidden);
    return shown;
}
