"""Fails when a skin, a configuration or the code names something that the archive lacks, or a translation is off."""
import json
import posixpath
import re
import sys
from xml.etree import ElementTree

from pack_resources import ROOT, list_entries

THEME = "resources/themes/default/"
LANGUAGE_COUNT = 18
TEXT_ID = r"\bSTRING_[A-Z0-9_]+"
PLACEHOLDER = r"%[^a-z%]*l?[a-z%]|\{p\d\}"

archive = {name: source.decode() for name, source in list_entries().items()}
faults = []


def read_language(name):
    lines = (line.split("=") for line in archive[name].splitlines() if line and not line.startswith(";"))
    return {pieces[0].strip(): pieces[1].strip() for pieces in lines if len(pieces) == 2 and pieces[1].strip()}


globals_root = ElementTree.fromstring(archive[THEME + "global.xml"])
english = read_language("resources/lang/en.ini")
known = {
    "text id": english,
    "file": archive,
    "font": {font.get("id") for font in globals_root.iter("Font")},
    "colour": {colour.get("name") for colour in globals_root.iter("TextColor")},
    "class": {style.get("name") for style in globals_root.iter("Class")},
}


def require(user, kind, names):
    faults.extend(f"{user}: no {kind} {name}" for name in names if name not in known[kind])


def require_pictures(user, folder, text):
    names = re.findall(r"[\w./]+\.png", text)
    require(user, "file", (posixpath.normpath(posixpath.join(folder, name)) for name in names))


def check_languages():
    names = [name for name in archive if name.endswith(".ini")]
    if len(names) != LANGUAGE_COUNT:
        faults.append(f"{len(names)} languages instead of {LANGUAGE_COUNT}")
    for name in names:
        texts = read_language(name)
        faults.extend(f"{name}: {key} is missing or surplus" for key in texts.keys() ^ english.keys())
        for key in texts.keys() & english.keys():
            if sorted(re.findall(PLACEHOLDER, texts[key])) != sorted(re.findall(PLACEHOLDER, english[key])):
                faults.append(f"{name}: the placeholders of {key} differ from the English")


def check_skin(name):
    # Pictures are found from the window's folder; those of a class must be found from any window's.
    folder = THEME + "any" if name == THEME + "global.xml" else posixpath.dirname(name)
    for element in ElementTree.fromstring(archive[name]).iter():
        for attribute, value in element.items():
            for ending, kind in (("textid", "text id"), ("font", "font"), ("color", "colour"), ("class", "class")):
                if attribute.endswith(ending):
                    require(name, kind, value.split())
            require_pictures(name, folder, value)


def check_configuration(name):
    json.loads(archive[name])
    require(name, "text id", re.findall(TEXT_ID, archive[name]))
    require_pictures(name, THEME + "main", archive[name])


def check_code(path):
    """Names in the code are found by their shape, or by the ending of the constant that holds them."""
    name, code = path.relative_to(ROOT), path.read_text()
    require(name, "text id", re.findall(f'"({TEXT_ID})"', code))
    require(name, "file", (THEME + file for file in re.findall(r'"(\w+/\w+\.xml)"', code)))
    require(name, "font", re.findall(r'"(system_\w*\d+)"', code))
    require_pictures(name, THEME + "any", " ".join(re.findall(r"\.\./public/\w+\.png", code)))
    if name.parts[1] == "windows":
        require(name, "class", re.findall(r'(?:SetClass\(|Class(?:\[\])? = )L"([a-z_]+)"', code))
        require(name, "colour", re.findall(r'Color(?:\[\])? = L"(\w+)"', code))


check_languages()
for entry in archive:
    if entry.endswith(".xml"):
        check_skin(entry)
    elif entry.endswith(".json"):
        check_configuration(entry)
for source in sorted([*ROOT.glob("src/**/*.h"), *ROOT.glob("src/**/*.cpp")]):
    check_code(source)
sys.exit("\n".join(faults) or None)
