#pragma once

#include <QRect>
#include <QString>

#include "ui/common/Icons.h"
#include "ui/common/PictureButton.h"

namespace vaultrix::ui {

// A picture button of the main window at its designed place, with its tip.
PictureButton* placedButton(QWidget* parent, const QString& name, const QString& tip,
                            const QRect& place, Picture picture);

}  // namespace vaultrix::ui
