#pragma once

#include <QByteArray>
#include <QString>

#include "storage/RecordList.h"

namespace vaultrix::exchange {

// Whether the page is encrypted: the base was opened with a password of its own. A password of
// blanks only counts as none, and so does the built-in one, blanks around it or not.
bool htmlPageIsEncrypted(QStringView masterPassword);

// The plain page: the head on the first line, every section and its accounts on the second.
// Each section name shows or hides its accounts when clicked. `defaultTitles` is slot 32.
QByteArray htmlPlainPage(const storage::RecordList& records, const QString& defaultTitles);

// The encrypted page, on one line: section names and accounts are stored encrypted under
// `password` (exactly as typed); the page's script asks for the password, checks it against the
// encrypted `pageKey` and decrypts in the browser.
QByteArray htmlEncryptedPage(const storage::RecordList& records, const QString& defaultTitles,
                             QStringView password, const QString& pageKey);

}  // namespace vaultrix::exchange
