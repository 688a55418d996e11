# Sourced by the scripts that run Windows binaries: a Wine prefix of the
# build's own and a server that outlives each process. Expects BUILD_DIR.
export WINEPREFIX="$BUILD_DIR/wineprefix"
export WINEDEBUG=-all
# No Mono or Gecko prompts in a fresh prefix.
export WINEDLLOVERRIDES="mscoree,mshtml="
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver64
mkdir -p "$WINEPREFIX"
# Several scripts may use one build's prefix at once (a full test run and a
# quick ctest -R beside it), so none of them stops the server when it ends:
# stopping it kills every Wine process of the prefix, and a test killed that
# way ends without output, often with exit code 0. The server stops by itself
# once no process has used it for this many seconds. It answers 2 when a
# server is already running, which is fine.
ZOV_WINESERVER_LINGER=30
"$WINESERVER" -p"$ZOV_WINESERVER_LINGER" || true
# The first process of a server spawns Wine's background services, which
# inherit its streams; give it none, so that later pipes can finish.
"$WINE" cmd /c exit </dev/null >/dev/null 2>&1 || true
