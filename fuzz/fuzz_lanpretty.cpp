// The box's LAN answers as the LAN page and the report show them: a JSON answer reads back as
// the same value, anything else is shown as received.

#include "FuzzCheck.h"
#include "LanCatalog.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = LanCatalog::pretty(input);
    const QJsonDocument doc = QJsonDocument::fromJson(input);
    if (doc.isNull())
        FUZZ_CHECK(text == QString::fromUtf8(input));
    else
        FUZZ_CHECK(QJsonDocument::fromJson(text.toUtf8()) == doc);
    return 0;
}
