# Sourced by the scripts that run Windows binaries: a Wine prefix of the
# build's own and a persistent server, stopped again when the script exits.
# Expects BUILD_DIR.
export WINEPREFIX="$BUILD_DIR/wineprefix"
export WINEDEBUG=-all
# No Mono or Gecko prompts in a fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
mkdir -p "$WINEPREFIX"
"$WINESERVER" -p
# The first process of a server spawns Wine's background services, which
# inherit its streams; give it none, so that later pipes can finish.
"$WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
zov_stop_wine() { "$WINESERVER" -k >/dev/null 2>&1 || true; }
trap zov_stop_wine EXIT
