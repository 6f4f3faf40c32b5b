#!/bin/sh
# Runs a Windows program under Wine on a virtual display of its own: WINE PREFIX PROGRAM [ARGS].
# The prefix's Wine server serves that display alone, and is stopped afterwards, because the
# first program of a server decides the display all its windows go to. Xvfb has no window
# manager, so Wine is told not to wait for one.
#   ZORVANE_DPI        the screen's dots per inch (96 when unset)
#   ZORVANE_WINE_FONTS 0 leaves Wine's own fonts (package fonts-wine) out of the prefix; else
#                      they go into its windows/Fonts, where Wine 8 looks, so that the window
#                      gets MS Sans Serif and Tahoma as on Windows
#   ZORVANE_SHOT       a PNG file: the program is started, the screen saved there once its
#                      window is up, and the program closed
set -eu
wine=$1 prefix=$2
shift 2
export WINEPREFIX="$prefix" WINEDEBUG=-all
wineserver="$(dirname "$wine")/wineserver"
[ -x "$wineserver" ] || wineserver=wineserver
"$wineserver" -k 2>/dev/null || true
exec xvfb-run -a -s "-screen 0 1024x768x24" sh -c '
  wine=$0 wineserver=$1
  shift
  "$wine" reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
  "$wine" reg add "HKCU\\Control Panel\\Desktop" /v LogPixels /t REG_DWORD \
    /d "${ZORVANE_DPI:-96}" /f >/dev/null 2>&1
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  for font in /usr/share/wine/fonts/*; do
    [ -e "$font" ] || continue
    if [ "${ZORVANE_WINE_FONTS:-1}" = 0 ]; then
      rm -f "$fonts/${font##*/}"
    else
      cp -u "$font" "$fonts/"
    fi
  done
  status=0
  if [ -n "${ZORVANE_SHOT:-}" ]; then
    "$wine" "$@" &
    for _ in $(seq 100); do
      xwininfo -root -tree | grep -q "Dates for a specified Timecode" && break
      sleep 0.2
    done
    sleep 2
    import -window root -trim +repage "$ZORVANE_SHOT" || status=$?
  else
    "$wine" "$@" || status=$?
  fi
  "$wineserver" -k 2>/dev/null || true
  exit $status' "$wine" "$wineserver" "$@"
