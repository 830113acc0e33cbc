// The print module's one exported function, which LoadPrintModule looks up by name.
#include "printing/EncounterPrintModule.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT mirabolt::PrintModule* mirabolt_print_module() {
    static mirabolt::EncounterPrintModule module;
    return &module;
}
