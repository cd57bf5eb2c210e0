# Sourced by the other scripts: the project's own Wine prefix and its settings.
# Never touches a user's ~/.wine.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
: "${BUILD_DIR:=$repo_root/build}"
export BUILD_DIR
export WINEPREFIX="$BUILD_DIR/wineprefix"
export WINEARCH=win64
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko install prompts.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
: "${QX_SCREEN:=480x800}"
export QX_SCREEN

if [ -x /usr/lib/wine/wine64 ]; then
    WINE=/usr/lib/wine/wine64
else
    WINE=$(command -v wine64 || command -v wine)
fi
if [ -x /usr/lib/wine/wineserver64 ]; then
    WINESERVER=/usr/lib/wine/wineserver64
else
    WINESERVER=$(command -v wineserver)
fi
export WINE WINESERVER

wine_reg() {
    "$WINE" reg add "$@" /f >/dev/null 2>&1
}

# Sets the phone screen (a virtual desktop) for programs started from now on.
wine_set_screen() {
    wine_reg 'HKCU\Software\Wine\Explorer' /v Desktop /d Default
    wine_reg 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$1"
}

ensure_prefix() {
    [ -f "$WINEPREFIX/.qx-ready" ] && return 0
    mkdir -p "$WINEPREFIX"
    "$WINE" wineboot -i </dev/null >/dev/null 2>&1
    # Wine finds its Marlett (the caption buttons' glyphs) only in the prefix's Fonts
    # folder. Text stays with the system's fonts, which the layouts were checked with.
    if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
        cp -n /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    fi
    # A crash must end the program with a report, never wait on a dialog.
    wine_reg 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0
    wine_set_screen "$QX_SCREEN"
    "$WINESERVER" -w
    touch "$WINEPREFIX/.qx-ready"
}
