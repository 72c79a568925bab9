#pragma once

#include <QString>
#include <QStringView>

#include "platform/Platform.h"
#include "storage/AppState.h"

class QWidget;

// What a comment that starts with a snippet prefix does when it is clicked: "cmd:" runs its
// lines with the system's command interpreter, "js:" runs its text with Node.js, "vbs:" has no
// host here, "file: " carries a file to save.
namespace vaultrix::ui {

enum class SnippetKind { None, Command, JavaScript, VBScript, EmbeddedFile };

SnippetKind classifySnippet(QStringView comment);

// The message titles of running a snippet and of saving an embedded file.
inline constexpr QStringView kSnippetTitle = u"Запуск сценариев";
inline constexpr QStringView kSaveFileTitle = u"Сохранение файла";

// The program that runs "js:" snippets, looked for on PATH.
inline constexpr QStringView kScriptHost = u"node";

// Runs a "cmd:", "js:" or "vbs:" comment; a failure is shown to the user. A script goes to a
// file of its own, readable by the user only, in a private temporary folder that is removed when
// the script has ended.
void runSnippet(const QString& comment, platform::Platform& platform, QWidget* owner);

// Saves the file a "file: " comment carries, under a name the user chooses (`title` proposed),
// asking before replacing a file. Nothing happens for a comment that carries no file.
void saveEmbeddedFile(const QString& comment, const QString& title, storage::AppState& state,
                      platform::Platform& platform, QWidget* owner);

}  // namespace vaultrix::ui
