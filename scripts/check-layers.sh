#!/usr/bin/env bash
# The layers' arrows point one way: app -> game -> engine -> third-party libraries. The build keeps
# Bullet and Recast/Detour private to the engine; this check also catches the includes the build
# cannot see (the engine reaching up into game/ or app/, the game naming a library by a path that
# happens to resolve). Prints each offending line and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

failed=0
# check FOLDER WHAT PATTERN: no #include line under FOLDER may match the extended regex PATTERN.
check() {
    local folder=$1 what=$2 pattern=$3 found
    found=$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' \
        "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$folder" || true)
    if [ -n "$found" ]; then
        echo "$folder/ must not include $what:"
        echo "$found" | sed 's/^/  /'
        failed=1
    fi
}

libraries='SDL|GL/|GLES|epoxy/|AL/|al\.h|alc\.h|sndfile|bt[A-Z]|Bullet|LinearMath/|bullet/|recastnavigation/|Recast|Detour|DebugUtils/'
check engine "the game or the front end (game/, app/)" 'game/|app/'
check engine "SDL, OpenGL or OpenAL (the front end plugs them in)" 'SDL|GL/|GLES|epoxy/|AL/|al\.h|alc\.h'
check game "the front end (app/)" 'app/'
check game "SDL, OpenGL, OpenAL, Bullet or Recast/Detour (only the engine uses them)" "$libraries"

if [ "$failed" -ne 0 ]; then
    echo "layer check failed: put what the upper layer needs behind an engine header instead" >&2
    exit 1
fi
echo "layer check: engine/ and game/ include only what their layer may"
