#include "shell/ApplicationSetup.h"

#include <QApplication>
#include <QSettings>

#include "storage/ProductInfo.h"
#include "storage/QtTranslation.h"
#include "ui/common/Icons.h"

namespace vaultrix::shell {

namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

QIcon programWindowIcon() {
    const QIcon drawn = ui::picture(ui::Picture::Program);
    QIcon icon;
    for (const int size : kIconSizes) icon.addPixmap(drawn.pixmap(QSize(size, size)));
    return icon;
}

void setUpApplication(QApplication& application) {
    // The display name follows from it; set on its own, Qt would append it to every window's
    // caption ("Vaultrix v2.7.6 — Vaultrix").
    QCoreApplication::setApplicationName(storage::kProductName.toString());
    QGuiApplication::setDesktopFileName(storage::kDesktopId.toString());
    QApplication::setWindowIcon(programWindowIcon());
    storage::installQtRussian(application);
    // Qt's file dialog saves its history and last folder into QtProject.conf, readable by all,
    // whenever one closes, and has no option to stop it. The program itself keeps the last
    // folder inside the encrypted base. Only that history file is found through the per-user
    // settings folder (the program's own files are named in full), so that folder is pointed
    // where no file can ever be created.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

}  // namespace vaultrix::shell
