/*
 * Wires one process together: the constructor gives TrayArea, GlobalHotkey, StartUp, Leaving and
 * IdlePolicy lambdas that call back into this object, so the parts reach one another only through
 * it. Form_Load runs the start-up and, when the program stays up, starts the one-second timer
 * whose tick drives the icon, then the main window, then the idle lock. m_ended and Leaving's
 * leaving flag are checked first by the entry points, so nothing acts once the next process
 * started or the end was asked for. endProgram is the one way out: it stops the timer, closes the
 * top-level windows and quits.
 */
#include "shell/trayIcon.h"

#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>

#include "shell/ClearClipboard.h"
#include "storage/ProductInfo.h"
#include "storage/SessionLockSetting.h"
#include "ui/auxiliary/O.h"
#include "ui/common/Icons.h"
#include "ui/common/OpenWindows.h"
#include "ui/common/Twips.h"
#include "ui/edit/Form4.h"
#include "ui/main/ClipboardLine.h"
#include "ui/main/Form1.h"

namespace vaultrix::shell {

namespace {

constexpr int kTickMs = 1000;

// Two windows on one base both keep their changes: each save merges the other's in.
constexpr QStringView kAlsoOpenElsewhere =
    u"Эта база открыта и в другом окне программы. Изменения, сделанные в обоих окнах, "
    u"объединяются при каждом сохранении.";

}  // namespace

// m_run is declared before the parts, so the references handed to m_hotkey, m_startUp, m_leave and
// m_idle point at an object that is already built.
trayIcon::trayIcon(storage::AppState& state, platform::Platform& platform, ProgramIdentity identity,
                   std::function<void()> quit)
    : m_state(state),
      m_platform(platform),
      m_quit(std::move(quit)),
      m_area(state, *platform.trayIcon, *platform.shell,
             {.restore = [this] { m_leave.RestoreFromTray(); },
              .showGenerator = [this] { showGenerator(); },
              .lock = [this] { m_leave.lockInTray(); },
              .showAbout = [this] { showAbout(); },
              .exit =
                  [this] {
                      // The menu's exit gives up the icon and the hotkey, then ends without
                      // saving.
                      iDel();
                      endProgram();
                  },
              .programFolderPresent = [this] { return IsFlashka(); }}),
      m_hotkey(*platform.hotkeys, m_run.HotkeyRegistered, [this] { hotkeyPressed(); }),
      m_startUp(state, m_run, platform, std::move(identity), *this,
                {[this] { return m_area.iAdd({}); }, [this] { showMainWindow(); },
                 [this] { return m_ended; }}),
      m_leave(state, m_run, *platform.dialogs, *platform.shell, *platform.clipboard,
              {[this] { return static_cast<QWidget*>(m_form1.get()); }, [this] { iDel(); },
               [this] { m_area.iAdd({}); }, [this] { m_area.iMod({}, TrayPicture::Locked); },
               [this] { unregisterHotkey(); }, [this] { registerStoredHotkey(); },
               [this] { endProgram(); }}),
      m_idle(state, m_run, *platform.systemInfo, *platform.clipboard,
             [this] { return lockWhenIdle(); }) {
    // The timer is started only by Form_Load once start-up keeps the program running, and
    // endProgram stops it.
    m_Tmr2000.setInterval(kTickMs);
    connect(&m_Tmr2000, &QTimer::timeout, this, &trayIcon::tick);
    m_platform.sessionWatch->setLeavingHandler([this] { sessionLeaving(); });
}

trayIcon::~trayIcon() { m_platform.sessionWatch->setLeavingHandler({}); }

bool trayIcon::Form_Load(QStringList arguments) {
    const bool running = m_startUp.Form_Load(std::move(arguments));
    if (running) m_Tmr2000.start();
    return running;
}

void trayIcon::showMainWindow() {
    m_form1 = std::make_unique<ui::Form1>(m_state, m_run, m_platform, *this);
    m_form1->Form_Load();
    if (m_platform.shell->startWindowState() == platform::WindowState::Minimized) {
        m_form1->showMinimized();
    } else {
        m_form1->show();
    }
    // The mark is taken after the window shows; another holder of the same base only triggers an
    // information box.
    m_openMark = storage::OpenMark::take(m_state.BasePath);
    if (m_openMark.sharedWithOthers()) {
        m_platform.dialogs->message({kAlsoOpenElsewhere.toString(),
                                     storage::kProductName.toString(),
                                     platform::MessageIcon::Information});
    }
}

bool trayIcon::IsFlashka() {
    // A missing folder ends the program at once, without saving, and callers read false as "stop".
    if (QFileInfo(m_state.AppFolder).isDir()) return true;
    endProgram();
    return false;
}

void trayIcon::tick() {
    // While the next process is taking over or the end was asked for, the tick neither redraws nor
    // locks.
    if (m_leave.leaving() || m_ended) return;
    const QIcon look = m_area.TrayTick();
    if (!m_area.iconPresent()) followMainWindow(look);
    // followMainWindow can end the program through IsFlashka, so the idle check is skipped then.
    if (!m_ended) m_idle.check();
}

void trayIcon::followMainWindow(const QIcon& look) {
    if (!m_form1 || !IsFlashka()) return;
    m_form1->clipboardLine().ShowClipboardLine();
    const Qt::WindowStates windowState = m_form1->windowState();
    // The place is stored only for a window that is neither minimized nor maximized, as pixels
    // times kTwipsPerPixel joined as "x|y"; a window at (100, 50) stores "100k|50k" for k twips
    // per pixel.
    if (!(windowState & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        const QPoint place = m_form1->pos() * ui::kTwipsPerPixel;
        m_state.SettingsSlots.setValue(
            storage::Slot::MainWindowPlace,
            QString::number(place.x()) + QLatin1Char('|') + QString::number(place.y()));
    }
    // With a password set the window keeps the program icon; otherwise it takes the tray look,
    // which blinks from tick to tick.
    m_form1->setWindowIcon(m_state.masterPasswordIsSet() ? ui::picture(ui::Picture::Program)
                                                         : look);
}

bool trayIcon::lockWhenIdle() {
    if (m_form1) {
        // An open editor or dialog holds work in progress: no lock under it.
        if (ui::otherWindowShown(m_form1.get())) return false;
        m_leave.lockIdle();
        return true;
    }
    // A tray lock only forgets the password and the process keeps running, so the idle policy is
    // told false.
    if (m_area.iconPresent()) m_leave.lockInTray();
    return false;
}

void trayIcon::sessionLeaving() {
    if (m_leave.leaving() || m_ended ||
        !storage::locksWithSession(m_platform.userStore->settingsFile())) {
        return;
    }
    // A process in the tray only forgets the password; one showing the main window goes through
    // lockBase.
    if (m_area.iconPresent()) {
        m_leave.lockInTray();
    } else {
        m_leave.lockBase();
    }
}

void trayIcon::hotkeyPressed() {
    if (m_leave.leaving()) return;
    // The hotkey toggles: from the tray it restores, from the main window it goes to the tray, and
    // with neither shown it does nothing.
    if (m_area.iconPresent()) {
        m_leave.RestoreFromTray();
    } else if (m_form1) {
        m_leave.gotomin();
    }
}

void trayIcon::showGenerator() {
    ui::Form4 generator(m_state, m_platform);
    generator.exec();
}

void trayIcon::showAbout() {
    ui::O about(m_state, m_platform, nullptr);
    about.exec();
}

void trayIcon::gotomin() { m_leave.gotomin(); }

void trayIcon::lockBase() { m_leave.lockBase(); }

void trayIcon::openBaseInNewProcess(const QString& basePath) {
    m_leave.openBaseInNewProcess(basePath);
}

bool trayIcon::orderlyExit() {
    // Once ended, the exit counts as done, so a later request does not ask about unsaved changes
    // again.
    if (m_ended) return true;
    // False when the user keeps the base after a failed save; the program then goes on running.
    if (!m_leave.mayLeaveUnsaved()) return false;
    iDel();
    // Clearing the clipboard is a setting of the base and happens only on this orderly path, not
    // on the tray menu's immediate exit.
    if (m_state.SettingsSlots.flag(storage::Slot::ClearClipboardOnExit)) {
        ClearClipboard(m_state, m_run, *m_platform.clipboard);
    }
    endProgram();
    return true;
}

bool trayIcon::registerHotkey(const QString& combination) {
    return m_hotkey.registerHotkey(combination);
}

void trayIcon::unregisterHotkey() { m_hotkey.unregisterHotkey(); }

void trayIcon::registerStoredHotkey() {
    registerHotkey(m_state.SettingsSlots.value(storage::Slot::Hotkey));
}

void trayIcon::iDel() {
    m_area.removeIcon();
    unregisterHotkey();
}

void trayIcon::endProgram() {
    // The guard makes repeated calls from the paths above close the windows and quit only once.
    if (m_ended) return;
    m_ended = true;
    m_Tmr2000.stop();
    for (QWidget* window : QApplication::topLevelWidgets()) window->close();
    m_quit();
}

}  // namespace vaultrix::shell
