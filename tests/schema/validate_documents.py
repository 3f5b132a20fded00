#!/usr/bin/env python3
"""Checks the documents nql writes against docs/document.schema.json with a real validator.

The documents are made here, by the built nql: the built-in document, a texture, an effects
run, an imported SVG with translucent stops and a clean canvas. A schema that drifted from the
writer fails here; one that accepts anything fails the refusal check at the end.

Usage: validate_documents.py NQL SCHEMA SVG_FIXTURE
"""
import json
import pathlib
import subprocess
import sys
import tempfile

import jsonschema

TRANSLUCENT_SVG = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">
<radialGradient id="shadow"><stop offset="0" stop-color="#000" stop-opacity="0.4"/>
<stop offset="1" stop-color="#000" stop-opacity="0"/></radialGradient>
<circle cx="50" cy="50" r="40" fill="url(#shadow)"/></svg>"""


def main():
    nql, schema_path, svg_fixture = sys.argv[1:4]
    schema = json.loads(pathlib.Path(schema_path).read_text())
    jsonschema.Draft202012Validator.check_schema(schema)
    validator = jsonschema.Draft202012Validator(schema)

    with tempfile.TemporaryDirectory() as folder:
        folder = pathlib.Path(folder)
        (folder / "shadow.svg").write_text(TRANSLUCENT_SVG)
        runs = {
            "built-in": ["run", "weftblend", "--cancel", "--seed", "1"],
            "texture": ["run", "weftblend", "--seed", "3"],
            "effects": ["run", "rampcraft", "--seed", "5"],
            "imported SVG": ["convert", svg_fixture],
            "translucent stops": ["convert", str(folder / "shadow.svg")],
            "clean canvas": ["run", "weftblend", "--new", "300x200", "--seed", "9",
                             "--gradient", str(folder / "shadow.svg")],
        }
        failures = 0
        for name, arguments in runs.items():
            out = folder / (name.replace(" ", "_") + ".json")
            subprocess.run([nql, *arguments, "-o", str(out)], check=True, capture_output=True)
            document = json.loads(out.read_text())
            errors = sorted(validator.iter_errors(document), key=lambda e: list(e.path))
            for error in errors[:5]:
                print(f"{name}: {'/'.join(map(str, error.path))}: {error.message}")
            failures += bool(errors)
            if name == "translucent stops" and '"opacity"' not in json.dumps(document["gradients"]):
                print("translucent stops: the document keeps no stop opacity")
                failures += 1

        # The schema refuses what the reader refuses.
        document = json.loads((folder / "texture.json").read_text())
        document["gradients"][0]["stops"][0]["shade"] = 1
        if validator.is_valid(document):
            print("an unknown key in a stop was accepted")
            failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
