// Sets settings of a base for tests that drive the program from a shell script, which the
// terminal tool (rightly) offers no way to do:
//   vaultrix_test_base_settings BASE PASSWORD SLOT=VALUE...
#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "storage/OpenBase.h"

namespace storage = vaultrix::storage;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: vaultrix_test_base_settings BASE PASSWORD SLOT=VALUE...\n");
        return 2;
    }
    storage::AppState state;
    state.AppFolder = QFileInfo(arguments[0]).absolutePath() + u'/';
    if (!storage::openBase(state, arguments[0], arguments[1]).ok()) {
        std::fprintf(stderr, "the base does not open with that password\n");
        return 1;
    }
    for (const QString& setting : arguments.mid(2)) {
        const qsizetype equals = setting.indexOf(u'=');
        bool isNumber = false;
        const int slot = setting.left(equals).toInt(&isNumber);
        if (equals < 0 || !isNumber) {
            std::fprintf(stderr, "not SLOT=VALUE: %s\n", qPrintable(setting));
            return 2;
        }
        state.SettingsSlots.setValue(storage::Slot(slot), setting.mid(equals + 1));
    }
    state.BaseChanged = true;
    return storage::SaveBase(state).status == storage::SaveStatus::Saved ? 0 : 1;
}
