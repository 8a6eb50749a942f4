#!/usr/bin/env bash
# Checks that every #include in src/ and app/ points down the layers of the README's "Shape of the code":
#
#   app/           may include anything
#   src/layout/    anything but app/; inside it, the shared folders (kit/, content/, sounds/, art/
#                  and the files at its top) are used by every scene and include no scene, and a
#                  scene (farm/, minigames/, demo/) includes no other scene but for the entries
#                  the table LAYOUT_SCENE_MAY_USE allows
#   game folders   host/ (not host/backend/), store/, their own folder, and the game folders the
#                  table below allows; never layout/, app/, host/backend/ or SDL
#   src/store/     only store/ and the host headers in STORE_MAY_USE
#   src/host/      nothing of the game, the store, layout/ or app/; SDL only in host/backend/
#
# Prints one line per wrong include, as FILE:LINE: what is wrong, and exits 1 when there is one.
# Run by `ctest` (the CodeShape.Layers test) and by hand: scripts/check-layers.sh [REPO_ROOT]
set -uo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# Which game folders each game folder may include, besides itself, host/ and nothing else. An
# entry is a folder, or one header of another folder. Adding a subsystem: one line here, and a
# word in the ones that build on it.
declare -A GAME_MAY_USE=(
  [shell]="store"
  [progression]="shell store"
  [farm]="progression shell store world/Lluvia.h world/Sequia.h world/Migracion.h"
  [animals]="progression shell store farm/ToqueMapa.h"  # the map's tap rule, shared with the pens
  [missions]="progression shell store"
  [world]="farm progression shell store"
  [minigames]="progression shell world store"
)
# The store sits under the game: it may use the host's log, data folder, date and process state,
# the host's listener list (a header that itself needs only the log) and its number-to-text
# conversions (standard library only), and its flush of a file's data to the disk (the worker syncs the
# log before a merge).
STORE_MAY_USE="host/Log.h host/DataFolder.h host/core/Date.h host/core/ProcessState.h host/core/CallbackList.h host/core/FloatText.h host/core/FileDataSync.h"
# Headers the farm may include from world/: they must not include the farm back (no circle). The
# world's .cpp files are free to include farm/.
FLAG_HEADERS="world/Lluvia.h world/Sequia.h world/Migracion.h"

TOP_FOLDERS="app layout host store ${!GAME_MAY_USE[*]}"

# Inside layout/: what every scene may use (the widget kit, the content, the sounds, the art and
# the scene list at the top of layout/), and the scenes, which never reach into one another's
# folders. The farm hosts the two minigames' screens, so it may include their entry headers.
LAYOUT_SHARED="kit content sounds art"
LAYOUT_SCENES="farm minigames demo"
declare -A LAYOUT_SCENE_MAY_USE=(
  [farm]="layout/minigames/FishingScreen.h layout/minigames/MineScreen.h layout/minigames/MinigameContext.h"
)

failures=0
fail() {  # file line message
  echo "$1:$2: $3"
  failures=$((failures + 1))
}

contains() {  # word list...
  local w=$1
  shift
  for x in "$@"; do [[ "$x" == "$w" ]] && return 0; done
  return 1
}

# The layer of a path under src/ (or app/): its first folder.
layer_of() {
  local p=$1
  case "$p" in
    app/*) echo app ;;
    src/*) p=${p#src/}; echo "${p%%/*}" ;;
    *) echo "${p%%/*}" ;;
  esac
}

check_file() {
  local file=$1 layer=$2
  local dir=${file%/*}
  local lineno text target tlayer
  while IFS=: read -r lineno text; do
    if [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(SDL[^>]*)\> ]]; then
      target=${BASH_REMATCH[1]}
      case "$layer" in
        app | layout) ;;
        host) [[ "$file" == src/host/backend/* ]] || fail "$file" "$lineno" "<$target>: SDL belongs in host/backend/, behind the platform seam" ;;
        *) fail "$file" "$lineno" "<$target>: game folders and the store never include SDL" ;;
      esac
      continue
    fi
    [[ "$text" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    target=${BASH_REMATCH[1]}
    # "X.h" or "sub/X.h" beside the file, unless it starts with a top folder of src/.
    tlayer=${target%%/*}
    if [[ "$target" != */* ]] || ! contains "$tlayer" $TOP_FOLDERS; then
      local beside="$dir/$target"
      target=${beside#src/}
      [[ "$file" == app/* ]] && continue
      tlayer=$(layer_of "$beside")
    fi
    [[ "$tlayer" == "$layer" ]] && {
      check_flag_header "$file" "$lineno" "$target"
      [[ "$layer" == layout ]] && check_layout_folders "$file" "$lineno" "$target"
      continue
    }

    case "$layer" in
      app) ;;
      layout)
        [[ "$tlayer" == app ]] && fail "$file" "$lineno" "\"$target\": layout/ never includes the programs in app/"
        ;;
      host)
        if [[ "$target" == host/backend/* && "$file" != src/host/backend/* ]]; then
          fail "$file" "$lineno" "\"$target\": host/ outside host/backend/ never includes the backends"
        elif [[ "$tlayer" != host ]]; then
          fail "$file" "$lineno" "\"$target\": host/ knows nothing of $tlayer/ (the host sits under every other layer)"
        fi
        ;;
      store)
        contains "$target" $STORE_MAY_USE ||
          fail "$file" "$lineno" "\"$target\": the store includes only store/ and $STORE_MAY_USE"
        ;;
      *)
        if [[ "$tlayer" == host ]]; then
          [[ "$target" == host/backend/* ]] &&
            fail "$file" "$lineno" "\"$target\": game folders never include host/backend/ (use the host's seams)"
        elif [[ "$tlayer" == layout || "$tlayer" == app ]]; then
          fail "$file" "$lineno" "\"$target\": game folders never include $tlayer/ (it wires the game, not the other way round)"
        else
          local allowed=${GAME_MAY_USE[$layer]}
          # shellcheck disable=SC2086
          if ! contains "$tlayer" $allowed && ! contains "$target" $allowed; then
            fail "$file" "$lineno" "\"$target\": $layer/ may include only host/ and ${allowed// /, } (see GAME_MAY_USE in scripts/check-layers.sh)"
          fi
        fi
        check_flag_header "$file" "$lineno" "$target"
        ;;
    esac
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file" || true)
}

# The folder of layout/ a path is in ("" for the files at the top of layout/).
layout_folder_of() {
  local p=${1#src/}
  p=${p#layout/}
  [[ "$p" == */* ]] && echo "${p%%/*}" || echo ""
}

# Inside layout/: shared folders include no scene; a scene includes no other scene's folder.
check_layout_folders() {  # file line target
  local from to
  from=$(layout_folder_of "$1")
  to=$(layout_folder_of "$3")
  [[ -z "$to" || "$to" == "$from" ]] && return 0
  contains "$to" $LAYOUT_SCENES || {
    contains "$to" $LAYOUT_SHARED ||
      fail "$1" "$2" "\"$3\": layout/$to/ is in neither LAYOUT_SHARED nor LAYOUT_SCENES (scripts/check-layers.sh)"
    return 0
  }
  if [[ -z "$from" ]] || contains "$from" $LAYOUT_SHARED; then
    fail "$1" "$2" "\"$3\": layout/${from:+$from/ }is shared by every scene, so it never includes a scene's folder"
  elif ! contains "$3" ${LAYOUT_SCENE_MAY_USE[$from]:-}; then
    fail "$1" "$2" "\"$3\": a scene never reaches into another scene's folder (layout/$from/ into layout/$to/; see LAYOUT_SCENE_MAY_USE)"
  fi
  return 0
}

# A flag header the farm reads must not lead back to the farm.
check_flag_header() {  # file line target
  local rel=${1#src/}
  contains "$rel" $FLAG_HEADERS || return 0
  [[ "$3" == farm/* ]] &&
    fail "$1" "$2" "\"$3\": $rel is included by the farm, so it must not include farm/ (forward-declare, include in the .cpp)"
  return 0
}

while IFS= read -r -d '' file; do
  layer=$(layer_of "$file")
  if ! contains "$layer" $TOP_FOLDERS; then
    fail "$file" 1 "src/$layer/ is not in the layer table: add it to GAME_MAY_USE in scripts/check-layers.sh"
    continue
  fi
  check_file "$file" "$layer"
done < <(find src app -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) -print0 | sort -z)

if ((failures > 0)); then
  echo "$failures include(s) go against the layers (README, \"Shape of the code\"; scripts/check-layers.sh)" >&2
  exit 1
fi
echo "layers: every include in src/ and app/ points down"
