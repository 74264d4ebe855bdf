#!/usr/bin/env python3
"""Writes the judge mode's maps (content/Resources/Maps/Judge/Map<i>.json) from the table below.

A courtroom seen from the judge's seat: two criminals side by side with their names, the two
name lines with their buttons below. Each map sets its own sky, ambient light and criminals.
"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "Resources", "Maps", "Judge")

MAPS = [
    {"sky": ["#7EC8F2", "#F6E7C8"], "ambient": ["#DDE8F0", "#C9B79C", "#6B5B4B"], "floor": "#8B6B4A", "wall": "#D8CBB3",
     "left": ("Victor", True, "#C0392B", "#F1C27D"), "right": ("Greta", False, "#8E44AD", "#E0AC69")},
    {"sky": ["#F4A259", "#FBE2B6"], "ambient": ["#F7D9B0", "#C98F5A", "#5B3A29"], "floor": "#5D4037", "wall": "#A1887F",
     "left": ("Boris", True, "#2E86C1", "#C68642"), "right": ("Igor", True, "#27AE60", "#F1C27D")},
    {"sky": ["#1B2A49", "#465881"], "ambient": ["#8FA3C7", "#5A6B8C", "#2B2F3A"], "floor": "#37474F", "wall": "#607D8B",
     "left": ("Lola", False, "#D35400", "#8D5524"), "right": ("Max", True, "#16A085", "#FFDBAC")},
]


def prim(name, primitive, color, pos=(0, 0, 0), scale=(1, 1, 1), extra=None, children=None, rot=None):
    o = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshFilter", "primitive": primitive},
                        {"type": "MeshRenderer", "materials": [{"shader": "Lit", "color": color}]}] + (extra or [])}
    if rot:
        o["rotation"] = list(rot)
    if children:
        o["children"] = children
    return o


def rect(amin, amax, pos=(0, 0), size=(0, 0)):
    return {"anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def criminal(side, x, spec):
    name, is_man, shirt, skin = spec
    base = f"{side}Criminal"
    head = prim("Head", "Sphere", skin, (0, 0.75, 0), (0.42, 0.42, 0.42),
                [{"type": "Rigidbody", "mass": 4}, {"type": "SphereCollider", "radius": 0.5},
                 {"type": "FixedJoint", "connectedBody": {"ref": f"{base}/Model/Body", "component": "Rigidbody"}}],
                [prim("EyeL", "Sphere", "#111111", (-0.18, 0.08, -0.42), (0.14, 0.14, 0.14)),
                 prim("EyeR", "Sphere", "#111111", (0.18, 0.08, -0.42), (0.14, 0.14, 0.14))])
    body = prim("Body", "Capsule", shirt, (0, 0, 0), (0.6, 0.55, 0.6),
                [{"type": "Rigidbody", "mass": 30}, {"type": "CapsuleCollider", "radius": 0.5, "height": 2}])
    model = {"name": "Model", "position": [0, 0.55, 0],
             "components": [{"type": "Animator", "controller": "Controllers/Criminal"},
                            {"type": "AnimationEffect", "_Fx": "Fx/Puff", "_position": {"ref": f"{base}/Model/Head"}}],
             "children": [body, head]}
    label = {"name": "Label", "position": [0, 2.05, 0], "scale": [-0.0018, 0.0018, 0.0018],
             "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (420, 120)),
             "components": [{"type": "Canvas", "renderMode": "WorldSpace"}, {"type": "Image", "color": "#FFFFFF", "raycastTarget": False}],
             "children": [{"name": "Name", "rect": rect((0, 0), (1, 1)),
                           "components": [{"type": "Text", "text": name, "fontSize": 80, "bold": True, "color": "#000000",
                                           "alignment": "MiddleCenter", "raycastTarget": False}]}]}
    return {"name": base, "position": [x, 0, 0], "rotation": [0, 180, 0],
            "components": [{"type": "Criminal", "_name": name, "isMan": is_man}], "children": [model, label]}


def judge_ui(side, x):
    line = {"name": f"{side}Name", "rect": rect((0.5, 0.5), (0.5, 0.5), (x, 30), (300, 12)),
            "components": [{"type": "Image", "color": "#1F3A93", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0,
                            "raycastTarget": False}],
            "children": [{"name": "Text", "rect": rect((0, 0), (1, 1), (0, 50), (0, 80)),
                          "components": [{"type": "Text", "text": "", "fontSize": 60, "bold": True, "color": "#1F3A93",
                                          "alignment": "MiddleCenter", "raycastTarget": False}]}]}
    button = {"name": f"{side}Button", "rect": rect((0.5, 0.5), (0.5, 0.5), (x, -110), (300, 140)),
              "components": [{"type": "Image", "color": "#2C3E50"},
                             {"type": "Button", "onClick": [{"target": {"ref": "Judge", "component": "JudgeGame.Character"},
                                                             "method": f"Kill{side}"}]}],
              "children": [{"name": "Label", "rect": rect((0, 0), (1, 1)),
                            "components": [{"type": "Text", "text": "GUILTY", "fontSize": 56, "bold": True, "color": "#FFFFFF",
                                            "alignment": "MiddleCenter", "raycastTarget": False}]}]}
    return line, button


def judge():
    ll, lb = judge_ui("Left", -180)
    rl, rb = judge_ui("Right", 180)
    canvas = {"name": "Desk", "position": [0, 1.2, -4.4], "rotation": [6, 0, 0], "scale": [0.0008, 0.0008, 0.0008],
              "rect": rect((0.5, 0.5), (0.5, 0.5), (0, 0), (720, 560)),
              "components": [{"type": "Canvas", "renderMode": "WorldSpace"}, {"type": "Image", "color": "#F3E9D2", "raycastTarget": False}],
              "children": [ll, lb, rl, rb]}
    hand = {"name": "Hand", "position": [0.2, 1.1, -4.45],
            "children": [{"name": "Model", "components": [{"type": "Animator", "controller": "Controllers/Hand"}],
                          "children": [prim("Palm", "Sphere", "#F1C27D", (0, 0, 0), (0.08, 0.05, 0.1)),
                                       prim("Pen", "Cylinder", "#1F3A93", (0, 0.02, 0.03), (0.015, 0.06, 0.015), rot=(60, 0, 0))]}]}
    return {"name": "Judge",
            "components": [{"type": "JudgeGame.Character",
                            "_leftCriminal": {"ref": "LeftCriminal"}, "_rightCriminal": {"ref": "RightCriminal"},
                            "_leftWritePos": {"ref": "Judge/LeftWritePos"}, "_rightWritePos": {"ref": "Judge/RightWritePos"},
                            "_leftButton": {"ref": "Judge/Desk/LeftButton"}, "_rightButton": {"ref": "Judge/Desk/RightButton"},
                            "_leftName": {"ref": "Judge/Desk/LeftName"}, "_rightName": {"ref": "Judge/Desk/RightName"},
                            "_hand": {"ref": "Judge/Hand"}}],
            "children": [canvas, hand,
                         {"name": "LeftWritePos", "position": [-0.14, 1.25, -4.42]},
                         {"name": "RightWritePos", "position": [0.14, 1.25, -4.42]}]}


def make(i, m):
    court = [prim("Floor", "Cube", m["floor"], (0, -0.05, 0), (12, 0.1, 12), [{"type": "BoxCollider"}]),
             prim("Wall", "Cube", m["wall"], (0, 2.5, 3), (12, 5, 0.2)),
             prim("Dock", "Cube", "#6D4C41", (0, 0.4, -0.9), (3, 0.8, 0.3), [{"type": "BoxCollider"}])]
    root = {"name": f"JudgeMap{i}",
            "components": [{"type": "Map", "skybox": {"shader": "Sky", "color": m["sky"][0], "secondaryColor": m["sky"][1]}},
                           {"type": "MapLighting", "_lighting": {"skyColor": m["ambient"][0], "equatorColor": m["ambient"][1],
                                                                 "groundColor": m["ambient"][2], "lightColor": "#FFF1D6",
                                                                 "lightIntensity": 1.0}}],
            "children": [{"name": "VCam", "position": [0, 1.7, -5.6], "rotation": [6, 0, 0],
                          "components": [{"type": "VirtualCamera", "priority": 10,
                                          "noise": {"amplitudeGain": 1, "frequencyGain": 1}}]},
                         *court, criminal("Left", -0.75, m["left"]), criminal("Right", 0.75, m["right"]), judge()]}
    return {"kind": "prefab", "root": root}


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, m in enumerate(MAPS):
        with open(os.path.join(OUT, f"Map{i}.json"), "w") as f:
            json.dump(make(i, m), f, indent=1)
            f.write("\n")
    print(f"judge_maps: {len(MAPS)} maps")


if __name__ == "__main__":
    main()
