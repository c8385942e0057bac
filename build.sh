#!/usr/bin/env bash
# Zorbly Chess: set up, build, run and test.
#   ./build.sh run    install what is missing, build Release, start the program
#   ./build.sh test   install what is missing, build, run every test; then the same
#                     tests again under AddressSanitizer + UBSan, and a short fuzz run
# Both are idempotent: when everything is in place they only rebuild what changed.
set -euo pipefail
cd "$(dirname "$0")"

# Everything the program, its tools and its tests need from Debian 12.
PACKAGES=(
    g++ cmake ninja-build pkg-config
    qt6-base-dev qt6-multimedia-dev qt6-webengine-dev qt6-svg-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    gstreamer1.0-plugins-good fonts-comic-neue
    xvfb xauth x11-apps imagemagick sox pulseaudio pulseaudio-utils xdotool openbox
    stockfish
    clang libclang-rt-14-dev llvm
)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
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
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@"
    fi
}

build() { # build-dir build-type [extra cmake args]
    configure "$@"
    cmake --build "$1" --parallel "$(nproc)"
}

# Test runs of this script, for the closing summary: "name|passed|failed".
results=()
failures=0

# run_ctest name build-dir [ctest args]: runs ctest there and notes its counts.
run_ctest() {
    local name=$1 dir=$2
    shift 2
    local log="$dir/ctest-summary.log" rc=0
    (cd "$dir" && ctest --output-on-failure --timeout 900 "$@") 2>&1 | tee "$log" || rc=$?
    local line total failed
    line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of' "$log" | tail -1 || true)
    line=${line:-0% tests passed, 0 tests failed out of 0} # no test matched
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
    failed=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$line")
    if ((rc != 0 && failed == 0)); then failed=1; fi
    results+=("$name|$((total - failed < 0 ? 0 : total - failed))|$failed")
    ((failed == 0)) || failures=$((failures + 1))
}

# A step that failed before it could run its tests (its build).
step_failed() {
    results+=("$1|0|1")
    failures=$((failures + 1))
}

summary() {
    local passed=0 failed=0 r name p f
    echo
    echo "== Summary =="
    for r in "${results[@]}"; do
        IFS='|' read -r name p f <<<"$r"
        printf '%-28s %4d passed, %d failed\n' "$name" "$p" "$f"
        passed=$((passed + p))
        failed=$((failed + f))
    done
    echo "total: $passed passed, $failed failed"
}

case "${1:-}" in
run)
    install_missing
    build build Release
    exec ./build/src/app/zorbly-chess
    ;;
test)
    install_missing
    build build-test RelWithDebInfo -DZORBLY_BUILD_BENCH=ON
    run_ctest "tests" build-test -j "$(nproc)"

    # The same tests built with AddressSanitizer and UBSan. Leaks are reported
    # for our own code; tests/hardening/lsan.supp covers what Qt and the
    # libraries below it keep for the life of the process. Left out or eased:
    # - the check of the size given to delete: Chromium inside Qt WebEngine
    #   deletes some objects with the size of another type (in our own code
    #   -Wdelete-non-virtual-dtor, an error here, catches that mistake);
    # - leak checks of programs on a real X server (label x11): Mesa unloads
    #   its GL driver before the check can name what it left.
    # The sound-server test (label sound) and the soak (label soak) time what
    # they watch: they run last, one at a time, so that they have the two
    # cores to themselves, and ZORBLY_TEST_TIME_SCALE gives the slower build
    # three times as long to come up, answer and end; what they check is the
    # same as in the normal run.
    echo
    echo "== Tests under AddressSanitizer + UndefinedBehaviorSanitizer (build-asan) =="
    if build build-asan RelWithDebInfo -DZORBLY_SANITIZE=ON -DZORBLY_BUILD_BENCH=OFF; then
        export LSAN_OPTIONS="suppressions=$PWD/tests/hardening/lsan.supp:print_suppressions=0"
        export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
        ASAN_OPTIONS=detect_leaks=1:new_delete_type_mismatch=0 \
            run_ctest "tests under sanitizers" build-asan -j "$(nproc)" -LE "x11|sound|soak"
        ASAN_OPTIONS=detect_leaks=0:new_delete_type_mismatch=0 \
            run_ctest "x11 under sanitizers" build-asan -j "$(nproc)" -L x11 --no-tests=ignore
        ZORBLY_TEST_TIME_SCALE=3 ASAN_OPTIONS=detect_leaks=1:new_delete_type_mismatch=0 \
            run_ctest "sound, soak under sanitizers" build-asan -L "sound|soak" --no-tests=ignore
        unset LSAN_OPTIONS UBSAN_OPTIONS
    else
        step_failed "tests under sanitizers"
    fi

    # A short fuzz run of the file readers over the committed seeds, one
    # target at a time (15 s each); long runs are started by hand.
    echo
    echo "== Fuzzing the book and settings readers (build-fuzz) =="
    if configure build-fuzz RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DZORBLY_FUZZ=ON \
        -DZORBLY_BUILD_BENCH=OFF -DZORBLY_FUZZ_SECONDS=15 &&
        cmake --build build-fuzz --parallel "$(nproc)" --target fuzzers; then
        run_ctest "fuzzing" build-fuzz -L fuzz
    else
        step_failed "fuzzing"
    fi

    summary
    ((failures == 0))
    ;;
*)
    echo "usage: $0 run | test" >&2
    exit 2
    ;;
esac
