#!/usr/bin/env python3
"""Writes the game's music: a naval march in B flat of one minute (30 bars of
4/4 at 120 beats a minute) that loops seamlessly, as a General MIDI standard
MIDI file.

    tools/gen_music.py [output ...]

With no argument it writes data/rbutai.mid and rbutai.mid beside data/ (the
title music and the background music of a game), from the repository root.
"""

import struct
import sys
from pathlib import Path

TICKS = 480          # per quarter note
EIGHTH = TICKS // 2
BAR = 4 * TICKS
TEMPO_US = 500_000   # 120 beats a minute

# General MIDI programs (0-based) and drum notes.
TRUMPET, TROMBONE, TUBA, FRENCH_HORN, PICCOLO, GLOCKENSPIEL = 56, 57, 58, 60, 72, 9
BASS_DRUM, SNARE, CRASH, CYMBAL_SUSPENDED = 36, 38, 49, 57

TONIC = 70  # B flat 4
SCALE = [0, 2, 4, 5, 7, 9, 11]  # major scale steps


def degree(d):
    """The pitch of scale degree d of B flat major (0 = B flat 4)."""
    octave, step = divmod(d, 7)
    return TONIC + 12 * octave + SCALE[step]


# Chords as pitch classes over B flat (0), with the bass's root and fifth.
CHORDS = {
    "I": ([0, 4, 7], 34, 41),     # B flat, D, F
    "IV": ([5, 9, 12], 39, 46),   # E flat, G, B flat
    "V7": ([7, 11, 14, 17], 41, 36),  # F, A, C, E flat
    "ii": ([2, 5, 9], 36, 43),    # C, E flat, G
}

# Each bar: its chord and its melody as (scale degree or None for a rest,
# length in eighths), eight eighths a bar.
INTRO = [
    ("I", [(-3, 2), (-3, 1), (-3, 1), (0, 4)]),
    ("V7", [(4, 6), (None, 2)]),
]
STRAIN_A = [
    ("I", [(0, 3), (1, 1), (2, 2), (0, 2)]),
    ("IV", [(3, 3), (2, 1), (3, 2), (5, 2)]),
    ("V7", [(4, 4), (3, 2), (1, 2)]),
    ("I", [(2, 4), (0, 2), (-3, 2)]),
    ("I", [(0, 3), (1, 1), (2, 2), (4, 2)]),
    ("IV", [(5, 3), (4, 1), (3, 2), (5, 2)]),
    ("V7", [(4, 2), (3, 2), (1, 2), (-1, 2)]),
    ("I", [(0, 6), (None, 2)]),
]
STRAIN_A2 = STRAIN_A[:4] + [
    ("I", [(4, 3), (5, 1), (6, 2), (7, 2)]),
    ("IV", [(8, 3), (7, 1), (5, 2), (3, 2)]),
    ("V7", [(4, 2), (6, 2), (8, 2), (6, 2)]),
    ("I", [(7, 6), (None, 2)]),
]
TRIO = [
    ("IV", [(3, 4), (4, 2), (5, 2)]),
    ("IV", [(7, 4), (5, 4)]),
    ("I", [(4, 4), (2, 2), (4, 2)]),
    ("I", [(0, 8)]),
    ("ii", [(1, 3), (2, 1), (3, 2), (5, 2)]),
    ("V7", [(4, 3), (5, 1), (6, 2), (8, 2)]),
    ("I", [(7, 4), (4, 4)]),
    ("V7", [(6, 2), (4, 2), (3, 2), (1, 2)]),
]
CODA = [
    ("IV", [(3, 2), (5, 2), (7, 4)]),
    ("V7", [(6, 2), (8, 2), (6, 2), (4, 2)]),
    ("I", [(7, 8)]),
    ("V7", [(None, 8)]),  # the drums lead back to the start
]
SECTIONS = [("intro", INTRO), ("A", STRAIN_A), ("A2", STRAIN_A2), ("trio", TRIO), ("coda", CODA)]


class Track:
    def __init__(self, name):
        self.events = []  # (tick, order, bytes)
        self.meta(0, 0x03, name.encode("ascii"))

    def meta(self, tick, kind, data):
        self.events.append((tick, 0, bytes([0xFF, kind, len(data)]) + data))

    def program(self, channel, program):
        self.events.append((0, 1, bytes([0xC0 | channel, program])))

    def control(self, tick, channel, controller, value):
        self.events.append((tick, 1, bytes([0xB0 | channel, controller, value])))

    def note(self, tick, length, channel, pitch, velocity):
        # Note-offs sort before note-ons at the same tick.
        self.events.append((tick, 2, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((tick + length, 0, bytes([0x80 | channel, pitch, 0])))

    def encode(self, end_tick):
        out = bytearray()
        last = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1])):
            out += vlq(tick - last) + data
            last = tick
        out += vlq(end_tick - last) + b"\xFF\x2F\x00"
        return b"MTrk" + struct.pack(">I", len(out)) + bytes(out)


def vlq(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def chord_voicing(name, low):
    """The chord's tones from low upwards, one octave's worth."""
    classes, _, _ = CHORDS[name]
    tones = []
    for pc in classes:
        pitch = low + ((TONIC - 12 + pc - low) % 12)
        tones.append(pitch)
    return sorted(tones)


def compose():
    conductor = Track("Rbutai march")
    conductor.meta(0, 0x51, TEMPO_US.to_bytes(3, "big"))
    conductor.meta(0, 0x58, bytes([4, 2, 24, 8]))
    conductor.meta(0, 0x59, bytes([0xFE, 0]))  # two flats, major

    melody = Track("Trumpets")
    melody.program(0, TRUMPET)
    horns = Track("Horns")
    horns.program(1, FRENCH_HORN)
    trombones = Track("Trombones")
    trombones.program(2, TROMBONE)
    bass = Track("Tuba")
    bass.program(3, TUBA)
    bells = Track("Bells and piccolo")
    bells.program(4, GLOCKENSPIEL)
    bells.program(5, PICCOLO)
    drums = Track("Drums")
    for track, channel, volume, pan in ((melody, 0, 110, 60), (horns, 1, 92, 40), (trombones, 2, 84, 88),
                                        (bass, 3, 100, 64), (bells, 4, 70, 80), (bells, 5, 64, 50),
                                        (drums, 9, 96, 64)):
        track.control(0, channel, 7, volume)
        track.control(0, channel, 10, pan)

    bar_index = 0
    for section, bars in SECTIONS:
        for bar_in_section, (chord, notes) in enumerate(bars):
            start = bar_index * BAR
            _, root, fifth = CHORDS[chord]
            trio = section == "trio"

            # The tune: trumpets, the horns take it in the trio; bells double
            # the second strain, the piccolo the trio.
            tick = start
            for d, eighths in notes:
                length = eighths * EIGHTH
                if d is not None:
                    pitch = degree(d)
                    accent = 12 if tick == start else 0
                    if trio:
                        horns.note(tick, length - 20, 1, pitch - 12, 92 + accent)
                        bells.note(tick, length - 20, 5, pitch + 12, 60)
                    else:
                        melody.note(tick, length - 30, 0, pitch, 96 + accent)
                        if section == "A2":
                            bells.note(tick, min(length, TICKS), 4, pitch + 12, 70)
                tick += length

            # Oom-pah: tuba on the beats (root, fifth), after-beats above.
            for beat in range(4):
                beat_tick = start + beat * TICKS
                bass.note(beat_tick, TICKS - 60, 3, root if beat % 2 == 0 else fifth, 100 if beat == 0 else 88)
                for pitch in chord_voicing(chord, 55)[:3]:
                    target = trombones if not trio else trombones
                    target.note(beat_tick + EIGHTH, EIGHTH - 40, 2, pitch, 70)
                if not trio:
                    for pitch in chord_voicing(chord, 60)[:2]:
                        horns.note(beat_tick + EIGHTH, EIGHTH - 40, 1, pitch, 58)

            # Drums: bass drum on one and three, the snare's march rhythm,
            # a crash at the head of each section and a roll into the loop.
            last_bar = section == "coda" and bar_in_section == len(bars) - 1
            for beat in (0, 2):
                drums.note(start + beat * TICKS, EIGHTH, 9, BASS_DRUM, 100)
            if last_bar:
                sixteenth = TICKS // 4
                for step in range(16):
                    drums.note(start + step * sixteenth, sixteenth - 10, 9, SNARE, 50 + step * 4)
            else:
                pattern = [(0, 90), (3, 60), (4, 80), (6, 70), (8, 90), (11, 60), (12, 80), (13, 60), (14, 75)]
                sixteenth = TICKS // 4
                for step, velocity in pattern:
                    drums.note(start + step * sixteenth, sixteenth - 10, 9, SNARE, velocity)
            if bar_in_section == 0:
                drums.note(start, TICKS * 2, 9, CRASH if section != "trio" else CYMBAL_SUSPENDED, 100)
            bar_index += 1

    end = bar_index * BAR
    tracks = [conductor, melody, horns, trombones, bass, bells, drums]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks), TICKS)
    return header + b"".join(t.encode(end) for t in tracks)


def main(argv):
    root = Path(__file__).resolve().parent.parent
    outputs = [Path(a) for a in argv[1:]] or [root / "data" / "rbutai.mid", root / "rbutai.mid"]
    data = compose()
    for path in outputs:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)
        print(f"{path}: {len(data)} bytes")


if __name__ == "__main__":
    main(sys.argv)
