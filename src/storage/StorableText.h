#pragma once

#include <QString>

// Text that a person typed or pasted (in a window, or on vaultrix-cli's command line) on its way
// into a record, a settings slot or a generator template. The base joins records, fields, slots
// and templates with the characters of codes 1, 2 and 3, so one of them inside a value would
// split it and shift everything after it; such characters are dropped at the edge, the same way
// everywhere.
namespace vaultrix::storage {

// `text` without the characters of codes 1, 2 and 3.
QString storableText(QString text);

// A comment typed in a multi-line box (which ends its lines with LF alone) as the base keeps
// comments: separators dropped, every line ending in CR LF.
QString storableComment(const QString& text);

}  // namespace vaultrix::storage
