#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include "storage/RecordList.h"

// What the three exports read from a base, in the order they write it.
namespace vaultrix::exchange {

inline constexpr QStringView kLineEnd = u"\r\n";

// A section as the main window lists it, with the records written under it in stored order.
struct ExportSection {
    QString name;
    QList<qsizetype> records;
};

// Sections in list order. A record whose section differs from the listed name only in letter
// case is written under it too: the list shows such spellings as one section, so matching them
// exactly would leave those accounts out of the export without a word.
QList<ExportSection> exportSections(const storage::RecordList& records);

// Value of titled field k (0 is the account name, 5 the comment) of a record.
inline QString fieldValue(const storage::RecordList& records, qsizetype index, int k) {
    return records.field(index, storage::kAccountNameField + k);
}

}  // namespace vaultrix::exchange
