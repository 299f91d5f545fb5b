#pragma once

// Numbers shared by the resource script and the code: dialog templates, control ids and the
// ids of the menu commands. Plain #defines, since the resource compiler reads this file too.

// Dialog templates.
#define IDD_ABOUT 100
#define IDD_MAIN 102
#define IDD_OPTIONS 130

// The main window's controls.
#define IDC_AUTOPLAY 1003
#define IDC_SHOW_HINT 1004
#define IDC_PLAY_HINT 1005
#define IDC_COLLAPSE 1006
#define IDC_DISPLAY 1009
#define IDC_NEWS_BAND 1010

// The About box's hot areas and notices.
#define IDC_ABOUT_NAMES 999
#define IDC_ABOUT_LEGAL 1000
#define IDC_ABOUT_WEBSITE 1062
#define IDC_ABOUT_CONTACT 1063
#define IDC_ABOUT_ICON 1064
#define IDC_ABOUT_CAPTION 1065

// Menu commands.
#define ID_PROGRAM_OPTIONS 32771
#define ID_REQUEST_A_FEATURE 32772
#define ID_ABOUT 32774
#define ID_WEBSITE 32775
#define ID_BUG_REPORT 32777
#define ID_POGO 32778
#define ID_INSTRUCTIONS 32781
#define ID_RESTORE 32789
#define ID_TRAY_OPTIONS 32791
#define ID_APP_EXIT 57665

// The program's version information and manifest.
#define IDR_MANIFEST 1

// Controls that the code never addresses.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// The options dialog's controls.
#define IDC_SPEED_GROUP 1001
#define IDC_PLAY_SOUND 1036
#define IDC_BROWSE_SOUND 1037
#define IDC_SOUND_FILE 1040
#define IDC_PLAY_TIME 1041
#define IDC_ALWAYS_PLAY_AGAIN 1042
#define IDC_ALWAYS_ON_TOP 1043
#define IDC_ALWAYS_HINT 1044
#define IDC_SPEED 1045
#define IDC_PLAY_SOUND_ON_START 1047
#define IDC_PLAY_FROM_MEMORY 1048
#define IDC_DEFAULT 1161
#define IDC_MINIMIZE_TO_TRAY 1263
