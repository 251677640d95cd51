#include "modules.h"

#include "CommonFunctions.h"

CVrkCliMod* CppCliModule([[maybe_unused]] CVrkCliApp* app, const char* name)
{
    if (!name || !*name)
        return nullptr;
    const QString wanted = loc_codec->toUnicode(name);
    [[maybe_unused]] const auto is = [&](const char* module) {
        return wanted.compare(module, Qt::CaseInsensitive) == 0;
    };

    return nullptr;
}
