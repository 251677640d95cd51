#include "modules.h"

#include "CModCfgZones.h"
#include "CModOrgStructure.h"
#include "CModUserPermissions.h"
#include "CVrkArchEdit.h"
#include "CVrkCfgCalc.h"
#include "CommonFunctions.h"

const char SrvGroupStr[] = "0=Текущая группа сервера;1=Группа";

CVrkCliMod* CppCliModule(CVrkCliApp* app, const char* name)
{
    if (!name || !*name)
        return nullptr;
    const QString wanted = loc_codec->toUnicode(name);
    const auto is = [&](const char* module) { return wanted.compare(module, Qt::CaseInsensitive) == 0; };

    if (is("ArchEdit"))
        return pCArch = new CVrkArchEdit(app);
    if (is("PeriodicCalc"))
        return pCfgCalc = new CVrkCfgCalc(app);
    if (is("UserPermissions"))
        return new CModUserPermissions(app);
    if (is("CfgZones"))
        return new CModCfgZones(app);
    if (is("OrgStructure"))
        return new CModOrgStructure(app);
    return nullptr;
}
