/*
 * Answers --version, --help and -h only when they are the sole argument, returning the text to
 * print.
 */
#include "shell/InformationRequest.h"

#include <string_view>

#include "storage/BaseFormat.h"

namespace vaultrix::shell {

std::optional<QString> informationRequest(int argc, const char* const* argv) {
    // Any other argument alongside, such as a base path, makes this a normal start.
    if (argc != 2) return std::nullopt;
    const std::string_view only = argv[1];
    // The version line is "vaultrix ", the storage version text and a newline.
    if (only == "--version") return QStringLiteral("vaultrix ") + storage::versionText() + u'\n';
    // -h is accepted as well as --help, though the help text lists only the long form.
    if (only != "--help" && only != "-h") return std::nullopt;
    return QStringLiteral(
        "Использование: vaultrix [-t] [-g] [БАЗА]\n"
        "\n"
        "Менеджер паролей с зашифрованными базами.\n"
        "\n"
        "  БАЗА        файл базы; без него открывается последняя открытая база\n"
        "  -t          запуститься свёрнутой в область уведомлений\n"
        "  -g          показать только генератор паролей\n"
        "  --help      эта справка\n"
        "  --version   версия программы\n"
        "\n"
        "Подробнее: man vaultrix. Работа с базами из терминала: vaultrix-cli --help.\n");
}

}  // namespace vaultrix::shell
