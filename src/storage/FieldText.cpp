#include "storage/FieldText.h"

#include "storage/SubFields.h"

namespace vaultrix::storage {

QString withoutSeparators(QString text) {
    text.removeIf([](QChar c) {
        return c == kFieldSeparator || c == kTemplateSeparator || c == kRecordSeparator;
    });
    return text;
}

}  // namespace vaultrix::storage
