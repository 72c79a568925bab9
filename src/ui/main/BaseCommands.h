#pragma once

#include <QObject>
#include <functional>

#include "platform/Platform.h"
#include "storage/AppState.h"
#include "ui/common/AppControl.h"
#include "ui/common/RunState.h"
#include "ui/main/WindowMessage.h"

class QWidget;

namespace vaultrix::ui {

// What the base commands need from the rest of the main window.
struct BaseTies {
    // The lists show the records anew; the chosen section and account stay chosen.
    std::function<void()> showMergedRecords;
    // Ends this run for a new one on `basePath`, saving nothing more.
    std::function<void(const QString& basePath)> openInNewProcess;
    // The settings window changed what the lists, titles, values and comment are written in.
    std::function<void()> applyFonts;
};

// The main window's commands on the base as a whole: opening another base, creating a new one,
// saving, the backup copy, the base's properties, and the settings, the manual, the tip of the
// day and About. Every save of the window goes through saveBase.
class BaseCommands final : public QObject {
public:
    // The windows, questions and file dialogs go over `window`.
    BaseCommands(storage::AppState& state, RunState& run, platform::Platform& platform,
                 AppControl& control, QWidget* window, BaseTies ties);

    // Saves the open base and shows what came of it; when the base took none of the changes,
    // offers to keep them in a new base file instead.
    void saveBase();

    void basaop_Click();
    void createnew_Click();
    void Sav_Click();
    void Savebak_Click();
    void basainfo_Click();
    void Instr_Click();
    void SettFrm_Click();
    void sovet_Click();
    void about_Click();

private:
    // The base took none of the changes: they may go into a new base file instead.
    void offerSeparateBase(const QString& refusal);
    void restartWith(const QString& basePath);

    storage::AppState& m_state;
    RunState& m_run;
    platform::Platform& m_platform;
    AppControl& m_control;
    QWidget* m_window;
    WindowMessage m_message;
    BaseTies m_ties;
};

}  // namespace vaultrix::ui
