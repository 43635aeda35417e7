#!/usr/bin/env bash
# Installs the game the way a player, a packager or a distribution would, and
# checks what lands where.
#   install_test.sh <mode> <build dir>
#   prefix    cmake --install (the home layout) with DESTDIR and an odd prefix;
#             the installed command is started from elsewhere under Xvfb; the
#             desktop knows a replay file and opens it with the game; a
#             relative path reaches the game with the caller's directory
#   package   cpack -G DEB into <build dir>/install-test/, unpacked beside it;
#             the package the modes below look at
#   deb       the package's fields and its games layout (dpkg-deb -c); the
#             unpacked command is started under Xvfb
#   lintian   no error and no warning; each informational tag is explained in
#             the README's packaging section
#   docs      the packaged manual page, changelog, copyright, desktop entry
#             and AppStream metadata
#   options   --help, --version and an unknown option through the launcher
#   purge     apt-get install, start, open a replay file as a file manager
#             does, apt-get purge: nothing of it remains
#   tarball   the source tarball builds and passes the unit tests in an empty
#             folder without git
# The daily board's package, pivra-lusko-board, which the package mode makes
# beside the game's when the server is built:
#   board-deb      its fields, its files, their owners and modes, the
#                  conffile and the maintainer scripts, the default options
#   board-lintian  no error and no warning; each informational tag is
#                  explained in the README's section on the board
#   board-options  --help, --version, an unknown option; the manual page
#                  renders without a warning and lists the options --help does
#   board-unit     the unit's sandbox, each key read from the file, and
#                  systemd-analyze verify and security where systemd is
#   board-service  the unpacked server started as the unit's ExecStart starts
#                  it, on the default options with another state directory
#                  and port: GET /health answers 200, SIGTERM ends it with 0
#   board-purge    apt-get install: the unit is enabled, the installed server
#                  answers as a service; apt-get purge: nothing of it remains
# CTest gives PIVRA_SOURCE_DIR, PIVRA_VERSION and PIVRA_APP_ID. A mode that
# cannot run here exits with 77, which CTest shows as skipped, and says why.
set -euo pipefail

mode=$1
build=$(readlink -f "$2")
source_dir=$PIVRA_SOURCE_DIR
version=$PIVRA_VERSION
app_id=$PIVRA_APP_ID

# shellcheck source=../../tools/xvfb-lib.sh
source "$source_dir/tools/xvfb-lib.sh"

fixture="$build/install-test"
title_colour='rgb(136,0,21)'
window_title='Pivra Lusko'
replay_type=application/x-pivra-lusko-replay
golden_replay="$source_dir/tests/data/replays/no-input.replay"

work=$(mktemp -d)
game_pid=''
board_pid=''
as_root=()
installed_package=''

cleanUp() {
    if [ -n "$game_pid" ]; then
        stop_process "$game_pid"
    fi
    if [ -n "$xvfb_pid" ]; then
        stop_process "$xvfb_pid"
    fi
    if [ -n "$board_pid" ]; then
        stop_process "$board_pid"
    fi
    if [ -n "$installed_package" ]; then
        "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y "$installed_package" >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanUp EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

skip() {
    echo "SKIPPED: $*"
    exit 77
}

# The layouts: where the launcher, the game and the data go under a prefix.
# Everything else is the same in both.
layoutDirs() {
    case "$1" in
        home) echo "bin lib/pivra-lusko share/pivra-lusko" ;;
        games) echo "games lib/games/pivra-lusko share/games/pivra-lusko" ;;
    esac
}

# Every file an installed tree holds, relative to its prefix, sorted. The
# images, sounds and icons are whatever the build made, so a new one cannot
# be left out.
expectedFiles() {
    local bin program data file
    read -r bin program data < <(layoutDirs "$1")
    {
        echo "$bin/pivra-lusko"
        echo "$program/pivra-lusko"
        (cd "$build/images" && ls -1 ./*.bmp ./*.ttf ./*.otf) | sed "s|^\./|$data/images/|"
        (cd "$build/locale" && find . -name '*.mo') | sed "s|^\./|share/locale/|"
        if [ -d "$build/sounds" ]; then
            (cd "$build/sounds" && find . -name '*.ogg') | sed "s|^\./|$data/sounds/|"
        fi
        while read -r file; do
            echo "share/icons/hicolor/${file%%/*}/apps/pivra-lusko.png"
        done < <(cd "$build/icons" && find . -name '*.png' | sed 's|^\./||')
        echo "share/applications/$app_id.desktop"
        echo "share/metainfo/$app_id.metainfo.xml"
        echo "share/mime/packages/$app_id.xml"
        echo share/man/man6/pivra-lusko.6.gz
        echo share/doc/pivra-lusko/copyright
        echo share/doc/pivra-lusko/changelog.gz
    } | sort
}

checkInstalledTree() {
    local layout=$1 prefix=$2 bin program data file
    read -r bin program data < <(layoutDirs "$layout")
    diff -u <(expectedFiles "$layout") <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort) ||
        fail "the $layout tree under $prefix differs from the expected files (- expected, + installed)"
    for file in "$bin/pivra-lusko" "$program/pivra-lusko"; do
        [ -x "$prefix/$file" ] || fail "$file is not executable"
    done
    # Copies of the faces, not links to the font packages' files.
    for file in fonttitle.ttf fontbar.ttf; do
        [ ! -L "$prefix/$data/images/$file" ] || fail "$file is a link"
        cmp -s "$build/images/$file" "$prefix/$data/images/$file" || fail "$file differs from the build's"
    done
    while read -r file; do
        local size=${file%%/*} installed
        installed="$prefix/share/icons/hicolor/$size/apps/pivra-lusko.png"
        cmp -s "$build/icons/$file" "$installed" || fail "the $size icon differs from the build's"
        [ "$(identify -format '%m %wx%h' "$installed")" = "PNG $size" ] ||
            fail "the $size icon is $(identify -format '%m %wx%h' "$installed")"
    done < <(cd "$build/icons" && find . -name '*.png' | sed 's|^\./||')
    desktop-file-validate "$prefix/share/applications/$app_id.desktop" ||
        fail "desktop-file-validate rejects the desktop entry"
    checkTranslatedEntries "$prefix/share/applications/$app_id.desktop" \
        "$prefix/share/metainfo/$app_id.metainfo.xml"
}

# The desktop entry's comment and the AppStream summary and description
# speak every language of the catalogues.
checkTranslatedEntries() {
    local desktop=$1 metainfo=$2 language tag
    while read -r language; do
        grep -q "^Comment\[$language\]=" "$desktop" || fail "the desktop entry has no comment in $language"
        grep -q "^GenericName\[$language\]=" "$desktop" || fail "the desktop entry has no generic name in $language"
        tag=${language/_/-}
        grep -Eq "<summary xml:lang=\"($language|$tag)\">" "$metainfo" ||
            fail "the AppStream metadata has no summary in $language"
        grep -Eq "<p xml:lang=\"($language|$tag)\">" "$metainfo" ||
            fail "the AppStream metadata has no description in $language"
    done < <(grep -v '^#' "$source_dir/po/LINGUAS")
}

gameLog() {
    echo "--- game output:" >&2
    cat "$work/game.log" >&2 || true
}

waitForWindow() {
    local window
    for _ in $(seq 150); do
        kill -0 "$game_pid" 2>/dev/null || { gameLog; fail "the game ended before its window showed"; }
        window=$(xdotool search --onlyvisible --name "^$window_title\$" 2>/dev/null | head -n 1 || true)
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
    # The first window found by its title may be gone again by now (SDL can
    # make its window anew while it starts): the visible one is asked for.
    local geometry=""
    for _ in $(seq 50); do
        geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) && break
        sleep 0.1
        window=$(xdotool search --onlyvisible --name "^$window_title\$" 2>/dev/null | head -n 1 || true)
    done
    [ -n "$geometry" ] || fail "the game's window has no geometry"
    eval "$geometry"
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

# Starts an installed command in a directory of its own with --windowed,
# checks that it became the game (exec, not a child), that it runs in the
# data directory and got the option, and that the main menu shows in a
# window. The player's files go to the test's own folders.
playInstalledCommand() {
    local program=$1 data=$2
    shift 2
    local elsewhere="$work/elsewhere" window
    mkdir -p "$elsewhere" "$work/data-home" "$work/config-home"
    # Displays past those of the whole-program tests (:20 to :219), which run
    # beside these: an X server that finds a lock file half written takes it
    # over, so two harnesses racing for one number could leave this test on a
    # display the other one closes.
    [ -n "$xvfb_pid" ] || start_xvfb 230 259 800x600x24 || fail "no Xvfb display could be started"
    (cd "$elsewhere" && XDG_DATA_HOME="$work/data-home" XDG_CONFIG_HOME="$work/config-home" \
        exec "$@" --windowed) >"$work/game.log" 2>&1 &
    game_pid=$!
    window=$(waitForWindow)
    [ "$(readlink "/proc/$game_pid/exe")" = "$(readlink -f "$program")" ] ||
        fail "the command runs $(readlink "/proc/$game_pid/exe"), not $program"
    [ "$(readlink "/proc/$game_pid/cwd")" = "$(readlink -f "$data")" ] ||
        fail "the game runs in $(readlink "/proc/$game_pid/cwd"), not $data"
    grep -qx -- --windowed <<<"$(tr '\0' '\n' <"/proc/$game_pid/cmdline")" ||
        fail "the option did not reach the game"
    checkMainMenu "$window"
    stop_process "$game_pid"
    game_pid=''
    cp "$work/menu-window.png" "$work/menu-english.png"
    # In the system's language, Japanese here, the installed catalogue and
    # face draw other buttons where the English ones were.
    (cd "$elsewhere" && XDG_DATA_HOME="$work/data-home" XDG_CONFIG_HOME="$work/config-home" \
        LANG=ja_JP.UTF-8 exec "$@" --windowed) >"$work/game.log" 2>&1 &
    game_pid=$!
    window=$(waitForWindow)
    checkMainMenu "$window"
    stop_process "$game_pid"
    game_pid=''
    local changed
    convert "$work/menu-english.png" -crop 240x200+370+250 +repage "$work/buttons-english.png"
    convert "$work/menu-window.png" -crop 240x200+370+250 +repage "$work/buttons-japanese.png"
    changed=$(compare -metric AE "$work/buttons-english.png" "$work/buttons-japanese.png" null: 2>&1 || true)
    echo "main menu in Japanese: $changed pixels of the buttons differ from the English"
    [ "${changed%% *}" -gt 500 ] 2>/dev/null || fail "the main menu did not change language with LANG=ja_JP.UTF-8 ($changed)"
}

# The desktop as a player's session sees it, and nothing of this machine's
# own settings: an empty home and configuration of the test's own, the
# desktop's data (desktop entries, the MIME database) from desktop_data_dirs
# alone, desktop_path as the PATH, and no session bus, so that GIO neither
# finds one nor starts one. Runs its arguments there.
desktop_data_dirs=''
desktop_path=''
inPrivateDesktop() {
    local home="$work/desktop-home"
    mkdir -p "$home" "$work/desktop-config-dirs"
    env -i HOME="$home" XDG_DATA_HOME="$home/.local/share" XDG_CONFIG_HOME="$home/.config" \
        XDG_CACHE_HOME="$home/.cache" XDG_CONFIG_DIRS="$work/desktop-config-dirs" \
        XDG_DATA_DIRS="$desktop_data_dirs" PATH="$desktop_path" DISPLAY="${DISPLAY:-}" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus" GIO_USE_VFS=local LC_ALL=C.UTF-8 "$@"
}

# contentType fast-content-type|content-type FILE: the type GIO gives FILE,
# by its name alone (fast) or by its name and its first bytes.
contentType() {
    inPrivateDesktop gio info -a "standard::$1" "$2" | sed -n "s/^  standard::$1: //p"
}

# A golden replay, as a player would have it from someone else: under its
# own name and renamed without the .replay. The MIME database knows both as
# a replay, the first by its name, the second by its first line, and the
# game's desktop entry is the type's default application.
checkReplayFileType() {
    local named="$work/shared/no-input.replay" renamed="$work/shared/flight" type default
    mkdir -p "$work/shared"
    cp "$golden_replay" "$named"
    cp "$golden_replay" "$renamed"
    type=$(contentType fast-content-type "$named")
    [ "$type" = "$replay_type" ] || fail "by its name, $(basename "$named") is '$type', not $replay_type"
    type=$(contentType content-type "$renamed")
    [ "$type" = "$replay_type" ] || fail "by its first line, a replay named $(basename "$renamed") is '$type', not $replay_type"
    default=$(inPrivateDesktop gio mime "$replay_type" | sed -n '1s/^Default application for .*: //p')
    [ "$default" = "$app_id.desktop" ] ||
        fail "the default application for $replay_type is '$default', not $app_id.desktop"
    echo "the desktop knows replays by name and by first line, and opens them with $default"
}

# The process of the installed PROGRAM that the private desktop started (it
# runs with that desktop's home), if one runs.
startedGame() {
    local program process
    program=$(readlink -f "$1")
    for process in /proc/[0-9]*; do
        [ "$(readlink "$process/exe" 2>/dev/null)" = "$program" ] || continue
        tr '\0' '\n' <"$process/environ" 2>/dev/null | grep -qxF "HOME=$work/desktop-home" || continue
        echo "${process#/proc/}"
        return 0
    done
    return 1
}

# Opens the golden replay as a file manager does (gio open, named relative to
# its folder) under Xvfb, and checks that the installed PROGRAM started on the
# file's absolute path and shows its window.
openReplayAsFileManager() {
    local program=$1 file="$work/shared/no-input.replay" arguments
    [ -n "$xvfb_pid" ] || start_xvfb 230 259 800x600x24 || fail "no Xvfb display could be started"
    (cd "$(dirname "$file")" && inPrivateDesktop gio open "$(basename "$file")") >"$work/game.log" 2>&1 ||
        { gameLog; fail "gio open failed"; }
    for _ in $(seq 150); do
        game_pid=$(startedGame "$program") && break
        sleep 0.1
    done
    [ -n "$game_pid" ] || { gameLog; fail "gio open started no $program within 15 s"; }
    waitForWindow >/dev/null
    arguments=$(tr '\0' '\n' <"/proc/$game_pid/cmdline" | tail -n +2)
    [ "$arguments" = "$file" ] || fail "gio open started the game with the arguments '$arguments', not '$file'"
    echo "gio open started the game on $file, and its window shows"
    stop_process "$game_pid"
    game_pid=''
}

# A replay named relative to where the player stands is found although the
# game runs in its data directory: the launcher names that place in
# PIVRA_LUSKO_CALLER_DIR.
checkCallerDir() {
    local launcher=$1 caller="$work/caller" status=0
    mkdir -p "$caller"
    cp "$golden_replay" "$caller/flight.replay"
    (cd "$caller" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$launcher" --check-replay flight.replay) \
        >"$work/caller.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] ||
        fail "--check-replay of a replay relative to the caller's folder ends with $status: $(cat "$work/caller.log")"
}

testPrefix() {
    # Staged with DESTDIR for one prefix and run from the staging tree: the
    # launcher must not depend on where the tree was meant to go.
    local prefix="/opt/pivra games"
    local staged="$work/stage$prefix"
    DESTDIR="$work/stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
        { cat "$work/install.log" >&2; fail "cmake --install failed"; }
    checkInstalledTree home "$staged"
    # On the PATH through a symbolic link, as a player's ~/bin link would be.
    mkdir "$work/links"
    ln -s "$staged/bin/pivra-lusko" "$work/links/pivra-lusko"
    PATH="$work/links:$PATH" playInstalledCommand "$staged/lib/pivra-lusko/pivra-lusko" \
        "$staged/share/pivra-lusko" pivra-lusko

    # Installing under a prefix updates none of the desktop's databases; a
    # player does, as the README says.
    desktop_data_dirs="$staged/share"
    desktop_path="$staged/bin:/usr/bin:/bin"
    # It reports a definition it cannot read on standard output and still
    # ends with 0.
    inPrivateDesktop update-mime-database "$staged/share/mime" >"$work/mime.log" 2>&1 ||
        { cat "$work/mime.log" >&2; fail "update-mime-database failed"; }
    [ ! -s "$work/mime.log" ] || { cat "$work/mime.log" >&2; fail "update-mime-database reports problems"; }
    inPrivateDesktop update-desktop-database "$staged/share/applications" ||
        fail "update-desktop-database failed"
    checkReplayFileType
    openReplayAsFileManager "$staged/lib/pivra-lusko/pivra-lusko"
    checkCallerDir "$work/links/pivra-lusko"
}

packageFile() {
    echo "$fixture/pivra-lusko_${version}_$(dpkg --print-architecture).deb"
}

# The package and its unpacked tree, made once for the modes that follow.
testPackage() {
    local package
    package=$(packageFile)
    rm -rf "$fixture"
    mkdir -p "$fixture"
    # With the Makefile generator cpack first runs the build's preinstall
    # target, which rebuilds whatever is out of date. The tree under test is
    # built already and a test must not rebuild it, so cpack is told the
    # build uses Ninja, which has no such step; the install rules and the
    # package are the same.
    (cd "$work" && cpack -G DEB -B "$work/cpack" --config "$build/CPackConfig.cmake" \
        -D CPACK_CMAKE_GENERATOR=Ninja) >"$work/cpack.log" ||
        { cat "$work/cpack.log" >&2; fail "cpack failed"; }
    mv "$work/cpack/$(basename "$package")" "$package" ||
        fail "cpack made no $(basename "$package"); it made: $(ls "$work/cpack")"
    dpkg-deb -x "$package" "$fixture/root"
    echo "package: $package"
    # The board's package, from the same run, when the server is built.
    if [ -x "$build/pivra-board" ]; then
        package=$(boardPackageFile)
        mv "$work/cpack/$(basename "$package")" "$package" ||
            fail "cpack made no $(basename "$package"); it made: $(ls "$work/cpack")"
        dpkg-deb -x "$package" "$fixture/board-root"
        echo "package: $package"
    fi
}

needPackage() {
    [ -f "$(packageFile)" ] && [ -d "$fixture/root/usr" ] ||
        fail "no package in $fixture: the install.package test makes it"
}

packageField() {
    dpkg-deb -f "$(packageFile)" "$1"
}

testDeb() {
    local package dependency listing="$work/listing.txt" root="$fixture/root"
    needPackage
    package=$(packageFile)
    dpkg-deb -I "$package"
    [ "$(packageField Package)" = pivra-lusko ] || fail "wrong package name"
    [ "$(packageField Version)" = "$version" ] || fail "the version is not $version"
    [ "$(packageField Section)" = games ] || fail "the section is not games"
    [ -n "$(packageField Maintainer)" ] || fail "no maintainer"
    [ -n "$(packageField Description)" ] || fail "no description"
    for dependency in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0; do
        grep -q "^ *$dependency\b" <<<"$(packageField Depends | tr ',' '\n')" ||
            fail "Depends does not name $dependency: $(packageField Depends)"
    done

    # Debian's layout for games, file by file, with the owners and modes a
    # package installs.
    dpkg-deb -c "$package" >"$listing"
    diff -u <(expectedFiles games | sed 's|^|./usr/|') \
        <(awk '$1 !~ /^d/ { print $6 }' "$listing" | sort) ||
        fail "the package's files differ from the games layout (- expected, + packaged)"
    awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$listing" ||
        fail "files not owned by root"
    awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/ { print; bad = 1 } END { exit bad }' "$listing" ||
        fail "files with modes other than 755 or 644"
    for file in games/pivra-lusko lib/games/pivra-lusko/pivra-lusko; do
        grep -q "^-rwxr-xr-x .* \./usr/$file\$" "$listing" || fail "./usr/$file is not executable in the package"
    done

    checkInstalledTree games "$root/usr"
    playInstalledCommand "$root/usr/lib/games/pivra-lusko/pivra-lusko" \
        "$root/usr/share/games/pivra-lusko" "$root/usr/games/pivra-lusko"
}

# The README's packaging section, where the remaining informational tags
# are explained.
packagingSection() {
    awk '/^## / { on = ($0 == "## Installing and packaging") } on' "$source_dir/README.md"
}

testLintian() {
    local report="$work/lintian.txt" tag
    command -v lintian >/dev/null ||
        skip "lintian is not installed (apt-get install lintian; tools/install-packages.sh test installs it)"
    needPackage
    # Root gets a warning about running as root on standard error, which is
    # about lintian itself, not about the package.
    lintian --display-info --pedantic --fail-on error,warning "$(packageFile)" >"$report" 2>"$work/lintian.err" ||
        { cat "$report" "$work/lintian.err" >&2; fail "lintian failed"; }
    cat "$report"
    ! grep -E '^[EW]: ' "$report" || fail "lintian reports errors or warnings"
    packagingSection >"$work/packaging.md"
    while read -r tag; do
        grep -q -- "$tag" "$work/packaging.md" ||
            fail "lintian's $tag is not explained in the README's packaging section"
    done < <(sed -n 's/^[IPX]: pivra-lusko: \([a-z0-9-]*\).*/\1/p' "$report" | sort -u)
}

# gzip -9 without the file's name or time in the header: flags (byte 4)
# without FNAME, a zero time (bytes 5-8), "maximum compression" (byte 9).
checkGzipN() {
    local file=$1 header
    header=$(od -An -tu1 -N9 "$file" | tr -s ' ' | sed 's/^ //')
    # shellcheck disable=SC2086  # split into the nine bytes
    set -- $header
    [ $(($4 & 8)) -eq 0 ] || fail "$file names its file in its header (gzip without -n)"
    [ "$5$6$7$8" = 0000 ] || fail "$file carries a time in its header (gzip without -n)"
    [ "$9" -eq 2 ] || fail "$file is not compressed with gzip -9"
}

testDocs() {
    local root="$fixture/root/usr" man changelog metainfo desktop caption image shown
    needPackage
    man="$root/share/man/man6/pivra-lusko.6.gz"
    changelog="$root/share/doc/pivra-lusko/changelog.gz"
    metainfo="$root/share/metainfo/$app_id.metainfo.xml"
    desktop="$root/share/applications/$app_id.desktop"

    # The manual page renders without a warning, as man and as groff.
    checkGzipN "$man"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man" >/dev/null 2>"$work/man.err"
    zcat "$man" | groff -t -man -ww -z 2>>"$work/man.err"
    [ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "the manual page renders with warnings"; }
    grep -q "^\.TH PIVRA-LUSKO 6 .*\"Pivra Lusko $version\"" <<<"$(zcat "$man")" ||
        fail "the manual page is not in section 6 for version $version"

    # The changelog is Debian's format and its newest entry is this version.
    checkGzipN "$changelog"
    zcat "$changelog" >"$work/changelog"
    [ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] ||
        fail "the changelog's newest entry is not $version"

    # The copyright file is machine-readable, every licence it names is
    # spelled out, and the faces' notices are their Debian packages' own.
    local copyright="$root/share/doc/pivra-lusko/copyright" licence package notice
    [ "$(head -n 1 "$copyright")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
        fail "the copyright file is not in Debian's machine-readable format"
    while read -r licence; do
        grep -qx "License: $licence" <(awk '/^License: / && prev == "" { print } { prev = $0 }' "$copyright") ||
            fail "the copyright file names $licence without its text"
    done < <(awk '/^Files: / { files = 1 } /^$/ { files = 0 } files && /^License: / { print $2 }' "$copyright" | sort -u)
    for package in fonts-comfortaa fonts-roboto-unhinted; do
        notice=$(awk '/^Files: \*$/ { on = 1 } on && /^Copyright: / { sub(/^Copyright: /, ""); print; exit }' \
            "/usr/share/doc/$package/copyright" | tr -d ',')
        grep -qxF "Copyright: $notice" "$copyright" || fail "the copyright file lacks $package's notice ($notice)"
    done

    # The AppStream metadata is valid, names the desktop entry the package
    # holds and this version as its newest release, and shows the README's
    # screenshots with the README's captions.
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metadata"
    grep -q "<id>$app_id</id>" "$metainfo" || fail "the metadata's id is not $app_id"
    grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
        fail "the metadata does not launch $(basename "$desktop")"
    [ "$(grep -m 1 -o '<release version="[^"]*"' "$metainfo")" = "<release version=\"$version\"" ] ||
        fail "the newest release in the metadata is not $version"
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"
    # A desktop entry that lists MIME types says it takes a file with a field
    # code; GIO, xdg-open and KDE append the file to an Exec without one, so
    # opening a file cannot show its absence, but an opener may rightly pass
    # nothing then.
    grep -qE '^Exec=[^ ]+( .*)? %[fFuU]( |$)' "$desktop" ||
        fail "the desktop entry's Exec takes no file: $(grep '^Exec=' "$desktop")"
    # Software centres and file managers are told of the same file types.
    [ "$(sed -n 's|.*<mediatype>\(.*\)</mediatype>.*|\1|p' "$metainfo" | sort)" = \
        "$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)" ] ||
        fail "the metadata's media types are not the desktop entry's MimeType"
    shown=0
    while read -r caption && read -r image; do
        image=docs/screenshots/${image##*/docs/screenshots/}
        [ -f "$source_dir/$image" ] || fail "the screenshot $image is not in the source tree"
        grep -qF "![$caption]($image)" "$source_dir/README.md" ||
            fail "the README shows no $image captioned '$caption'"
        shown=$((shown + 1))
    done < <(sed -n 's|.*<caption>\(.*\)</caption>.*|\1|p; s|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
    # The browser build's pictures show the page around the game: not ones
    # for a software centre.
    [ "$shown" -eq "$(grep -o '(docs/screenshots/[^)]*\.png)' "$source_dir/README.md" |
        grep -Evc '(browser|phone)\.png')" ] ||
        fail "the metadata shows $shown screenshots, the README another number"
}

# Runs the launcher without any display and records what it printed.
runWithoutDisplay() {
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$fixture/root/usr/games/pivra-lusko" "$@" \
        >"$work/out" 2>"$work/err" || status=$?
    echo "$status"
}

testOptions() {
    local status usage man_options help_options
    needPackage
    status=$(runWithoutDisplay --help)
    [ "$status" -eq 0 ] || fail "--help ends with $status"
    [[ "$(head -n 1 "$work/out")" == "Usage: pivra-lusko "* ]] || fail "--help prints no usage: $(cat "$work/out")"
    [ ! -s "$work/err" ] || fail "--help writes to standard error: $(cat "$work/err")"
    usage=$(cat "$work/out")

    status=$(runWithoutDisplay --version)
    [ "$status" -eq 0 ] || fail "--version ends with $status"
    [ "$(cat "$work/out")" = "pivra-lusko $version" ] || fail "--version prints '$(cat "$work/out")'"
    [ ! -s "$work/err" ] || fail "--version writes to standard error: $(cat "$work/err")"

    status=$(runWithoutDisplay --windowed --no-such-option)
    [ "$status" -eq 2 ] || fail "an unknown option ends with $status, not 2"
    [ ! -s "$work/out" ] || fail "an unknown option writes to standard output: $(cat "$work/out")"
    [ "$(head -n 1 "$work/err")" = "pivra-lusko: unknown option '--no-such-option'" ] ||
        fail "an unknown option is reported as '$(head -n 1 "$work/err")'"
    [ "$(tail -n +2 "$work/err")" = "$usage" ] || fail "an unknown option is not followed by the usage"

    # The manual page documents the options the usage lists, and no other.
    help_options=$(grep -o -- '--[a-z-]*' <<<"$usage" | sort -u)
    man_options=$(zcat "$fixture/root/usr/share/man/man6/pivra-lusko.6.gz" |
        awk '/^\.SH / { on = ($2 == "OPTIONS") } on' | grep -oE -- '\\-\\-[a-z]+(\\-[a-z]+)*' | sed 's/\\//g' | sort -u)
    [ "$help_options" = "$man_options" ] ||
        fail "the usage lists $(echo $help_options), the manual page $(echo $man_options)"
}

testPurge() {
    local listed="$work/listed.txt" path
    command -v apt-get >/dev/null || skip "no apt-get here"
    if [ "$(id -u)" -ne 0 ]; then
        sudo -n true 2>/dev/null || skip "installing a package needs root or sudo without a password"
        as_root=(sudo -n)
    fi
    if [[ "$(dpkg-query -W -f='${Status}' pivra-lusko 2>/dev/null || true)" == *"ok installed" ]]; then
        skip "pivra-lusko is installed on this machine already, and the test leaves it alone"
    fi
    needPackage
    installed_package=pivra-lusko
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "$(packageFile)" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get install failed"; }
    dpkg -L pivra-lusko >"$listed"
    [ -x /usr/games/pivra-lusko ] || fail "no command /usr/games/pivra-lusko"
    [ "$(man -w 6 pivra-lusko)" = /usr/share/man/man6/pivra-lusko.6.gz ] || fail "man finds no pivra-lusko(6)"
    playInstalledCommand /usr/lib/games/pivra-lusko/pivra-lusko /usr/share/games/pivra-lusko /usr/games/pivra-lusko
    # The MIME database and the desktop entries' index are the machine's,
    # which the dpkg triggers of shared-mime-info and desktop-file-utils
    # updated; the PATH is Debian's for players, /usr/games on it.
    desktop_data_dirs=/usr/share
    desktop_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
    checkReplayFileType
    openReplayAsFileManager /usr/lib/games/pivra-lusko/pivra-lusko

    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y pivra-lusko >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log" >&2; fail "apt-get purge failed"; }
    installed_package=''
    ! dpkg-query -W pivra-lusko >/dev/null 2>&1 || fail "dpkg still knows pivra-lusko after the purge"
    # Files go; directories go unless another package still uses them, which
    # no directory of the game's own name may.
    while read -r path; do
        if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == *pivra-lusko* ]]; }; then
            fail "$path is left after the purge"
        fi
    done <"$listed"
    [ "$(contentType content-type "$work/shared/flight")" != "$replay_type" ] ||
        fail "the MIME database still knows $replay_type after the purge"
    echo "the purge removed all $(wc -l <"$listed") paths the package installed"
}

testTarball() {
    local tarball top="pivra-lusko-$version" unpacked="$work/empty"
    (cd "$work" && cpack --config "$build/CPackSourceConfig.cmake" -B "$work/source") >"$work/cpack.log" ||
        { cat "$work/cpack.log" >&2; fail "cpack --config CPackSourceConfig.cmake failed"; }
    tarball="$work/source/$top.tar.gz"
    [ -f "$tarball" ] || fail "no $top.tar.gz; cpack made: $(ls "$work/source")"
    tar -tzf "$tarball" >"$work/contents.txt"
    ! grep -E "^$top/(build[^/]*/|\.git(/|$)|\.cache/)" "$work/contents.txt" ||
        fail "the tarball holds build trees or git's files"
    # Whatever git tracks is in it (when there is a git to ask).
    if git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
        comm -23 <(git -C "$source_dir" ls-files | sort) \
            <(grep -v '/$' "$work/contents.txt" | sed "s|^$top/||" | sort) >"$work/missing.txt"
        [ ! -s "$work/missing.txt" ] || fail "the tarball lacks files git tracks: $(cat "$work/missing.txt")"
    fi

    mkdir "$unpacked"
    tar -xzf "$tarball" -C "$unpacked"
    cd "$unpacked/$top"
    ! git rev-parse --git-dir >/dev/null 2>&1 || fail "the unpacked tarball is inside a git work tree"
    # Built with the flags of the build under test (the check preset,
    # warnings as errors) and its compiler launcher, if it has one: the full
    # run's compiler cache then serves this build from that build's objects,
    # the same sources in another folder. The cache names paths relative to
    # the source folder it is given, here this one. The unit and screen
    # tests are what a packager runs; the whole-program and install tests
    # stay out.
    local launcher=()
    if [ -n "${PIVRA_COMPILER_LAUNCHER:-}" ]; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$PIVRA_COMPILER_LAUNCHER")
    fi
    export CCACHE_BASEDIR=$PWD
    cmake --preset check "${launcher[@]}" >"$work/configure.log" ||
        { cat "$work/configure.log" >&2; fail "the tarball does not configure"; }
    cmake --build build -j2 >"$work/build.log" 2>&1 ||
        { tail -n 50 "$work/build.log" >&2; fail "the tarball does not build"; }
    ctest --test-dir build -LE 'e2e|install' -j2 --output-on-failure --no-tests=error ||
        fail "the tarball's unit tests fail"
}

# The daily board's package.

boardPackageFile() {
    echo "$fixture/pivra-lusko-board_${version}_$(dpkg --print-architecture).deb"
}

needBoardPackage() {
    [ -f "$(boardPackageFile)" ] && [ -d "$fixture/board-root/usr" ] ||
        fail "no board package in $fixture: the install.package test makes it when the server is built"
}

boardField() {
    dpkg-deb -f "$(boardPackageFile)" "$1"
}

# Every file of the board's package, absolute, sorted.
expectedBoardFiles() {
    {
        printf '%s\n' /etc/default/pivra-board /usr/bin/pivra-board /usr/lib/systemd/system/pivra-board.service \
            /usr/share/doc/pivra-lusko-board/changelog.gz /usr/share/doc/pivra-lusko-board/copyright \
            /usr/share/man/man1/pivra-board.1.gz
        # The page's catalogues, its own copy of the game's.
        (cd "$build/locale" && find . -name '*.mo') | sed 's|^\./|/usr/share/pivra-board/locale/|'
    } | sort
}

# The values of KEY in SECTION of a unit file, one a line, as systemd reads
# them: a key given twice has both values, and an empty one resets the list.
unitValues() {
    awk -v section="[$2]" -v key="$3" '
        /^\[/ { in_section = ($0 == section); next }
        in_section && index($0, key "=") == 1 {
            value = substr($0, length(key) + 2)
            if (value == "") { count = 0 } else { values[++count] = value }
        }
        END { for (i = 1; i <= count; i++) print values[i] }' "$1"
}

# The value of NAME in an environment file as systemd's EnvironmentFile
# reads this one: NAME=VALUE lines, # comments. The test's own files quote
# nothing, so no quote is undone.
environmentValue() {
    awk -v name="$2" 'index($0, name "=") == 1 { value = substr($0, length(name) + 2); found = 1 }
        END { if (found) print value; exit !found }' "$1"
}

# The arguments the unit's ExecStart gives its program, one a line, with
# the variables of an environment file: ${NAME} is NAME's value as one
# word, even an empty one, and $NAME its value split at white space.
serviceArguments() {
    local unit=$1 environment=$2 exec word name value
    local -a words split
    exec=$(unitValues "$unit" Service ExecStart)
    [ "$(wc -l <<<"$exec")" -eq 1 ] || fail "the unit has not exactly one ExecStart: $exec"
    read -ra words <<<"$exec"
    for word in "${words[@]}"; do
        if [[ "$word" =~ ^\$\{([A-Za-z_][A-Za-z0-9_]*)\}$ ]]; then
            name=${BASH_REMATCH[1]}
            value=$(environmentValue "$environment" "$name") || value=''
            printf '%s\n' "$value"
        elif [[ "$word" =~ ^\$([A-Za-z_][A-Za-z0-9_]*)$ ]]; then
            name=${BASH_REMATCH[1]}
            value=$(environmentValue "$environment" "$name") || value=''
            read -ra split <<<"$value"
            if [ ${#split[@]} -gt 0 ]; then
                printf '%s\n' "${split[@]}"
            fi
        elif [[ "$word" == *'$'* ]]; then
            fail "the test reads no variable inside a word of ExecStart: $word"
        else
            printf '%s\n' "$word"
        fi
    done
}

testBoardDeb() {
    local package listing="$work/listing.txt" dependency root="$fixture/board-root"
    needBoardPackage
    package=$(boardPackageFile)
    dpkg-deb -I "$package"
    [ "$(boardField Package)" = pivra-lusko-board ] || fail "the board's package is not named pivra-lusko-board"
    [ "$(boardField Version)" = "$version" ] || fail "the board's version is not $version"
    [ "$(boardField Section)" = net ] || fail "the board's section is $(boardField Section), not net"
    [ "$(boardField Source)" = "" ] || [ "$(boardField Source)" = pivra-lusko ] ||
        fail "the board's source is $(boardField Source)"
    [ "$(boardField Description | head -n 1)" = "daily board server for Pivra Lusko" ] ||
        fail "the board's summary is '$(boardField Description | head -n 1)'"
    # The libraries it links, found by dpkg-shlibdeps; nothing of SDL.
    for dependency in libsqlite3-0 'libpqxx-[0-9.]+' libssl3 'libicu[0-9]+'; do
        grep -Eq "^ *$dependency( |$)" <<<"$(boardField Depends | tr ',' '\n')" ||
            fail "Depends does not name $dependency: $(boardField Depends)"
    done
    ! grep -q sdl <<<"$(boardField Depends)" || fail "the board depends on SDL: $(boardField Depends)"

    dpkg-deb -c "$package" >"$listing"
    diff -u <(expectedBoardFiles | sed 's|^|.|') <(awk '$1 !~ /^d/ { print $6 }' "$listing" | sort) ||
        fail "the board's files differ from the expected ones (- expected, + packaged)"
    awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' "$listing" || fail "files not owned by root"
    awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x)$/ { print; bad = 1 } END { exit bad }' "$listing" ||
        fail "files with modes other than 755 or 644"
    grep -q '^-rwxr-xr-x .* \./usr/bin/pivra-board$' "$listing" || fail "./usr/bin/pivra-board is not executable"

    # The options an administrator edits survive an upgrade; the service is
    # enabled and started by the maintainer scripts, and stopped before the
    # program goes.
    dpkg-deb -e "$package" "$work/control"
    [ "$(cat "$work/control/conffiles")" = /etc/default/pivra-board ] ||
        fail "the conffiles are '$(cat "$work/control/conffiles" 2>/dev/null)', not /etc/default/pivra-board"
    grep -q 'deb-systemd-helper .*enable' "$work/control/postinst" || fail "postinst does not enable the service"
    grep -q 'deb-systemd-invoke stop' "$work/control/prerm" || fail "prerm does not stop the service"
    grep -q 'deb-systemd-helper purge' "$work/control/postrm" || fail "postrm does not forget the service on purge"

    # Out of the box: SQLite in the service's state directory, on loopback.
    local options="$root/etc/default/pivra-board"
    [ "$(environmentValue "$options" PIVRA_BOARD_DATABASE)" = sqlite:/var/lib/pivra-board/board.sqlite ] ||
        fail "the default database is '$(environmentValue "$options" PIVRA_BOARD_DATABASE)'"
    [ "$(environmentValue "$options" PIVRA_BOARD_LISTEN)" = 127.0.0.1:8080 ] ||
        fail "the default address is '$(environmentValue "$options" PIVRA_BOARD_LISTEN)', not 127.0.0.1:8080"
    [ "$(unitValues "$root/usr/lib/systemd/system/pivra-board.service" Service EnvironmentFile)" = \
        /etc/default/pivra-board ] || fail "the unit does not read /etc/default/pivra-board"
    # The unit's state directory is where the default database lies.
    [ "/var/lib/$(unitValues "$root/usr/lib/systemd/system/pivra-board.service" Service StateDirectory)" = \
        "$(dirname "$(environmentValue "$options" PIVRA_BOARD_DATABASE | sed 's/^sqlite://')")" ] ||
        fail "the default database is not in the unit's state directory"
}

# The README's section on the board, where its informational tags are
# explained.
boardSection() {
    awk '/^## / { on = ($0 == "## Running the daily board") } on' "$source_dir/README.md"
}

testBoardLintian() {
    local report="$work/lintian.txt" tag
    command -v lintian >/dev/null ||
        skip "lintian is not installed (apt-get install lintian; tools/install-packages.sh test installs it)"
    needBoardPackage
    lintian --display-info --pedantic --fail-on error,warning "$(boardPackageFile)" >"$report" 2>"$work/lintian.err" ||
        { cat "$report" "$work/lintian.err" >&2; fail "lintian failed"; }
    cat "$report"
    ! grep -E '^[EW]: ' "$report" || fail "lintian reports errors or warnings"
    boardSection >"$work/board.md"
    while read -r tag; do
        grep -q -- "$tag" "$work/board.md" ||
            fail "lintian's $tag is not explained in the README's section on the board"
    done < <(sed -n 's/^[IPX]: pivra-lusko-board: \([a-z0-9-]*\).*/\1/p' "$report" | sort -u)
}

runBoard() {
    local status=0
    "$fixture/board-root/usr/bin/pivra-board" "$@" >"$work/out" 2>"$work/err" || status=$?
    echo "$status"
}

testBoardOptions() {
    local status usage man="$fixture/board-root/usr/share/man/man1/pivra-board.1.gz" help_options man_options
    needBoardPackage
    status=$(runBoard --help)
    [ "$status" -eq 0 ] || fail "--help ends with $status"
    [[ "$(head -n 1 "$work/out")" == "Usage: pivra-board "* ]] || fail "--help prints no usage: $(cat "$work/out")"
    [ ! -s "$work/err" ] || fail "--help writes to standard error: $(cat "$work/err")"
    usage=$(cat "$work/out")

    status=$(runBoard --version)
    [ "$status" -eq 0 ] || fail "--version ends with $status"
    [ "$(cat "$work/out")" = "pivra-board $version" ] || fail "--version prints '$(cat "$work/out")'"

    status=$(runBoard --database sqlite:"$work/never.sqlite" --no-such-option)
    [ "$status" -eq 2 ] || fail "an unknown option ends with $status, not 2"
    [ ! -s "$work/out" ] || fail "an unknown option writes to standard output: $(cat "$work/out")"
    [ ! -e "$work/never.sqlite" ] || fail "an unknown option still opened the database"

    # The manual page renders without a warning, as man and as groff, in
    # section 1 for this version.
    checkGzipN "$man"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man" >/dev/null 2>"$work/man.err"
    zcat "$man" | groff -t -man -ww -z 2>>"$work/man.err"
    [ ! -s "$work/man.err" ] || { cat "$work/man.err" >&2; fail "the board's manual page renders with warnings"; }
    grep -q "^\.TH PIVRA-BOARD 1 .*\"Pivra Lusko $version\"" <<<"$(zcat "$man")" ||
        fail "the board's manual page is not in section 1 for version $version"
    # It documents the options the usage lists, and no other, and says where
    # TLS is.
    help_options=$(grep -o -- '--[a-z-]*' <<<"$usage" | sort -u)
    man_options=$(zcat "$man" | awk '/^\.SH / { on = ($2 == "OPTIONS") } on' |
        grep -oE -- '\\-\\-[a-z]+(\\-[a-z]+)*' | sed 's/\\//g' | sort -u)
    [ "$help_options" = "$man_options" ] ||
        fail "the usage lists $(echo $help_options), the manual page $(echo $man_options)"
    zcat "$man" | man -l -Tutf8 - 2>/dev/null | col -b >"$work/man.txt"
    for section in "HTTP INTERFACE" "EXIT STATUS" FILES "WHAT A RANK PROVES"; do
        grep -qx "$section" "$work/man.txt" || fail "the board's manual page has no section $section"
    done
    grep -q 'TLS stays with the reverse proxy' <(tr -s ' \n' ' ' <"$work/man.txt") ||
        fail "the board's manual page does not say that TLS stays with the reverse proxy"
}

testBoardUnit() {
    local root="$fixture/board-root" unit key expected actual
    needBoardPackage
    unit="$root/usr/lib/systemd/system/pivra-board.service"
    # The sandbox, key by key: a table of what each must be.
    while IFS='|' read -r key expected; do
        actual=$(unitValues "$unit" Service "$key" | paste -sd ' ')
        [ "$actual" = "$expected" ] || fail "the unit's $key is '$actual', not '$expected'"
    done <<'TABLE'
DynamicUser|yes
StateDirectory|pivra-board
ProtectSystem|strict
ProtectHome|yes
PrivateTmp|yes
PrivateDevices|yes
NoNewPrivileges|yes
RestrictAddressFamilies|AF_INET AF_INET6 AF_UNIX
SystemCallFilter|@system-service ~@privileged @resources
Restart|on-failure
EnvironmentFile|/etc/default/pivra-board
TABLE
    # No capability at all: the key is there, empty.
    grep -qx 'CapabilityBoundingSet=' "$unit" || fail "the unit keeps capabilities (no empty CapabilityBoundingSet=)"
    [ "$(unitValues "$unit" Install WantedBy)" = multi-user.target ] || fail "the unit is not wanted by multi-user.target"
    [ "$(serviceArguments "$unit" "$root/etc/default/pivra-board" | head -n 1)" = /usr/bin/pivra-board ] ||
        fail "ExecStart does not run /usr/bin/pivra-board"

    if ! command -v systemd-analyze >/dev/null; then
        echo "systemd-analyze is not here: the unit's keys were checked, not systemd's reading of them"
        return
    fi
    # systemd reads the unit as this machine's would, every key known and
    # every unit it names there, with its program the unpacked one (it must
    # be there and executable). The manual page is board-options' to check.
    mkdir -p "$work/unit"
    sed "s|^ExecStart=/usr/bin/pivra-board |ExecStart=$root/usr/bin/pivra-board |" "$unit" \
        >"$work/unit/pivra-board.service"
    systemd-analyze verify --man=no "$work/unit/pivra-board.service" >"$work/verify.log" 2>&1 ||
        { cat "$work/verify.log" >&2; fail "systemd-analyze verify rejects the unit"; }
    [ ! -s "$work/verify.log" ] || { cat "$work/verify.log" >&2; fail "systemd-analyze verify warns about the unit"; }
    # Its exposure as systemd rates it, from 0 (none) to 10: the sandbox as
    # shipped rates 1.4, and one that lost a part of it more than 2.0.
    systemd-analyze security --offline=yes --root="$root" --threshold=20 "$unit" >"$work/security.log" 2>&1 ||
        { tail -n 5 "$work/security.log" >&2; fail "systemd rates the unit's exposure above 2.0"; }
    tail -n 1 "$work/security.log"
}

# GET PATH from the board on PORT of this machine: the answer's status.
httpStatus() {
    local port=$1 path=$2 line
    exec 3<>"/dev/tcp/127.0.0.1/$port" || return 1
    printf 'GET %s HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' "$path" >&3
    IFS=' ' read -r _ line _ <&3 || true
    exec 3<&-
    echo "$line"
}

# Starts PROGRAM as the unit's ExecStart does, with the default options of
# ROOT's package moved to a state directory and a port of the test's own,
# checks that GET /health answers 200 and that SIGTERM ends it with 0.
serveAsTheUnit() {
    local program=$1 root=$2 state="$work/state" options="$work/options" port status='' tries
    local -a arguments
    mkdir -p "$state"
    for tries in 1 2 3 4 5; do
        port=$((20000 + RANDOM % 20000))
        sed -e "s|^PIVRA_BOARD_DATABASE=sqlite:/var/lib/pivra-board/|PIVRA_BOARD_DATABASE=sqlite:$state/|" \
            -e "s|^PIVRA_BOARD_LISTEN=127.0.0.1:8080\$|PIVRA_BOARD_LISTEN=127.0.0.1:$port|" \
            "$root/etc/default/pivra-board" >"$options"
        grep -qx "PIVRA_BOARD_DATABASE=sqlite:$state/board.sqlite" "$options" &&
            grep -qx "PIVRA_BOARD_LISTEN=127.0.0.1:$port" "$options" ||
            fail "the default options are not SQLite in /var/lib/pivra-board on 127.0.0.1:8080"
        mapfile -t arguments < <(serviceArguments "$root/usr/lib/systemd/system/pivra-board.service" "$options")
        [ "${arguments[0]}" = /usr/bin/pivra-board ] || fail "ExecStart runs ${arguments[0]}"
        echo "starting: $program ${arguments[*]:1}"
        "$program" "${arguments[@]:1}" >"$work/board.log" 2>&1 &
        board_pid=$!
        for _ in $(seq 100); do
            status=$(httpStatus "$port" /health 2>/dev/null) && [ -n "$status" ] && break
            kill -0 "$board_pid" 2>/dev/null || break
            sleep 0.1
        done
        [ -n "$status" ] && break
        if kill -0 "$board_pid" 2>/dev/null; then
            cat "$work/board.log" >&2
            fail "the board runs but does not answer on port $port within 10 s"
        fi
        wait "$board_pid" || true
        board_pid=''
        # A port another program holds is tried again elsewhere.
        grep -q 'cannot listen' "$work/board.log" || { cat "$work/board.log" >&2; fail "the board did not start"; }
    done
    [ -n "$status" ] || { cat "$work/board.log" >&2; fail "no free port in $tries tries"; }
    [ "$status" = 200 ] || { cat "$work/board.log" >&2; fail "GET /health answers $status, not 200"; }
    [ -f "$state/board.sqlite" ] || fail "the board keeps no board.sqlite in its state directory"
    kill -TERM "$board_pid"
    status=0
    wait "$board_pid" || status=$?
    board_pid=''
    [ "$status" -eq 0 ] || { cat "$work/board.log" >&2; fail "SIGTERM ends the board with $status, not 0"; }
    echo "GET /health answered 200 on port $port, and SIGTERM ended the board with 0"
}

testBoardService() {
    needBoardPackage
    serveAsTheUnit "$fixture/board-root/usr/bin/pivra-board" "$fixture/board-root"
}

testBoardPurge() {
    local listed="$work/listed.txt" path wants=/etc/systemd/system/multi-user.target.wants/pivra-board.service
    command -v apt-get >/dev/null || skip "no apt-get here"
    if [ "$(id -u)" -ne 0 ]; then
        sudo -n true 2>/dev/null || skip "installing a package needs root or sudo without a password"
        as_root=(sudo -n)
    fi
    if [[ "$(dpkg-query -W -f='${Status}' pivra-lusko-board 2>/dev/null || true)" == *"ok installed" ]] ||
        [ -e /var/lib/private/pivra-board ] || [ -L /var/lib/pivra-board ]; then
        skip "pivra-lusko-board is installed on this machine already, or its state is, and the test leaves it alone"
    fi
    needBoardPackage
    installed_package=pivra-lusko-board
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
        "$(boardPackageFile)" >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; fail "apt-get install failed"; }
    dpkg -L pivra-lusko-board >"$listed"
    [ -x /usr/bin/pivra-board ] || fail "no command /usr/bin/pivra-board"
    [ "$(man -w 1 pivra-board)" = /usr/share/man/man1/pivra-board.1.gz ] || fail "man finds no pivra-board(1)"
    # postinst enabled the service as deb-systemd-helper does, whether or
    # not systemd runs here (through /lib where /lib is /usr/lib).
    [ "$(readlink -f "$wants")" = "$(readlink -f /usr/lib/systemd/system/pivra-board.service)" ] ||
        fail "the service is not enabled: $wants is '$(readlink "$wants")'"
    serveAsTheUnit /usr/bin/pivra-board /
    # The state a service that ran would leave: systemd keeps a dynamic
    # user's state directory under private/ and links it from its name.
    "${as_root[@]}" mkdir -p /var/lib/private/pivra-board
    "${as_root[@]}" touch /var/lib/private/pivra-board/board.sqlite
    "${as_root[@]}" ln -s private/pivra-board /var/lib/pivra-board

    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y pivra-lusko-board >"$work/apt.log" 2>&1 ||
        { cat "$work/apt.log" >&2; fail "apt-get purge failed"; }
    installed_package=''
    ! dpkg-query -W pivra-lusko-board >/dev/null 2>&1 || fail "dpkg still knows pivra-lusko-board after the purge"
    while read -r path; do
        if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == *pivra-* ]]; }; then
            fail "$path is left after the purge"
        fi
    done <"$listed"
    [ ! -e "$wants" ] && [ ! -L "$wants" ] || fail "the service is still enabled after the purge"
    [ ! -e /etc/default/pivra-board ] || fail "the conffile is left after the purge"
    [ ! -e /var/lib/private/pivra-board ] && [ ! -L /var/lib/pivra-board ] ||
        fail "the service's state directory is left after the purge"
    echo "the purge removed all $(wc -l <"$listed") paths the package installed, and the service's enablement"
}

case "$mode" in
    prefix) testPrefix ;;
    package) testPackage ;;
    deb) testDeb ;;
    lintian) testLintian ;;
    docs) testDocs ;;
    options) testOptions ;;
    purge) testPurge ;;
    tarball) testTarball ;;
    board-deb) testBoardDeb ;;
    board-lintian) testBoardLintian ;;
    board-options) testBoardOptions ;;
    board-unit) testBoardUnit ;;
    board-service) testBoardService ;;
    board-purge) testBoardPurge ;;
    *) fail "usage: $0 prefix|package|deb|lintian|docs|options|purge|tarball|board-<deb|lintian|options|unit|service|purge> <build dir>" ;;
esac
echo "PASS: install test ($mode)"
