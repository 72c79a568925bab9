/*
 * Maps each Picture value to an SVG kept under the :/pictures/ resource prefix and loads it as an
 * icon: fileName gives the bare stem, and picture wraps it in the path.
 */
#include "ui/common/Icons.h"

#include <QString>

namespace vaultrix::ui {

namespace {

QString fileName(Picture which) {
    switch (which) {
        case Picture::Program:
            return QStringLiteral("program");
        case Picture::ProgramLocked:
            return QStringLiteral("program-locked");
        case Picture::Add:
            return QStringLiteral("add");
        case Picture::Edit:
            return QStringLiteral("edit");
        case Picture::Delete:
            return QStringLiteral("delete");
        case Picture::Lock:
            return QStringLiteral("lock");
        case Picture::Search:
            return QStringLiteral("search");
        case Picture::Generator:
            return QStringLiteral("generator");
        case Picture::TopmostOff:
            return QStringLiteral("topmost-off");
        case Picture::TopmostOn:
            return QStringLiteral("topmost-on");
        case Picture::MoveToSection:
            return QStringLiteral("move-to-section");
        case Picture::Up:
            return QStringLiteral("up");
        case Picture::Down:
            return QStringLiteral("down");
        case Picture::Copy:
            return QStringLiteral("copy");
        case Picture::ClearClipboard:
            return QStringLiteral("clear-clipboard");
        case Picture::NewBase:
            return QStringLiteral("new-base");
        case Picture::Print:
            return QStringLiteral("print");
    }
    // Reached only for a value outside the enumeration, since every listed Picture returns above;
    // the path then has an empty stem.
    return {};
}

}  // namespace

QIcon picture(Picture which) {
    // Picture::Up, for example, becomes ":/pictures/up.svg", read from the program's compiled-in
    // resources.
    return QIcon(QStringLiteral(":/pictures/%1.svg").arg(fileName(which)));
}

}  // namespace vaultrix::ui
