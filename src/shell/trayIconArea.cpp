/*
 * Builds the tray menu, shows, updates and hides the notification-area icon, binds the global
 * hotkey and runs the per-tick refresh of icon and window. createTrayMenu fills m_pMnu by index,
 * and later code relies on fixed slots: 3 is the lock entry that TrayTick shows or hides, 7 ends
 * the program. m_iconPresent, set by iAdd and iMod and cleared by iDel, decides whether a hotkey
 * press or a tick works on the icon or on the main window. iDel also releases the hotkey, so
 * whoever brings the icon back must register it again. createTrayMenu has to run before TrayTick,
 * which writes to m_pMnu[3].
 */
#include <QMenu>

#include "shell/HotKeyMod.h"
#include "shell/trayIcon.h"
#include "storage/ProductInfo.h"
#include "ui/auxiliary/O.h"
#include "ui/common/Icons.h"
#include "ui/common/Twips.h"
#include "ui/edit/Form4.h"
#include "ui/main/ClipboardLine.h"
#include "ui/main/Form1.h"

// The notification-area icon, its menu, the global hotkey and the first half of the one-second
// tick.
namespace vaultrix::shell {

namespace {

// Verified maps to the program picture; any other value maps to the locked one.
QIcon trayPicture(TrayPicture picture) {
    return ui::picture(picture == TrayPicture::Verified ? ui::Picture::Program
                                                        : ui::Picture::ProgramLocked);
}

// An empty tip falls back to the product name, so the icon never gets an empty tooltip.
QString tipOrName(const QString& tip) {
    return tip.isEmpty() ? storage::kProductName.toString() : tip;
}

}  // namespace

void trayIcon::createTrayMenu() {
    m_pMnuR = std::make_unique<QMenu>();
    m_pMnuR->setObjectName(QStringLiteral("pMnuR"));
    const QStringList captions{storage::kProductName.toString(),
                               QStringLiteral("Генератор паролей"),
                               QStringLiteral("-"),
                               QStringLiteral("Блокировать"),
                               QStringLiteral("Сайт программы"),
                               QStringLiteral("О..."),
                               QStringLiteral("-"),
                               QStringLiteral("Выход")};
    // The slot count comes from m_pMnu while the text comes from captions.at(i), so each slot i
    // takes the i-th caption, and the handlers below rely on that order.
    for (int i = 0; i < int(m_pMnu.size()); ++i) {
        // A bare "-" caption becomes a separator, so slots 2 and 6 hold separators and get no
        // handler.
        QAction* action =
            captions.at(i) == u'-' ? m_pMnuR->addSeparator() : m_pMnuR->addAction(captions.at(i));
        action->setObjectName(QStringLiteral("pMnu(%1)").arg(i));
        m_pMnu[i] = action;
    }
    connect(m_pMnu[0], &QAction::triggered, this, [this] { m_leave.RestoreFromTray(); });
    connect(m_pMnu[1], &QAction::triggered, this, [this] {
        // The generator dialog is modal: exec returns once it is closed, and the dialog is
        // destroyed when the lambda returns.
        ui::Form4 generator(m_state, m_platform);
        generator.exec();
    });
    connect(m_pMnu[3], &QAction::triggered, this, [this] { m_leave.lockInTray(); });
    connect(m_pMnu[4], &QAction::triggered, this,
            [this] { m_platform.shell->open(storage::kProductPage.toString()); });
    // Without a page of the program's the entry would lead nowhere.
    m_pMnu[4]->setVisible(!storage::kProductPage.isEmpty());
    connect(m_pMnu[5], &QAction::triggered, this, [this] {
        ui::O about(m_state, m_platform, nullptr);
        about.exec();
    });
    // "Выход" here ends at once: what is pending was saved when the main window left.
    connect(m_pMnu[7], &QAction::triggered, this, [this] {
        // The icon and the hotkey are released before the program ends.
        iDel();
        endProgram();
    });
    m_platform.trayIcon->setMenu(m_pMnuR.get());
}

bool trayIcon::iAdd(const QString& tip) {
    // The icon always first appears with the locked picture; the next TrayTick's iMod sets the
    // real one. If show fails, m_iconPresent stays as it was.
    if (!m_platform.trayIcon->show(trayPicture(TrayPicture::Locked), tipOrName(tip))) {
        return false;
    }
    m_iconPresent = true;
    return true;
}

void trayIcon::iMod(const QString& tip, TrayPicture picture) {
    m_platform.trayIcon->update(trayPicture(picture), tipOrName(tip));
    // m_iconPresent is set even when no icon had been added before.
    m_iconPresent = true;
}

void trayIcon::iDel() {
    m_platform.trayIcon->hide();
    unregisterHotkey();
    m_iconPresent = false;
}

void trayIcon::trayClicked(platform::TrayClick click) {
    // A click that arrives while an earlier one is still being handled is dropped.
    if (m_busy) return;
    m_busy = true;
    // The menu of the right button is opened by the notification area itself.
    if (IsFlashka() && click == platform::TrayClick::Left) m_leave.RestoreFromTray();
    m_busy = false;
}

bool trayIcon::registerHotkey(const QString& combination) {
    // Short-circuit: if the slot text yields no combination, or the platform cannot register,
    // nothing is attempted and HotkeyRegistered becomes false.
    const std::optional<HotkeyChoice> hotkey = hotkeyFromSlot(combination);
    m_run.HotkeyRegistered =
        hotkey && m_platform.hotkeys->canRegister() &&
        m_platform.hotkeys->registerHotkey(hotkey->modifiers, hotkey->virtualKey);
    return m_run.HotkeyRegistered;
}

void trayIcon::unregisterHotkey() {
    m_platform.hotkeys->unregisterHotkey();
    m_run.HotkeyRegistered = false;
}

void trayIcon::registerStoredHotkey() {
    registerHotkey(m_state.SettingsSlots.value(storage::Slot::Hotkey));
}

void trayIcon::hotkeyPressed() {
    if (m_leave.leaving()) return;
    // With an icon the press restores the window; with only a window it goes through the minimise
    // path; with neither it does nothing.
    if (m_iconPresent) {
        m_leave.RestoreFromTray();
    } else if (m_form1) {
        m_leave.gotomin();
    }
}

void trayIcon::TrayTick() {
    const bool verified = storage::CheckMasterPassword(m_state) == storage::PasswordCheck::Right;
    // m_blink flips on every tick, so the blinking picture alternates from one tick to the next.
    m_blink = !m_blink;
    const bool passwordSet = m_state.masterPasswordIsSet();
    QString tip = storage::kProductName.toString();
    TrayPicture picture = verified ? TrayPicture::Verified : TrayPicture::Locked;
    // Only an open base without a password (verified, passwordSet false) takes the else branch.
    // There the tip gains a warning and the lock entry is hidden, because there is nothing to
    // lock.
    if (passwordSet || !verified) {
        m_pMnu[3]->setVisible(verified);
    } else {
        // An open base without a password: the icon blinks so that this is noticed.
        tip += QStringLiteral(" - пароль не задан!");
        picture = m_blink ? TrayPicture::Locked : TrayPicture::Verified;
        m_pMnu[3]->setVisible(false);
    }

    if (m_iconPresent) {
        iMod(tip, picture);
        // A restarted tray host has forgotten the icon: give it again once the host is back.
        if (!m_platform.trayIcon->isAvailable()) {
            m_trayMissing = true;
        } else if (m_trayMissing) {
            iAdd(tip);
            m_trayMissing = false;
        }
        return;
    }
    if (!m_form1 || !IsFlashka()) return;
    m_form1->clipboardLine().ShowClipboardLine();
    const Qt::WindowStates windowState = m_form1->windowState();
    if (!(windowState & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        // The place is stored as "x|y" in twips, and only when the window is neither minimised nor
        // maximised, so those states never overwrite the normal place.
        const QPoint place = m_form1->pos() * ui::kTwipsPerPixel;
        m_state.SettingsSlots.setValue(
            storage::Slot::MainWindowPlace,
            QString::number(place.x()) + QLatin1Char('|') + QString::number(place.y()));
    }
    // Without a password the window icon follows the same blinking picture as the tray.
    m_form1->setWindowIcon(passwordSet ? ui::picture(ui::Picture::Program) : trayPicture(picture));
}

}  // namespace vaultrix::shell
