// Writes the seed corpora of the fuzz targets into the folder given (tests/data/fuzz): bases made
// by our own writers, a few hundred bytes each. Run by hand when a writer or the format changes;
// the ciphers' random first blocks make every run's files differ, not their meaning.
#include <QDir>
#include <QStringList>
#include <cstdio>
#include <string>

#include "FuzzBases.h"
#include "OldBaseFixture.h"
#include "crypto/Cp1251.h"
#include "crypto/clsBom.h"
#include "storage/GetSettings.h"
#include "storage/TextCodec.h"

namespace {

using namespace vaultrix;

bool put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const bool written = fuzz::putBytes(path, bytes.constData(), bytes.size());
    if (!written) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return written;
}

// The fixed base's records as an old base's lines of fields.
test::OldBase oldBase(const QString& password, const QString& marker = {}) {
    test::OldBase base;
    if (!marker.isEmpty()) base.marker = marker;
    base.password = password;
    const storage::AppState fixed = fuzz::fixedBase({}, QStringLiteral("rc"));
    for (const QString& record : fixed.RecordList.records())
        base.records.push_back(record.split(storage::kFieldSeparator));
    return base;
}

QByteArray decoded(const QByteArray& stream) {
    std::string bytes = stream.toStdString();
    crypto::clsBom::DecodeByte(bytes);
    return QByteArray::fromStdString(bytes);
}

// The fixed base as another copy of it would have become: one account changed, one added to a
// section both have, one in a section of its own, so every pass of the merge has work.
storage::AppState externalBase(const QString& path, const QString& algorithm,
                               const QString& password) {
    storage::AppState state = fuzz::fixedBase(path, algorithm, password);
    storage::AccountEntry entry;
    entry.values = {QStringLiteral("mail"), QStringLiteral("user"), QStringLiteral("новый")};
    state.RecordList.editAccount(1, entry, storage::kDefaultFieldTitles);
    entry.values[0] = QStringLiteral("форум");
    state.RecordList.addAccount(QStringLiteral("Почта"), entry, storage::kDefaultFieldTitles);
    state.RecordList.addAccount(QStringLiteral("Дом"), entry, storage::kDefaultFieldTitles);
    return state;
}

bool writeExternal(const QString& path, const QString& algorithm, const QString& password) {
    storage::AppState state = externalBase(path, algorithm, password);
    return storage::SaveBase(state).status == storage::SaveStatus::Saved;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s SEED-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    const QString older = QStringLiteral("Old base. Do not edit !!!");
    bool ok = true;

    // The base reader opens without a password: old bases under the built-in one.
    ok &= put(root.filePath(QStringLiteral("base/old.dat")), test::makeOldBase(oldBase({})));
    ok &= put(root.filePath(QStringLiteral("base/old-older.dat")),
              test::makeOldBase(oldBase({}, older)));

    // The old-format target takes the decoded text, or a stream as it is.
    const QByteArray stream = test::makeOldBase(oldBase(fuzz::kPassword));
    ok &= put(root.filePath(QStringLiteral("old/stream")), stream);
    ok &= put(root.filePath(QStringLiteral("old/text")), decoded(stream));
    ok &= put(root.filePath(QStringLiteral("old/text-older")),
              decoded(test::makeOldBase(oldBase(fuzz::kPassword, older))));
    test::OldBase unquoted = oldBase(fuzz::kPassword);
    unquoted.quoteLines = false;
    ok &= put(root.filePath(QStringLiteral("old/text-unquoted")),
              decoded(test::makeOldBase(unquoted)));

    // The import and synchronisation targets share their external bases.
    const QString exchange = root.filePath(QStringLiteral("exchange/"));
    QDir().mkpath(exchange);
    for (const char* algorithm : {"rc", "rd", "bf", "gst"})
        ok &= writeExternal(exchange + QLatin1String(algorithm) + QStringLiteral(".dat"),
                            QLatin1String(algorithm), fuzz::kPassword);
    ok &= writeExternal(exchange + QStringLiteral("other-password.dat"), QStringLiteral("tea"),
                        fuzz::kOtherPassword);
    const QString trailing = exchange + QStringLiteral("trailing.dat");
    ok &= writeExternal(trailing, QStringLiteral("tf"), fuzz::kPassword);
    ok &=
        put(trailing, fuzz::fileBytes(trailing) + QByteArray("\0\x01 kept after the records", 26));
    ok &= put(exchange + QStringLiteral("old.dat"), stream);

    // The merge target takes the two record lists as text, an empty record between them.
    const QStringList open = fuzz::fixedBase({}, QStringLiteral("rc")).RecordList.records();
    const QStringList other = externalBase({}, QStringLiteral("rc"), {}).RecordList.records();
    const QString lists = (open + QStringList{QString()} + other).join(storage::kRecordSeparator);
    const std::string text = crypto::toCp1251(storage::utf16View(lists));
    ok &= put(root.filePath(QStringLiteral("merge/records")), QByteArray::fromStdString(text));
    return ok ? 0 : 1;
}
