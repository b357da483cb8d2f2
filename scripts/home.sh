# The user's Kemra home: the folder that holds the executable and, beside
# it, the user's puzzles, settings and pictures. It lives in the desktop's
# data folder, apart from the build, so that no build, rebuild or clean-up
# of the source tree touches what the user made. Sourced by run.sh.
#
# kemra_user_home             prints the home folder: $KEMRA_HOME, else
#                             $XDG_DATA_HOME/kemra, else ~/.local/share/kemra
# kemra_install_home B H      lays out home H from the built home B, or
#                             refreshes what the program owns in it
# kemra_install_desktop_entry H
#                             puts kemra.desktop for home H into the
#                             desktop's application menu
# kemra_link_cli H            links ~/.local/bin/kemra-cli to home H's
#                             kemra-cli, unless a file of the user's own
#                             stands there

kemra_data_home() { printf '%s\n' "${XDG_DATA_HOME:-$HOME/.local/share}"; }

kemra_user_home() {
  if [ -n "${KEMRA_HOME:-}" ]; then
    printf '%s\n' "$KEMRA_HOME"
  else
    printf '%s/kemra\n' "$(kemra_data_home)"
  fi
}

# Copies one file of the program over its old copy in the home: through a
# scratch name in the same folder and a rename, so that a running program
# keeps the file it started with and a reader never sees half a file.
kemra_replace_file() {
  local from=$1 to=$2 tmp
  tmp="$(dirname "$to")/.$(basename "$to").new$$"
  cp -p "$from" "$tmp" && mv -f "$tmp" "$to" || { rm -f "$tmp"; return 1; }
}

# Prints "name<TAB>size<TAB>time of change" for each file directly in a folder.
kemra_file_stamps() {
  [ -d "$1" ] && find "$1" -mindepth 1 -maxdepth 1 -type f -printf '%f\t%s\t%T@\n'
  return 0
}

# Copies into folder TO each file of folder FROM (with names given, only
# those) that TO lacks or holds with another size or time of change; a copy
# keeps the time, so that a file copied once is left alone until the build
# writes it anew.
kemra_refresh_files() {
  local from=$1 to=$2 name size time
  shift 2
  local -A have=() wanted=()
  for name; do wanted[$name]=1; done
  while IFS=$'\t' read -r name size time; do
    have[$name]="$size $time"
  done < <(kemra_file_stamps "$to")
  while IFS=$'\t' read -r name size time; do
    [ ${#wanted[@]} -eq 0 ] || [ -n "${wanted[$name]-}" ] || continue
    [ "${have[$name]-}" = "$size $time" ] && continue
    kemra_replace_file "$from/$name" "$to/$name" || return 1
  done < <(kemra_file_stamps "$from")
}

# What the program owns is refreshed on every run, each file only when the
# build has changed it: the executables, the help, the bitmaps, the fonts,
# the default settings "kemrabak.dfs" and the new-file template
# "puzzle/__knew__.su_". What the user owns is laid out once, where it is
# missing, and never replaced or removed: the puzzle files, "library/",
# "images/", "kemra.dfs" and "klogic.set".
kemra_install_home() {
  local built=$1 home=$2 dir f
  [ -x "$built/kemra" ] || { echo "no built Kemra in $built" >&2; return 1; }
  for f in kemrabak.dfs puzzle/__knew__.su_; do
    [ -f "$built/$f" ] || { echo "no $f in $built" >&2; return 1; }
  done
  [ -d "$home" ] || mkdir -p "$home" || return 1
  # The user's folders, laid out from the built home the first time.
  if [ ! -e "$home/puzzle" ]; then
    mkdir -p "$home/puzzle" && cp -p "$built/puzzle/kemran.sud" "$home/puzzle/" || return 1
  fi
  if [ ! -e "$home/library" ]; then
    mkdir -p "$home/library" && cp -p "$built"/library/*.sud "$home/library/" || return 1
  fi
  [ -d "$home/images" ] || mkdir -p "$home/images" || return 1
  # The program's own files.
  for dir in bitmaps gfonts help; do
    { [ -d "$home/$dir" ] || mkdir -p "$home/$dir"; } && kemra_refresh_files "$built/$dir" "$home/$dir" || return 1
  done
  kemra_refresh_files "$built" "$home" kemrabak.dfs kemra kemra-tools-demo kemra-cli || return 1
  if [ -d "$home/puzzle" ]; then
    kemra_refresh_files "$built/puzzle" "$home/puzzle" __knew__.su_ || return 1
  fi
  # The menu's icon, drawn from the main window's own when that is new.
  if command -v convert >/dev/null 2>&1 && [ -f "$home/bitmaps/mondrian.ico" ] &&
     ! [ "$home/kemra.png" -nt "$home/bitmaps/mondrian.ico" ]; then
    convert "ico:$home/bitmaps/mondrian.ico[0]" -filter point -resize 64x64 "png:$home/.kemra.png.new$$" 2>/dev/null &&
      mv -f "$home/.kemra.png.new$$" "$home/kemra.png" || rm -f "$home/.kemra.png.new$$"
  fi
  return 0
}

# A value of a desktop entry's Exec key: the path quoted when it holds more
# than letters, digits and "/._+-", with the characters the format reserves
# inside quotes escaped; "%" is doubled.
kemra_exec_value() {
  local p=$1
  p=${p//%/%%}
  case $p in
    *[!A-Za-z0-9/._+-]*)
      p=${p//\\/\\\\\\\\}
      p=${p//\"/\\\\\"}
      p=${p//\`/\\\\\`}
      p=${p//\$/\\\\\$}
      printf '"%s"\n' "$p" ;;
    *) printf '%s\n' "$p" ;;
  esac
}

kemra_install_desktop_entry() {
  local home=$1 apps entry tmp
  apps="$(kemra_data_home)/applications"
  mkdir -p "$apps" || return 1
  entry="$apps/kemra.desktop"
  tmp="$apps/.kemra.desktop.new$$"
  {
    echo "[Desktop Entry]"
    echo "Type=Application"
    echo "Version=1.4"
    echo "Name=Kemra"
    echo "GenericName=Sudoku Logic Workbench"
    echo "Comment=Study, solve and make 9x9 Sudoku puzzles by their logic"
    echo "Exec=$(kemra_exec_value "$home/kemra")"
    [ -f "$home/kemra.png" ] && echo "Icon=$home/kemra.png"
    echo "Terminal=false"
    echo "Categories=Game;LogicGame;"
    echo "Keywords=sudoku;puzzle;logic;"
  } > "$tmp" || { rm -f "$tmp"; return 1; }
  # An entry as it was is left as it was.
  if cmp -s "$tmp" "$entry"; then
    rm -f "$tmp"
    return 0
  fi
  mv -f "$tmp" "$entry" || { rm -f "$tmp"; return 1; }
  command -v update-desktop-database >/dev/null 2>&1 && update-desktop-database "$apps" >/dev/null 2>&1
  return 0
}

# The command-line program on the user's PATH: a symbolic link in
# ~/.local/bin. A link there is Kemra's to renew; anything else is the
# user's and stays as it is.
kemra_link_cli() {
  local home=$1 bin link tmp
  [ -x "$home/kemra-cli" ] || return 0
  bin="$HOME/.local/bin"
  link="$bin/kemra-cli"
  mkdir -p "$bin" || return 1
  if [ -e "$link" ] && [ ! -L "$link" ]; then
    echo "$link is a file of your own: kemra-cli is left at $home/kemra-cli" >&2
    return 0
  fi
  # A link that names the home's kemra-cli already is left as it is.
  if ! { [ -L "$link" ] && [ "$(readlink "$link")" = "$home/kemra-cli" ]; }; then
    tmp="$bin/.kemra-cli.new$$"
    ln -s "$home/kemra-cli" "$tmp" && mv -fT "$tmp" "$link" || { rm -f "$tmp"; return 1; }
  fi
  case ":$PATH:" in
    *":$bin:"*) ;;
    *) echo "kemra-cli is linked in $bin, which is not on your PATH" >&2 ;;
  esac
  return 0
}
