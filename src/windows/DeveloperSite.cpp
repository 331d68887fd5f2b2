#include "DeveloperSite.h"

#include "LendoraConfig.h"
#include "SystemServices.h"

QUrl developerSiteUrl()
{
    return QUrl(QStringLiteral(LENDORA_SITE_URL));
}

void openDeveloperSite(SystemServices &system)
{
    const QUrl url = developerSiteUrl();
    if (!url.isEmpty())
        system.openUrl(url);
}
