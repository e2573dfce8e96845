"""The sounds step: content/*/sounds.yaml recipes -> Ogg Vorbis effects and music loops, synthesised with sox.

    effects:
      sound/effect/queding: {recipe: click, pitch: 1500}
      sound/effect/lingqu: {recipe: chime, notes: [C5, E5, G5, C6]}
    music:
      sound/bgmusic/home: {recipe: loop, mood: calm, seed: 3}

A name is the path the game plays, without extension; the file is written with .ogg. Each sound is a list of notes
(sox draws every note; they are mixed here) and is cached by the hash of its notes, so only changed recipes are redone.
"""
import array
import concurrent.futures
import hashlib
import os
import random
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
from content.art import Located, load_yaml  # noqa: E402

RATE = 44100
PIPELINE = "1"
# Sounds made at once: NF_JOBS when set (the checks share the machine), else up to four.
WORKERS = max(1, int(os.environ.get("NF_JOBS", "0")) or min(4, os.cpu_count() or 2))
NOTE_NAMES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


class SoundError(Exception):
    def __init__(self, reason, key=None):
        super().__init__(reason)
        self.key = key


def hz(note):
    """'A4' -> 440.0; 'C#5', 'Bb3'; a number is already Hz."""
    if isinstance(note, (int, float)) and not isinstance(note, bool):
        return float(note)
    text = str(note)
    try:
        semis = NOTE_NAMES[text[0].upper()]
        rest = text[1:]
        if rest[:1] in "#b" and rest[:1]:
            semis += 1 if rest[0] == "#" else -1
            rest = rest[1:]
        octave = int(rest)
    except (KeyError, ValueError, IndexError):
        raise SoundError(f"{note!r} is not a note (write C4, F#5, Bb3 or a frequency)", "notes")
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


# ---- voices: one sox command for one note ----------------------------------------------------------------------

def voice(kind, start, length, freq=440.0, gain=-6.0, to=None, extra=()):
    """A note: kind of sound, start and length in seconds, frequency (a sweep ends at 'to'), gain in dB."""
    def fade(shape, fade_in, fade_out):
        fade_in = min(fade_in, length * 0.4)
        return ["fade", shape, f"{fade_in:.4f}", d, f"{min(fade_out, length - fade_in - 0.0005):.4f}"]

    f = f"{freq:.2f}" + (f":{to:.2f}" if to else "")
    d = f"{length:.3f}"
    if kind == "pluck":
        args = ["synth", d, "pluck", f, "lowpass", "3200", *fade("l", 0.002, length * 0.8)]
    elif kind == "sine":
        args = ["synth", d, "sine", f, *fade("q", 0.004, length * 0.9)]
    elif kind == "bell":  # struck: fast attack, long logarithmic decay
        args = ["synth", d, "sine", f, *fade("l", 0.001, length * 0.98)]
    elif kind == "soft":
        args = ["synth", d, "triangle", f, "lowpass", "1800", *fade("q", 0.01, length * 0.7)]
    elif kind == "square":
        args = ["synth", d, "square", f, "lowpass", "1400", *fade("q", 0.005, length * 0.6)]
    elif kind == "drum":  # a falling sine: toms and thumps
        args = ["synth", d, "sine", f, *fade("l", 0.001, length * 0.95)]
    elif kind == "noise":
        args = ["synth", d, "pinknoise", "band", f"{freq:.0f}", f"{max(100.0, (to or freq)):.0f}",
                *fade("q", length * 0.3, length * 0.6)]
    elif kind == "vocal":  # a voice's vowel: a buzzing tone shaped by the mouth's two lowest resonances
        args = ["synth", d, "sawtooth", f, "lowpass", "2400", "equalizer", "800", "1.2q", "9", "equalizer", "1250",
                "1.5q", "6", "highpass", "120", *fade("q", 0.02, length * 0.6)]
    elif kind == "snap":  # a short bright noise burst
        args = ["synth", d, "whitenoise", "highpass", f"{freq:.0f}", *fade("l", 0.001, length * 0.95)]
    else:
        raise SoundError(f"unknown voice kind {kind!r}")
    return (round(start, 4), tuple(args) + tuple(extra) + ("gain", f"{gain:.1f}"))


# ---- recipes -----------------------------------------------------------------------------------------------------

def _notes(p, default):
    return [hz(n) for n in p.get("notes", default)]


def click(p):
    f = hz(p.get("pitch", 1500))
    return [voice("sine", 0, 0.05, f, -4), voice("snap", 0, 0.015, 3000, -16)], {}


def tick(p):
    f = hz(p.get("pitch", 2400))
    return [voice("sine", 0, 0.03, f, -8)], {}


def chime(p):
    """Rising bell notes: rewards, success, level-ups."""
    notes = _notes(p, ["C5", "E5", "G5", "C6"])
    step = float(p.get("step", 0.08))
    out = []
    for i, f in enumerate(notes):
        ring = 0.9 if i == len(notes) - 1 else 0.5
        out += [voice("bell", i * step, ring, f, -8), voice("bell", i * step, ring * 0.6, f * 2.76, -22)]
    return out, {"reverb": 40}


def pluck(p):
    """Plucked strings, one after another: confirmations and placing heroes."""
    notes = _notes(p, ["G4"])
    step = float(p.get("step", 0.07))
    return [voice("pluck", i * step, 0.5, f, -4) for i, f in enumerate(notes)], {"reverb": 20}


def fail(p):
    notes = _notes(p, ["E4", "C4"])
    return [voice("square", i * 0.12, 0.22, f, -12) for i, f in enumerate(notes)], {}


def whoosh(p):
    """Filtered noise that swells and falls: skills, swings, page moves."""
    length = float(p.get("length", 0.35))
    centre = float(p.get("pitch", 1200))
    return [voice("noise", 0, length, centre, -2, to=centre * 1.2)], {"reverb": 10}


def hit(p):
    """A body blow: a falling thump under a snap."""
    heavy = float(p.get("weight", 1.0))
    return [voice("drum", 0, 0.22 * heavy, 150 / heavy, -1, to=45),
            voice("snap", 0, 0.05, 1800, -10), voice("noise", 0, 0.12, 600, -8, to=500)], {}


def gong(p):
    f = hz(p.get("pitch", "A2"))
    partials = [(1, -4), (1.48, -12), (2.03, -14), (2.76, -18), (3.9, -22)]
    return [voice("bell", 0, 2.2, f * k, g) for k, g in partials] + [voice("drum", 0, 0.4, 90, -6, to=40)], \
        {"reverb": 50}


def clang(p):
    """Struck metal: forging, inlaying, a bowl's clink."""
    f = hz(p.get("pitch", "E5"))
    ring = float(p.get("length", 0.7))
    partials = [(1, -6), (2.4, -14), (3.8, -18), (5.1, -24)]
    return [voice("bell", 0, ring, f * k, g) for k, g in partials] + [voice("snap", 0, 0.02, 4000, -14)], \
        {"reverb": 30}


def drums(p):
    """War drums: the fight begins or a boss enters."""
    beats = p.get("beats", [0, 0.25, 0.5, 0.62, 0.75])
    return [voice("drum", t, 0.3, 120, -2 if i == 0 else -5, to=45) for i, t in enumerate(beats)], {"reverb": 25}


def crackle(p):
    """Firecrackers: many short bursts at seeded random times."""
    rng = random.Random(int(p.get("seed", 1)))
    out = []
    t = 0.0
    for _ in range(int(p.get("count", 14))):
        out.append(voice("snap", t, 0.04, 900, rng.uniform(-6, -1)))
        t += rng.uniform(0.03, 0.12)
    return out, {"reverb": 15}


def steps(p):
    return [voice("drum", t, 0.09, 90, -8, to=50) for t in (0, 0.28)] + \
        [voice("noise", t, 0.07, 400, -14, to=300) for t in (0, 0.28)], {}


def whirl(p):
    """A turning wheel: ticks that slow down."""
    out, t, gap = [], 0.0, 0.03
    while t < float(p.get("length", 1.2)):
        out.append(voice("sine", t, 0.025, 2200, -12))
        t += gap
        gap *= 1.12
    return out, {}


SCALES = {
    # pentatonic degrees in semitones above the tonic
    "calm": (["D4", "E4", "G4", "A4", "B4", "D5", "E5"], 72),
    "lively": (["A3", "C4", "D4", "E4", "G4", "A4", "C5"], 126),
}


def loop(p):
    """A music loop: a pentatonic melody on plucked strings over a drone, with drums for lively moods."""
    mood = p.get("mood", "calm")
    if mood not in SCALES:
        raise SoundError(f"'mood' must be one of {', '.join(SCALES)}", "mood")
    scale, bpm = SCALES[mood]
    scale = [hz(n) for n in scale]
    rng = random.Random(int(p.get("seed", 1)))
    bars = int(p.get("bars", 16))
    beat = 60.0 / bpm
    out = []
    degree = 2
    phrase = []  # a four-bar phrase, repeated with variation, so the loop sings rather than wanders
    for step in range(16):
        degree = max(0, min(len(scale) - 1, degree + rng.choice([-2, -1, -1, 0, 1, 1, 2])))
        phrase.append(degree if rng.random() > 0.25 else None)
    for bar in range(bars):
        t0 = bar * 4 * beat
        root = scale[0] / 2 if bar % 4 != 2 else scale[3] / 2
        out.append(voice("soft", t0, 4 * beat, root, -16))
        out.append(voice("soft", t0, 4 * beat, root * 1.5, -22))
        for i in range(4):
            d = phrase[(bar % 4) * 4 + i]
            if d is None:
                continue
            if bar >= bars // 2 and rng.random() < 0.3:
                d = max(0, min(len(scale) - 1, d + rng.choice([-1, 1])))
            if bar == bars - 1 and i == 3:
                d = 0  # close on the tonic so the loop returns home
            out.append(voice("pluck", t0 + i * beat, beat * 2, scale[d], -7))
        if mood == "lively":
            for i in range(4):
                out.append(voice("drum", t0 + i * beat, 0.25, 110 if i % 2 == 0 else 150, -6 if i % 2 == 0 else -11,
                                 to=45))
            out.append(voice("snap", t0 + 2.5 * beat, 0.05, 2500, -20))
        elif bar % 4 == 0:
            out.append(voice("bell", t0, 3.0, scale[4] * 2, -22))
    return out, {"reverb": 45, "length": bars * 4 * beat}


def shout(p):
    """A fighter's shout or line: a voiced vowel with a falling pitch, low for men and high for women."""
    rng = random.Random(int(p.get("seed", 1)))
    base = 150.0 if p.get("voice", "male") == "male" else 290.0
    out, t = [], 0.0
    for _ in range(int(p.get("syllables", 2))):
        f = base * rng.uniform(0.9, 1.15)
        length = rng.uniform(0.14, 0.26)
        out.append(voice("vocal", t, length, f, -3, to=f * rng.uniform(0.72, 0.85)))
        out.append(voice("noise", t, 0.05, 2500, -22, to=1500))  # the breath that starts it
        t += length + rng.uniform(0.03, 0.08)
    return out, {"reverb": 20}


RECIPES = {"shout": shout, "click": click, "tick": tick, "chime": chime, "pluck": pluck, "fail": fail, "whoosh": whoosh, "hit": hit,
           "gong": gong, "clang": clang, "drums": drums, "crackle": crackle, "steps": steps, "whirl": whirl, "loop": loop}


# ---- rendering ---------------------------------------------------------------------------------------------------

def _sox_note(args):
    out = subprocess.run(["sox", "-n", "-r", str(RATE), "-c", "1", "-t", "f32", "-", *args],
                         capture_output=True)
    if out.returncode != 0:
        raise RuntimeError(f"sox failed on {' '.join(args)}: {out.stderr.decode().strip()}")
    samples = array.array("f")
    samples.frombytes(out.stdout)
    return samples


def render(voices, options, target):
    """Mixes the voices (sox draws each) and encodes the mix, with reverb and normalising, to target."""
    notes = {args: _sox_note(args) for args in {args for _, args in voices}}
    length = options.get("length")
    end = max(int(start * RATE) + len(notes[args]) for start, args in voices)
    total = int(length * RATE) if length else end
    mix = array.array("f", bytes(4 * max(total, end)))
    for start, args in voices:
        at = int(start * RATE)
        for i, s in enumerate(notes[args]):
            mix[at + i] += s
    if length and end > total:  # a loop's tail wraps round to its start, so it joins without a click
        for i in range(total, end):
            mix[i - total] += mix[i]
        del mix[total:]
    effects = []
    if options.get("reverb"):
        effects += ["reverb", str(options["reverb"]), "50", "60"]
        if length:
            effects += ["trim", "0", f"{length:.3f}"]
    effects += ["norm", "-1" if length else "-3"]
    tmp = target.with_name(f"{target.stem}.{os.getpid()}.tmp.ogg")
    result = subprocess.run(["sox", "-t", "f32", "-r", str(RATE), "-c", "1", "-", "-C", "4", str(tmp), *effects],
                            input=mix.tobytes(), capture_output=True)
    if result.returncode != 0:
        raise RuntimeError(f"sox failed encoding {target.name}: {result.stderr.decode().strip()}")
    tmp.replace(target)


def voices(ctx, spec, path, line):
    """The heroes' lines: one shout per file that a voice table names, in the voice of the hero's sex.
    spec: {table: RoleSoundData, columns: [sound_1, ...], folder: sound/role, sex_from: RoleData}."""
    from content.art import table_rows
    if not isinstance(spec, dict) or "table" not in spec:
        ctx.error(path, line, "'voices' needs {table: ..., columns: [...], folder: ...}")
    sexes = {row.get("id"): row.get("sex") for row in table_rows(ctx, str(spec.get("sex_from", "RoleData")))}
    out = []
    for row in table_rows(ctx, str(spec["table"])):
        for i, column in enumerate(spec.get("columns", [])):
            file = str(row.get(column, "") or "")
            if not file:
                continue
            stem = Path(file).with_suffix("").as_posix()
            if stem.startswith("/") or ".." in Path(stem).parts:
                ctx.error(path, line, f"voice file {file!r} of row {row.get('id')} leaves its folder")
            seed = int(row.get("id", 0) or 0) * 10 + i
            params = {"recipe": "shout", "seed": seed, "voice": "female" if sexes.get(row.get("id")) == 2 else "male",
                      "syllables": 1 if "fight" in column or "fight" in stem else 2}
            out.append((f"{spec.get('folder', 'sound/role')}/{stem}", params))
    return out


def collect(ctx):
    sounds = []
    seen = {}
    for path in ctx.sources("*/sounds.yaml"):
        doc = load_yaml(ctx, path)
        for section in doc:
            if section not in ("effects", "music", "voices"):
                ctx.error(path, doc.lines.get(section, 1),
                          f"unknown section '{section}' (expected effects, music, voices)")
            if section == "voices":
                for name, params in voices(ctx, doc[section], path, doc.lines.get(section, 1)):
                    if name not in seen:
                        seen[name] = (path, doc.lines.get(section, 1))
                        sounds.append((name, params, path, doc.lines.get(section, 1)))
                continue
            table = doc[section] or Located()
            for name, params in table.items():
                line = table.lines.get(name, 1)
                if not isinstance(params, dict) or "recipe" not in params:
                    ctx.error(path, line, f"'{name}' needs a recipe map such as {{recipe: click}}")
                if name in seen:
                    ctx.error(path, line, f"'{name}' already has a recipe at {ctx.rel(seen[name][0])}:{seen[name][1]}")
                if Path(name).suffix or name.startswith("/") or ".." in Path(name).parts:
                    ctx.error(path, line, f"'{name}': name a sound by its path without extension")
                seen[name] = (path, line)
                sounds.append((name, params, path, line))
    return sounds


def build(ctx):
    cache = ctx.out.parent / "cache" / "sound"
    cache.mkdir(parents=True, exist_ok=True)
    jobs, outputs = [], []
    for name, params, path, line in collect(ctx):
        recipe = RECIPES.get(params["recipe"])
        lines = getattr(params, "lines", {})
        if recipe is None:
            ctx.error(path, lines.get("recipe", line),
                      f"'{name}': unknown recipe {params['recipe']!r} (known: {', '.join(sorted(RECIPES))})")
        try:
            voices, options = recipe({k: v for k, v in params.items() if k != "recipe"})
        except SoundError as e:
            ctx.error(path, lines.get(e.key, line), f"'{name}': {e}")
        key = hashlib.sha256(repr((PIPELINE, voices, sorted(options.items()))).encode()).hexdigest()[:24]
        target = cache / f"{key}.ogg"
        if not target.exists() and all(job[2] != target for job in jobs):  # identical sounds share one file
            jobs.append((voices, options, target))
        outputs.append((name, target))
    if jobs:
        with concurrent.futures.ProcessPoolExecutor(WORKERS) as pool:
            for future in [pool.submit(render, *job) for job in jobs]:
                future.result()
    for name, target in outputs:
        ctx.write(ctx.out / f"{name}.ogg", target.read_bytes(), "sounds")
    ctx.shared["sounds"] = [name for name, _ in outputs]
