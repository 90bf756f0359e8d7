// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "firmware/FirmwareFlasher.h"
#include "serial/BoxSession.h"

#include <QtQml/qqml.h>

// The long-lived objects that the program creates once and hands to the window, known to QML by
// type so the window's required properties and the view models are typed. QML never creates them.
struct BoxSessionForeign
{
    Q_GADGET
    QML_FOREIGN(BoxSession)
    QML_NAMED_ELEMENT(BoxSession)
    QML_UNCREATABLE("The program creates the one session.")
};

struct FirmwareFlasherForeign
{
    Q_GADGET
    QML_FOREIGN(FirmwareFlasher)
    QML_NAMED_ELEMENT(FirmwareFlasher)
    QML_UNCREATABLE("The program creates the one firmware flasher.")
};
