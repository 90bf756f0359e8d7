// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// This build's version, fixed when the build was configured: the project's version and the build
// number (the package's build, or the commit count and short hash; empty when neither was known).
namespace ProgramVersion {

QString number();
QString build();

} // namespace ProgramVersion
