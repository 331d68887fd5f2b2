#include "FileHolders.h"

#include <QDir>

#include <iterator>

#ifdef Q_OS_WIN
#include <windows.h>

#include <restartmanager.h>
#endif

namespace FileHolders {

#ifdef Q_OS_WIN

namespace {

std::wstring nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path).toStdWString();
}

} // namespace

bool holdOpen(const QString &path, Use use)
{
    // Opened with every sharing granted, the file is refused with a sharing
    // violation only while another program holds it without sharing it so;
    // a want of rights is refused otherwise.
    const DWORD access = use == Use::Reading ? GENERIC_READ : GENERIC_WRITE | DELETE;
    const HANDLE file = ::CreateFileW(nativePath(path).c_str(), access,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
    }
    ::CloseHandle(file);
    return false;
}

QStringList namesOf(const QString &path)
{
    DWORD session = 0;
    WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
    if (::RmStartSession(&session, 0, key) != ERROR_SUCCESS)
        return {};
    QStringList names;
    const std::wstring file = nativePath(path);
    LPCWSTR files[] = {file.c_str()};
    if (::RmRegisterResources(session, 1, files, 0, nullptr, 0, nullptr) == ERROR_SUCCESS) {
        RM_PROCESS_INFO found[8] = {};
        UINT needed = 0;
        UINT count = UINT(std::size(found));
        DWORD reasons = 0;
        if (::RmGetList(session, &needed, &count, found, &reasons) == ERROR_SUCCESS) {
            for (UINT i = 0; i < count && i < UINT(std::size(found)); ++i) {
                if (found[i].Process.dwProcessId == ::GetCurrentProcessId())
                    continue; // this program is no other program
                const QString name = QString::fromWCharArray(found[i].strAppName).trimmed();
                if (!name.isEmpty() && !names.contains(name))
                    names << name;
            }
        }
    }
    ::RmEndSession(session);
    return names;
}

#else

bool holdOpen(const QString &, Use)
{
    return false;
}

QStringList namesOf(const QString &)
{
    return {};
}

#endif

} // namespace FileHolders
