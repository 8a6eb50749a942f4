#!/usr/bin/env bash
# Checks that the C and C++ lines changed since a base commit keep to .clang-format, without
# looking at lines nobody touched (formatting whole files would break everyone's merges).
#
# The base, so that a branch, a developer's unpushed work and CI each check something:
#   - GRANJA_STYLE_BASE, when set (any commit git knows, e.g. a pull request's target);
#   - otherwise the fork point of HEAD from main (the later of `main` and `origin/main`, when both
#     exist and HEAD has commits of its own): on a branch, every line the branch changed;
#   - otherwise, when HEAD is main itself (CI checks out a fresh clone of main), HEAD's first
#     parent: the lines of the last commit, or for a merge everything the merge brought in;
#   - with no parent in the clone (a single commit, or a shallow clone cut at HEAD) only the
#     uncommitted work is checked, and the script says so.
# Uncommitted changes to tracked files always count; files git does not track yet do not. A moved
# file counts only the lines its move changed.
#
# Prints clang-format's diff of the lines at fault and exits 1. Passes with a message, checking
# nothing, outside a git checkout or without git or clang-format (Debian's `clang-format`
# package, which brings `git-clang-format`; scripts/install-deps.sh installs it).
# Run by `ctest` (the CodeShape.Style test) and by hand: scripts/check-style.sh [REPO_ROOT]
set -uo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 1
EXTENSIONS=c,h,cc,cpp,hpp

skip() {
  echo "style: not checked: $1"
  exit 0
}

command -v git >/dev/null || skip "git is not installed"
# The checkout must be this source tree, not some repository the tree happens to sit in.
top=$(git rev-parse --show-toplevel 2>/dev/null) || skip "$root is not a git checkout"
[[ "$(cd "$top" && pwd -P)" == "$(pwd -P)" ]] || skip "$root is not the top of a git checkout"

format_binary=""
for v in "" -19 -18 -17 -16 -15 -14; do
  if command -v "clang-format$v" >/dev/null; then
    format_binary=$(command -v "clang-format$v")
    break
  fi
done
[[ -n "$format_binary" ]] || skip "clang-format is not installed (Debian: apt-get install clang-format)"
command -v python3 >/dev/null || skip "python3, which reads git's diff here, is not installed"

commit() { git rev-parse --verify --quiet "$1^{commit}"; }
head=$(commit HEAD) || skip "the checkout has no commit yet"

base=""
why=""
if [[ -n "${GRANJA_STYLE_BASE:-}" ]]; then
  base=$(commit "$GRANJA_STYLE_BASE") || {
    echo "style: GRANJA_STYLE_BASE=$GRANJA_STYLE_BASE is not a commit in this checkout" >&2
    exit 1
  }
  why="GRANJA_STYLE_BASE=$GRANJA_STYLE_BASE"
else
  # The latest fork point from main that is not HEAD itself.
  for ref in main origin/main; do
    tip=$(commit "$ref") || continue
    fork=$(git merge-base "$head" "$tip" 2>/dev/null) || continue
    [[ "$fork" == "$head" ]] && continue
    if [[ -z "$base" ]] || git merge-base --is-ancestor "$base" "$fork"; then
      base=$fork
      why="where HEAD left $ref"
    fi
  done
  if [[ -z "$base" ]]; then
    if base=$(commit HEAD^); then
      why="HEAD's parent: HEAD is on main, so the last commit is checked"
    else
      base=$head
      why="HEAD, which has no parent in this clone: only the uncommitted work is checked"
    fi
  fi
fi
echo "style: checking the lines changed since $(git rev-parse --short "$base") ($why)"

# The changed lines come from git's own diff with rename detection, so a file that was moved
# counts only the lines the move changed (git-clang-format sees a moved file as all new); each
# file is then formatted on those lines alone and compared with what is on disk.
diff=$(python3 - "$base" "$format_binary" "$EXTENSIONS" <<'PY'
import difflib, re, subprocess, sys
base, binary, extensions = sys.argv[1], sys.argv[2], sys.argv[3].split(",")
out = subprocess.run(["git", "diff", "-M", "-U0", "--no-color", "--no-ext-diff", base, "--"],
                     capture_output=True, text=True, check=True).stdout
ranges, current = {}, None
for line in out.splitlines():
    if line.startswith("+++ "):
        path = line[4:]
        current = None if path == "/dev/null" else path[2:]
        if current and current.rsplit(".", 1)[-1] in extensions:
            ranges.setdefault(current, [])
        else:
            current = None
    elif line.startswith("@@") and current:
        m = re.search(r"\+(\d+)(?:,(\d+))?", line)
        first, count = int(m.group(1)), int(m.group(2) or 1)
        if count:
            ranges[current].append((first, first + count - 1))
failed = False
for path, spans in sorted(ranges.items()):
    if not spans:
        continue
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        before = f.read()
    args = [binary, "--assume-filename=" + path] + ["--lines=%d:%d" % s for s in spans]
    after = subprocess.run(args, input=before, capture_output=True, text=True, check=True,
                           errors="surrogateescape").stdout
    if after != before:
        failed = True
        sys.stdout.writelines(difflib.unified_diff(before.splitlines(True), after.splitlines(True),
                                                   "a/" + path, "b/" + path, n=0))
sys.exit(1 if failed else 0)
PY
)
status=$?
if ((status == 1)); then
  echo "$diff"
  echo "style: the changed lines above differ from .clang-format;" \
    "\`git clang-format $(git rev-parse --short "$base")\` formats them (for a moved file, \`clang-format -i --lines=FIRST:LAST FILE\` on the lines shown)" >&2
  exit 1
fi
if ((status != 0)); then
  echo "$diff" >&2
  echo "style: the check failed (exit $status)" >&2
  exit 1
fi
echo "style: every changed line keeps to .clang-format"
