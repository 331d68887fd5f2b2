/* Prints what a Windows window shows: its title, then the text of each of its
   visible controls, one a line, in UTF-8. Waits up to 30 s for a visible
   window whose title begins with TITLE. Built and run under Wine by the
   installer test:
     window-texts.exe TITLE */
#include <windows.h>
#include <stdio.h>

static void print(const wchar_t *text)
{
    char bytes[16384];
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes, NULL, NULL);
    if (size > 1) {
        fwrite(bytes, 1, size - 1, stdout);
        fputc('\n', stdout);
    }
}

static BOOL CALLBACK printControl(HWND control, LPARAM unused)
{
    (void)unused;
    wchar_t text[8192];
    if (IsWindowVisible(control) && GetWindowTextW(control, text, 8192) > 0)
        print(text);
    return TRUE;
}

struct Search
{
    const wchar_t *title;
    HWND found;
};

static BOOL CALLBACK matchWindow(HWND window, LPARAM searchAddress)
{
    struct Search *search = (struct Search *)searchAddress;
    wchar_t text[1024];
    if (IsWindowVisible(window) && GetWindowTextW(window, text, 1024) > 0 &&
        wcsncmp(text, search->title, wcslen(search->title)) == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc != 2)
        return 2;
    for (int tries = 0; tries < 300; ++tries) {
        struct Search search = {argv[1], NULL};
        EnumWindows(matchWindow, (LPARAM)&search);
        if (search.found) {
            printControl(search.found, 0);
            EnumChildWindows(search.found, printControl, 0);
            return 0;
        }
        Sleep(100);
    }
    return 1;
}
