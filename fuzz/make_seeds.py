#!/usr/bin/env python3
"""Fills each fuzz target's corpus folder with its first inputs: the
committed seeds of fuzz/seeds/<target> and inputs made from the shipped data
(data/Dane) and the tests' fixtures, in the form the target reads them."""

import hashlib
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
DANE = ROOT / "data" / "Dane"
ENGINE_FIXTURES = ROOT / "tests" / "engine" / "data"


def editions():
    """The edition folders in the program's table order (Cargo, then LHS, by date)."""
    return sorted(p for p in DANE.iterdir() if p.is_dir())


def rate_files(folder):
    """An edition's rate files, ordered as the fuzz target orders them."""
    return sorted((p for p in folder.iterdir() if p.suffix.upper() == ".VAL"), key=lambda p: p.name)


def seeds(target):
    committed = ROOT / "fuzz" / "seeds" / target
    if committed.is_dir():
        for path in sorted(committed.iterdir()):
            yield path.read_bytes()
    if target == "RateFileFuzz":
        files = [p for folder in editions() for p in rate_files(folder)] + sorted(ENGINE_FIXTURES.glob("*.VAL"))
        for path in files:
            for form in range(4):
                yield bytes([form]) + path.read_bytes()
    elif target == "EditionFuzz":
        for index, folder in enumerate(editions()):
            for number, path in enumerate(rate_files(folder)):
                yield bytes([index, number]) + path.read_bytes()
    elif target in ("SettingsFileFuzz", "XmlObjectFuzz"):
        for index, folder in enumerate(editions()):
            for path in folder.glob("tt_*.xml"):
                prefix = bytes([index, 0]) if target == "SettingsFileFuzz" else b""
                yield prefix + path.read_bytes()


def main():
    corpus_root = pathlib.Path(sys.argv[1])
    for target in sys.argv[2:]:
        corpus = corpus_root / target
        corpus.mkdir(parents=True, exist_ok=True)
        for data in seeds(target):
            (corpus / ("seed-" + hashlib.sha1(data).hexdigest())).write_bytes(data)


if __name__ == "__main__":
    main()
