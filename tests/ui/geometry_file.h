// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <optional>

// The geometry file the build writes from the window (tests/geometry), which
// the browser tests, the page and the check of the Windows packages read in
// place of figures of their own. CMake names it in TAMSEL_GEOMETRY where the
// build writes one; a cross build has none.
inline std::optional<QJsonObject> geometryFile()
{
    const QString path = qEnvironmentVariable("TAMSEL_GEOMETRY");
    if (path.isEmpty()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("cannot read the geometry file %s: %s", qPrintable(path),
               qPrintable(file.errorString()));
    }
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        qFatal("%s is no JSON object: %s", qPrintable(path), qPrintable(error.errorString()));
    }
    return document.object();
}

// A place as the file writes it; a missing entry is an empty rectangle.
inline QRect placeIn(const QJsonObject &places, const QString &name)
{
    const QJsonObject place = places.value(name).toObject();
    return {place.value("x").toInt(), place.value("y").toInt(), place.value("width").toInt(),
            place.value("height").toInt()};
}
