#pragma once

#include <QIcon>
#include <QLabel>

namespace vaultrix::ui {

// A picture that acts as a button: it looks pressed (a thin border) while the left button is
// held on it and acts when the left button is released over it. The picture fills the button
// inside a one-pixel margin kept for that border: 16 by 16 pixels at the button's own size,
// larger or smaller when the caller sizes the button otherwise. A disabled button shows the
// picture greyed and sends nothing.
class PictureButton : public QLabel {
    Q_OBJECT
public:
    explicit PictureButton(const QString& name, QWidget* parent = nullptr);

    void setPicture(const QIcon& picture);
    QIcon picture() const { return m_picture; }

signals:
    // The left button was released over the picture.
    void released();
    // The right button was released over the picture, at this global position.
    void rightReleased(QPoint globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showPressed(bool pressed);
    // Draws the picture again at the size the button has now.
    void showPicture();

    QIcon m_picture;
};

}  // namespace vaultrix::ui
