#include "storage/ThreeWayMerge.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "storage/RecordList.h"
#include "storage/SubFields.h"

namespace vaultrix::storage {
namespace {

// Records carry no identity but their text: a side's change of a record is the old text gone and
// a new one come, so the sides are compared as multisets of texts.
using Counts = QHash<QString, qsizetype>;

Counts countOf(const QStringList& records) {
    Counts counts;
    counts.reserve(records.size());
    for (const QString& record : records) ++counts[record];
    return counts;
}

QStringView sectionOf(QStringView record) {
    const qsizetype end = record.indexOf(kFieldSeparator);
    return end < 0 ? record : record.left(end);
}

QStringView accountOf(QStringView record) {
    const qsizetype start = record.indexOf(kFieldSeparator);
    if (start < 0) return {};
    const qsizetype end = record.indexOf(kFieldSeparator, start + 1);
    return end < 0 ? record.mid(start + 1) : record.mid(start + 1, end - start - 1);
}

// The key under which a person tells accounts apart: section and account name, exactly.
QString accountKey(QStringView record) {
    return sectionOf(record).toString() + kFieldSeparator + accountOf(record).toString();
}

QString withAccountName(const QString& record, const QString& name) {
    const qsizetype start = record.indexOf(kFieldSeparator);
    const qsizetype end = record.indexOf(kFieldSeparator, start + 1);
    return record.left(start + 1) + name + (end < 0 ? QString() : record.mid(end));
}

// Their version of an account we changed too, under a name no account of its section has.
QString markedVersion(const QString& record, const QSet<QString>& taken) {
    const QString name = accountOf(record).toString() + kChangedElsewhereMark.toString();
    QString marked = withAccountName(record, name);
    for (int n = 2; taken.contains(accountKey(marked)); ++n)
        marked = withAccountName(record, name + QStringLiteral(" %1").arg(n));
    return marked;
}

}  // namespace

QStringList mergeRecords(const QStringList& common, const QStringList& theirs,
                         const QStringList& ours, MergeSummary& summary) {
    const Counts inCommon = countOf(common), inTheirs = countOf(theirs), inOurs = countOf(ours);

    // Copies the other program deleted, that we still hold as they were read.
    Counts toDrop;
    for (auto it = inCommon.cbegin(); it != inCommon.cend(); ++it) {
        const qsizetype gone =
            std::min(it.value() - inTheirs.value(it.key()), inOurs.value(it.key()));
        if (gone > 0) toDrop.insert(it.key(), gone);
    }
    QStringList merged;
    merged.reserve(ours.size());
    QSet<QString> keys;
    // Where each dropped account stood: their new version of it takes the same place.
    QHash<QString, qsizetype> droppedAt;
    for (const QString& record : ours) {
        const auto drop = toDrop.find(record);
        if (drop != toDrop.end() && *drop > 0) {
            --*drop;
            ++summary.deleted;
            droppedAt.insert(accountKey(record), merged.size());
            continue;
        }
        merged.append(record);
        keys.insert(accountKey(record));
    }

    // Copies the other program added that we do not hold already (both may add the same text).
    Counts toAdd;
    for (auto it = inTheirs.cbegin(); it != inTheirs.cend(); ++it) {
        const qsizetype added =
            it.value() - std::max(inCommon.value(it.key()), inOurs.value(it.key()));
        if (added > 0) toAdd.insert(it.key(), added);
    }
    // Each takes the place of the version it replaces, else joins its section after the
    // section's last record; a new section comes last.
    QHash<qsizetype, QStringList> replacing;
    QHash<QString, QStringList> joining;
    QStringList newSections;
    QSet<QString> sections;
    for (const QString& record : merged) sections.insert(sectionOf(record).toString());
    for (const QString& record : theirs) {
        const auto add = toAdd.find(record);
        if (add == toAdd.end() || *add <= 0) continue;
        --*add;
        const QString section = sectionOf(record).toString();
        const bool isPlaceholder = accountOf(record).isEmpty();
        // A section's placeholder adds nothing where the section already has records.
        if (isPlaceholder && sections.contains(section)) continue;
        QString taken = record;
        if (!isPlaceholder && keys.contains(accountKey(record))) {
            taken = markedVersion(record, keys);
            ++summary.conflicts;
        } else {
            ++summary.added;
        }
        const QString key = accountKey(taken);
        keys.insert(key);
        if (const auto place = droppedAt.constFind(key); place != droppedAt.cend()) {
            replacing[*place].append(taken);
            continue;
        }
        if (!sections.contains(section) && !joining.contains(section)) newSections.append(section);
        joining[section].append(taken);
    }
    if (joining.isEmpty() && replacing.isEmpty()) return merged;

    QHash<QString, qsizetype> lastOfSection;
    for (qsizetype i = 0; i < merged.size(); ++i)
        lastOfSection.insert(sectionOf(merged[i]).toString(), i);
    QStringList result;
    result.reserve(merged.size() + toAdd.size());
    for (qsizetype i = 0; i < merged.size(); ++i) {
        result.append(replacing.value(i));
        result.append(merged[i]);
        const QString section = sectionOf(merged[i]).toString();
        if (lastOfSection.value(section) == i) result.append(joining.value(section));
    }
    result.append(replacing.value(merged.size()));
    for (const QString& section : newSections) result.append(joining.value(section));
    return result;
}

SettingsSlots mergeSettings(const SettingsSlots& common, const SettingsSlots& theirs,
                            const SettingsSlots& ours, MergeSummary& summary) {
    SettingsSlots merged = ours;
    const qsizetype count = std::max({common.count(), theirs.count(), ours.count()});
    for (int i = 0; i < count; ++i) {
        const Slot slot = Slot(i);
        if (slot == Slot::PasswordVerifier) continue;
        const QString before = common.value(slot), theirValue = theirs.value(slot);
        if (ours.value(slot) == before && theirValue != before) {
            merged.setValue(slot, theirValue);
            ++summary.settings;
        }
    }
    return merged;
}

QString mergeNotice(const MergeSummary& summary) {
    QString notice = QStringLiteral(
                         "Пока база была открыта, её изменила другая программа. Её изменения "
                         "объединены с вашими и сохранены: новых или изменённых записей — %1, "
                         "удалённых — %2, настроек — %3.")
                         .arg(summary.added)
                         .arg(summary.deleted)
                         .arg(summary.settings);
    if (summary.conflicts > 0)
        notice += QStringLiteral(
                      " Аккаунтов, изменённых в обеих программах: %1; версия другой программы "
                      "сохранена рядом, с пометкой «%2».")
                      .arg(summary.conflicts)
                      .arg(kChangedElsewhereMark.trimmed().toString());
    return notice;
}

}  // namespace vaultrix::storage
