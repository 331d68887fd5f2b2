#pragma once

#include <QUrl>

#include <functional>

// The maker's web site: only ever the address configured at build time;
// nothing a user enters reaches the system's URL handler.
QUrl developerSiteUrl();

// Asks the system to open the site in the default browser and ignores the outcome.
void openDeveloperSite();

// Asks the system to open url (a web address, or a file in its own program)
// and ignores the outcome.
void openWithSystem(const QUrl &url);

// Tests replace the system's opener; an empty function puts it back.
using UrlOpener = std::function<void(const QUrl &)>;
void setUrlOpener(UrlOpener opener);
