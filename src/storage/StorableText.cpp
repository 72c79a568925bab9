#include "storage/StorableText.h"

namespace vaultrix::storage {

QString storableText(QString text) {
    text.removeIf([](QChar c) { return c.unicode() >= 1 && c.unicode() <= 3; });
    return text;
}

QString storableComment(const QString& text) {
    QString lines = storableText(text);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return lines.replace(u'\n', QStringLiteral("\r\n"));
}

}  // namespace vaultrix::storage
