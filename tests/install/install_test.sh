#!/usr/bin/env bash
# Installs the game the way a player or a packager would and starts the
# installed command from another directory on its own Xvfb display.
#   install_test.sh prefix <build dir>   cmake --install with DESTDIR and a prefix
#   install_test.sh deb <build dir>      cpack -G DEB, then dpkg-deb -I, -c and -x
# Everything it makes stays in one temporary directory, removed at exit.
set -euo pipefail

mode=$1
build=$(readlink -f "$2")

icon_sizes=(16 32 48 64 128 256)
title_colour='rgb(136,0,21)'
window_title='Pivra Lusko'

work=$(mktemp -d)
xvfb_pid=''
game_pid=''

# The game is asked to end with TERM; one that has not ended after 5 s is
# killed outright, so a game that hangs cannot hold the test to its timeout.
endGame() {
    kill "$game_pid" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=''
}

cleanUp() {
    if [ -n "$game_pid" ]; then
        endGame
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanUp EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Files every installed tree holds, relative to its prefix. The images are
# whatever the build put in images/, so a new image cannot be left out.
expectedFiles() {
    echo bin/pivra-lusko
    echo lib/pivra-lusko/pivra-lusko
    (cd "$build/images" && ls -1 ./*.bmp ./*.ttf) | sed 's|^\./|share/pivra-lusko/images/|'
    echo share/applications/pivra-lusko.desktop
    for size in "${icon_sizes[@]}"; do
        echo "share/icons/hicolor/${size}x${size}/apps/pivra-lusko.png"
    done
    echo share/doc/pivra-lusko/copyright.fonts-comfortaa
    echo share/doc/pivra-lusko/copyright.fonts-roboto-unhinted
}

checkInstalledTree() {
    local prefix=$1 file size
    while read -r file; do
        [ -f "$prefix/$file" ] || fail "$file is not installed under $prefix"
    done < <(expectedFiles)
    for file in bin/pivra-lusko lib/pivra-lusko/pivra-lusko; do
        [ -x "$prefix/$file" ] || fail "$file is not executable"
    done
    # Copies of the faces, not links to the font packages' files.
    for file in fonttitle.ttf fontbar.ttf; do
        [ ! -L "$prefix/share/pivra-lusko/images/$file" ] || fail "$file is a link"
        cmp -s "$build/images/$file" "$prefix/share/pivra-lusko/images/$file" || fail "$file differs from the build's"
    done
    desktop-file-validate "$prefix/share/applications/pivra-lusko.desktop" ||
        fail "desktop-file-validate rejects the desktop entry"
    for size in "${icon_sizes[@]}"; do
        file="$prefix/share/icons/hicolor/${size}x${size}/apps/pivra-lusko.png"
        [ "$(identify -format '%m %wx%h' "$file")" = "PNG ${size}x${size}" ] ||
            fail "the ${size}x${size} icon is $(identify -format '%m %wx%h' "$file")"
    done
}

# An Xvfb of our own on the first free display from :90 up. Two tests may
# race for one display; Xvfb's lock file names the server that won it.
startXvfb() {
    local display lock
    for display in $(seq 90 119); do
        lock=/tmp/.X$display-lock
        [ -e "$lock" ] && continue
        Xvfb ":$display" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            if ! kill -0 "$xvfb_pid" 2>/dev/null; then
                wait "$xvfb_pid" || true
                xvfb_pid=''
                break
            fi
            if [ "$({ tr -d ' \n' <"$lock"; } 2>/dev/null)" = "$xvfb_pid" ] &&
                xdpyinfo -display ":$display" >/dev/null 2>&1; then
                export DISPLAY=":$display"
                return
            fi
            sleep 0.1
        done
        if [ -n "$xvfb_pid" ]; then
            kill "$xvfb_pid"
            wait "$xvfb_pid" || true
            xvfb_pid=''
        fi
    done
    fail "no Xvfb display could be started from :90 to :119"
}

gameLog() {
    echo "--- game output:" >&2
    cat "$work/game.log" >&2 || true
}

waitForWindow() {
    local window
    for _ in $(seq 150); do
        kill -0 "$game_pid" 2>/dev/null || { gameLog; fail "the game ended before its window showed"; }
        window=$(xdotool search --name "^$window_title\$" 2>/dev/null | head -n 1 || true)
        if [ -n "$window" ]; then
            echo "$window"
            return
        fi
        sleep 0.1
    done
    gameLog
    fail "no window titled '$window_title' within 15 s"
}

# Share of the window's pixels that are pure white, and how many pixels of the
# title colour lie in a band across the top centre, where the main menu's
# title is drawn 30 pixels below the top.
whiteShare() {
    convert "$1" -fill black +opaque white -format '%[fx:mean]' info:
}
titlePixels() {
    convert "$1" -crop 320x100+160+30 +repage -fill black +opaque "$title_colour" \
        -fill white -opaque "$title_colour" -format '%[fx:round(mean*w*h)]' info:
}

# Screenshots until the main menu's first frame is there, or 5 s have passed.
checkMainMenu() {
    local window=$1 shot="$work/menu.png" crop="$work/menu-window.png" white red
    # shellcheck disable=SC2034  # SCREEN and WINDOW come with the geometry, unused
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [ "$WIDTH"x"$HEIGHT" = 640x480 ] || fail "the window is ${WIDTH}x${HEIGHT}, not 640x480"
    for _ in $(seq 25); do
        import -window root -depth 8 "$shot"
        convert "$shot" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$crop"
        white=$(whiteShare "$crop")
        red=$(titlePixels "$crop")
        if awk -v w="$white" -v r="$red" 'BEGIN { exit !(w >= 0.5 && r >= 300) }'; then
            break
        fi
        sleep 0.2
    done
    echo "main menu: white share $white, title pixels $red (screenshot of the last try: $shot)"
    awk -v w="$white" 'BEGIN { exit !(w >= 0.5) }' || fail "the main menu is not white (white share $white)"
    [ "$red" -ge 300 ] || fail "no dark red title near the top centre ($red pixels of $title_colour)"
}

# Starts the installed command in a directory of its own, checks that it
# became the game (exec, not a child), that it runs in the data directory
# and got the arguments, and that the main menu shows.
playInstalledCommand() {
    local prefix=$1
    shift
    local elsewhere="$work/elsewhere" window expected_program expected_data
    expected_program=$(readlink -f "$prefix/lib/pivra-lusko/pivra-lusko")
    expected_data=$(readlink -f "$prefix/share/pivra-lusko")
    mkdir -p "$elsewhere"
    (cd "$elsewhere" && exec "$@" --from-install-test) >"$work/game.log" 2>&1 &
    game_pid=$!
    window=$(waitForWindow)
    [ "$(readlink "/proc/$game_pid/exe")" = "$expected_program" ] ||
        fail "the command runs $(readlink "/proc/$game_pid/exe"), not $expected_program"
    [ "$(readlink "/proc/$game_pid/cwd")" = "$expected_data" ] ||
        fail "the game runs in $(readlink "/proc/$game_pid/cwd"), not $expected_data"
    tr '\0' '\n' <"/proc/$game_pid/cmdline" | grep -qx -- --from-install-test ||
        fail "the arguments did not reach the game"
    checkMainMenu "$window"
    endGame
}

testPrefix() {
    # Staged with DESTDIR for one prefix and run from the staging tree: the
    # launcher must not depend on where the tree was meant to go.
    local prefix="/opt/pivra games"
    local staged="$work/stage$prefix"
    DESTDIR="$work/stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
        { cat "$work/install.log" >&2; fail "cmake --install failed"; }
    checkInstalledTree "$staged"
    # On the PATH through a symbolic link, as a player's ~/bin link would be.
    mkdir "$work/links"
    ln -s "$staged/bin/pivra-lusko" "$work/links/pivra-lusko"
    startXvfb
    PATH="$work/links:$PATH" playInstalledCommand "$staged" pivra-lusko
}

packageField() {
    dpkg-deb -f "$1" "$2"
}

testDeb() {
    local version package listing file dependency
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    # With the Makefile generator cpack first runs the build's preinstall
    # target, which rebuilds whatever is out of date. The tree under test is
    # built already and a test must not rebuild it, so cpack is told the
    # build uses Ninja, which has no such step; the install rules and the
    # package are the same.
    (cd "$work" && cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" \
        -D CPACK_CMAKE_GENERATOR=Ninja) >"$work/cpack.log" ||
        { cat "$work/cpack.log" >&2; fail "cpack failed"; }
    package="$work/package/pivra-lusko_${version}_$(dpkg --print-architecture).deb"
    [ -f "$package" ] || fail "no package $package; cpack made: $(ls "$work/package")"

    dpkg-deb -I "$package"
    [ "$(packageField "$package" Package)" = pivra-lusko ] || fail "wrong package name"
    [ "$(packageField "$package" Version)" = "$version" ] || fail "the version is not $version"
    [ "$(packageField "$package" Section)" = games ] || fail "the section is not games"
    [ -n "$(packageField "$package" Maintainer)" ] || fail "no maintainer"
    [ -n "$(packageField "$package" Description)" ] || fail "no description"
    for dependency in libsdl2-2.0-0 libsdl2-ttf-2.0-0; do
        packageField "$package" Depends | tr ',' '\n' | grep -q "^ *$dependency\b" ||
            fail "Depends does not name $dependency: $(packageField "$package" Depends)"
    done

    listing="$work/listing.txt"
    dpkg-deb -c "$package" >"$listing"
    while read -r file; do
        grep -q "^-.* \./usr/$file\$" "$listing" || fail "the package holds no file ./usr/$file"
    done < <(expectedFiles)
    for file in bin/pivra-lusko lib/pivra-lusko/pivra-lusko; do
        grep -q "^-rwxr-xr-x .* \./usr/$file\$" "$listing" || fail "./usr/$file is not executable in the package"
    done

    dpkg-deb -x "$package" "$work/root"
    checkInstalledTree "$work/root/usr"
    startXvfb
    playInstalledCommand "$work/root/usr" "$work/root/usr/bin/pivra-lusko"
}

case "$mode" in
    prefix) testPrefix ;;
    deb) testDeb ;;
    *) fail "usage: $0 prefix|deb <build dir>" ;;
esac
echo "PASS: install test ($mode)"
