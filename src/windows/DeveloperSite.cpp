#include "DeveloperSite.h"

#include "LendoraConfig.h"

#include <QDesktopServices>

namespace {

UrlOpener &opener()
{
    static UrlOpener current;
    return current;
}

} // namespace

QUrl developerSiteUrl()
{
    return QUrl(QStringLiteral(LENDORA_SITE_URL));
}

void openDeveloperSite()
{
    openWithSystem(developerSiteUrl());
}

void openWithSystem(const QUrl &url)
{
    if (url.isEmpty())
        return;
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

void setUrlOpener(UrlOpener replacement)
{
    opener() = std::move(replacement);
}
