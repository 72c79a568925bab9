#pragma once

#include <QObject>
#include <functional>

#include "exchange/ExportProcedure.h"
#include "platform/Platform.h"
#include "storage/AppState.h"
#include "ui/main/WindowMessage.h"

class QWidget;

namespace vaultrix::ui {

// What the exchange commands need from the rest of the main window.
struct ExchangeTies {
    // Saves the open base and shows what came of it.
    std::function<void()> saveBase;
    // The lists show the records anew; the chosen section and account stay chosen.
    std::function<void()> showMergedRecords;
    // The lists show the records anew from the first section.
    std::function<void()> showRecordsAnew;
    // Ends this run for a new one on `basePath`, saving nothing more.
    std::function<void(const QString& basePath)> openInNewProcess;
};

// The main window's ways in and out of the base: the exports, importing a base or a CSV file,
// and synchronising with another base.
class ExchangeCommands final : public QObject {
public:
    // The questions and file dialogs go over `window`, which also takes the caption a
    // synchronisation leaves.
    ExchangeCommands(storage::AppState& state, platform::Platform& platform, QWidget* window,
                     ExchangeTies ties);

    void exportBase(exchange::ExportFormat format);
    void imp_Click();
    void importCsv_Click();
    void mSynCurOunt_Click();

private:
    storage::AppState& m_state;
    platform::Platform& m_platform;
    QWidget* m_window;
    WindowMessage m_message;
    ExchangeTies m_ties;
};

}  // namespace vaultrix::ui
