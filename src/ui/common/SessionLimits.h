#pragma once

#include <QStringView>
#include <QWidget>

// What a window says where the session cannot do what one of its controls offers: the control
// stays where it is, visibly off, and its tooltip tells why.
namespace vaultrix::ui {

inline constexpr QStringView kNoGlobalHotkeys =
    u"Недоступно в этом сеансе: глобальные сочетания клавиш работают только в сеансе X11";
inline constexpr QStringView kNoTypingIntoOthers =
    u"Недоступно в этом сеансе: вводить текст в другие программы можно только в сеансе X11";
inline constexpr QStringView kNoNotificationArea =
    u"Недоступно в этом сеансе: нет области уведомлений (трея)";
inline constexpr QStringView kNoSessionAction =
    u"Недоступно: система не разрешает программе это действие (logind)";

inline void markUnavailable(QWidget* control, QStringView reason) {
    control->setEnabled(false);
    control->setToolTip(reason.toString());
}

}  // namespace vaultrix::ui
