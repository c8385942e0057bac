#!/usr/bin/env python3
"""How well an offline speech recogniser understands the spoken clips, per voice.

    bench/voice/intelligibility.py [--voices slt-hts,kal,...] [--shipped] [--keep DIR]
                                   [--program VOICE_PROBE]

A voice may carry make-voice.sh settings: "slt-hts:tempo=1:pitch=100", "slt-hts:raw".

For every candidate voice the clips are made with tools/voice/make-voice.sh exactly as they would
be shipped (same post-processing), resampled to 16 kHz and given to pocketsphinx (Debian packages
pocketsphinx and pocketsphinx-en-us) in three ways:

  open     the general US English language model: a harsh test, the recogniser knows nothing of
           the program. Share of the words of each line that come back, aligned in order; a word
           counts as heard when it is spelt alike or sounds alike by the recogniser's own
           pronouncing dictionary ("knight" for "night"), and a word run together ("chessboard")
           counts for its parts. Words the dictionary lacks ("Zorbly", "resetting") cannot come
           back and are left out of the count.
  speaker  the same, with the clips as a small speaker in a room with a fan gives them (300 Hz
           to 6 kHz, pink noise about 30 dB under the speech): a voice that only just passes
           the clean test falls here. The table is ordered by the words heard over both.
  choice   a grammar of every line plus near misses (each line that names a piece, once with
           each other piece): a forced choice that asks whether the right line and the right
           piece are heard. Share of lines picked exactly.

Pace: words a second of every clip, the line's words over the clip's speech (from its first to
its last 10 ms above -40 dBFS, the pads left out, as the content test measures it): the table
gives all the lines together and the quickest line.

--program VOICE_PROBE (the sound tests' probe, built with the tests) also records the program
itself playing the first puzzle with the shipped clips (bench/voice/record-program.sh: a private
PulseAudio null sink under its own X server), cuts the recording at its pauses of 0.7 s or more
and gives the pieces to the open recogniser: for each line the program spoke there, what came
back from the clean clip and from the program's own output (the piece that matched it best),
with the chimes, clicks and applause that sound with it.

--shipped also scores the committed clips in assets/voice/en (as "shipped"), --folder NAME=DIR
clips made elsewhere (say with other make-voice.sh options). The voices are
made one after the other. Prints a Markdown table; the hypotheses go to the --keep folder if
given, and the clips made into the same folder, to score again with --folder.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave
import array
import math

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TABLE = os.path.join(ROOT, "assets", "voice", "lines.tsv")
MAKE = os.path.join(ROOT, "tools", "voice", "make-voice.sh")
RECORD = os.path.join(ROOT, "bench", "voice", "record-program.sh")
# The lines voice_probe's game makes the program speak, in order.
PROGRAM_LINES = ["status-eat-the-cheese", "status-try-again", "status-great",
                 "message-cheese-mate"]
MODEL = "/usr/share/pocketsphinx/model/en-us"
DICT = os.path.join(MODEL, "cmudict-en-us.dict")
VOICES = ["slt-hts", "kal", "ked", "flite-slt", "flite-kal", "espeak", "espeak-f"]
PIECES = ["rook", "knight", "bishop", "queen", "king", "pawn"]
# Only for the grammar: words of the lines that the dictionary lacks.
EXTRA_WORDS = {"zorbly": "Z AO R B L IY", "resetting": "R IY S EH T IH NG"}


def words(text):
    return re.findall(r"[a-z']+", text.lower().replace("-", " "))


def read_lines():
    lines = []
    with open(TABLE, encoding="utf-8") as table:
        next(table)
        for row in table:
            row = row.rstrip("\n")
            if row:
                clip, _where, _shown, spoken = row.split("\t")
                lines.append((clip, words(spoken)))
    return lines


def speech_seconds(path):
    """From the first to the last 10 ms frame louder than -40 dBFS (RMS): the clip's speech
    without its pads, as the content test measures it."""
    with wave.open(path) as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1
        rate = w.getframerate()
        samples = array.array("h", w.readframes(w.getnframes()))
    frame = rate // 100
    loud = [i for i in range(0, len(samples) - frame + 1, frame)
            if math.sqrt(sum(x * x for x in samples[i:i + frame]) / frame) / 32768 > 0.01]
    return (loud[-1] - loud[0] + frame) / rate if loud else 0.0


def read_dictionary():
    sounds = {}
    with open(DICT, encoding="utf-8") as d:
        for entry in d:
            parts = entry.split()
            if parts:
                word = re.sub(r"\(\d+\)$", "", parts[0])
                sounds.setdefault(word, set()).add(" ".join(parts[1:]))
    return sounds


def same(a, b, sounds):
    return a == b or bool(sounds.get(a, set()) & sounds.get(b, set()))


def split_joined(hyp, ref):
    """A heard word that is two neighbouring reference words run together counts as both."""
    pairs = {ref[i] + ref[i + 1]: (ref[i], ref[i + 1]) for i in range(len(ref) - 1)}
    out = []
    for w in hyp:
        out.extend(pairs.get(w, (w,)))
    return out


def hits(ref, hyp, sounds):
    """Words of ref matched in order in hyp (the longest common subsequence)."""
    hyp = split_joined(hyp, ref)
    table = [[0] * (len(hyp) + 1) for _ in range(len(ref) + 1)]
    for i, r in enumerate(ref):
        for j, h in enumerate(hyp):
            table[i + 1][j + 1] = (table[i][j] + 1 if same(r, h, sounds) else
                                   max(table[i][j + 1], table[i + 1][j]))
    return table[len(ref)][len(hyp)]


def make_options(candidate):
    """"slt-hts" or "slt-hts:tempo=1:pitch=100:raw" as make-voice.sh options."""
    voice, *settings = candidate.split(":")
    options = ["--voice", voice]
    for setting in settings:
        name, _, value = setting.partition("=")
        options += ["--" + name] + ([value] if value else [])
    return options


def grammar(lines):
    choices = set()
    for _clip, ws in lines:
        choices.add(" ".join(ws))
        for i, w in enumerate(ws):
            if w in PIECES:
                for other in PIECES:
                    choices.add(" ".join(ws[:i] + [other] + ws[i + 1:]))
    body = " | ".join(sorted(choices))
    return "#JSGF V1.0;\ngrammar lines;\npublic <line> = " + body + " ;\n"


def small_speaker(clean, out, work):
    """The clip as a laptop's small speaker gives it in a room with a fan: no bass below 300 Hz
    nor treble above 6 kHz, and pink noise about 30 dB under the speech (the same noise for
    every voice)."""
    noise = os.path.join(work, "noise.wav")
    subprocess.run(["sox", "-R", clean, noise, "synth", "pinknoise", "vol", "0.015"], check=True)
    subprocess.run(["sox", "-R", "-m", "-v", "1", clean, "-v", "1", noise, out,
                    "sinc", "300-6000"], check=True)


def recognise(folder, clips, work, extra):
    """Runs pocketsphinx_batch once over every clip; returns {clip: [words]}."""
    ctl = os.path.join(work, "ctl.txt")
    hyp = os.path.join(work, "hyp.txt")
    with open(ctl, "w") as f:
        f.write("\n".join(clips) + "\n")
    cmd = ["pocketsphinx_batch", "-hmm", os.path.join(MODEL, "en-us"), "-adcin", "yes",
           "-cepdir", folder, "-cepext", ".wav", "-ctl", ctl, "-hyp", hyp,
           "-logfn", os.devnull,
           # Each clip judged on its own, whatever came before it in the batch.
           "-cmn", "batch", "-seed", "1"] + extra
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)
    heard = {}
    with open(hyp) as f:
        for line in f:
            m = re.match(r"(.*)\((\S+) -?\d+\)\s*$", line)
            if m:
                heard[m.group(2)] = words(m.group(1))
    return heard


def score(lines, heard, sounds, known):
    total = got = exact = 0
    for clip, ws in lines:
        ref = [w for w in ws if w in known]
        hyp = heard.get(clip, [])
        total += len(ref)
        got += hits(ref, hyp, sounds)
        # Exact: every word heard, in order, and nothing more.
        exact += hits(ws, hyp, sounds) == len(ws) == len(split_joined(hyp, ws))
    return got / total, exact / len(lines)


def recorded(probe, lines, sounds, known, work, clean_heard):
    """Records the program playing (record-program.sh), cuts the recording at its pauses and
    finds each line of PROGRAM_LINES in the piece that matches it best."""
    recording = os.path.join(work, "program.wav")
    subprocess.run([RECORD, probe, recording], check=True)
    pieces = os.path.join(work, "program-pieces")
    os.makedirs(pieces)
    subprocess.run(["sox", recording, "-r", "16000", "-c", "1", "-b", "16",
                    os.path.join(pieces, "piece.wav"),
                    "silence", "1", "0.05", "-45d", "1", "0.7", "-45d",
                    ":", "newfile", ":", "restart"], check=True)
    names = sorted(f[:-4] for f in os.listdir(pieces)
                   if f.endswith(".wav") and os.path.getsize(os.path.join(pieces, f)) > 1600)
    if not names:
        sys.exit("intelligibility.py: the program's recording is silent")
    heard = recognise(pieces, names, work, ["-dict", DICT])
    by_id = dict(lines)
    rows = []
    for clip in PROGRAM_LINES:
        ws = by_id[clip]
        ref = [w for w in ws if w in known]
        best = max(names, key=lambda n: hits(ref, heard.get(n, []), sounds))
        got = hits(ref, heard.get(best, []), sounds)
        clean = clean_heard.get(clip, [])
        rows.append((" ".join(ws), str(len(ref)), " ".join(clean) or "(nothing)",
                     f"{hits(ref, clean, sounds)} of {len(ref)}" if clean_heard else "-",
                     " ".join(heard.get(best, [])) or "(nothing)", f"{got} of {len(ref)}"))
        print(f"program: {clip}: {' '.join(heard.get(best, []))}", file=sys.stderr)
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--voices", default=",".join(VOICES))
    parser.add_argument("--shipped", action="store_true")
    parser.add_argument("--keep")
    parser.add_argument("--program", metavar="VOICE_PROBE",
                        help="also record the program itself (implies --shipped)")
    parser.add_argument("--folder", action="append", default=[], metavar="NAME=DIR",
                        help="also score clips already made in DIR, as NAME")
    args = parser.parse_args()
    for tool in ("pocketsphinx_batch", "sox"):
        if not shutil.which(tool):
            sys.exit(f"intelligibility.py: needs {tool}")
    if not os.path.isdir(MODEL):
        sys.exit("intelligibility.py: needs the pocketsphinx-en-us package")

    lines = read_lines()
    clips = [clip for clip, _ in lines]
    sounds = read_dictionary()
    known = set(sounds)
    words_open = sum(1 for _, ws in lines for w in ws if w in known)
    left_out = sorted({w for _, ws in lines for w in ws if w not in known})

    work = tempfile.mkdtemp(prefix="zorbly-voice-")
    try:
        dictionary = os.path.join(work, "words.dict")
        shutil.copy(DICT, dictionary)
        with open(dictionary, "a") as d:
            for w, phones in EXTRA_WORDS.items():
                d.write(f"{w} {phones}\n")
        jsgf = os.path.join(work, "lines.jsgf")
        with open(jsgf, "w") as g:
            g.write(grammar(lines))

        candidates = args.voices.split(",") if args.voices else []
        folders = dict(f.split("=", 1) for f in args.folder)
        if args.shipped or args.program:
            folders["shipped"] = os.path.join(ROOT, "assets", "voice", "en")
        candidates += list(folders)
        rows = []
        shipped_heard = {}
        program_rows = []
        for voice in candidates:
            made = folders.get(voice, os.path.join(args.keep or work, voice))
            if voice not in folders:
                subprocess.run([MAKE, *make_options(voice), "--out", made], check=True,
                               stdout=subprocess.DEVNULL)
            clean = os.path.join(work, voice + "-16k")
            speaker = os.path.join(work, voice + "-speaker")
            os.makedirs(clean)
            os.makedirs(speaker)
            seconds = 0.0
            speech = {}
            for clip in clips:
                src = os.path.join(made, clip + ".wav")
                to16k = os.path.join(clean, clip + ".wav")
                subprocess.run(["sox", src, "-r", "16000", "-c", "1", "-b", "16", to16k],
                               check=True)
                small_speaker(to16k, os.path.join(speaker, clip + ".wav"), work)
                seconds += float(subprocess.run(["soxi", "-D", src], check=True,
                                                capture_output=True, text=True).stdout)
                speech[clip] = speech_seconds(src)
            all_words = sum(len(ws) for _, ws in lines)
            pace = all_words / sum(speech.values())
            quickest = max(lines, key=lambda line: len(line[1]) / max(speech[line[0]], 1e-3))
            quickest_pace = len(quickest[1]) / max(speech[quickest[0]], 1e-3)
            heard = {
                "open": recognise(clean, clips, work, ["-dict", DICT]),
                "speaker": recognise(speaker, clips, work, ["-dict", DICT]),
                "choice": recognise(clean, clips, work, ["-dict", dictionary, "-jsgf", jsgf]),
            }
            open_words, open_lines = score(lines, heard["open"], sounds, known)
            speaker_words, _ = score(lines, heard["speaker"], sounds, known)
            _, choice_lines = score(lines, heard["choice"], sounds, known | set(EXTRA_WORDS))
            rows.append((voice, (open_words + speaker_words) / 2, open_words, speaker_words,
                         open_lines, choice_lines, seconds, pace,
                         f"{quickest_pace:.2f} ({quickest[0]})"))
            print(f"{voice}: open {open_words:.1%}, speaker {speaker_words:.1%} of words, "
                  f"choice {choice_lines:.1%} of lines", file=sys.stderr)
            if voice == "shipped":
                shipped_heard = heard["open"]
            if args.keep:
                os.makedirs(args.keep, exist_ok=True)
                with open(os.path.join(args.keep, voice + ".txt"), "w") as out:
                    for clip, ws in lines:
                        out.write("\t".join([clip, " ".join(ws)] +
                                            [" ".join(heard[m].get(clip, [])) for m in heard]) +
                                  "\n")
        if args.program:
            program_rows = recorded(args.program, lines, sounds, known, work, shipped_heard)
    finally:
        shutil.rmtree(work)

    print(f"{len(lines)} lines; the open tests count {words_open} words each "
          f"(left out, not in the dictionary: {', '.join(left_out) or 'none'})\n")
    print("| Voice | Words heard, both open tests | Open, clean | Open, small speaker "
          "| Open: lines exact | Choice: lines exact | Seconds of speech "
          "| Words a second, all lines | Quickest line, words a second |")
    print("|---|---|---|---|---|---|---|---|---|")
    for voice, both, ow, sw, ol, cl, secs, pace, quick in sorted(rows,
                                                                 key=lambda r: (-r[1], -r[5])):
        print(f"| {voice} | {both:.1%} | {ow:.1%} | {sw:.1%} | {ol:.1%} | {cl:.1%} | {secs:.1f} "
              f"| {pace:.2f} | {quick} |")
    if program_rows:
        print("\nThe program's own output (recorded from its sound server), open recogniser:\n")
        print("| Line | Words | Heard from the clean clip | Words heard | "
              "Heard from the program's output | Words heard |")
        print("|---|---|---|---|---|---|")
        for row in program_rows:
            print("| " + " | ".join(row) + " |")

if __name__ == "__main__":
    main()
