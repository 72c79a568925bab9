#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>

#include "generator/GeneratorTemplate.h"
#include "platform/Platform.h"
#include "storage/AppState.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace vaultrix::ui {

class PictureButton;
class StrengthBar;

// The password generator window: one password made from the window's settings or a stored
// template, the templates of the open base kept and changed, a list of passwords written to a
// file. Without a base read (the verifier slot empty) it runs stand-alone: no templates, nothing
// saved. Its owner shows it modally (exec) and, in stand-alone mode, ends the program once it
// has closed; the window never ends the process itself.
//
// The account editor's "Открыть генератор":
//     Form4 generator(state, platform, editor);
//     const QString password = generator.SaveRet();  // empty when the user made none
class Form4 final : public QDialog {
    Q_OBJECT
public:
    Form4(storage::AppState& state, platform::Platform& platform, QWidget* owner = nullptr);

    // Shows the window modally and gives the password it showed when it was closed.
    QString SaveRet();
    // The password shown when the window closed; empty before.
    QString result() const { return m_result; }
    bool isStandAlone() const { return m_standAlone; }
    // Whether the settings frame is open (the window's tall height).
    bool settingsOpen() const;

    // What the window does each time it becomes active; public so that its owner and tests can
    // run it where no window manager activates anything.
    void Form_Activate();

    // Every way of closing ends here: the chosen template is remembered and changed templates
    // are saved with the base's settings.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Form4.cpp: the controls, the keys and the settings frame.
    void createTopRow();
    void createTemplateRow();
    void createSettingsFrame();
    void Form_Load();
    bool handleKey(const QKeyEvent* key);
    void Check2_Click();
    void refreshRepeatsCaption();
    void txtL2_Change();
    void copyPassword();
    void showHelp();
    void showMessage(const QString& text, const QString& title, platform::MessageIcon icon,
                     bool systemModal = false);
    platform::MessageAnswer ask(const QString& text, const QString& title);

    // Form4Templates.cpp: generating, and choosing, saving and deleting templates.
    generator::GenerationSettings windowSettings() const;
    void showSettings(const generator::GenerationSettings& settings);
    QString generate();
    void Cmd0_Click();
    void cmbName_Click();
    void Cmd2_Click();
    void Cmd3_Click();
    void Cmd4_Click();
    void fillTemplateNames();
    bool templatesUsable() const;
    void reportTemplateChange(generator::TemplateChange change);

    // Form4List.cpp: the password list written to a file.
    void GenerateToFile();
    void setBusy(bool busy);

    storage::AppState& m_state;
    platform::Platform& m_platform;
    bool m_standAlone = false;
    // Set while the window fills its template box, so that filling it chooses nothing.
    bool m_filling = false;
    // Set while a password list is written: the window takes no command and does not close.
    bool m_busy = false;
    // Whether the activation that asks for a first template has been made.
    bool m_activated = false;
    QString m_result;

    QLineEdit* m_Res = nullptr;
    PictureButton* m_Img0 = nullptr;
    QToolButton* m_Check2 = nullptr;
    QLabel* m_Label5 = nullptr;
    QLineEdit* m_Text1 = nullptr;
    QComboBox* m_cmbName = nullptr;
    std::array<QPushButton*, 5> m_Cmd{};
    QFrame* m_Label7 = nullptr;
    StrengthBar* m_strength = nullptr;  // the strength of the password in Res
    QGroupBox* m_Frame1 = nullptr;
    std::array<QPushButton*, 5> m_chkL{};  // chkL(1) to chkL(4); 0 is not used
    QComboBox* m_cmbLen = nullptr;
    std::array<QLineEdit*, 3> m_txtL{};
};

}  // namespace vaultrix::ui
