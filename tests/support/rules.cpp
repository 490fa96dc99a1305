// SPDX-FileCopyrightText: 2026 Tamsel2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules.h"

#include "main_controls.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

// Reads only the window's visibility, enabled and checked states, not the exercise behind it.
QStringList ruleViolations(const MainControls &w)
{
    QStringList violations;
    // Equal values mean the button is hidden while its item is enabled, or shown while disabled;
    // both break the pairing.
    if (w.bPruefe->isHidden() == w.Prfe1->isEnabled()) {
        violations.append(QStringLiteral("rule: \"Prüfe\" visible %1 but \"&Prüfe\" enabled %2")
                              .arg(!w.bPruefe->isHidden())
                              .arg(w.Prfe1->isEnabled()));
    }
    if (w.bWiederhole->isHidden() == w.Wiederhole1->isEnabled()) {
        violations.append(
            QStringLiteral("rule: \"Wiederhole\" visible %1 but \"&Wiederhole\" enabled %2")
                .arg(!w.bWiederhole->isHidden())
                .arg(w.Wiederhole1->isEnabled()));
    }
    // Number of shown pictures, 0 to 2.
    const int pictures = int(!w.Image1->isHidden()) + int(!w.Image2->isHidden());
    if (pictures > 1) {
        violations.append(QStringLiteral("rule: both pictures are visible"));
    }
    // Separate from the both-pictures line, so two pictures beside a shown "Prüfe" yield two
    // lines.
    if (pictures > 0 && !w.bPruefe->isHidden()) {
        violations.append(QStringLiteral("rule: a picture is visible together with \"Prüfe\""));
    }
    // Equal states mean both directions are checked or neither is.
    if (w.mTW->isChecked() == w.mWT->isChecked()) {
        violations.append(QStringLiteral("rule: mTW checked %1 and mWT checked %2")
                              .arg(w.mTW->isChecked())
                              .arg(w.mWT->isChecked()));
    }
    return violations;
}
