; Lendora's Windows installer (NSIS). It installs for the current user only,
; without administrator rights, into the user's own programs folder: the
; catalogue lives beside Lendora.exe, so the program's folder must be the
; user's to write. An installation there already is updated where it is,
; whatever folder the command line names: moving the program would leave the
; catalogue behind or split it. The uninstaller removes the program's files
; one by one and what the program leaves that is its own, never the catalogue
; or the lists beside them nor the user's data in the application data folder,
; and names every place where data stays.
;
; Built by tools/windows/make-installer, which defines:
;   VERSION      the version of project() in CMakeLists.txt (1.2.3.4)
;   FILE_VERSION the same with four numbers, for the version record
;   FILES        the generated list of the portable folder's files
;   SIZE_KB      the folder's size, for the list of installed programs
;   ICON         the program's icon;  WIZARD  the welcome page's picture
;   OUTFILE      the installer to write

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
; A file that cannot be replaced (a running program holds it) may be retried
; or the installation cancelled, never skipped: a skipped library would leave
; an old one beside the new program.
AllowSkipFiles off

!include MUI2.nsh
!include LogicLib.nsh
!include "${FILES}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lendora"
!define PUBLISHER "Lendora project"
!define DESCRIPTION "Каталог ваших CD, DVD и Blu-ray: какие диски есть и кому каждый одолжен"

Name "Lendora"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Lendora"
; An earlier installation is updated where it is, with its data.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Lendora ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1049 "ProductName" "Lendora"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка Lendora ${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "${PUBLISHER}"

Var PreviousFolder ; where an earlier installation is registered, if anywhere
Var AskedFolder    ; the folder the command line named (/D=), when not that one
Var WelcomeText
Var UninstalledText

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${WIZARD}"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC

!define MUI_WELCOMEPAGE_TEXT "$WelcomeText"
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderOnUpdate
!define MUI_DIRECTORYPAGE_TEXT_TOP "Lendora хранит каталог дисков и списки в папке программы, поэтому устанавливается в вашу личную папку программ: в неё можно записывать без прав администратора. Другая папка тоже должна быть доступна вам для записи. $_CLICK"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\Lendora.exe"
!insertmacro MUI_PAGE_FINISH

!define MUI_UNCONFIRMPAGE_TEXT_TOP "Программа Lendora будет удалена. Ваши данные не удаляются: каталог дисков Collection.dat и списки останутся в папке программы, журналы и копии данных — в папке «$LOCALAPPDATA\Lendora». $_CLICK"
!insertmacro MUI_UNPAGE_CONFIRM
; The uninstaller stops only before its first step, while Lendora runs.
!define MUI_INSTFILESPAGE_ABORTHEADER_SUBTEXT "Ничего не удалено."
!insertmacro MUI_UNPAGE_INSTFILES
!define MUI_FINISHPAGE_TEXT "$UninstalledText"
!define MUI_FINISHPAGE_TEXT_LARGE ; room for every place where data stays
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "Russian"

; Waits until no Lendora runs from the installation folder. A running program
; holds its executable: opening it for writing, whatever sharing is offered,
; fails with a sharing violation (32). A missing or read-only file fails
; otherwise and is left to the copying. Run silently, or cancelled by the
; user, it ends the run with nothing changed.
!macro WaitForLendoraToEnd
    ${Do}
        System::Call 'kernel32::CreateFileW(w "$INSTDIR\Lendora.exe", i 0x40000000, i 7, p 0, i 3, i 0, p 0) p.r1 ?e'
        Pop $2
        ${If} $1 != -1
            System::Call 'kernel32::CloseHandle(p r1)'
        ${EndIf}
        ${If} $2 != 32
            ${Break}
        ${EndIf}
        ${IfNot} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Lendora запущена из папки «$INSTDIR». Закройте программу (ваш каталог будет сохранён) и нажмите «Повтор»." /SD IDCANCEL IDRETRY`
            DetailPrint "Lendora запущена: ничего не изменено."
            Abort
        ${EndIf}
    ${Loop}
!macroend

Section "Lendora и ярлык в меню «Пуск»" Program
    SectionIn RO
    ${If} $AskedFolder != ""
        DetailPrint "Lendora обновляется в папке «$INSTDIR», где она установлена, а не в папке «$AskedFolder»."
    ${EndIf}
    !insertmacro WaitForLendoraToEnd
    ; The earlier version's own uninstaller removes exactly its files, so
    ; none that this version no longer has stays behind. It leaves the data.
    ${If} ${FileExists} "$INSTDIR\Uninstall.exe"
        DetailPrint "Удаление прежней версии из папки «$INSTDIR» (ваши данные остаются)"
        ClearErrors
        ExecWait '"$INSTDIR\Uninstall.exe" /S _?=$INSTDIR' $0
        ${If} ${Errors}
        ${OrIf} $0 != 0
            MessageBox MB_OK|MB_ICONSTOP "Не удалось удалить прежнюю версию Lendora из папки «$INSTDIR». Ваши данные не тронуты." /SD IDOK
            Abort
        ${EndIf}
    ${EndIf}

    !insertmacro LendoraInstallFiles
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Lendora.lnk" "$INSTDIR\Lendora.exe" "" "$INSTDIR\Lendora.exe" 0 \
        SW_SHOWNORMAL "" "${DESCRIPTION}"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Lendora"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Lendora.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section /o "Ярлык на рабочем столе" DesktopShortcut
    SetOutPath "$INSTDIR"
    CreateShortCut "$DESKTOP\Lendora.lnk" "$INSTDIR\Lendora.exe" "" "$INSTDIR\Lendora.exe" 0 \
        SW_SHOWNORMAL "" "${DESCRIPTION}"
SectionEnd

Function .onInit
    SetShellVarContext current
    ReadRegStr $PreviousFolder HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $PreviousFolder != ""
    ${AndIf} ${FileExists} "$PreviousFolder\Lendora.exe"
        ; The catalogue is there: the update goes there too, whatever /D= said.
        ${If} $INSTDIR != $PreviousFolder
            StrCpy $AskedFolder $INSTDIR
            StrCpy $INSTDIR $PreviousFolder
        ${EndIf}
        StrCpy $WelcomeText "Lendora уже установлена в папке «$PreviousFolder». Она будет обновлена там же до версии ${VERSION}.$\r$\n$\r$\nВаш каталог дисков и списки останутся в этой папке без изменений.$\r$\n$\r$\n$(^ClickNext)"
        ${If} $AskedFolder != ""
            StrCpy $WelcomeText "Lendora уже установлена в папке «$PreviousFolder» и будет обновлена там же до версии ${VERSION}, а не установлена в папку «$AskedFolder»: ваш каталог дисков и списки хранятся в папке программы и остаются с ней.$\r$\n$\r$\nЧтобы перенести Lendora в другую папку, удалите её (данные останутся), перенесите файлы данных в новую папку и установите Lendora туда.$\r$\n$\r$\n$(^ClickNext)"
        ${EndIf}
    ${Else}
        StrCpy $PreviousFolder ""
        StrCpy $WelcomeText "Lendora ведёт каталог ваших дисков: какие у вас есть и кому вы их одолжили.$\r$\n$\r$\nLendora ${VERSION} будет установлена только для вас: права администратора не нужны.$\r$\n$\r$\n$(^ClickNext)"
    ${EndIf}
    ; A desktop shortcut made before is kept through an update.
    ${If} ${FileExists} "$DESKTOP\Lendora.lnk"
        SectionSetFlags ${DesktopShortcut} ${SF_SELECTED}
    ${EndIf}
FunctionEnd

; An update goes where the data is: the folder is not asked again.
Function SkipFolderOnUpdate
    ${If} $PreviousFolder != ""
        Abort
    ${EndIf}
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Uninstall"
    !insertmacro WaitForLendoraToEnd
    !insertmacro LendoraRemoveFiles
    Delete "$INSTDIR\Uninstall.exe"
    ; What the program leaves of its own beside the data: the lock of a run
    ; that was killed, and the temporary files of a save cut short, named as
    ; only Lendora names them (it runs no more: see above).
    Delete "$INSTDIR\Collection.dat.lock"
    Delete "$INSTDIR\Collection.dat.Lendora-temp-*"
    Delete "$INSTDIR\Peoples.dat.Lendora-temp-*"
    Delete "$INSTDIR\Content.dat.Lendora-temp-*"
    Delete "$INSTDIR\Types.dat.Lendora-temp-*"
    ; A killed run's second lock, in the temporary folder; one that a running
    ; Lendora (a portable one, elsewhere) holds open cannot be deleted and stays.
    Delete "$TEMP\Lendora-*.lock"
    ; Qt's file dialog keeps its memory in a key all Qt programs share, and
    ; Lendora puts back what it found there; keys left empty (by a run cut
    ; off meanwhile, say) go, and only empty ones: another program's stay.
    System::Call 'shlwapi::SHDeleteEmptyKeyW(p 0x80000001, w "Software\QtProject\OrganizationDefaults")'
    System::Call 'shlwapi::SHDeleteEmptyKeyW(p 0x80000001, w "Software\QtProject")'
    ; The shortcuts and the registration go with the program they name; those
    ; of another installation, whose Lendora.exe is still there, stay.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${IfNot} ${FileExists} "$0\Lendora.exe"
        Delete "$SMPROGRAMS\Lendora.lnk"
        Delete "$DESKTOP\Lendora.lnk"
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
    ; Only an empty folder goes: the data, and anything else of the user's, stay.
    RMDir "$INSTDIR"

    ; The last page names every place where the user's data stays.
    StrCpy $UninstalledText "Программа Lendora удалена из вашего ПК."
    StrCpy $1 ""
    ${If} ${FileExists} "$INSTDIR\*.*"
        StrCpy $1 "$1$\r$\n• в папке программы «$INSTDIR»: каталог дисков и списки; Lendora, установленная сюда снова, найдёт их;"
    ${EndIf}
    ${If} ${FileExists} "$LOCALAPPDATA\Lendora\*.*"
        StrCpy $1 "$1$\r$\n• в папке «$LOCALAPPDATA\Lendora»: журналы изменений и копии ваших данных, которые найдёт любая Lendora на этом ПК;"
    ${EndIf}
    ${If} ${FileExists} "$PROFILE\Collection-*.dat"
    ${OrIf} ${FileExists} "$PROFILE\Peoples-*.dat"
    ${OrIf} ${FileExists} "$PROFILE\Content-*.dat"
    ${OrIf} ${FileExists} "$PROFILE\Types-*.dat"
        StrCpy $1 "$1$\r$\n• в вашей личной папке «$PROFILE»: копии каталога и списков (Collection-1.dat и подобные);"
    ${EndIf}
    ${If} $1 != ""
        StrCpy $1 $1 -1 ; the last place ends the list
        StrCpy $UninstalledText "$UninstalledText Ваши данные остались:$1.$\r$\n$\r$\nЕсли они больше не нужны, удалите их сами."
        DetailPrint "Ваши данные остались там, где названо на последней странице."
    ${EndIf}
SectionEnd
