#include "storage/DefaultSettings.h"

#include <optional>
#include <utility>

#include "storage/StripQuotes.h"
#include "storage/SubFields.h"

namespace vaultrix::storage {

namespace {

QString joinTemplate(const TemplateFields& fields) {
    QStringList parts;
    for (const QStringView field : fields) parts.append(field.toString());
    return parts.join(kFieldSeparator);
}

}  // namespace

QString defaultFontsSlot() {
    QStringList entries;
    for (int i = 0; i < kFixedPitchFontEntries; ++i) entries.append(kDefaultListFont.toString());
    entries.append(kDefaultControlsFont.toString());
    return entries.join(kFieldSeparator);
}

QString defaultTemplatesSlot() {
    return QStringList{joinTemplate(kMediumTemplate), joinTemplate(kStrongTemplate),
                       joinTemplate(kSpecialTemplate)}
        .join(kTemplateSeparator);
}

QString defaultNoteViewerSlot(QSize screenTwips) {
    return QString::number(screenTwips.width() / 2) + kPartSeparator +
           QString::number(screenTwips.height() / 2) + kPartSeparator +
           kDefaultNoteViewerSize.toString();
}

void SetDefaultSettings(SettingsSlots& settings, const QStringList& oldLines,
                        const QString& appFolder, QSize screenTwips) {
    const auto oldLine = [&oldLines](qsizetype number) -> std::optional<QString> {
        if (number >= oldLines.size()) return std::nullopt;
        return StripQuotes(oldLines[number]);
    };
    const auto presenceFlag = [&oldLine](qsizetype number) {
        const std::optional<QString> line = oldLine(number);
        return (line && !line->isEmpty() ? kFlagOn : kFlagOff).toString();
    };
    const std::optional<QString> titles = oldLine(19);

    // One row a slot, in slot order. The verifier and the format marker come from the old file
    // only when it has those lines; every other slot is set whatever the array held. Titles
    // holding the character that separates the slots would shift every slot after them.
    const std::pair<Slot, QString> defaults[] = {
        {Slot::AttemptAction, kFlagOff.toString()},
        {Slot::Hotkey, QString()},
        {Slot::SelectedSection, QStringLiteral("0")},
        {Slot::SelectedAccount, QStringLiteral("0")},
        {Slot::PasswordHint, QStringLiteral("1")},
        {Slot::GeneratorTemplates, defaultTemplatesSlot()},
        {Slot::CurrentTemplate, QStringLiteral("0")},
        {Slot::Algorithm, kDefaultAlgorithm.toString()},
        {Slot::ConfirmSync, kFlagOn.toString()},
        {Slot::NoteFontSize, QStringLiteral("9")},
        {Slot::Fonts, defaultFontsSlot()},
        {Slot::AlwaysOnTop, presenceFlag(5)},
        {Slot::ClearClipboardOnExit, kFlagOff.toString()},
        {Slot::LogFailedAttempts, presenceFlag(7)},
        {Slot::Confirmations, kDefaultConfirmations.toString()},
        {Slot::LastDialogFolder, appFolder},
        {Slot::ShowClipboardLine, kFlagOn.toString()},
        {Slot::MinimiseToTray, presenceFlag(11)},
        {Slot::LockOnMinimise, kFlagOff.toString()},
        {Slot::ClipboardIdleSeconds, QStringLiteral("0")},
        {Slot::ShowTooltips, presenceFlag(14)},
        {Slot::ClearClipboardOnMinimise, kFlagOff.toString()},
        {Slot::ClearClipboardOnLock, kFlagOff.toString()},
        {Slot::LockIdleSeconds, QStringLiteral("0")},
        {Slot::BackupDays, QStringLiteral("3")},
        {Slot::HidePasswords, kFlagOn.toString()},
        {Slot::DefaultTitles,
         titles && titles->contains(kPartSeparator) && !titles->contains(kRecordSeparator)
             ? *titles
             : kDefaultFieldTitles.toString()},
        {Slot::MainWindowPlace, kDefaultMainWindowPosition.toString()},
        {Slot::NoteViewerPlace, defaultNoteViewerSlot(screenTwips)},
        {Slot::ClearOnlyOwnClipboard, kFlagOff.toString()},
        {Slot::SkipBackupWithoutPassword, kFlagOn.toString()},
        {Slot::ShowTipOfTheDay, kFlagOff.toString()},
        {Slot::AllowedFailedAttempts, QStringLiteral("3")},
    };

    // A converted base always carries the full set, whatever the array held before.
    settings.growTo(SettingsSlots::kInitialCount);
    for (const auto& [slot, text] : defaults) settings.setValue(slot, text);
    if (const std::optional<QString> verifier = oldLine(28))
        settings.setValue(Slot::PasswordVerifier, *verifier);
    if (const std::optional<QString> marker = oldLine(0))
        settings.setValue(Slot::FormatMarker, *marker);
}

}  // namespace vaultrix::storage
