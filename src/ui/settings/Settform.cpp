/*
 * Implements the settings dialog. Form_Load fills the controls from the settings slots and the
 * platform, and must run before the dialog is shown; it returns false and ends the program when
 * the stored cipher is unknown. OK runs apply: it checks the password choice and the hotkey, then
 * saves the base through changeMasterKey, which writes the controls into the slots by way of
 * applySlots. Only after a successful save does applyOutsideBase register the hotkey, write or
 * remove the shortcuts and handle the remembered path. An event filter turns keys in the hotkey
 * box into captures and clicks on the font samples into font choices.
 */
#include "ui/settings/Settform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>

#include "storage/GetSettings.h"
#include "storage/LastPath.h"
#include "storage/MasterKeyChange.h"
#include "storage/MasterPasswordRule.h"
#include "storage/ProductInfo.h"
#include "storage/SaveNotice.h"
#include "storage/StorableText.h"
#include "ui/common/SaveResultShown.h"
#include "ui/common/SessionLimits.h"
#include "ui/common/WindowLook.h"
#include "ui/common/WindowLookFollower.h"
#include "ui/settings/HotkeyCapture.h"
#include "ui/settings/ProgramShortcuts.h"

namespace vaultrix::ui {

namespace {

using storage::Slot;

// The slot stores seconds while the list index counts minutes. Example: 300 seconds selects index
// 5, and index 5 saves 300.
constexpr int kSecondsPerMinute = 60;
// Number of default title boxes, matched against the "|"-separated entries of the default titles
// slot.
constexpr int kTitleCount = 6;

// The check boxes that show and set one flag slot each.
struct FlagBox {
    int box;
    Slot slot;
};
// Form_Load and applySlots both walk this table, so a box added here is loaded and saved alike.
constexpr std::array<FlagBox, 12> kFlagBoxes{{
    {0, Slot::HidePasswords},
    {2, Slot::LogFailedAttempts},
    {4, Slot::ClearClipboardOnExit},
    {5, Slot::ClearClipboardOnMinimise},
    {6, Slot::ShowClipboardLine},
    {7, Slot::ClearOnlyOwnClipboard},
    {13, Slot::ClearClipboardOnLock},
    {14, Slot::ShowTooltips},
    {18, Slot::MinimiseToTray},
    {19, Slot::LockOnMinimise},
    {20, Slot::SkipBackupWithoutPassword},
    {21, Slot::ConfirmSync},
}};

// The shortcut check boxes and the folders they stand for.
struct ShortcutBox {
    int box;
    platform::SpecialFolder folder;
};
constexpr std::array<ShortcutBox, 3> kShortcutBoxes{{
    {15, platform::SpecialFolder::Startup},
    {16, platform::SpecialFolder::Desktop},
    {17, platform::SpecialFolder::StartMenu},
}};

// The main window's controls whose fonts the samples Txt9(11) down to Txt9(7) start from.
constexpr std::array<const char*, 5> kSampledControls{"Combo1", "List1", "Text4(0)", "Text1(0)",
                                                      "Text2"};
// Sample 6 takes the buttons' font from the settings, while samples 11 down to 7 copy the main
// window's controls.
constexpr int kButtonsSample = 6;
constexpr int kFirstSample = 11;

// A check box set from a slot is ticked by "1" and cleared by "0"; anything else leaves it.
void showFlag(QCheckBox* box, const QString& value) {
    // Any other value, an empty slot among them, leaves the box as it is.
    if (value == u"1") box->setChecked(true);
    if (value == u"0") box->setChecked(false);
}

QString flagText(const QCheckBox* box) {
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void selectNumber(QComboBox* list, int index) {
    if (index >= 0 && index < list->count()) list->setCurrentIndex(index);
}

// Stores "-1" for a bold or italic font and "0" otherwise.
QString styleText(bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); }

}  // namespace

Settform::Settform(storage::AppState& state, RunState& run, platform::Platform& platform,
                   AppControl& control, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint),
      m_state(state),
      m_run(run),
      m_platform(platform),
      m_control(control),
      m_owner(owner) {
    setObjectName(QStringLiteral("Settform"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    createPages();
    m_Tb->setCurrentIndex(0);
    // Changing the password is what the window is opened for most.
    m_TPass->setFocus();
    // Flat combo styling is undone when the dialog finishes.
    for (QComboBox* list : m_list1) MakeComboFlat(list);
    MakeComboFlat(m_Combo1);
    setWindowTitle(QStringLiteral("Настройки - ") + storage::kProductName.toString());
    followWindowLook(this, state.SettingsSlots);
    connect(this, &QDialog::finished, this, [this] {
        for (QComboBox* list : m_list1) RemoveComboFlat(list);
        RemoveComboFlat(m_Combo1);
    });
}

bool Settform::Form_Load() {
    const storage::SettingsSlots& settings = m_state.SettingsSlots;
    // The list's items carry the cipher codes as data; a stored code that matches none of them is
    // a fatal error.
    const int cipher = m_list1[3]->findData(settings.value(Slot::Algorithm));
    if (cipher < 0) {
        showMessage(storage::kCriptErrorText.toString(), platform::MessageIcon::Error);
        m_control.endProgram();
        return false;
    }
    m_list1[3]->setCurrentIndex(cipher);
    // The password box stays empty for a base without a master password.
    if (m_state.masterPasswordIsSet()) m_TPass->setText(m_state.MasterPassword.toQString());
    m_TTips->setText(settings.value(Slot::PasswordHint));
    // selectNumber ignores an index outside the list, so an out-of-range stored value leaves the
    // list's current choice.
    selectNumber(m_list1[0], settings.number(Slot::LockIdleSeconds, 0) / kSecondsPerMinute);

    const QString backupDays = settings.value(Slot::BackupDays);
    // An empty backup slot means backups are off, and the list then shows 0.
    m_Check1[1]->setChecked(!backupDays.isEmpty());
    selectNumber(m_list1[4], backupDays.isEmpty() ? 0 : settings.number(Slot::BackupDays, 0));
    const int action = settings.number(Slot::AttemptAction, 0);
    if (action >= 0 && action < int(m_Option1.size())) m_Option1[action]->setChecked(true);
    selectNumber(m_list1[1], settings.number(Slot::AllowedFailedAttempts, 0));

    const QStringList titles = settings.value(Slot::DefaultTitles).split(u'|');
    for (int k = 0; k < kTitleCount; ++k) {
        if (!titles.value(k).isEmpty()) m_Text9[k]->setText(titles.value(k));
    }

    const QString hotkey = settings.value(Slot::Hotkey);
    // A stored hotkey that is not registered now is neither shown nor taken into m_pendingHotkey,
    // the value applySlots writes back to the slot.
    if (hotkey.contains(u'+') && m_run.HotkeyRegistered) {
        m_THK->setText(hotkeyDisplay(hotkey));
        m_pendingHotkey = hotkey;
    }
    // The confirmations are read only when the slot holds a "|"; its five subfields set boxes 8 to
    // 12.
    if (settings.value(Slot::Confirmations).contains(u'|')) {
        for (int k = 0; k < 5; ++k)
            showFlag(m_Check1[8 + k], settings.subField(Slot::Confirmations, k));
    }
    for (const FlagBox& flag : kFlagBoxes) showFlag(m_Check1[flag.box], settings.value(flag.slot));
    // The box of slot 26 follows the slot's own rule: only "0" switches tooltips off.
    m_Check1[14]->setChecked(settings.flag(Slot::ShowTooltips));
    // The hotkey box is usable unless minimising to the tray is explicitly "0".
    m_THK->setEnabled(settings.value(Slot::MinimiseToTray) != u"0");
    markSessionLimits();

    for (const ShortcutBox& shortcut : kShortcutBoxes) {
        const QString path = programShortcutPath(*m_platform.specialFolders, shortcut.folder);
        // A desktop without this folder gets no box for it.
        m_Check1[shortcut.box]->setVisible(!path.isEmpty());
        // The box is ticked when the shortcut file already exists.
        m_Check1[shortcut.box]->setChecked(!path.isEmpty() && QFileInfo::exists(path));
    }
    selectNumber(m_list1[2], settings.number(Slot::ClipboardIdleSeconds, 0));
    // Box 22 shows whether a last path is remembered in the settings file.
    m_Check1[22]->setChecked(storage::hasLastPath(m_platform.userStore->settingsFile()));
    m_Combo1->setCurrentIndex(0);
    loadFonts();
    return true;
}

void Settform::loadFonts() {
    // Example: i = 0 copies "Combo1" into sample 11, and i = 4 copies "Text2" into sample 7.
    // Controls the main window lacks leave their sample unchanged.
    for (int i = 0; i < int(kSampledControls.size()); ++i) {
        const QWidget* control =
            m_owner ? m_owner->findChild<QWidget*>(QLatin1String(kSampledControls[i])) : nullptr;
        if (control) {
            applyFontStyle(
                m_Txt9[kFirstSample - i],
                {control->font().family(), control->font().bold(), control->font().italic()});
        }
    }
    if (const auto buttons = fontStyle(m_state.SettingsSlots, FontEntry::Buttons))
        applyFontStyle(m_Txt9[kButtonsSample], *buttons);
}

bool Settform::eventFilter(QObject* watched, QEvent* event) {
    // Every key press and release in the hotkey box is consumed, so the line edit never types it;
    // its other events go on unfiltered.
    if (watched == m_THK) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            THK_KeyDown(hotkeyKeyCode(key->key()), hotkeyMask(key->modifiers()));
            return true;
        }
        if (event->type() == QEvent::KeyRelease) {
            THK_KeyUp();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // Clicks on samples 6 to 11 open the font dialog for that sample.
        for (int k = kButtonsSample; k <= kFirstSample; ++k) {
            if (watched == m_Txt9[k]) {
                Txt9_Click(k);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Settform::THK_KeyDown(int keyCode, int mask) {
    // The current registration is dropped as soon as capture begins; applyOutsideBase registers
    // the new combination after a successful save.
    if (m_run.HotkeyRegistered) {
        m_control.unregisterHotkey();
        m_run.HotkeyRegistered = false;
    }
    const HotkeyCapture capture = captureKey(keyCode, mask);
    m_THK->setText(capture.shown);
    m_pendingHotkey = capture.pending;
}

void Settform::THK_KeyUp() {
    // Example: holding Ctrl shows "Ctrl + ", and releasing it without another key clears both the
    // box and the pending text.
    if (!isModifiersOnly(m_THK->text())) return;
    m_THK->clear();
    m_pendingHotkey.clear();
}

void Settform::Txt9_Click(int index) {
    QLabel* sample = m_Txt9[index];
    const QFont chosen = ChooseFontDialog(*m_platform.dialogs, sample->font(),
                                          QStringLiteral("Шрифт - ") + sample->text(), this);
    applyFontStyle(sample, {chosen.family(), chosen.bold(), chosen.italic()});
}

void Settform::Command1_Click(int index) {
    // Button 1 cancels; any other button applies, and the dialog closes only when applying
    // succeeds.
    if (index == 1) {
        reject();
        return;
    }
    if (apply()) accept();
}

bool Settform::apply() {
    // The order is password rule, then hotkey, then save, so a refusal stops before anything
    // changes.
    if (passwordChoiceRefused()) return false;
    if (const QString refusal = hotkeyRefusal(m_pendingHotkey, m_THK->text()); !refusal.isEmpty()) {
        showMessage(refusal, platform::MessageIcon::Warning);
        m_THK->setFocus();
        return false;
    }
    // A base that cannot be saved keeps its old password and cipher, in memory and on disk, and
    // nothing else of the window's changes either.
    const storage::SaveResult saved = storage::changeMasterKey(
        m_state, m_TPass->text(), m_list1[3]->currentData().toString(), [this] { applySlots(); });
    if (saved.status != storage::SaveStatus::Saved) {
        showReadOnlyCaption(saved, this);
        QString text = QStringLiteral(
            "Не удалось сохранить базу; пароль, шифр и настройки "
            "остались прежними.");
        if (const QString cause = storage::saveFailureCause(saved); !cause.isEmpty())
            text += u'\n' + cause;
        showMessage(text, platform::MessageIcon::Error);
        return false;
    }
    // The save result is reported only on success; a failure was reported above with its cause.
    showSaveResult(saved, *m_platform.dialogs, this);
    // The hotkey, shortcuts and remembered path change only once the base is saved.
    applyOutsideBase();
    return true;
}

bool Settform::passwordChoiceRefused() {
    const QString code = m_list1[3]->currentData().toString();
    const QString password = m_TPass->text();
    // The key the base already has is not made anew: it stays as it opened.
    if (code == m_state.SettingsSlots.value(Slot::Algorithm) && password == m_state.MasterPassword)
        return false;
    // An empty refusal means the new cipher and password are acceptable.
    const QString refusal = storage::masterPasswordRefusal(code, password);
    if (refusal.isEmpty()) return false;
    showMessage(refusal, platform::MessageIcon::Warning);
    return true;
}

void Settform::applySlots() {
    storage::SettingsSlots& settings = m_state.SettingsSlots;
    settings.setValue(Slot::PasswordHint, storage::storableText(m_TTips->text()));
    // Example: list index 5 stores 300 seconds.
    settings.setNumber(Slot::LockIdleSeconds, m_list1[0]->currentIndex() * kSecondsPerMinute);
    // Unticked stores an empty string, which Form_Load reads as backups off.
    settings.setValue(Slot::BackupDays, m_Check1[1]->isChecked()
                                            ? QString::number(m_list1[4]->currentIndex())
                                            : QString());
    settings.setNumber(Slot::AllowedFailedAttempts, m_list1[1]->currentIndex());
    for (int k = 0; k < int(m_Option1.size()); ++k) {
        // Each checked option overwrites the slot, so the last checked one is what remains.
        if (m_Option1[k]->isChecked()) settings.setNumber(Slot::AttemptAction, k);
    }
    // An empty pending text clears the stored hotkey.
    settings.setValue(Slot::Hotkey, m_pendingHotkey);

    QStringList titles;
    for (const QLineEdit* title : m_Text9) titles << storage::storableText(title->text());
    settings.setValue(Slot::DefaultTitles, titles.join(u'|'));
    QString confirmations;
    // Each box adds "1|" or "0|", giving for example "1|0|1|1|0|". The text always holds a "|", so
    // Form_Load reads it back.
    for (int k = 0; k < 5; ++k) confirmations += flagText(m_Check1[8 + k]) + u'|';
    settings.setValue(Slot::Confirmations, confirmations);
    for (const FlagBox& flag : kFlagBoxes)
        settings.setValue(flag.slot, flagText(m_Check1[flag.box]));
    settings.setValue(Slot::ClipboardIdleSeconds, m_list1[2]->currentText());

    QString fonts;
    // Samples are written from 11 down to 6. Each entry is family, "|", bold, "|", italic, ended
    // by character 1; a bold, non-italic font gives its family followed by "|-1|0".
    for (int k = kFirstSample; k >= kButtonsSample; --k) {
        const QFont font = m_Txt9[k]->font();
        fonts += font.family() + u'|' + styleText(font.bold()) + u'|' + styleText(font.italic()) +
                 QChar(1);
    }
    settings.setValue(Slot::Fonts, fonts);
}

void Settform::applyOutsideBase() {
    // HotkeyRegistered records whether the system accepted the combination.
    if (!m_pendingHotkey.isEmpty())
        m_run.HotkeyRegistered = m_control.registerHotkey(m_pendingHotkey);
    applyShortcuts();
    const QString settingsFile = m_platform.userStore->settingsFile();
    // The shortcut and remembered-path steps are conveniences of the desktop: a folder that
    // cannot be written leaves them as they were, unreported.
    if (m_Check1[22]->isChecked()) {
        storage::writeLastPath(settingsFile, m_state.BasePath, m_state.ProgramKey);
    } else if (storage::hasLastPath(settingsFile)) {
        storage::removeLastPath(settingsFile);
    }
}

void Settform::applyShortcuts() {
    const QString program = programPath();
    for (const ShortcutBox& shortcut : kShortcutBoxes) {
        const QString path = programShortcutPath(*m_platform.specialFolders, shortcut.folder);
        // Folders the platform lacks are skipped, matching the boxes Form_Load hides.
        if (path.isEmpty()) continue;
        if (m_Check1[shortcut.box]->isChecked()) {
            writeProgramShortcut(
                path, program, m_state.AppFolder,
                m_platform.specialFolders->installedMenuEntry(storage::kDesktopId.toString()));
        } else if (QFileInfo::exists(path)) {
            // Unticking a box deletes an existing shortcut; a box that was never ticked deletes
            // nothing.
            QFile::remove(path);
        }
    }
}

void Settform::markSessionLimits() {
    if (!m_platform.hotkeys->canRegister()) markUnavailable(m_THK, kNoGlobalHotkeys);
    const platform::SessionActions& actions = *m_platform.sessionActions;
    // A stored choice the session cannot carry out stays chosen: the base keeps it for a session
    // that can.
    const std::array<std::pair<int, bool>, 3> offered{
        {{1, actions.canReboot()}, {2, actions.canPowerOff()}, {3, actions.canLockSession()}}};
    for (const auto& [option, can] : offered) {
        if (!can) markUnavailable(m_Option1[option], kNoSessionAction);
    }
}

void Settform::showMessage(const QString& text, platform::MessageIcon icon) {
    platform::MessageRequest request;
    request.text = text;
    // Messages carry the dialog's title and sit over the dialog.
    request.title = windowTitle();
    request.icon = icon;
    request.owner = this;
    m_platform.dialogs->message(request);
}

// The running executable is the program the shortcuts start.
QString Settform::programPath() const { return QCoreApplication::applicationFilePath(); }

}  // namespace vaultrix::ui
