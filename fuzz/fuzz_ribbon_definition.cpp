// The ribbon definition reader.
#include "shell/ribbon_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString error;
    const auto def = lumo::parseRibbonDefinition(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), &error);
    if (def) {
        // A definition that parsed must also bear being read: each id it lists is looked up again.
        for (int id : def->commandIds())
            (void)def->elements(id);
    }
    return 0;
}
