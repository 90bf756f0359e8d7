// SPDX-License-Identifier: GPL-3.0-or-later
#include "serial/PortLink.h"

#include <cstring>

// Maps line modes to stored names and back, the reverse by comparing each listed mode's name, so
// matching is exact and unknown text gives nothing.
QString rawValue(LineMode mode)
{
    switch (mode) {
    case LineMode::untouched:
        return QStringLiteral("untouched");
    case LineMode::lowered:
        return QStringLiteral("lowered");
    }
    return {};
}

std::optional<LineMode> lineModeFromRaw(const QString &raw)
{
    for (LineMode mode : allLineModes()) {
        if (rawValue(mode) == raw)
            return mode;
    }
    return std::nullopt;
}

const QList<LineMode> &allLineModes()
{
    static const QList<LineMode> all{LineMode::untouched, LineMode::lowered};
    return all;
}

// The text is copied, as strerror() may reuse its buffer on a later call.
PortError::PortError(Kind kind, int error)
    : m_kind(kind), m_error(error),
      m_what((kind == Kind::open ? "open: " : "config: ") + QByteArray(std::strerror(error)))
{
}
