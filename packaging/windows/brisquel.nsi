; The Windows installer of Brisquel, built by tools/windows/package.sh:
;   makensis -DVERSION=3.2 -DFULL_VERSION=3.2.0 -DFILES=<folder> -DOUTFILE=<file> brisquel.nsi
; FILES holds brisquel.exe, brisquel-practice.exe, user-guide.txt and license.txt.
; The settings in %APPDATA%\Brisquel belong to the user and stay when the program is removed.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include LogicLib.nsh
!include x64.nsh

!ifndef VERSION | FULL_VERSION | FILES | OUTFILE
!error "VERSION, FULL_VERSION, FILES and OUTFILE must be defined"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Brisquel"
!define PUBLISHER "Brisquel developers"

Name "Brisquel ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Brisquel"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${FULL_VERSION}.0"
VIAddVersionKey "ProductName" "Brisquel"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileVersion" "${FULL_VERSION}"
VIAddVersionKey "FileDescription" "Brisquel ${VERSION} setup"
VIAddVersionKey "CompanyName" "${PUBLISHER}"
VIAddVersionKey "LegalCopyright" "Copyright 2026 ${PUBLISHER}"

Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

LicenseData "${FILES}\license.txt"

Function .onInit
    ${IfNot} ${RunningX64}
        MessageBox MB_ICONSTOP "Brisquel needs a 64-bit Windows." /SD IDOK
        Abort
    ${EndIf}
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
FunctionEnd

Section "Brisquel"
    SetOutPath "$INSTDIR"
    File "${FILES}\brisquel.exe"
    File "${FILES}\brisquel-practice.exe"
    File "${FILES}\user-guide.txt"
    File "${FILES}\license.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "$SMPROGRAMS\Brisquel"
    CreateShortCut "$SMPROGRAMS\Brisquel\Brisquel.lnk" "$INSTDIR\brisquel.exe"
    CreateShortCut "$SMPROGRAMS\Brisquel\Brisquel practice game.lnk" \
        "$INSTDIR\brisquel-practice.exe"
    CreateShortCut "$SMPROGRAMS\Brisquel\Brisquel user guide.lnk" "$INSTDIR\user-guide.txt"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Brisquel ${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${FULL_VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\brisquel.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only the files the installer put there are removed: a Zentorra.ini or a templates folder the
; user placed beside the program keeps the folder, and %APPDATA%\Brisquel is never touched.
Section "Uninstall"
    Delete "$INSTDIR\brisquel.exe"
    Delete "$INSTDIR\brisquel-practice.exe"
    Delete "$INSTDIR\user-guide.txt"
    Delete "$INSTDIR\license.txt"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\Brisquel\Brisquel.lnk"
    Delete "$SMPROGRAMS\Brisquel\Brisquel practice game.lnk"
    Delete "$SMPROGRAMS\Brisquel\Brisquel user guide.lnk"
    RMDir "$SMPROGRAMS\Brisquel"

    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
