#pragma once

#include <QString>

#include "platform/Platform.h"

class QWidget;

namespace vaultrix::ui {

// A clicked field value opened by its class (see classifyLink): addresses and paths through the
// desktop, instant-messaging numbers as their web page, mail addresses as "mailto:", programs as
// a command line without a shell. The field's title script runs afterwards where its class asks
// for one. Failures are shown to the user: `caption` titles the failure of an address or a path,
// as the window that opened it is called.
void openField(const QString& text, const QString& title, platform::Platform& platform,
               QWidget* owner, const QString& caption);

}  // namespace vaultrix::ui
