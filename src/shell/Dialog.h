#pragma once

#include <QDialog>
#include <QString>

#include "platform/Platform.h"
#include "storage/AppState.h"
#include "ui/common/AppControl.h"
#include "ui/common/RunState.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;

namespace vaultrix::ui {
class PictureButton;
}

namespace vaultrix::shell {

// The master password window: the user picks a base of the base folder (or any file, or drops
// one on the list) and types its password. A right password loads the base and accepts the
// window; the caller then shows the main window. Every other way out ends the program, and so
// does the failed-attempt action once the allowed wrong passwords are used up. A new base can be
// created here too, after which the program starts anew on it.
class Dialog final : public QDialog {
    Q_OBJECT
public:
    Dialog(storage::AppState& state, ui::RunState& run, platform::Platform& platform,
           ui::AppControl& control, QWidget* parent = nullptr);

    // The program's file name without extension: "<name>.dat" is the base offered first and the
    // name proposed for a new base. The list is rebuilt with it.
    void setProgramName(const QString& name);

    // Lists the bases of the base folder (that of the current base, else the program's folder)
    // and selects the current base, else the program's own, else the empty entry.
    void FillBaseList();
    // The selected base's full path as the tooltip of the list and of the choose button.
    void ShowPathTips();
    // Refreshes the layout, Caps Lock and Num Lock indicators.
    void chl();
    // One wrong password: empties the box, logs the attempt when monitoring is on, counts it
    // and carries out the failed-attempt action once the count is due.
    void OnFailedAttempt();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void centreOnScreen();
    void watchChildEvents();
    // Slot 26 = "0" switches every tooltip off.
    bool tipsWanted() const;
    void showTip(QWidget* widget, const QString& tip);

    void onBaseSelected();
    void tryPassword();
    void chooseBase();
    void createNewBase();
    void showPasswordHint();
    void showError(const QString& text);
    void showTypedCharacters(bool shown);
    void setHintHot(bool hot);
    bool acceptsDrop(const QMimeData* data) const;
    void dropBase(const QMimeData* data);

    // Closes the window for a way out the owner was or is about to be asked for.
    void closeForGood();
    // Closes the window and asks the owner to end the program.
    void endProgram();

    storage::AppState& m_state;
    ui::RunState& m_run;
    platform::Platform& m_platform;
    ui::AppControl& m_control;
    QString m_programName;
    // The folder whose bases the list holds, ending in "/".
    QString m_baseFolder;
    // Set once the window closes for good without a login: the owner has been asked, or is
    // about to be asked, to end or restart the program, and closing must not ask again.
    bool m_leaving = false;

    QComboBox* m_Combo1 = nullptr;
    QPushButton* m_CmdBasa = nullptr;
    ui::PictureButton* m_Pn = nullptr;
    QLineEdit* m_Text1 = nullptr;
    QPushButton* m_Check1 = nullptr;
    QLabel* m_Label2 = nullptr;
    QLabel* m_Label6 = nullptr;
    QLabel* m_Label7 = nullptr;
    QLabel* m_lblPodskazka = nullptr;
    QPushButton* m_Command2 = nullptr;
    QPushButton* m_CancelButton = nullptr;
};

}  // namespace vaultrix::shell
