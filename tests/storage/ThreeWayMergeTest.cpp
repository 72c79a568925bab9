/*
 * Checks the three-way merge of two copies of a base against their common ancestor. mergeRecords
 * combines record lists and counts additions, deletions and conflicts in a MergeSummary, and
 * mergeSettings combines settings slot by slot. Each case gives the common list, their list and
 * ours, then compares the merged list and the counts. The table pins where added records go and
 * which deletions and changes win. It also pins how a record changed on both sides is kept twice,
 * their version under a marked name.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "SyncBases.h"
#include "storage/ThreeWayMerge.h"

using vaultrix::storage::kChangedElsewhereMark;
using vaultrix::storage::mergeRecords;
using vaultrix::storage::mergeSettings;
using vaultrix::storage::MergeSummary;
using vaultrix::storage::SettingsSlots;
using vaultrix::storage::Slot;
using vaultrix::test::record;

namespace {

// Three records in different sections, which form the common ancestor of most cases below.
const QString kMail = record("Почта", "Яндекс", "p1");
const QString kWork = record("Работа", "VPN", "v1");
const QString kHome = record("Дом", "Wi-Fi", "w1");

// One merge case: their and our lists set against `common`, the expected merged list, and the
// expected summary counts.
struct RecordCase {
    const char* name;
    QStringList theirs, ours, merged;
    int added, deleted, conflicts;
};

TEST(MergeRecords, KeepsWhatEitherSideDid) {
    const QStringList common = {kMail, kWork, kHome};
    const QString newMail = record("Почта", "Gmail", "g1");
    const QString newWork = record("Работа", "Git", "g2");
    const QString mailChanged = record("Почта", "Яндекс", "p2");
    const QString mailOurs = record("Почта", "Яндекс", "p3");
    const QString mailTheirsMarked =
        record("Почта", "Яндекс" + kChangedElsewhereMark.toString(), "p2");
    // A change taken from them counts as one addition plus one deletion, and the new record
    // replaces the old one in its place. A record changed on both sides keeps ours, then theirs
    // right after it with kChangedElsewhereMark added to its account name. That counts as one
    // conflict and no addition. A record with an empty account name adds nothing when its section
    // is still present.
    const RecordCase cases[] = {
        {"nobody changed anything", common, common, common, 0, 0, 0},
        {"their addition joins its section after our last record of it",
         {kMail, kWork, kHome, newMail},
         {kMail, kWork, newWork, kHome},
         {kMail, newMail, kWork, newWork, kHome},
         1,
         0,
         0},
        {"an addition in a section we do not have comes last",
         {kMail, kWork, kHome, record("Банк", "Сбер")},
         {kMail, kWork, kHome, newWork},
         {kMail, kWork, kHome, newWork, record("Банк", "Сбер")},
         1,
         0,
         0},
        {"their deletion of a record we left alone is taken",
         {kMail, kHome},
         common,
         {kMail, kHome},
         0,
         1,
         0},
        {"our deletion stays when they left the record alone",
         common,
         {kMail, kHome},
         {kMail, kHome},
         0,
         0,
         0},
        {"their change of a record we left alone is taken in its place",
         {kMail, kWork, record("Дом", "Wi-Fi", "w2")},
         common,
         {kMail, kWork, record("Дом", "Wi-Fi", "w2")},
         1,
         1,
         0},
        {"a changed record keeps its place at the top as well",
         {mailChanged, kWork, kHome},
         common,
         {mailChanged, kWork, kHome},
         1,
         1,
         0},
        {"a record changed on both sides is kept twice, theirs marked",
         {mailChanged, kWork, kHome},
         {mailOurs, kWork, kHome},
         {mailOurs, mailTheirsMarked, kWork, kHome},
         0,
         0,
         1},
        {"a record they changed and we deleted comes back changed",
         {mailChanged, kWork, kHome},
         {kWork, kHome},
         {kWork, kHome, mailChanged},
         1,
         0,
         0},
        {"the same addition on both sides is kept once",
         {kMail, kWork, kHome, newMail},
         {kMail, kWork, kHome, newMail},
         {kMail, kWork, kHome, newMail},
         0,
         0,
         0},
        {"a record deleted on both sides goes once",
         {kMail, kHome},
         {kMail, kHome},
         {kMail, kHome},
         0,
         0,
         0},
        {"a placeholder of a section we still have adds nothing",
         {kMail, kWork, kHome, record("Дом", "")},
         common,
         common,
         0,
         0,
         0},
    };
    for (const auto& c : cases) {
        // A fresh summary for each case, so counts never carry over from one case to the next.
        MergeSummary summary;
        EXPECT_EQ(mergeRecords(common, c.theirs, c.ours, summary), c.merged) << c.name;
        EXPECT_EQ(summary.added, c.added) << c.name;
        EXPECT_EQ(summary.deleted, c.deleted) << c.name;
        EXPECT_EQ(summary.conflicts, c.conflicts) << c.name;
    }
}

TEST(MergeRecords, MarkedNamesNeverCollide) {
    // Both changed the same account twice over: every version stays, each under its own name.
    const QString marked = record("Почта", "Яндекс" + kChangedElsewhereMark.toString(), "x");
    const QStringList common = {kMail};
    const QStringList theirs = {record("Почта", "Яндекс", "theirs")};
    const QStringList ours = {record("Почта", "Яндекс", "ours"), marked};
    MergeSummary summary;
    const QStringList merged = mergeRecords(common, theirs, ours, summary);
    ASSERT_EQ(merged.size(), 3);
    EXPECT_EQ(merged[2],
              record("Почта", "Яндекс" + kChangedElsewhereMark.toString() + " 2", "theirs"));
}

TEST(MergeSettings, OursWinAConflictAndTheirsFillTheRest) {
    SettingsSlots common, theirs, ours;
    // PasswordHint will be changed only by them, BackupDays by both sides, and LockIdleSeconds
    // only by us.
    common.setValue(Slot::PasswordHint, "hint");
    common.setValue(Slot::BackupDays, "5");
    common.setValue(Slot::LockIdleSeconds, "0");
    theirs = common;
    ours = common;
    theirs.setValue(Slot::PasswordHint, "their hint");  // only they changed it
    theirs.setValue(Slot::BackupDays, "7");             // both changed it
    ours.setValue(Slot::BackupDays, "9");
    ours.setValue(Slot::LockIdleSeconds, "300");  // only we changed it
    theirs.setValue(Slot::PasswordVerifier, "their verifier");

    MergeSummary summary;
    const SettingsSlots merged = mergeSettings(common, theirs, ours, summary);
    EXPECT_EQ(merged.value(Slot::PasswordHint), "their hint");
    // Both sides changed BackupDays, so our value, 9, wins.
    EXPECT_EQ(merged.value(Slot::BackupDays), "9");
    EXPECT_EQ(merged.value(Slot::LockIdleSeconds), "300");
    // PasswordVerifier was set only on their side, yet the merged value equals ours.
    EXPECT_EQ(merged.value(Slot::PasswordVerifier), ours.value(Slot::PasswordVerifier));
    EXPECT_EQ(summary.settings, 1);
}

}  // namespace
