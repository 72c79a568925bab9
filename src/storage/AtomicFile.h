#pragma once

#include <QByteArray>
#include <QString>
#include <initializer_list>
#include <string_view>

namespace vaultrix::storage {

struct WriteOutcome {
    bool ok = false;
    QString error;  // the system's description when not ok
};

// Replaces the file's whole content so that it is either the old or the new
// content, never a mixture: the data goes to a temporary file in the same
// folder, is flushed to disk and renamed over the target. An existing file
// keeps its permissions; a new one is readable by its owner only.
WriteOutcome replaceFileAtomically(const QString& path, const QByteArray& content);
// The same for content in pieces, written one after another (no joined copy).
WriteOutcome replaceFileAtomically(const QString& path,
                                   std::initializer_list<std::string_view> pieces);

// Whether a new file can be created in the folder of `path` (the probe that
// decides read-only mode). Uses a unique name, so no file of the user's is
// ever touched.
bool folderIsWritable(const QString& path);

}  // namespace vaultrix::storage
