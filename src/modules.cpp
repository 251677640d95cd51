/*
 * Picks a window class by module name, makes a new window and passes it through
 * showCutTextInToolTips before the host gets it.
 */
#include "modules.h"

#include "CModCfgZones.h"
#include "CModOrgStructure.h"
#include "CModUserPermissions.h"
#include "CVrkArchEdit.h"
#include "CVrkCfgCalc.h"
#include "CommonFunctions.h"
#include "LongTexts.h"

// The extern declaration in the header gives this array external linkage; a const array is
// otherwise local to its file and could not be exported.
const char SrvGroupStr[] = "0=Текущая группа сервера;1=Группа";

namespace {

template <class Window>
Window* readable(Window* window)
{
    showCutTextInToolTips(window);
    return window;
}

} // namespace

CVrkCliMod* CppCliModule(CVrkCliApp* app, const char* name)
{
    if (!name || !*name)
        return nullptr;
    const QString wanted = loc_codec->toUnicode(name);
    const auto is = [&](const char* module) { return wanted.compare(module, Qt::CaseInsensitive) == 0; };

    // This window and the PeriodicCalc one are also kept in global pointers, which a further call
    // for the same module overwrites.
    if (is("ArchEdit"))
        return pCArch = readable(new CVrkArchEdit(app));
    if (is("PeriodicCalc"))
        return pCfgCalc = readable(new CVrkCfgCalc(app));
    if (is("UserPermissions"))
        return readable(new CModUserPermissions(app));
    if (is("CfgZones"))
        return readable(new CModCfgZones(app));
    if (is("OrgStructure"))
        return readable(new CModOrgStructure(app));
    return nullptr;
}
