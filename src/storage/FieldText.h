#pragma once

#include <QString>

namespace vaultrix::storage {

// The text with the characters of codes 1, 2 and 3 taken out. They separate fields, templates
// and records in the stored texts, so one inside a value would shift the fields of its record.
QString withoutSeparators(QString text);

}  // namespace vaultrix::storage
