#pragma once

#include <QUrl>

class SystemServices;

// The maker's web site: only ever the address configured at build time;
// nothing a user enters reaches the system's URL handler.
QUrl developerSiteUrl();

// Asks the system to open the site in the default browser; a build with no
// site configured opens nothing.
void openDeveloperSite(SystemServices &system);
