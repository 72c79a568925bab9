#pragma once

#include <QList>
#include <QString>

#include "generator/PasswordStrength.h"
#include "storage/RecordList.h"

// The health report of a base's passwords: which accounts have weak, reused, empty or breached
// ones. The terminal's analyze and the windows' check show the same report.
namespace vaultrix::generator {

class BreachedList;

struct WeakPassword {
    qsizetype record;
    PasswordStrength strength;
};

struct BreachedPassword {
    qsizetype record;
    qint64 timesSeen;
};

struct PasswordHealth {
    QList<WeakPassword> weak;          // at the level asked or below, weakest first
    QList<QList<qsizetype>> reused;    // records sharing one password, each group in list order
    QList<qsizetype> empty;            // no password at all
    QList<BreachedPassword> breached;  // found in the breached list, in list order
};

// The level the report calls weak when the person names none: "слабый".
inline constexpr int kDefaultWeakLevel = 1;

// Checks every account (placeholders are none); passwords at `weakLevel` (0 to 4) or below
// count as weak. `breachedList` may be null: no breach check then.
PasswordHealth checkPasswords(const storage::RecordList& records, int weakLevel,
                              BreachedList* breachedList);

// One line of the report as the person reads it, and the account it names (for a reused group
// the first of it); a heading names none.
struct HealthReportLine {
    QString text;
    qsizetype record = -1;
};

// The report in reading order: for each kind a heading with its count, then its accounts, each
// as "section / account". Breached passwords only when a list was checked.
QList<HealthReportLine> healthReport(const PasswordHealth& health,
                                     const storage::RecordList& records, int weakLevel,
                                     bool breachesChecked);

}  // namespace vaultrix::generator
