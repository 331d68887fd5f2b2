#include "BringToFront.h"

#ifdef Q_OS_WIN
#include <windows.h>

namespace {

struct Search
{
    DWORD pid;
    HWND found;
};

BOOL CALLBACK visitWindow(HWND window, LPARAM param)
{
    auto *search = reinterpret_cast<Search *>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner != search->pid || !IsWindowVisible(window) || GetWindow(window, GW_OWNER))
        return TRUE;
    search->found = window;
    return FALSE;
}

} // namespace

void bringToFront(qint64 pid)
{
    if (pid <= 0)
        return;
    Search search{DWORD(pid), nullptr};
    EnumWindows(visitWindow, reinterpret_cast<LPARAM>(&search));
    if (!search.found)
        return;
    if (IsIconic(search.found))
        ShowWindow(search.found, SW_RESTORE);
    SetForegroundWindow(search.found);
}
#else
void bringToFront(qint64) {}
#endif
