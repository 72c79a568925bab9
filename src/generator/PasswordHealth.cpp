#include "generator/PasswordHealth.h"

#include <QHash>
#include <algorithm>

#include "generator/BreachedList.h"

namespace vaultrix::generator {

PasswordHealth checkPasswords(const storage::RecordList& records, int weakLevel,
                              BreachedList* breachedList) {
    PasswordHealth health;
    QHash<QString, QList<qsizetype>> byPassword;
    QList<QString> order;  // passwords in the order first met, for a stable report
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (records.field(i, storage::kAccountNameField).isEmpty()) continue;
        const QString password = records.field(i, valueIndex(storage::Field::Password));
        if (password.isEmpty()) {
            health.empty.append(i);
            continue;
        }
        auto& sharing = byPassword[password];
        if (sharing.isEmpty()) order.append(password);
        sharing.append(i);
        const PasswordStrength strength = estimateStrength(password);
        if (strength.level <= weakLevel) health.weak.append({i, strength});
        if (breachedList) {
            if (const auto seen = breachedList->timesSeen(password))
                health.breached.append({i, *seen});
        }
    }
    for (const QString& password : order) {
        const QList<qsizetype>& sharing = byPassword[password];
        if (sharing.size() > 1) health.reused.append(sharing);
    }
    std::stable_sort(health.weak.begin(), health.weak.end(),
                     [](const WeakPassword& a, const WeakPassword& b) {
                         return a.strength.bits < b.strength.bits;
                     });
    return health;
}

QList<HealthReportLine> healthReport(const PasswordHealth& health,
                                     const storage::RecordList& records, int weakLevel,
                                     bool breachesChecked) {
    const auto account = [&](qsizetype record) {
        return records.field(record, storage::kSectionField) + QStringLiteral(" / ") +
               records.field(record, storage::kAccountNameField);
    };
    QList<HealthReportLine> lines;
    lines.append({QStringLiteral("Слабые пароли (до «%1» включительно): %2")
                      .arg(kStrengthWords[weakLevel])
                      .arg(health.weak.size())});
    for (const WeakPassword& weak : health.weak)
        lines.append({QStringLiteral("  %1: %2 бит, %3")
                          .arg(account(weak.record))
                          .arg(qRound(weak.strength.bits))
                          .arg(weak.strength.word()),
                      weak.record});
    lines.append({QStringLiteral("Повторяющиеся пароли: %1").arg(health.reused.size())});
    for (const QList<qsizetype>& group : health.reused) {
        QStringList names;
        for (const qsizetype record : group) names.append(account(record));
        lines.append({QStringLiteral("  ") + names.join(QStringLiteral("; ")), group.first()});
    }
    lines.append({QStringLiteral("Пустые пароли: %1").arg(health.empty.size())});
    for (const qsizetype record : health.empty)
        lines.append({QStringLiteral("  ") + account(record), record});
    if (breachesChecked) {
        lines.append({QStringLiteral("Пароли из утечек: %1").arg(health.breached.size())});
        for (const BreachedPassword& found : health.breached)
            lines.append({QStringLiteral("  %1: встречался %2 раз")
                              .arg(account(found.record))
                              .arg(found.timesSeen),
                          found.record});
    }
    return lines;
}

}  // namespace vaultrix::generator
