#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one of the engine checks of the shipped books only when something it
# depends on changed since the engine last passed it.
#
#   engine_stamp.sh --stamp FILE --name NAME --root DIR --engine PATH
#                   [--require REGEX] --inputs FILE... --checker DIR... -- COMMAND...
#
# The stamp file (committed) holds, for each check, the SHA-256 of every book
# it reads, the engine's name and version, and a SHA-256 over the checker's
# sources (the book tool and the chess code it uses). When all of them are
# what the stamp says, the books were checked by this engine and this checker
# already: the check says so and passes without starting the engine. When any
# differs, the command runs as the test always did; --require makes a line of
# its output that must be there. A check that passed on changed input says how
# to renew its lines: ZORBLY_RENEW_STAMPS=1 makes the same run write them.
# ZORBLY_ENGINE_CHECKS=always runs the engine whatever the stamp says.
set -euo pipefail

stamp="" name="" root="" engine="" require=""
inputs=() checker=()
list=""
while (($#)); do
    case "$1" in
    --stamp) stamp=$2; shift 2 ;;
    --name) name=$2; shift 2 ;;
    --root) root=$2; shift 2 ;;
    --engine) engine=$2; shift 2 ;;
    --require) require=$2; shift 2 ;;
    --inputs) list=inputs; shift ;;
    --checker) list=checker; shift ;;
    --) shift; break ;;
    *)
        case "$list" in
        inputs) inputs+=("$1") ;;
        checker) checker+=("$1") ;;
        *) echo "engine_stamp.sh: unexpected argument '$1'" >&2; exit 2 ;;
        esac
        shift
        ;;
    esac
done
if [[ -z "$stamp" || -z "$name" || -z "$root" || -z "$engine" || $# -eq 0 ]]; then
    echo "engine_stamp.sh: --stamp, --name, --root, --engine and a command are needed" >&2
    exit 2
fi

# What this check depends on now, one line each, paths relative to the tree.
current() {
    local id f
    id=$(printf 'uci\nquit\n' | timeout 20 "$engine" 2>/dev/null | sed -n 's/^id name //p' | head -n 1)
    echo "$name engine ${id:-none}"
    echo "$name checker $( (cd "$root" && find "${checker[@]}" -type f \
        \( -name '*.cpp' -o -name '*.h' -o -name 'CMakeLists.txt' \) -print0 | sort -z |
        xargs -0 sha256sum) | sha256sum | cut -d' ' -f1)"
    for f in "${inputs[@]}"; do
        echo "$name input ${f#"$root"/} $(sha256sum <"$f" | cut -d' ' -f1)"
    done
}

now=$(current | sort)
stored=$(grep -E "^$name " "$stamp" 2>/dev/null || true)
if [[ "${ZORBLY_ENGINE_CHECKS:-}" != always && "$now" == "$stored" ]]; then
    echo "$name: the books, the engine and the checker are those the engine passed"
    echo "(${stamp##*/}); the engine is not started again."
    exit 0
fi
if [[ "$now" != "$stored" ]]; then
    echo "$name: changed since the engine last passed it:"
    diff <(echo "$stored") <(echo "$now") | sed -n 's/^> /  now: /p; s/^< /  was: /p' || true
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
set +e
"$@" 2>&1 | tee "$log"
rc=${PIPESTATUS[0]}
set -e
if ((rc == 0)) && [[ -n "$require" ]] && ! grep -Eq -- "$require" "$log"; then
    echo "$name: the output has no line matching '$require'"
    rc=1
fi
if ((rc == 0)) && grep -q 'notice:' "$log"; then
    rc=1 # a notice on a shipped book counts as a failure
fi
if ((rc == 0)) && [[ "$now" != "$stored" ]]; then
    if [[ "${ZORBLY_RENEW_STAMPS:-}" == 1 ]]; then
        { grep -vE "^$name " "$stamp" 2>/dev/null || true; echo "$now"; } | sort >"$stamp.new"
        mv "$stamp.new" "$stamp"
        echo "$name: the stamp is renewed in $stamp; commit it."
    else
        echo "$name: passed with the engine. To skip the engine next time, renew its stamp:"
        echo "  ZORBLY_RENEW_STAMPS=1 ctest -R '^content_' (in the build folder), then commit"
        echo "  tests/content/engine-checks.stamp"
    fi
fi
exit "$rc"
