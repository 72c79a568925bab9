#include "ui/main/PlacedButton.h"

namespace vaultrix::ui {

PictureButton* placedButton(QWidget* parent, const QString& name, const QString& tip,
                            const QRect& place, Picture picture) {
    auto* button = new PictureButton(name, parent);
    button->setGeometry(place);
    button->setToolTip(tip);
    button->setPicture(ui::picture(picture));
    return button;
}

}  // namespace vaultrix::ui
