#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include "storage/SettingsSlots.h"

// Joining what two programs did to one base since they both read it: the records and settings as
// read (the common base), as another program left them on disk (theirs) and as this one holds them
// (ours). Nothing either side added is lost; what one side deleted and the other left alone goes;
// a change on one side is taken; an account both sides changed is kept twice, theirs under a
// marked name beside ours, so that the person sees both and chooses.
namespace vaultrix::storage {

inline constexpr QStringView kChangedElsewhereMark = u" (изменено в другой программе)";

struct MergeSummary {
    int added = 0;      // records the other program added or changed, taken over
    int deleted = 0;    // records the other program deleted, dropped here too
    int conflicts = 0;  // accounts both changed: theirs kept under a marked name
    int settings = 0;   // settings the other program changed, taken over

    bool changedAnything() const { return added + deleted + conflicts + settings > 0; }
};

// The records of both sides joined; ours keep their order, theirs join their section.
QStringList mergeRecords(const QStringList& common, const QStringList& theirs,
                         const QStringList& ours, MergeSummary& summary);

// Slot by slot: a slot we changed keeps our value, else it takes theirs. The password verifier is
// left as ours: the saver makes it anew.
SettingsSlots mergeSettings(const SettingsSlots& common, const SettingsSlots& theirs,
                            const SettingsSlots& ours, MergeSummary& summary);

// What a person reads after a save that took in another program's changes.
QString mergeNotice(const MergeSummary& summary);

}  // namespace vaultrix::storage
