#!/usr/bin/env bash
# Writes puzzle book records the way the program writes them: book number,
# puzzle number, 64 square codes, 512 characters of move slots and a
# 50-character mark cell, each record one line ending in CR LF.
#
#   board_text "a8=C b6=c d5=q"        -> 64 codes, rank 1 first, file a first
#   book_record BOOK PUZZLE BOARD "5484 " MARK

board_text() {
    local squares=() i placement square code file rank
    for ((i = 0; i < 64; i++)); do squares[i]='*'; done
    for placement in $1; do
        square=${placement%%=*}
        code=${placement#*=}
        file=$(($(printf '%d' "'${square:0:1}") - 96))
        rank=${square:1:1}
        squares[$(((rank - 1) * 8 + file - 1))]=$code
    done
    local text=""
    for ((i = 0; i < 64; i++)); do text+=${squares[i]}; done
    printf '%s' "$text"
}

book_record() {
    local book=$1 puzzle=$2 board=$3 moves=$4 mark=$5
    printf '%-11s%-11s%-64s%-512s%-50s\r\n' "$book" "$puzzle" "$board" "$moves" "$mark"
}
