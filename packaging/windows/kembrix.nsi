; The KEMBRIX installer (scripts/windows/package.sh runs makensis on it).
;   makensis -DVERSION=1.0.0 -DDIST=<deployed folder> -DOUTFILE=<setup.exe> kembrix.nsi
; Installs the deployed folder into "Programme\KEMBRIX" for all users, adds the Start-menu
; entries, opens *.lpf files with kembrix.exe and registers the uninstaller.
; A 64-bit installer: the programs are 64-bit, and Wine without its 32-bit part runs only these.
Target amd64-unicode
!include "MUI2.nsh"

Name "KEMBRIX ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\KEMBRIX"
InstallDirRegKey HKLM "Software\KEMBRIX\Installer" "InstallDir"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KEMBRIX"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section "KEMBRIX"
  SetRegView 64
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${DIST}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "Software\KEMBRIX\Installer" "InstallDir" "$INSTDIR"

  CreateDirectory "$SMPROGRAMS\KEMBRIX"
  CreateShortcut "$SMPROGRAMS\KEMBRIX\KEMBRIX.lnk" "$INSTDIR\kembrix.exe"
  CreateShortcut "$SMPROGRAMS\KEMBRIX\KEMBRIX deinstallieren.lnk" "$INSTDIR\uninstall.exe"

  ; *.lpf: parameter files, opened with the program.
  WriteRegStr HKLM "Software\Classes\.lpf" "" "KEMBRIX.Parameterdatei"
  WriteRegStr HKLM "Software\Classes\KEMBRIX.Parameterdatei" "" "KEMBRIX-Parameterdatei"
  WriteRegStr HKLM "Software\Classes\KEMBRIX.Parameterdatei\DefaultIcon" "" "$INSTDIR\kembrix.exe,0"
  WriteRegStr HKLM "Software\Classes\KEMBRIX.Parameterdatei\shell\open\command" "" '"$INSTDIR\kembrix.exe" "%1"'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "KEMBRIX"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "LUMAR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetRegView 64
  SetShellVarContext all
  Delete "$SMPROGRAMS\KEMBRIX\KEMBRIX.lnk"
  Delete "$SMPROGRAMS\KEMBRIX\KEMBRIX deinstallieren.lnk"
  RMDir "$SMPROGRAMS\KEMBRIX"
  DeleteRegKey HKLM "Software\Classes\KEMBRIX.Parameterdatei"
  ReadRegStr $0 HKLM "Software\Classes\.lpf" ""
  StrCmp $0 "KEMBRIX.Parameterdatei" 0 +2
    DeleteRegKey HKLM "Software\Classes\.lpf"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "Software\KEMBRIX\Installer"
  DeleteRegKey /ifempty HKLM "Software\KEMBRIX"
  ; The installed files only: what the user saved elsewhere stays.
  RMDir /r "$INSTDIR"
SectionEnd
