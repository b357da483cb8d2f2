#!/usr/bin/env bash
# The user's home laid out and refreshed by scripts/home.sh, as run.sh does
# on every start: the first run lays it out from the built home; a later run
# with a newer build replaces the program's files (the executable by a
# rename, so a running program keeps its own) and never the user's puzzles,
# library, pictures or settings, nor brings back what the user removed. A
# run with nothing new in the build copies nothing: every file of the home,
# the desktop entry and the kemra-cli link stay the very files they were,
# and a file that the build wrote anew, of the same size, is replaced. The
# desktop entry passes desktop-file-validate, a home path with blanks and
# quotes too.
#   install_home_test.sh <source folder>
set -euo pipefail
src=$1
source "$src/scripts/home.sh"
source "$(dirname "$0")/test_support.sh"

built=$work/built
mkdir -p "$built"/{puzzle,library,bitmaps,gfonts,help,images}
echo "exe 1" > "$built/kemra"; chmod +x "$built/kemra"
echo "cli 1" > "$built/kemra-cli"; chmod +x "$built/kemra-cli"
echo "template 1" > "$built/puzzle/__knew__.su_"
echo "default puzzles" > "$built/puzzle/kemran.sud"
echo "top95" > "$built/library/top95.sud"
echo "defaults 1" > "$built/kemrabak.dfs"
echo "bitmap 1" > "$built/bitmaps/a.bmp"
echo "font 1" > "$built/gfonts/f.sfo"
echo "help 1" > "$built/help/contents.htm"

home="$work/data/Kemra \"quoted\" home"
kemra_install_home "$built" "$home" || fail "first install"
for f in kemra puzzle/kemran.sud puzzle/__knew__.su_ library/top95.sud kemrabak.dfs bitmaps/a.bmp gfonts/f.sfo help/contents.htm; do
  [ -f "$home/$f" ] || fail "first run did not lay out $f"
done
[ -d "$home/images" ] || fail "no images folder"

# The user works: saves puzzles, settings, pictures; removes a library file.
echo "my puzzles" > "$home/puzzle/kemran.sud"
echo "my other file" > "$home/puzzle/mine.sud"
echo "my settings" > "$home/kemra.dfs"
echo "my order" > "$home/klogic.set"
echo "my picture" > "$home/images/000.png"
rm "$home/library/top95.sud"
exec 3< "$home/kemra"   # a running program's executable

# A newer build.
echo "exe 2" > "$built/kemra"
echo "template 2" > "$built/puzzle/__knew__.su_"
echo "defaults 2" > "$built/kemrabak.dfs"
echo "bitmap 2" > "$built/bitmaps/a.bmp"
echo "new default puzzles" > "$built/puzzle/kemran.sud"
kemra_install_home "$built" "$home" || fail "second install"

[ "$(cat "$home/puzzle/kemran.sud")" = "my puzzles" ] || fail "the user's puzzle file was replaced"
[ "$(cat "$home/puzzle/mine.sud")" = "my other file" ] || fail "the user's other file changed"
[ "$(cat "$home/kemra.dfs")" = "my settings" ] || fail "the settings were replaced"
[ "$(cat "$home/klogic.set")" = "my order" ] || fail "the method order was replaced"
[ "$(cat "$home/images/000.png")" = "my picture" ] || fail "a picture changed"
[ ! -e "$home/library/top95.sud" ] || fail "a library file the user removed came back"
[ "$(cat "$home/kemra")" = "exe 2" ] || fail "the executable was not refreshed"
[ "$(cat <&3)" = "exe 1" ] || fail "the running program's executable changed under it"
[ "$(cat "$home/puzzle/__knew__.su_")" = "template 2" ] || fail "the template was not refreshed"
[ "$(cat "$home/kemrabak.dfs")" = "defaults 2" ] || fail "the default settings were not refreshed"
[ "$(cat "$home/bitmaps/a.bmp")" = "bitmap 2" ] || fail "the bitmaps were not refreshed"
[ -z "$(find "$home" -name '.*.new*')" ] || fail "scratch files were left"

# Each file (not folder) of the home: its inode, size and time of change.
files_of() { find "$1" ! -type d -printf '%P %i %s %T@\n' | sort; }
before=$(files_of "$home")
kemra_install_home "$built" "$home" || fail "install with nothing new"
[ "$(files_of "$home")" = "$before" ] || fail "an install with nothing new copied files:
$(diff <(echo "$before") <(files_of "$home"))"
echo "exe 3" > "$built/kemra"   # the same size as "exe 2"
kemra_install_home "$built" "$home" || fail "install of a new executable"
[ "$(cat "$home/kemra")" = "exe 3" ] || fail "an executable of the same size was not replaced"
[ "$(files_of "$home" | grep -v '^kemra ')" = "$(echo "$before" | grep -v '^kemra ')" ] ||
  fail "a new executable copied other files too"
[ "$(cat "$home/puzzle/kemran.sud")" = "my puzzles" ] || fail "the user's puzzle file was replaced"
[ "$(cat "$home/kemra.dfs")" = "my settings" ] || fail "the settings were replaced"

export XDG_DATA_HOME=$work/data
kemra_install_desktop_entry "$home" || fail "no desktop entry"
entry=$XDG_DATA_HOME/applications/kemra.desktop
before=$(files_of "$XDG_DATA_HOME/applications")
kemra_install_desktop_entry "$home" || fail "no desktop entry the second time"
[ "$(files_of "$XDG_DATA_HOME/applications")" = "$before" ] || fail "an unchanged desktop entry was written again"
grep -q '^Name=Kemra$' "$entry" || fail "the entry has no name"
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$entry" || fail "desktop-file-validate refused the entry"
fi
[ "$(kemra_user_home)" = "$XDG_DATA_HOME/kemra" ] || fail "the home is not in XDG_DATA_HOME"
[ "$(KEMRA_HOME=/x/y kemra_user_home)" = "/x/y" ] || fail "KEMRA_HOME is not taken"

# kemra-cli on the PATH: a link into the home, renewed on each run; a file
# of the user's own in its place is left alone.
[ "$(cat "$home/kemra-cli")" = "cli 1" ] || fail "kemra-cli is not in the home"
(HOME=$work/user; kemra_link_cli "$home" 2>/dev/null) || fail "kemra-cli was not linked"
[ "$(readlink "$work/user/.local/bin/kemra-cli")" = "$home/kemra-cli" ] || fail "the link does not name the home's kemra-cli"
before=$(files_of "$work/user/.local/bin")
(HOME=$work/user; kemra_link_cli "$home" 2>/dev/null) || fail "the link was not renewed"
[ "$(files_of "$work/user/.local/bin")" = "$before" ] || fail "a link that was right was made anew"
rm "$work/user/.local/bin/kemra-cli"
echo "my own tool" > "$work/user/.local/bin/kemra-cli"
(HOME=$work/user; kemra_link_cli "$home" 2>/dev/null) || fail "a file of the user's own failed the run"
[ "$(cat "$work/user/.local/bin/kemra-cli")" = "my own tool" ] || fail "a file of the user's own was replaced"
[ "$(unset XDG_DATA_HOME; HOME=/h kemra_user_home)" = "/h/.local/share/kemra" ] || fail "no default home"
echo "passed"
