#pragma once

#include <QDialog>
#include <array>

#include "platform/Platform.h"
#include "storage/AppState.h"
#include "ui/common/AppControl.h"
#include "ui/common/RunState.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QTabWidget;

namespace vaultrix::ui {

// The settings window: every setting of the open base, its master password, hint and cipher,
// the program's shortcuts, the remembered base path and the main window's fonts. Nothing
// changes until "OK", which applies everything and saves the base re-encrypted as a whole.
class Settform : public QDialog {
    Q_OBJECT
public:
    // `owner` is the main window, whose fonts the font samples start from.
    Settform(storage::AppState& state, RunState& run, platform::Platform& platform,
             AppControl& control, QWidget* owner);

    // Fills the controls from the base. False when the base names a cipher this program does not
    // know: the program has been told to end then.
    bool Form_Load();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // SettformPages.cpp: the four pages and their controls.
    void createPages();
    QWidget* createSecurityPage();
    QWidget* createClipboardPage();
    QWidget* createMiscPage();
    QWidget* createMisc2Page();
    QWidget* createTitlesFrame();
    QWidget* createFontsFrame();
    QCheckBox* checkBox(int index, const QString& text);

    // Settform.cpp: loading, the events, applying.
    void loadFonts();
    void THK_KeyDown(int keyCode, int mask);
    void THK_KeyUp();
    // Turns off, with the reason, what this session cannot do: the global hotkey, and the
    // failed-attempt actions the system does not allow.
    void markSessionLimits();
    void Txt9_Click(int index);
    void Command1_Click(int index);
    // False, with nothing changed, when the choice is refused or the base could not be saved.
    bool apply();
    void applySlots();
    void applyOutsideBase();
    void applyShortcuts();
    // Tells why the typed master password cannot key the chosen cipher; true then.
    bool passwordChoiceRefused();
    void showMessage(const QString& text, platform::MessageIcon icon);
    QString programPath() const;

    storage::AppState& m_state;
    RunState& m_run;
    platform::Platform& m_platform;
    AppControl& m_control;
    QWidget* m_owner;

    // The combination captured in THK, in slot 1's form; empty when none.
    QString m_pendingHotkey;

    QTabWidget* m_Tb = nullptr;
    QLineEdit* m_TPass = nullptr;
    QLineEdit* m_TTips = nullptr;
    QLineEdit* m_THK = nullptr;
    std::array<QCheckBox*, 23> m_Check1{};
    std::array<QComboBox*, 5> m_list1{};
    std::array<QRadioButton*, 5> m_Option1{};
    std::array<QLineEdit*, 6> m_Text9{};
    std::array<QLabel*, 12> m_Txt9{};  // Txt9(6) to Txt9(11); the first six do not exist
    QComboBox* m_Combo1 = nullptr;
    QStackedWidget* m_titlesOrFonts = nullptr;
};

}  // namespace vaultrix::ui
