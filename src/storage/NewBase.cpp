#include "storage/NewBase.h"

#include <cerrno>

#include "storage/DefaultSettings.h"
#include "storage/GetSettings.h"
#include "storage/ProtectedFiles.h"

namespace vaultrix::storage {

AppState newBaseState(const QString& path, const QString& masterPassword, const QString& algorithm,
                      const AppState& current) {
    AppState state;
    state.BasePath = path;
    state.MasterPassword = masterPassword;
    state.AppFolder = current.AppFolder;
    state.ScreenTwips = current.ScreenTwips;

    SetDefaultSettings(state.SettingsSlots, {}, state.AppFolder, state.ScreenTwips);
    state.SettingsSlots.setValue(Slot::FormatMarker, kNewBaseMarker.toString());
    state.SettingsSlots.setValue(Slot::Algorithm, algorithm);
    // The defaults of a converted base follow its old file, which a new base has not: a newcomer
    // needs the tooltips of the icon-only buttons most.
    state.SettingsSlots.setValue(Slot::ShowTooltips, QStringLiteral("1"));

    AccountEntry sample;
    sample.values = {QStringLiteral("Пример"),
                     QStringLiteral("login"),
                     QStringLiteral("password"),
                     QStringLiteral("https://example.org"),
                     QStringLiteral("user@example.org"),
                     QStringLiteral("Пример записи. Её можно изменить или удалить.")};
    state.RecordList.addAccount(QStringLiteral("Интернет"), sample, kDefaultFieldTitles);

    renewVerifier(state);
    markChanged(state, Change::Settings | Change::Records);
    return state;
}

CreateResult createBase(const QString& path, const QString& masterPassword,
                        const QString& algorithm, const AppState& current) {
    if (isSameFile(path, current.BasePath))
        return {CreateStatus::OpenBase, kCannotReplaceOpenBase.toString()};
    AppState state = newBaseState(path, masterPassword, algorithm, current);
    const SaveResult saved = SaveBase(state);
    if (saved.status == SaveStatus::Saved) return {};
    // A folder that refuses even the write probe has no error text of its own.
    return {CreateStatus::WriteFailed,
            saved.error.isEmpty() ? qt_error_string(EACCES) : saved.error};
}

}  // namespace vaultrix::storage
