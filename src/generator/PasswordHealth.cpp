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

}  // namespace vaultrix::generator
