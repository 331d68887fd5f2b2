#pragma once

#include <QUrl>

#include <functional>

// The maker's web site: only ever the address configured at build time;
// nothing a user enters reaches the system's URL handler.
QUrl developerSiteUrl();

// Asks the system to open the site in the default browser and ignores the outcome.
void openDeveloperSite();

// Tests replace the system's opener; an empty function puts it back.
using UrlOpener = std::function<void(const QUrl &)>;
void setUrlOpener(UrlOpener opener);
