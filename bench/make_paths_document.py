#!/usr/bin/env python3
"""Writes a document of N selected square paths, each filled by a ten-stop gradient of its own,
as the effects filter's benchmark reads it: make_paths_document.py N FILE"""
import json
import sys


def rgb(shade):
    return {"kind": "rgb", "red": shade, "green": 0.5, "blue": 1 - shade}


def main(count, file):
    gradients, art = [], []
    for i in range(count):
        stops = [{"rampPoint": k * 100 / 9, "midPoint": 50.0, "color": rgb(k / 9)} for k in range(10)]
        gradients.append({"id": i + 1, "name": "Ten stops", "type": "linear", "stops": stops})
        x = float(i % 300) * 12
        y = float(i // 300) * 12
        corners = [[x, y], [x + 10, y], [x + 10, y + 10], [x, y + 10]]
        fill = {"kind": "gradient", "gradient": i + 1, "origin": [x, y], "angle": 0.0,
                "length": 10.0, "matrix": [1.0, 0.0, 0.0, 1.0, 0.0, 0.0], "hiliteAngle": 0.0,
                "hiliteLength": 0.0}
        art.append({"id": i + 1, "type": "path", "closed": True,
                    "segments": [{"p": c, "in": c, "out": c} for c in corners],
                    "selected": True,
                    "style": {"fill": {"on": True, "color": fill},
                              "stroke": {"on": False, "color": rgb(0.0), "width": 1.0}},
                    "artStyle": None, "opacity": 1.0, "blendMode": 0})
    none = {"on": False, "color": {"kind": "none"}}
    document = {"format": "nql-document", "version": 1, "colorModel": "rgb",
                "gradients": gradients, "swatches": [], "artStyles": [], "symbols": [],
                "currentStyle": {"fill": none, "stroke": dict(none, width=1.0)},
                "art": art, "views": [{"center": [0.0, 0.0], "zoom": 1.0, "size": [800.0, 600.0]}]}
    with open(file, "w") as out:
        json.dump(document, out)


if __name__ == "__main__":
    main(int(sys.argv[1]), sys.argv[2])
