// SPDX-License-Identifier: MIT
// Copyright (c) 2026 The bukvy developers

#pragma once

#include <QString>

// What a program wrote on standard error without the notices Qt and the
// libraries under it give about the machine, such as Qt's on a locale that
// is not UTF-8: what the program itself said. The notices are listed in
// platform_notices.txt, which the Python tests read too.
QString WithoutPlatformNotices(QString Errors);
