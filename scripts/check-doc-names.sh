#!/usr/bin/env bash
# Checks that the code names the docs write in backticks still exist, so README.md and docs/*.md
# do not go on describing a class after it was renamed or removed.
#
# Which names: an inline code span (outside ``` blocks) that is a bare or qualified name
# (`FarmCameraBounds`, `host::record::RecordingPlatform`, `ProcessState::resetForRestart()`);
# each part of it that starts with a capital and has a small letter is checked (CamelCase types
# and the game's Spanish component and object names). Lower-case names, file names, paths,
# commands and texts are left alone.
#
# A name is there when, in src/, app/, tests/, tools/, bench/ or fuzz/ with the comments taken
# out (a stale name kept in a comment does not count):
#   - it is an identifier or a word of a string literal (objects are named in strings:
#     "BotonPlantar"), or
#   - it is a source file's name without its extension (`FontTest` for tests/.../FontTest.cpp), or
#   - it is an object name made in code from a quoted stem and a number, an `N` standing for one,
#     or another quoted name: `Corral12` from kPenPrefix = "Corral" and `kPenPrefix + ...`,
#     `MejoraPozo` from `"Mejora" + r.id` and the upgrade's id "Pozo".
#
# Prints FILE:LINE: `Name` not found ... for each missing name and exits 1 when there is one.
# Run by `ctest` (the CodeShape.DocsNames test) and by hand: scripts/check-doc-names.sh [REPO_ROOT]
set -uo pipefail

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root" || exit 1
CODE_FOLDERS="src app tests tools bench fuzz"

shopt -s nullglob
docs=(README.md docs/*.md)
code=()
# shellcheck disable=SC2086
while IFS= read -r -d '' f; do code+=("$f"); done < <(
  find $CODE_FOLDERS -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' -o -name '*.c' \) \
    -print0 2>/dev/null | sort -z)
if ((${#code[@]} == 0)); then
  echo "doc names: no source files under $root" >&2
  exit 1
fi

# perl (perl-base, on every Debian system) reads the code once and then every doc.
# shellcheck disable=SC2016
perl -e '
  use strict;
  use warnings;
  my ($folders, $ndocs, @files) = @ARGV;
  my @docs = splice(@files, 0, $ndocs);
  my (%word, %quoted, %stem, %constant, %concatenated);
  for my $file (@files) {
    open(my $in, "<", $file) or die "$file: $!\n";
    my $text = do { local $/; <$in> };
    close $in;
    (my $base = $file) =~ s{^.*/|\.[^.]*$}{}g;
    $word{$base} = 1;
    # Comments out, string and character literals kept whole.
    $text =~ s{("(?:\\.|[^"\\\n])*"|\x27(?:\\.|[^\x27\\\n])*\x27)|//[^\n]*|/\*.*?\*/}{defined $1 ? $1 : " "}gse;
    $word{$_} = 1 for $text =~ /[A-Za-z_][A-Za-z0-9_]*/g;
    $quoted{$1} = 1 while $text =~ /"([A-Za-z]\w*)"/g;
    $stem{$1} = 1 while $text =~ /"([A-Za-z]\w*)"\s*\)?\s*\+/g;
    $constant{$1} = $2 while $text =~ /\b(k[A-Z]\w*)\s*=\s*"([A-Za-z]\w*)"/g;
    $concatenated{$1} = 1 while $text =~ /\b(k[A-Z]\w*)\s*\+/g;
  }
  $stem{$constant{$_}} = 1 for grep { $concatenated{$_} } keys %constant;

  sub found {
    my ($name) = @_;
    return 1 if $word{$name};
    for my $cut (2 .. length($name) - 1) {
      my ($front, $rest) = (substr($name, 0, $cut), substr($name, $cut));
      return 1 if $stem{$front} && ($rest =~ /^(?:[0-9]+|N)$/ || $quoted{$rest});
    }
    return 0;
  }

  my $elsewhere = join(", ", map { "$_/" } grep { $_ ne "src" } split(" ", $folders));
  my $missing = 0;
  for my $doc (@docs) {
    open(my $in, "<", $doc) or die "$doc: $!\n";
    my $fenced = 0;
    while (my $line = <$in>) {
      if ($line =~ /^\s*```/) { $fenced = !$fenced; next; }
      next if $fenced;
      while ($line =~ /(?<!`)`([^`\n]+)`(?!`)/g) {
        my $span = $1;
        next unless $span =~ /^[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*(?:\(\))?$/;
        $span =~ s/\(\)$//;
        for my $part (split /::/, $span) {
          next unless $part =~ /^[A-Z]/ && $part =~ /[a-z]/;
          next if found($part);
          print "$doc:$.: `$part` not found in src/ (nor in $elsewhere)\n";
          $missing++;
        }
      }
    }
    close $in;
  }
  if ($missing) {
    print STDERR "$missing name(s) in backticks name no code any more: write the current name (README, \"Checks, tests and formatting\"; scripts/check-doc-names.sh)\n";
    exit 1;
  }
  print "doc names: every code name in backticks in README.md and docs/ is in the code\n";
' "$CODE_FOLDERS" "${#docs[@]}" "${docs[@]}" "${code[@]}"
