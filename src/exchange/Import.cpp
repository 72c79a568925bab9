#include "exchange/Import.h"

#include "storage/AtomicFile.h"
#include "storage/BaseLock.h"
#include "storage/OpenBase.h"

namespace vaultrix::exchange {
namespace {

using namespace vaultrix::storage;

ImportResult refused(ImportStatus status, const QString& message, const QString& error = {}) {
    return {status, message, kImportErrorTitle.toString(), error};
}

// The chosen file must be something the restarted program can open. Copying anything else over
// the open base would leave the user with neither base: the next start refuses the file and ends.
// The check is the opening's own (format, old-format decoding, settings marker) on a private
// state; it writes nothing.
std::optional<ImportResult> refuseUnopenable(const QString& chosenPath) {
    AppState probe;
    const OpenResult opened = openSettings(probe, chosenPath, OldVersionCopy::Skip);
    // A file that cannot even be read is no worse than the open base's folder refusing a write.
    if (!opened.notice.isEmpty())
        return refused(ImportStatus::Failed, kImportImpossible.toString(), opened.notice);
    switch (opened.status) {
        case OpenStatus::Ok:
            return std::nullopt;
        case OpenStatus::Missing:
            return refused(ImportStatus::Missing, kImportFileMissing.toString());
        case OpenStatus::ReadError:
            return refused(ImportStatus::Failed, kImportImpossible.toString(), opened.message);
        case OpenStatus::UnknownFormat:
        case OpenStatus::OldStreamDamaged:
        case OpenStatus::RegionalStandards:
        case OpenStatus::UnknownAlgorithm:
        case OpenStatus::Damaged:
        case OpenStatus::WrongPassword:
            break;
    }
    return refused(ImportStatus::NotABase, opened.message);
}

}  // namespace

bool importNeedsQuestion(const SettingsSlots& settings) {
    return settings.confirms(Confirmation::ImportBase);
}

ImportResult importBase(const QString& basePath, const QString& chosenPath) {
    if (auto refusal = refuseUnopenable(chosenPath)) return *refusal;

    // Another writer of the base finishes first; its change is then replaced like the rest.
    const BaseLock lock = BaseLock::acquire(basePath);
    if (lock.status() == BaseLock::Outcome::Busy)
        return refused(ImportStatus::Failed, kImportImpossible.toString(), kBaseBusy.toString());
    // The encrypted base exactly as it is on disk, copied without holding it in memory.
    const WriteOutcome written = copyFileAtomically(chosenPath, basePath);
    if (!written.ok)
        return refused(ImportStatus::Failed, kImportImpossible.toString(), written.error);
    return {};
}

}  // namespace vaultrix::exchange
