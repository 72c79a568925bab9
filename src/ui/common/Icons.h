#pragma once

#include <QIcon>

// The program's own pictures, drawn for it and kept in its resources.
namespace vaultrix::ui {

enum class Picture {
    Program,        // the program's icon
    ProgramLocked,  // its second state: the base is locked
    Add,            // a new section or account
    Edit,
    Delete,
    Lock,
    Search,
    Generator,
    TopmostOff,  // always on top, switched off
    TopmostOn,
    MoveToSection,
    Up,
    Down,
    Copy,
    ClearClipboard,
    NewBase,
    Print,
};

QIcon picture(Picture which);

}  // namespace vaultrix::ui
