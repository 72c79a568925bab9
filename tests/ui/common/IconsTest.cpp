/*
 * Renders every Picture value at 16 by 16 pixels. Each must have enough opaque pixels, differ from
 * every other picture and raise no warning while drawn. A temporary message handler collects the
 * warnings and is then swapped back for the previous handler.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QPixmap>

#include "ui/common/Icons.h"

namespace vaultrix::ui {
namespace {

// allPictures walks enum values 0 through this one, so it must name the last enumerator or the
// later ones go untested.
constexpr Picture kLastPicture = Picture::Print;

QList<Picture> allPictures() {
    QList<Picture> pictures;
    for (int value = 0; value <= static_cast<int>(kLastPicture); ++value) {
        pictures << static_cast<Picture>(value);
    }
    return pictures;
}

// Warnings of the SVG reader mean a picture uses something it cannot draw.
QStringList g_warnings;

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug and info messages are ignored; warning, critical and fatal messages are collected.
    if (type != QtDebugMsg && type != QtInfoMsg) g_warnings << message;
}

TEST(Icons, EveryPictureIsDrawnAtSixteenPixels) {
    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectWarnings);
    QList<QImage> images;
    for (const Picture which : allPictures()) {
        SCOPED_TRACE(static_cast<int>(which));
        const QIcon icon = picture(which);
        ASSERT_FALSE(icon.isNull());
        const QImage image = icon.pixmap(QSize(16, 16), 1.0).toImage();
        ASSERT_EQ(image.size(), QSize(16, 16));
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            // A pixel counts as opaque when its alpha is above 128; more than 20 of the 256 pixels
            // must be opaque.
            for (int x = 0; x < image.width(); ++x) opaque += qAlpha(image.pixel(x, y)) > 128;
        }
        EXPECT_GT(opaque, 20) << "almost nothing drawn";
        // Whole-image comparison catches two enum values that draw the same picture.
        EXPECT_FALSE(images.contains(image)) << "the same picture as another one";
        images << image;
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join('\n').toStdString();
}

}  // namespace
}  // namespace vaultrix::ui
