#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Zorbly Chess: set up, build, run and test.
#   ./build.sh run    install what building and running the program needs, build
#                     the program (Release, no tests), start it
#   ./build.sh package  build the program as for run and its Debian package,
#                     dist/zorbly-chess_<version>_<arch>.deb
#   ./build.sh test   install what the tests need too, build, run every test; then
#                     the same tests again under AddressSanitizer + UBSan, a
#                     short fuzz run, and the package made from the tested
#                     build and checked; the summary gives each step's time
#                     and the slowest tests of each pass
# Both configure on every call (cheap when nothing changed, so new folders and
# options are always picked up) and only rebuild what changed.
set -euo pipefail
cd "$(dirname "$0")"

# What building and running the program needs from Debian 12, and stockfish,
# which zorbly-book uses to check puzzles.
RUN_PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-multimedia-dev qt6-webengine-dev qt6-svg-dev qt6-charts-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    libxcb1-dev gstreamer1.0-plugins-good fonts-comic-neue
    libcli11-dev
    stockfish
)
# What making the package needs on top (dpkg-shlibdeps, and file, with which
# CPack finds the binaries to give it).
PACKAGE_PACKAGES=(dpkg-dev file)
# What the tests, benchmarks, sanitizer and fuzz builds and the checks of the
# package need on top (ccache and mold: the three builds compile and link
# faster, and a second clone compiles from the first one's cache).
TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-apps imagemagick sox pulseaudio pulseaudio-utils xdotool openbox
    clang libclang-rt-14-dev llvm
    clang-format-14
    lintian desktop-file-utils appstream
    poppler-utils
    ccache mold
)

install_missing() { # package...
    local missing=()
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo="sudo"
        $sudo apt-get update -q
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"
    fi
}

configure() { # build-dir build-type [extra cmake args]
    local dir=$1 type=$2
    shift 2
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
}

build() { # build-dir build-type [extra cmake args]
    configure "$@"
    cmake --build "$1" --parallel "$(nproc)"
}

# Debian's hardening flags, as the package ships the program.
HARDENING_OPTIONS=(
    "-DCMAKE_CXX_FLAGS=-D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection"
    "-DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,relro -Wl,-z,now")
# The program as a parent builds it: Release, no tests or benchmarks, and
# warnings stay warnings (a newer compiler's new warning must not stop it).
PROGRAM_OPTIONS=(-DZORBLY_BUILD_TESTS=OFF -DZORBLY_BUILD_BENCH=OFF -DZORBLY_WERROR=OFF
    "${HARDENING_OPTIONS[@]}")

# pack dir: the package of the program built in dir, in dist/. CPack installs
# the program's files stripped; tests and benchmarks have no install rules.
pack() {
    rm -rf "$1/cpack"
    cpack --config "$1/CPackConfig.cmake" -B "$1/cpack"
    mkdir -p dist
    rm -f dist/zorbly-chess_*.deb
    cp "$1"/cpack/zorbly-chess_*.deb dist/
    PACKAGE=$(ls dist/zorbly-chess_*.deb)
    echo "Package: $PACKAGE"
}

# make_package: the program built in build/ (as by run) and its package in dist/.
make_package() {
    configure build Release "${PROGRAM_OPTIONS[@]}"
    cmake --build build --parallel "$(nproc)"
    pack build
}

# Test runs of this script, for the closing summary: "name|passed|failed|skipped".
results=()
failures=0
# Each step's time, "name|seconds", and the slowest tests of each pass.
times=()
slowest=()
step_started=$SECONDS
step_start() { step_started=$SECONDS; }
step_done() { times+=("$1|$((SECONDS - step_started))"); }

# run_ctest name build-dir [ctest args]: runs ctest there and notes its counts.
# ctest counts a skipped test (SKIP_RETURN_CODE, SKIP_REGULAR_EXPRESSION) as
# passed in its percentage and lists it under "did not run": here it counts as
# skipped, neither passed nor failed.
run_ctest() {
    local name=$1 dir=$2
    shift 2
    local log="$dir/ctest-summary.log" rc=0
    step_start
    (cd "$dir" && ctest --output-on-failure --timeout 900 "$@") 2>&1 | tee "$log" || rc=$?
    step_done "$name"
    # "  3/120 Test  #7: name ....   Passed   12.34 sec": the ten slowest.
    slowest+=("$name|$(sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\2 \1/p' "$log" |
        sort -rn | head -n 10 | awk '{ printf "%s%s %ss", (NR > 1 ? ", " : ""), $2, $1 }')")
    local line total failed skipped
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of' "$log" | tail -1 || true)
    line=${line:-0% tests passed, 0 tests failed out of 0} # no test matched
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
    failed=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    skipped=$(awk '/^The following tests did not run:/ { list = 1; next }
                   list && /^[[:space:]]*$/ { list = 0 }
                   list && /\(Skipped\)$/ { n++ }
                   END { print n + 0 }' "$log")
    if ((rc != 0 && failed == 0)); then failed=1; fi
    local passed=$((total - failed - skipped))
    results+=("$name|$((passed < 0 ? 0 : passed))|$failed|$skipped")
    ((failed == 0)) || failures=$((failures + 1))
}

# A step that failed before it could run its tests (its build).
step_failed() {
    results+=("$1|0|1|0")
    failures=$((failures + 1))
}

# The C++ files follow .clang-format, as clang-format-14 reads it: one version,
# pinned here, so that two versions never fight over the layout. Each file
# that needs formatting counts as a failure; clang-format-14 -i mends it.
CLANG_FORMAT=clang-format-14
format_check() {
    local files=() log=build-test/format-check.log rc=0 bad
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        mapfile -t files < <(git ls-files '*.cpp' '*.h')
    else
        mapfile -t files < <(find src tools tests bench -name '*.cpp' -o -name '*.h' | sort)
    fi
    mkdir -p build-test
    echo "== Format: $CLANG_FORMAT --dry-run --Werror over ${#files[@]} C++ files =="
    "$CLANG_FORMAT" --dry-run --Werror "${files[@]}" >"$log" 2>&1 || rc=$?
    bad=$(grep -oE '^[^ :]+: *[0-9]+:[0-9]+: error' "$log" | cut -d: -f1 | sort -u | wc -l || true)
    if ((rc != 0)); then
        ((bad > 0)) || bad=1 # clang-format failed without naming a file
        head -n 40 "$log"
        echo "FAILED: $bad file(s) not formatted; run $CLANG_FORMAT -i on them (full list: $log)"
    fi
    results+=("format|$((${#files[@]} - bad))|$bad|0")
    ((bad == 0)) || failures=$((failures + 1))
}

# check_package: the package in dist/ as a user gets it. Each check counts
# once in the summary.
check_package() {
    local root checks=0 bad=0 out
    echo
    echo "== Checking $PACKAGE =="
    root=$(mktemp -d /tmp/zorbly-unpacked.XXXXXX)
    check() { # what command...: runs it and counts it
        local what=$1
        shift
        checks=$((checks + 1))
        if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; bad=$((bad + 1)); fi
    }
    # Warnings that are kept are listed in packaging/README.md.
    check "lintian: no errors" lintian --fail-on error --info "$PACKAGE"
    check "unpacked with dpkg-deb -x" dpkg-deb -x "$PACKAGE" "$root"
    check "desktop-file-validate" \
        desktop-file-validate "$root/usr/share/applications/org.zorbly.zorbly_chess.desktop"
    appstream() {
        out=$(appstreamcli validate --pedantic --no-net \
            "$root/usr/share/metainfo/org.zorbly.zorbly_chess.metainfo.xml" 2>&1)
        echo "$out"
        ! grep -qE '^[EWIP]: ' <<<"$out"
    }
    check "appstreamcli validate --pedantic: no issue" appstream
    check "the unpacked program starts, draws, ends; the unpacked books pass" \
        xvfb-run -a -s "-screen 0 1280x1024x24" tests/e2e/package_start.sh "$root"
    rm -rf "$root"
    results+=("package|$((checks - bad))|$bad|0")
    ((bad == 0)) || failures=$((failures + 1))
}

summary() {
    local passed=0 failed=0 skipped=0 r name p f s secs
    echo
    echo "== Times =="
    for r in "${times[@]}"; do
        IFS='|' read -r name secs <<<"$r"
        printf '%-28s %5d s\n' "$name" "$secs"
    done
    printf '%-28s %5d s\n' "whole run" "$SECONDS"
    echo
    echo "== Slowest tests of each pass =="
    for r in "${slowest[@]}"; do
        IFS='|' read -r name secs <<<"$r"
        echo "$name: $secs"
    done
    echo
    echo "== Summary =="
    for r in "${results[@]}"; do
        IFS='|' read -r name p f s <<<"$r"
        printf '%-28s %4d passed, %d failed, %d skipped\n' "$name" "$p" "$f" "$s"
        passed=$((passed + p))
        failed=$((failed + f))
        skipped=$((skipped + s))
    done
    echo "total: $passed passed, $failed failed, $skipped skipped"
}

PACKAGE=""
case "${1:-}" in
run)
    install_missing "${RUN_PACKAGES[@]}"
    configure build Release "${PROGRAM_OPTIONS[@]}"
    cmake --build build --parallel "$(nproc)" --target zorbly-chess zorbly-book
    exec ./build/src/app/zorbly-chess
    ;;
package)
    install_missing "${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    make_package
    ;;
test)
    step_start
    install_missing "${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    step_done "install"
    # glibc's last words before an abort (a stack or buffer check failed)
    # go to the test's own log, not to a terminal the tests do not have.
    export LIBC_FATAL_STDERR_=1
    step_start
    format_check
    step_done "format"
    # The tests' build carries the hardening flags the package ships with, and
    # the package is made from it below, stripped: what is tested is what ships.
    step_start
    build build-test RelWithDebInfo -DZORBLY_BUILD_TESTS=ON -DZORBLY_BUILD_BENCH=ON -DZORBLY_WERROR=ON \
        "${HARDENING_OPTIONS[@]}"
    step_done "build (tests)"
    run_ctest "tests" build-test -j "$(nproc)"

    # The same tests built with AddressSanitizer and UBSan. Leaks are reported
    # for our own code; tests/hardening/lsan.supp covers what Qt and the
    # libraries below it keep for the life of the process. Left out or eased:
    # - the check of the size given to delete: Chromium inside Qt WebEngine
    #   deletes some objects with the size of another type (in our own code
    #   -Wdelete-non-virtual-dtor, an error here, catches that mistake);
    # - leak checks of programs on a real X server (label x11): Mesa unloads
    #   its GL driver before the check can name what it left;
    # - the engine checks of the shipped books (label engine): they check data,
    #   not code, and the normal pass ran them.
    # The sound-server test (label sound) and the soak (label soak) time what
    # they watch: they run last, one at a time, so that they have the two
    # cores to themselves, and ZORBLY_TEST_TIME_SCALE gives the slower build
    # three times as long to come up, answer and end; what they check is the
    # same as in the normal run.
    echo
    echo "== Tests under AddressSanitizer + UndefinedBehaviorSanitizer (build-asan) =="
    step_start
    if build build-asan RelWithDebInfo -DZORBLY_SANITIZE=ON -DZORBLY_BUILD_TESTS=ON \
        -DZORBLY_BUILD_BENCH=OFF -DZORBLY_WERROR=ON; then
        step_done "build (sanitizers)"
        export LSAN_OPTIONS="suppressions=$PWD/tests/hardening/lsan.supp:print_suppressions=0"
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        ASAN_OPTIONS=detect_leaks=1:new_delete_type_mismatch=0 \
            run_ctest "tests under sanitizers" build-asan -j "$(nproc)" -LE "x11|sound|soak|engine"
        ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 \
            run_ctest "x11 under sanitizers" build-asan -j "$(nproc)" -L x11 --no-tests=ignore
        ZORBLY_TEST_TIME_SCALE=3 ASAN_OPTIONS=detect_leaks=1:new_delete_type_mismatch=0 \
            run_ctest "sound, soak under sanitizers" build-asan -L "sound|soak" --no-tests=ignore
        unset LSAN_OPTIONS UBSAN_OPTIONS
    else
        step_done "build (sanitizers)"
        step_failed "tests under sanitizers"
    fi

    # A short fuzz run of the file readers over the committed seeds, one
    # target at a time (15 s each); long runs are started by hand.
    echo
    echo "== Fuzzing the book and settings readers (build-fuzz) =="
    step_start
    if configure build-fuzz RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZORBLY_FUZZ=ON \
        -DZORBLY_BUILD_TESTS=ON -DZORBLY_BUILD_BENCH=OFF -DZORBLY_WERROR=ON -DZORBLY_FUZZ_SECONDS=15 &&
        cmake --build build-fuzz --parallel "$(nproc)" --target fuzzers; then
        step_done "build (fuzzing)"
        run_ctest "fuzzing" build-fuzz -L fuzz
    else
        step_done "build (fuzzing)"
        step_failed "fuzzing"
    fi

    # The package, made from the tested build (stripped, with the same
    # hardening flags as ./build.sh package), checked as a user gets it.
    step_start
    if pack build-test; then
        check_package
    else
        step_failed "package"
    fi
    step_done "package"

    summary
    ((failures == 0))
    ;;
*)
    echo "usage: $0 run | package | test" >&2
    exit 2
    ;;
esac
