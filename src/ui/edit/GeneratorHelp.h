#pragma once

#include <QString>
#include <QStringView>

namespace vaultrix::ui {

inline constexpr QStringView kGeneratorHelpCaption = u"Генератор паролей - справка";

// What F1 in the generator window shows: where templates live and how a mask is written.
QString generatorHelpText();

}  // namespace vaultrix::ui
