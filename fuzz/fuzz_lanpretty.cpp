// SPDX-License-Identifier: GPL-3.0-or-later
// The box's LAN answers as the LAN page and the report show them: a JSON answer reads back as
// the same value, anything else is shown as received. The shown text is bounded: the indented
// form is shown only when its UTF-8 bytes fit the limit, otherwise the answer as it came.

#include "FuzzCheck.h"
#include "LanCatalog.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString raw = QString::fromUtf8(input);
    const QJsonDocument doc = QJsonDocument::fromJson(input);

    const QString text = LanCatalog::pretty(input);
    if (doc.isNull())
        FUZZ_CHECK(text == raw);
    else
        FUZZ_CHECK(QJsonDocument::fromJson(text.toUtf8()) == doc);

    // Limits around the indented form's size, where the choice flips, and far below it.
    const QByteArray indented = doc.isNull() ? QByteArray() : doc.toJson(QJsonDocument::Indented);
    FuzzRandom random(input);
    const qsizetype limits[] = {indented.size(), indented.size() - 1, indented.size() + 1,
                                qsizetype(random.below(indented.size() + 2)), 0};
    for (const qsizetype limit : limits) {
        const QString bounded = LanCatalog::pretty(input, limit);
        if (doc.isNull())
            FUZZ_CHECK(bounded == raw);
        else if (indented.size() <= limit)
            FUZZ_CHECK(bounded == QString::fromUtf8(indented));
        else
            FUZZ_CHECK(bounded == raw);
    }
    return 0;
}
