#pragma once

#include <QGuiApplication>

namespace vaultrix::ui {

// The busy pointer for as long as it lives: a step that may take a second on a large base (an
// export, a synchronisation, a save) shows that the window is working, not hung.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace vaultrix::ui
