#!/bin/sh
# Makes the five puzzle levels shipped in assets/books/levels with the book
# tool: the same commands and seeds always give the same files.
#   tools/zorbly-book/make_levels.sh ZORBLY_BOOK OUTPUT_FOLDER [LEVEL...]
# Level 2 is the program's own Zorbly.txt, copied as it is. Each level is
# written anew (an existing file is removed first) and then reported on:
# the share of finishes below the top rank and the difficulty of each book.
set -eu
tool=$1
out=$2
shift 2
levels=${*:-1 2 3 4 5}
here=$(cd "$(dirname "$0")/../.." && pwd)

# What every new puzzle gets: whole figures on the board, at least 70 percent
# of finishes below the top rank, the easiest first in each book.
book() { # level book seed options...
    level=$1 number=$2 seed=$3
    shift 3
    "$tool" compose --kind play --output "$out/level-$level.txt" --book "$number" \
        --seed "$seed" --whole-figures --below-top 70 --easy-first --quiet "$@"
}

mkdir -p "$out"
for level in $levels; do
    rm -f "$out/level-$level.txt"
    case $level in
    1) # First steps: the king, one or two pieces, at most one Black piece.
        book 1 1 102 --white R --black -
        book 1 2 101 --white Q --black - --max-checks 6
        book 1 3 103 --white Q,R --black P --black-role capture
        book 1 4 105 --white Q,R --black P,N,B --black-role block,guard
        book 1 5 104 --white QR,RR --black -
        ;;
    2) # Zorbly's books: the program's own fifty puzzles.
        cp "$here/assets/books/Zorbly.txt" "$out/level-2.txt"
        ;;
    3) # Black pieces join in: queen and rook against pieces that can be
       # captured, stand in the cheese's way or guard.
        book 3 1 302 --white R --black P,N,B --black-role capture
        book 3 2 303 --white Q,R --black PP,PN,PB --black-role block
        book 3 3 301 --white Q --black P,N,B --black-role capture
        book 3 4 304 --white Q,R --black P,N,B,R --black-role guard
        book 3 5 305 --white QR,RR --black PP,PN,NB,PR --black-role guard,block
        ;;
    4) # Knight, bishop and pieces working together.
        book 4 1 404 --white B,BN,RB,BB --winner B --black P,PP,PN --black-role any
        book 4 2 403 --white N,BN,RN --winner N --black P,PP,PN --black-role any
        book 4 3 401 --white RR,QR --together --black -,P
        book 4 4 405 --white RBN,QBN,RRN,RRB --together --black PP,PN,PB,R --black-role any
        book 4 5 402 --white RB,RN,QB,QN --together --black -,P
        ;;
    5) # Two moves: mates in two, first with a check.
        book 5 1 501 --mate 2 --checks --white Q,R,QR,RR --black -
        book 5 2 503 --mate 2 --checks --white RB,RN,QN,QB --black -,P
        book 5 3 502 --mate 2 --checks --white QR,RR --black P,N --black-role any
        book 5 4 505 --mate 2 --white QR,RR,RB,RN --black P,N,PP --black-role any
        book 5 5 504 --mate 2 --white Q,R,QR,RR --black -,P
        ;;
    *) echo "no level $level" >&2; exit 2 ;;
    esac
    "$tool" measure --kind play --quiet "$out/level-$level.txt"
done
