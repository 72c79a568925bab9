/*
 * Builds the icon's context menu once and wires its entries to the TrayActions callbacks; the
 * platform tray reports clicks back through a handler that the destructor clears. The
 * once-a-second TrayTick reads the password check from the shared AppState, picks the look and
 * whether the lock entry shows, and pushes both to the tray while the icon is shown. iAdd, iMod
 * and removeIcon keep m_iconPresent in step with the tray, and TrayTick relies on that flag to
 * decide whether to touch the tray at all.
 */
#include "shell/TrayArea.h"

#include <QMenu>

#include "storage/GetSettings.h"
#include "storage/ProductInfo.h"
#include "ui/common/Icons.h"

namespace vaultrix::shell {

namespace {

QIcon trayPicture(TrayPicture picture) {
    return ui::picture(picture == TrayPicture::Verified ? ui::Picture::Program
                                                        : ui::Picture::ProgramLocked);
}

// An empty tip falls back to the product name, so the icon never gets a blank tooltip.
QString tipOrName(const QString& tip) {
    return tip.isEmpty() ? storage::kProductName.toString() : tip;
}

}  // namespace

TrayArea::TrayArea(const storage::AppState& state, platform::TrayIcon& tray, platform::Shell& shell,
                   TrayActions actions)
    : m_state(state), m_tray(tray), m_shell(shell), m_actions(std::move(actions)) {
    createMenu();
    m_tray.setClickHandler([this](platform::TrayClick click) { clicked(click); });
}

// The handler captures this, and the menu is owned here, so both are detached before the object
// and m_pMnuR go away.
TrayArea::~TrayArea() {
    m_tray.setClickHandler({});
    m_tray.setMenu(nullptr);
}

void TrayArea::createMenu() {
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
    // The loop runs over the eight slots of m_pMnu, so the captions must keep that count; a "-"
    // caption becomes a separator, so entries 2 and 6 get no triggered handler.
    for (int i = 0; i < int(m_pMnu.size()); ++i) {
        QAction* action =
            captions.at(i) == u'-' ? m_pMnuR->addSeparator() : m_pMnuR->addAction(captions.at(i));
        action->setObjectName(QStringLiteral("pMnu(%1)").arg(i));
        m_pMnu[i] = action;
    }
    // The menu is the connection's context, so every connection ends when the menu is destroyed.
    const auto on = [this](int entry, std::function<void()> action) {
        QObject::connect(m_pMnu[entry], &QAction::triggered, m_pMnuR.get(), std::move(action));
    };
    on(0, [this] { m_actions.restore(); });
    on(1, [this] { m_actions.showGenerator(); });
    on(3, [this] { m_actions.lock(); });
    on(4, [this] { m_shell.open(storage::kProductPage.toString()); });
    // Without a page of the program's the entry would lead nowhere.
    m_pMnu[4]->setVisible(!storage::kProductPage.isEmpty());
    on(5, [this] { m_actions.showAbout(); });
    // "Выход" here ends at once: what is pending was saved when the main window left.
    on(7, [this] { m_actions.exit(); });
    m_tray.setMenu(m_pMnuR.get());
}

bool TrayArea::iAdd(const QString& tip) {
    if (!m_tray.show(trayPicture(TrayPicture::Locked), tipOrName(tip))) return false;
    m_iconPresent = true;
    return true;
}

void TrayArea::iMod(const QString& tip, TrayPicture picture) {
    m_tray.update(trayPicture(picture), tipOrName(tip));
    m_iconPresent = true;
}

void TrayArea::removeIcon() {
    m_tray.hide();
    m_iconPresent = false;
}

void TrayArea::clicked(platform::TrayClick click) {
    // A click delivered while another is still being handled, for instance during restore, is
    // dropped rather than queued.
    if (m_busy) return;
    m_busy = true;
    // The menu of the right button is opened by the notification area itself.
    if (m_actions.programFolderPresent() && click == platform::TrayClick::Left) {
        m_actions.restore();
    }
    m_busy = false;
}

QIcon TrayArea::TrayTick() {
    const bool verified = storage::CheckMasterPassword(m_state) == storage::PasswordCheck::Right;
    // The flag flips on every call, so an open base without a password alternates between the two
    // looks from one tick to the next.
    m_blink = !m_blink;
    QString tip = storage::kProductName.toString();
    TrayPicture picture = verified ? TrayPicture::Verified : TrayPicture::Locked;
    // With a password set, or a base not verified, the look follows verification and the lock
    // entry shows only when verified.
    if (m_state.masterPasswordIsSet() || !verified) {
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
        if (!m_tray.isAvailable()) {
            m_trayMissing = true;
        } else if (m_trayMissing) {
            iAdd(tip);
            m_trayMissing = false;
        }
    }
    // Returned even when no icon is shown, so the caller can give the same look to the main
    // window.
    return trayPicture(picture);
}

}  // namespace vaultrix::shell
