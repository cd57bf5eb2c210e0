# Sourced by the other scripts: the project's own Wine prefix and its settings.
# Never touches a user's ~/.wine.

repo_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# QX_ARCH chooses the build when BUILD_DIR is not given: x86_64 in build/, i686 in
# build/i686/. A configured build folder names its own architecture (qx-arch).
: "${QX_ARCH:=x86_64}"
if [ -z "${BUILD_DIR:-}" ]; then
    case "$QX_ARCH" in
    x86_64) BUILD_DIR=$repo_root/build ;;
    i686) BUILD_DIR=$repo_root/build/i686 ;;
    *)
        echo "wine-env: QX_ARCH must be x86_64 or i686, not '$QX_ARCH'" >&2
        return 2 2>/dev/null || exit 2
        ;;
    esac
fi
if [ -f "$BUILD_DIR/qx-arch" ]; then
    QX_ARCH=$(tr -d '[:space:]' <"$BUILD_DIR/qx-arch")
fi
export BUILD_DIR QX_ARCH
# Wine keeps file names in the locale's character set, so names outside ASCII need a
# UTF-8 one, whatever the caller has (a bare machine has none).
if [ "$(locale charmap 2>/dev/null)" != UTF-8 ]; then
    export LC_ALL=C.UTF-8
fi
export WINEPREFIX="$BUILD_DIR/wineprefix"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko install prompts.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
: "${QX_SCREEN:=480x800}"
export QX_SCREEN

# 32-bit code runs in a 32-bit prefix of its own through Wine's 32-bit loader, so
# nothing of the 64-bit side can stand in for it.
if [ "$QX_ARCH" = i686 ]; then
    export WINEARCH=win32
    WINE=/usr/lib/wine/wine
    WINESERVER=/usr/lib/wine/wineserver32
    if [ ! -x "$WINE" ] || [ ! -x "$WINESERVER" ]; then
        echo "wine-env: the 32-bit Wine is missing (make setup installs wine32)" >&2
        return 1 2>/dev/null || exit 1
    fi
else
    export WINEARCH=win64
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
fi
export WINE WINESERVER

# start_xvfb DEPTH: starts a private Xvfb of that depth (16 or 24 bits a pixel); its
# display goes to xvfb_display and its process to xvfb_pids, for the caller to stop.
start_xvfb() {
    local fifo number=
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 "1280x1024x$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pids+=($!)
    read -r -t 20 number <"$fifo"
    rm -f "$fifo"
    if [ -z "$number" ]; then
        echo "Xvfb of depth $1 did not start" >&2
        return 1
    fi
    xvfb_display=":$number"
}

# Windows form of a Linux path (Wine maps / to Z:).
winepath_of() {
    printf 'Z:%s' "${1//\//\\}"
}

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
