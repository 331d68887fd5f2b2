#include "LookResources.h"

#include <QtGlobal>

// Outside any namespace, as Q_INIT_RESOURCE requires.
void initLookResources()
{
    Q_INIT_RESOURCE(look);
}
