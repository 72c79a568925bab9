#include "ui/common/PictureButton.h"

#include <QMouseEvent>

namespace vaultrix::ui {

namespace {

constexpr int kPictureSide = 16;
// Room for the pressed border, kept free while the button is up so the picture never shifts.
constexpr int kBorder = 1;

}  // namespace

PictureButton::PictureButton(const QString& name, QWidget* parent) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setLineWidth(kBorder);
    showPressed(false);
    resize(kPictureSide + 2 * kBorder, kPictureSide + 2 * kBorder);
}

void PictureButton::setPicture(const QIcon& picture) {
    m_picture = picture;
    showPicture();
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) showPressed(true);
    event->accept();
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool over = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        showPressed(false);
        if (over) emit released();
    } else if (event->button() == Qt::RightButton && over) {
        emit rightReleased(event->globalPosition().toPoint());
    }
    event->accept();
}

void PictureButton::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    showPicture();
}

void PictureButton::showPressed(bool pressed) {
    // A frame takes its room through the contents margins, counted outwards from the current
    // contents: so the margin goes before the frame comes, and comes back after it went. The
    // picture keeps its place either way.
    if (pressed) {
        setContentsMargins(0, 0, 0, 0);
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
    } else {
        setFrameStyle(QFrame::NoFrame);
        setContentsMargins(kBorder, kBorder, kBorder, kBorder);
    }
}

void PictureButton::showPicture() {
    const QSize room = contentsRect().size();
    const int side = qMax(0, qMin(room.width(), room.height()));
    setPixmap(m_picture.pixmap(QSize(side, side), devicePixelRatio()));
}

}  // namespace vaultrix::ui
