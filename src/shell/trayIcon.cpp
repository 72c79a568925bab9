#include "shell/trayIcon.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QScreen>
#include <QWidget>

#include "platform/HandOverChannel.h"
#include "shell/Dialog.h"
#include "shell/HandOver.h"
#include "shell/OpenFailure.h"
#include "storage/Backups.h"
#include "storage/LastPath.h"
#include "storage/OpenBase.h"
#include "storage/SecretText.h"
#include "ui/common/Twips.h"
#include "ui/edit/Form4.h"
#include "ui/main/ClearClipboard.h"
#include "ui/main/Form1.h"

namespace vaultrix::shell {

namespace {

constexpr int kTickMs = 1000;

// Two windows on one base both keep their changes: each save merges the other's in.
constexpr QStringView kAlsoOpenElsewhere =
    u"Эта база открыта и в другом окне программы. Изменения, сделанные в обоих окнах, "
    u"объединяются при каждом сохранении.";

}  // namespace

trayIcon::trayIcon(storage::AppState& state, platform::Platform& platform, ProgramIdentity identity,
                   std::function<void()> quit)
    : m_state(state),
      m_platform(platform),
      m_identity(std::move(identity)),
      m_quit(std::move(quit)) {
    m_Tmr2000.setInterval(kTickMs);
    connect(&m_Tmr2000, &QTimer::timeout, this, &trayIcon::tick);
    createTrayMenu();
    m_platform.trayIcon->setClickHandler([this](platform::TrayClick click) { trayClicked(click); });
    m_platform.hotkeys->setPressHandler([this] { hotkeyPressed(); });
    m_platform.sessionWatch->setLeavingHandler([this] { sessionLeaving(); });
}

trayIcon::~trayIcon() {
    m_platform.trayIcon->setClickHandler({});
    m_platform.trayIcon->setMenu(nullptr);
    m_platform.hotkeys->setPressHandler({});
    m_platform.sessionWatch->setLeavingHandler({});
}

bool trayIcon::Form_Load(QStringList arguments) {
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
        if (iAdd({})) {
            m_Tmr2000.start();
            return true;
        }
        m_platform.dialogs->message({QStringLiteral("Не получается добавить иконку в System Tray!"),
                                     storage::kProductName.toString(),
                                     platform::MessageIcon::Warning});
    }
    ShowStartWindow();
    if (!m_ended) m_Tmr2000.start();
    return !m_ended;
}

void trayIcon::ShowStartWindow() {
    if (storage::FileExists(m_state.BasePath)) {
        // A password already known (given, handed over, or none at all) opens the base without
        // asking; a cipher this build does not know ends the program before anything is asked.
        const storage::OpenResult unlocked =
            storage::unlockBase(m_state, m_state.MasterPassword.view());
        if (reportOpenFailure(unlocked)) return;
        if (unlocked.ok()) {
            showMainWindow();
            return;
        }
    }
    Dialog dialog(m_state, m_run, m_platform, *this);
    dialog.setProgramName(m_identity.programName);
    if (dialog.exec() != QDialog::Accepted || m_ended) {
        endProgram();
        return;
    }
    // The window may have opened another base than the command line named: its hotkey counts.
    registerStoredHotkey();
    showMainWindow();
    storage::BackUpBase(m_state);
}

void trayIcon::runGeneratorAlone() {
    // No base is read, so every slot stays empty and the generator runs stand-alone; nothing is
    // saved or backed up, and closing it ends the program.
    ui::Form4 generator(m_state, m_platform);
    generator.exec();
    endProgram();
}

bool trayIcon::reportOpenFailure(const storage::OpenResult& result) {
    if (!showOpenFailure(*m_platform.dialogs, result)) return false;
    endProgram();
    return true;
}

void trayIcon::showMainWindow() {
    m_form1 = std::make_unique<ui::Form1>(m_state, m_run, m_platform, *this);
    m_form1->Form_Load();
    if (m_platform.shell->startWindowState() == platform::WindowState::Minimized) {
        m_form1->showMinimized();
    } else {
        m_form1->show();
    }
    m_openMark = storage::OpenMark::take(m_state.BasePath);
    if (m_openMark.sharedWithOthers()) {
        m_platform.dialogs->message({kAlsoOpenElsewhere.toString(),
                                     storage::kProductName.toString(),
                                     platform::MessageIcon::Information});
    }
}

bool trayIcon::IsFlashka() {
    if (QFileInfo(m_state.AppFolder).isDir()) return true;
    endProgram();
    return false;
}

void trayIcon::tick() {
    if (m_leaving || m_ended) return;
    TrayTick();
    if (!m_ended) idleCheck();
}

void trayIcon::openBaseInNewProcess(const QString& basePath) {
    if (!mayLeaveUnsaved()) return;
    // The person chose the base: its window shows, whatever its settings say of minimising.
    m_platform.shell->startProgramAgain({basePath}, platform::WindowState::Normal);
    endProgram();
}

bool trayIcon::orderlyExit() {
    if (m_ended) return true;
    if (!mayLeaveUnsaved()) return false;
    iDel();
    if (m_state.SettingsSlots.flag(storage::Slot::ClearClipboardOnExit)) {
        ui::ClearClipboard(m_state, m_run, *m_platform.clipboard);
    }
    endProgram();
    return true;
}

void trayIcon::endProgram() {
    if (m_ended) return;
    m_ended = true;
    m_Tmr2000.stop();
    for (QWidget* window : QApplication::topLevelWidgets()) window->close();
    m_quit();
}

}  // namespace vaultrix::shell
