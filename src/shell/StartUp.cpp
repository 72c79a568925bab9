#include "shell/StartUp.h"

#include <QGuiApplication>
#include <QScreen>

#include "shell/Dialog.h"
#include "shell/HandOver.h"
#include "shell/OpenFailure.h"
#include "storage/Backups.h"
#include "storage/LastPath.h"
#include "storage/OpenBase.h"
#include "storage/ProductInfo.h"
#include "storage/SecretText.h"
#include "ui/common/Twips.h"
#include "ui/edit/Form4.h"

namespace vaultrix::shell {

StartUp::StartUp(storage::AppState& state, ui::RunState& run, platform::Platform& platform,
                 ProgramIdentity identity, ui::AppControl& control, StartHooks hooks)
    : m_state(state),
      m_run(run),
      m_platform(platform),
      m_identity(std::move(identity)),
      m_control(control),
      m_hooks(std::move(hooks)) {}

bool StartUp::Form_Load(QStringList arguments) {
    m_state.AppFolder = m_identity.appFolder;
    m_state.BasePath.clear();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        m_state.ScreenTwips = screen->size() * ui::kTwipsPerPixel;
    }

    QString commandLine = joinCommandLine(arguments).trimmed();
    if (!commandLine.isEmpty()) {
        QStringList split = SplitCommandLine(commandLine);
        m_options = applyOptions(split, m_state.AppFolder, [this](const QString& channel) {
            return TakeOverPassword(channel, m_state.ProgramKey);
        });
        m_state.BasePath = m_options.basePath;
        if (m_options.masterPassword)
            storage::replaceMasterPassword(m_state, *m_options.masterPassword);
        m_options.masterPassword.reset();
        storage::wipeTexts(split);
    }
    // A "-p:" password stays in the state only.
    storage::wipeText(commandLine);
    storage::wipeTexts(arguments);
    if (m_options.generatorOnly) {
        runGeneratorAlone();
        return false;
    }

    if (!storage::FileExists(m_state.BasePath)) {
        const QString remembered =
            storage::readLastPath(m_platform.userStore->settingsFile(), m_state.ProgramKey);
        if (!remembered.isEmpty() && storage::FileExists(remembered)) {
            m_state.BasePath = remembered;
        }
    }
    if (storage::FileExists(m_state.BasePath) &&
        reportOpenFailure(storage::openSettings(m_state, m_state.BasePath))) {
        return false;
    }
    registerStoredHotkey();

    if (m_options.startInTray) {
        if (m_hooks.addIcon()) return true;
        m_platform.dialogs->message({QStringLiteral("Не получается добавить иконку в System Tray!"),
                                     storage::kProductName.toString(),
                                     platform::MessageIcon::Warning});
    }
    ShowStartWindow();
    return !m_hooks.ended();
}

void StartUp::ShowStartWindow() {
    if (storage::FileExists(m_state.BasePath)) {
        // A password already known (given, handed over, or none at all) opens the base without
        // asking; a cipher this build does not know ends the program before anything is asked.
        const storage::OpenResult unlocked =
            storage::unlockBase(m_state, m_state.MasterPassword.view());
        if (reportOpenFailure(unlocked)) return;
        if (unlocked.ok()) {
            m_hooks.showMainWindow();
            return;
        }
    }
    Dialog dialog(m_state, m_run, m_platform, m_control);
    dialog.setProgramName(m_identity.programName);
    if (dialog.exec() != QDialog::Accepted || m_hooks.ended()) {
        m_control.endProgram();
        return;
    }
    // The window may have opened another base than the command line named: its hotkey counts.
    registerStoredHotkey();
    m_hooks.showMainWindow();
    storage::BackUpBase(m_state);
}

void StartUp::runGeneratorAlone() {
    // No base is read, so every slot stays empty and the generator runs stand-alone; nothing is
    // saved or backed up, and closing it ends the program.
    ui::Form4 generator(m_state, m_platform);
    generator.exec();
    m_control.endProgram();
}

bool StartUp::reportOpenFailure(const storage::OpenResult& result) {
    if (!showOpenFailure(*m_platform.dialogs, result)) return false;
    m_control.endProgram();
    return true;
}

void StartUp::registerStoredHotkey() {
    m_control.registerHotkey(m_state.SettingsSlots.value(storage::Slot::Hotkey));
}

}  // namespace vaultrix::shell
