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

# What the program owns is refreshed on every run: the executables, the
# help, the bitmaps, the fonts, the default settings "kemrabak.dfs" and the
# new-file template "puzzle/__knew__.su_". What the user owns is laid out
# once, where it is missing, and never replaced or removed: the puzzle
# files, "library/", "images/", "kemra.dfs" and "klogic.set".
kemra_install_home() {
  local built=$1 home=$2 dir f
  [ -x "$built/kemra" ] || { echo "no built Kemra in $built" >&2; return 1; }
  mkdir -p "$home" || return 1
  # The user's folders, laid out from the built home the first time.
  if [ ! -e "$home/puzzle" ]; then
    mkdir -p "$home/puzzle" && cp -p "$built/puzzle/kemran.sud" "$home/puzzle/" || return 1
  fi
  if [ ! -e "$home/library" ]; then
    mkdir -p "$home/library" && cp -p "$built"/library/*.sud "$home/library/" || return 1
  fi
  mkdir -p "$home/images" || return 1
  # The program's own files.
  for dir in bitmaps gfonts help; do
    mkdir -p "$home/$dir" || return 1
    for f in "$built/$dir"/*; do
      [ -f "$f" ] || continue
      kemra_replace_file "$f" "$home/$dir/$(basename "$f")" || return 1
    done
  done
  kemra_replace_file "$built/kemrabak.dfs" "$home/kemrabak.dfs" || return 1
  [ -d "$home/puzzle" ] && { kemra_replace_file "$built/puzzle/__knew__.su_" "$home/puzzle/__knew__.su_" || return 1; }
  for f in kemra kemra-tools-demo kemra-cli; do
    [ -f "$built/$f" ] && { kemra_replace_file "$built/$f" "$home/$f" || return 1; }
  done
  # The menu's icon, drawn from the main window's own.
  if command -v convert >/dev/null 2>&1 && [ -f "$home/bitmaps/mondrian.ico" ]; then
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
  } > "$tmp" && mv -f "$tmp" "$entry" || { rm -f "$tmp"; return 1; }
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
  tmp="$bin/.kemra-cli.new$$"
  ln -s "$home/kemra-cli" "$tmp" && mv -fT "$tmp" "$link" || { rm -f "$tmp"; return 1; }
  case ":$PATH:" in
    *":$bin:"*) ;;
    *) echo "kemra-cli is linked in $bin, which is not on your PATH" >&2 ;;
  esac
  return 0
}
