#!/usr/bin/env bash
# Writes the small books the program ships until the full puzzle books are
# composed: a few mates in one and a two-move puzzle on the part of the
# board the play window shows (files a-f, ranks 4-8), and the hub's set-up
# positions, one more White piece on ranks 1-2 in each.
#   tools/placeholder-books/make-books.sh [folder]   (default: assets/books)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tests/e2e/book_record.sh"
out=${1:-$here/../../assets/books}
mkdir -p "$out"

{
    printf '100\r\n'
    # Queen to d8: the king's escapes are all watched by the White king.
    book_record 1 1 "$(board_text "a8=C b6=c d5=q")" "5484 " x
    # Rook to a8 along the a-file.
    book_record 1 2 "$(board_text "e8=C e6=c a5=r")" "5181 " x
    # Queen to f8.
    book_record 1 3 "$(board_text "c8=C c6=c f5=q")" "5686 " x
    # Rook check, the Black rook must block, the rook takes it with mate.
    book_record 1 4 "$(board_text "e8=C e6=c a7=r b4=R")" "7181 4282 8182 " x
} >"$out/Zorbly.txt"

{
    printf '\r\n'
    back=(a1=r b1=k c1=b d1=q e1=c f1=b g1=k h1=r)
    placed=""
    n=0
    for piece in "${back[@]}"; do
        placed+=" $piece"
        n=$((n + 1))
        book_record 1 "$n" "$(board_text "$placed")" "" x
    done
    for file in a b c d e f g h; do
        placed+=" ${file}2=p"
        n=$((n + 1))
        book_record 1 "$n" "$(board_text "$placed")" "" x
    done
} >"$out/boards.txt"
