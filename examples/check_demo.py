#!/usr/bin/env python3
"""Checks the demo configuration in examples/demo/ the way the program reads it.

Records end at a line break or a comma, leading blanks are skipped, the first record of a
file is a heading; fields are separated by two or more blanks.  Every parameter's controller
records are worked out (long: Adr and Adr+2; int: Adr; char: the record holding its byte,
even = upper byte, odd = lower byte; stringNN: NN/2 records from Adr) and checked for
overlaps.  Exit status 0 when everything holds; every fault found is listed.

Usage: check_demo.py [directory]   (default: demo/ beside this script)
"""

import os
import re
import sys
from collections import defaultdict

FAULTS = []


def fault(msg):
    FAULTS.append(msg)


def check(cond, msg):
    if not cond:
        fault(msg)
    return cond


# --- file level ------------------------------------------------------------------------

def load_text(path):
    """The file decoded as Windows-1252, after checking the byte-level rules."""
    name = os.path.basename(path)
    with open(path, "rb") as f:
        data = f.read()
    try:
        text = data.decode("cp1252")          # strict: undefined bytes (81, 8D ...) fail
    except UnicodeDecodeError as e:
        fault("%s: not Windows-1252: %s" % (name, e))
        text = data.decode("cp1252", errors="replace")
    check(data.endswith(b"\r\n"), "%s: last line does not end with CR LF" % name)
    lines = text.split("\r\n")[:-1] if text.endswith("\r\n") else text.split("\r\n")
    for no, line in enumerate(lines, start=1):
        where = "%s line %d" % (name, no)
        check("\r" not in line and "\n" not in line, where + ": bare CR or LF")
        check(line.strip(" ") != "", where + ": empty line (would be an empty record)")
        check(line == line.rstrip(" "), where + ": trailing blanks")
        check("," not in line, where + ": comma (ends a record)")
        check('"' not in line, where + ": double quote")
        check("\t" not in line, where + ": tab (not a field separator)")
        check(all(ord(c) >= 32 for c in line), where + ": control character")
    return text


def records(text):
    """Record reader: ends at CR LF, CR, LF or comma; leading blanks skipped; quotes."""
    out, i, n = [], 0, len(text)
    while i < n:
        while i < n and text[i] == " ":
            i += 1
        if i < n and text[i] == '"':
            j = text.find('"', i + 1)
            j = n if j < 0 else j
            out.append(text[i + 1:j])
            i = j + 1
            while i < n and text[i] not in "\r\n,":
                i += 1
        else:
            j = i
            while j < n and text[j] not in "\r\n,":
                j += 1
            out.append(text[i:j])
            i = j
        if text.startswith("\r\n", i):
            i += 2
        elif i < n:
            i += 1
    return out


def skip_fields(line, n):
    pos = 0
    for _ in range(n):
        while pos < len(line) and line[pos:pos + 2] != "  ":
            pos += 1
        while pos < len(line) and line[pos] == " ":
            pos += 1
    return pos


def get_field(line, n):
    pos = skip_fields(line, n)
    end = line.find("  ", pos)
    return line[pos:] if end < 0 else line[pos:end]


def get_rest(line, n):
    return line[skip_fields(line, n):]


def number(text, where):
    """Numeric fields of the demo are plain integers (the reader would accept more)."""
    if not check(re.fullmatch(r"-?\d+", text) is not None, "%s: not an integer: %r" % (where, text)):
        return 0
    return int(text)


def hex_ok(text):
    return re.fullmatch(r"[0-9A-F]+", text) is not None


def hex_add(adr, k):
    return "%0*X" % (len(adr), (int(adr, 16) + k) % (16 ** len(adr)))


# --- version table ---------------------------------------------------------------------

def version_data_text(name):
    """The controller's v00 data text that formats to this version name, or None."""
    m = re.fullmatch(r"(.{3}-)(\d{3})\.(\d)", name)
    if not m:
        return None
    n = int(m.group(2) + m.group(3))
    return m.group(1) + "%04X" % n if n <= 0xFFFF else None


def read_versions(folder):
    recs = records(load_text(os.path.join(folder, "VF.INI")))[1:]
    versions = []
    for r in recs:
        v = {"VersionNr": get_field(r, 0), "AdrDatei": get_field(r, 1),
             "ParamDatei": get_field(r, 2), "Anlagearten": get_field(r, 3),
             "Kennung": get_field(r, 4)}
        where = "VF.INI %s" % v["VersionNr"]
        check(get_field(r, 5) == "", where + ": more than five fields")
        check(version_data_text(v["VersionNr"]) is not None,
              where + ": name not in the form the version request gives (XXX-nnn.n)")
        check(re.fullmatch(r"[A-Za-z]{2}", v["Kennung"]) is not None,
              where + ": Kennung must be two letters")
        arten = v["Anlagearten"].split(" ")
        check(all(arten) and len(set(arten)) == len(arten),
              where + ": installation types must be distinct names separated by single blanks")
        v["Arten"] = arten
        for key in ("ParamDatei", "AdrDatei"):
            if v[key] != "-":
                check(os.path.isfile(os.path.join(folder, v[key])),
                      where + ": %s %s missing" % (key, v[key]))
        versions.append(v)
    names = [v["VersionNr"] for v in versions]
    check(len(set(names)) == len(names), "VF.INI: version names repeat")
    check(len(versions) >= 3, "VF.INI: fewer than three versions")
    return versions


# --- address map -----------------------------------------------------------------------

def read_map(path):
    """Pairs (name, address) in the order the map reader assigns them; counts wrapped names."""
    recs = records(load_text(path))[1:]
    pairs, wrapped, i = [], 0, 0
    name_of = os.path.basename(path)
    while i < len(recs):
        name, adr = get_field(recs[i], 0), get_field(recs[i], 1)
        if len(adr) in (4, 8):
            check(hex_ok(adr), "%s: address %r of %s is not hexadecimal" % (name_of, adr, name))
            pairs.append((name, adr))
            i += 1
        elif len(name) > 20 and adr == "":
            if not check(i + 1 < len(recs), "%s: %s has no address record after it" % (name_of, name)):
                break
            cont = get_field(recs[i + 1], 0)
            check(len(cont) in (4, 8) and hex_ok(cont),
                  "%s: continuation %r of %s is no address" % (name_of, cont, name))
            check(get_field(recs[i + 1], 1) == "", "%s: continuation of %s has more fields" % (name_of, name))
            pairs.append((name, cont))
            wrapped += 1
            i += 2          # the continuation, read again as a record, has no address: ignored
        else:
            fault("%s: record %r is ignored by the reader" % (name_of, recs[i]))
            i += 1
    return pairs, wrapped


# --- definitions -----------------------------------------------------------------------

TYP_RE = re.compile(r"long|int|char|string(\d\d)")
ELEMENT = {"long": 4, "int": 2, "char": 1}
LIMITS = {"long": (-2 ** 31, 2 ** 31 - 1), "int": (-32768, 32767), "char": (0, 255)}


def parse_param(rec, where):
    p = {"Rubrik": get_field(rec, 0), "Name": get_field(rec, 1), "Typ": get_field(rec, 8),
         "Field9": get_field(rec, 9), "Ident": get_field(rec, 10), "Anlagen": get_field(rec, 11),
         "Hilfetext": get_rest(rec, 12)}
    where = "%s %s" % (where, p["Ident"] or p["Name"])
    for i in range(13):
        check(get_field(rec, i) != "", "%s: field %d is empty" % (where, i))
    m = TYP_RE.fullmatch(p["Typ"])
    if not check(m is not None, "%s: unknown Typ %r" % (where, p["Typ"])):
        return None
    p["Min"], p["Max"] = number(get_field(rec, 2), where), number(get_field(rec, 3), where)
    p["NachKomma"], p["Skala"] = number(get_field(rec, 6), where), number(get_field(rec, 7), where)
    einheit = get_field(rec, 5)
    check(einheit == "-" or len(einheit) <= 4, "%s: Einheit longer than 4" % where)
    p["Einheit"] = "" if einheit == "-" else einheit
    check(len(p["Name"]) <= 50, where + ": Name longer than 50")
    check(len(p["Ident"]) <= 30 and " " not in p["Ident"], where + ": Ident too long or with blank")
    check(len(p["Typ"]) <= 8, where + ": Typ longer than 8")
    if m.group(1):
        p["Len"] = int(m.group(1))
        check(p["Len"] % 2 == 0 and 2 <= p["Len"] <= 20, where + ": text length must be even, 2..20")
        p["StdStr"] = get_field(rec, 4)
        check(len(p["StdStr"]) <= p["Len"], where + ": default text longer than the type")
        check(p["Min"] <= p["Max"], where + ": Min > Max")
    else:
        p["Std"] = number(get_field(rec, 4), where)
        lo, hi = LIMITS[p["Typ"]]
        check(lo <= p["Min"] <= p["Std"] <= p["Max"] <= hi,
              "%s: needs %d <= Min <= Std <= Max <= %d" % (where, lo, hi))
        check(0 <= p["NachKomma"] <= 2 and p["Skala"] >= 0 and p["NachKomma"] + p["Skala"] <= 9,
              where + ": NachKomma 0..2 and Skala >= 0 with sum <= 9")
    return p


def laenge(p):
    """Byte length taken from a bracketed count in field 9 (versions with a map)."""
    m = re.search(r"\[(\d+)\]$", p["Field9"])
    return int(m.group(1)) * ELEMENT.get(p["Typ"], 0) if m else 0


def records_of(p):
    """Controller records the parameter occupies: [(record number, part)]; part 'U'/'L' for chars."""
    a = int(p["Adr"], 16)
    t = p["Typ"]
    if t == "char":
        return [(a & ~1, "L" if a & 1 else "U")]
    if t == "long":
        return [(a, "W"), (a + 2, "W")]
    if t == "int":
        return [(a, "W")]
    return [(a + 2 * k, "W") for k in range(p["Len"] // 2)]


def read_version(folder, v):
    where = v["ParamDatei"]
    recs = records(load_text(os.path.join(folder, v["ParamDatei"])))[1:]
    params, inst = [], None
    for rec in recs:
        p = parse_param(rec, where)
        if p is None:
            continue
        if p["Rubrik"] == "NoRubrik":
            check(inst is None, where + ": more than one NoRubrik record")
            inst = p
        else:
            params.append(p)
    if not check(inst is not None, where + ": no NoRubrik record"):
        return None, params
    check(inst["Typ"] == "int", where + ": the installation-type record must be an int")
    check(inst["Min"] == 0 and inst["Max"] == len(v["Arten"]) - 1,
          where + ": installation-type number must run 0..(number of types - 1)")
    mapped = v["AdrDatei"] != "-"
    everyone = [inst] + params
    for p in everyone:
        p["Laenge"] = laenge(p) if mapped else 0
        p["Adr"] = "" if mapped else p["Field9"]
    if mapped:
        pairs, wrapped = read_map(os.path.join(folder, v["AdrDatei"]))
        v["Wrapped"] = wrapped
        check(wrapped >= 1, v["AdrDatei"] + ": no wrapped long name")
        names = [n for n, _ in pairs]
        check(len(set(names)) == len(names), v["AdrDatei"] + ": a name appears twice")
        for name, adr in pairs:                     # AssignAddress
            for p in everyone:
                if p["Ident"] == name:
                    p["Adr"] = hex_add(adr, p["Laenge"]) if p["Laenge"] else adr
        idents = {p["Ident"] for p in everyone}
        for name in names:
            check(name in idents, "%s: %s is no Ident" % (v["AdrDatei"], name))
        v["MapWidths"] = sorted({len(a) for _, a in pairs})
    for p in everyone:
        w = "%s %s" % (where, p["Ident"])
        if not check(p["Adr"] != "" and hex_ok(p["Adr"]) and len(p["Adr"]) in (4, 8),
                     w + ": address %r missing or not 4/8 hex digits" % p["Adr"]):
            p["Adr"] = None
            continue
        if not mapped:
            check(len(p["Adr"]) == 4, w + ": direct addresses are 4 hex digits")
        if p["Typ"] != "char":
            check(int(p["Adr"], 16) % 2 == 0, w + ": only a char may sit at an odd address")
        check(int(p["Adr"], 16) + 2 * len(records_of(p)) <= 0x10000, w + ": beyond record FFFE")
    idents = [p["Ident"] for p in everyone]
    dup = {i for i in idents if idents.count(i) > 1}
    check(not dup, where + ": Ident not unique: %s" % sorted(dup))
    for p in params:
        for art in p["Anlagen"].split(" "):
            check(art in v["Arten"], "%s %s: %r is no installation type of %s"
                  % (where, p["Ident"], art, v["VersionNr"]))
        check(any(art in p["Anlagen"] for art in v["Arten"]),
              "%s %s: shown under no installation type" % (where, p["Ident"]))
    check_overlaps(where, [p for p in everyone if p["Adr"]])
    return inst, params


def check_overlaps(where, params):
    used = defaultdict(list)
    for p in params:
        for rec, part in records_of(p):
            used[rec].append((part, p))
    for rec, users in sorted(used.items()):
        parts = [u[0] for u in users]
        shared_chars = sorted(parts) == ["L", "U"] and all(u[1]["Typ"] == "char" for u in users)
        check(len(users) == 1 or shared_chars,
              "%s: record %04X used by %s" % (where, rec, ", ".join(u[1]["Ident"] for u in users)))


def groups_in_order(params, art):
    """Group headings as the tree shows them for one installation type."""
    out = []
    for p in params:
        if art in p["Anlagen"] and (not out or out[-1] != p["Rubrik"]):
            out.append(p["Rubrik"])
    return out


# --- summary ---------------------------------------------------------------------------

def summary(v, inst, params):
    adrs = [int(p["Adr"], 16) for p in params if p["Adr"]]
    ends = [int(p["Adr"], 16) // 2 * 2 + 2 * len(records_of(p)) - 2 for p in params if p["Adr"]]
    rubriken = {p["Rubrik"] for p in params}
    print("%s  Kennung %s (write %s, read %s)  v00 data %s" % (
        v["VersionNr"], v["Kennung"], v["Kennung"][0], v["Kennung"][1],
        version_data_text(v["VersionNr"])))
    print("  map %s  definitions %s  types %s" % (v["AdrDatei"], v["ParamDatei"], v["Anlagearten"]))
    print("  %d parameters in %d groups; records %04X..%04X; installation type at %s" % (
        len(params), len(rubriken), min(adrs), max(ends), inst["Adr"] if inst else "?"))
    for art in v["Arten"]:
        g = groups_in_order(params, art)
        shown = sum(1 for p in params if art in p["Anlagen"])
        again = sorted({r for r in g if g.count(r) > 1})
        print("  %-9s %3d shown in %2d group nodes%s" % (
            art, shown, len(g), ("; repeated: " + ", ".join(again)) if again else ""))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "demo")
    versions = read_versions(folder)
    allp, types_by_ident, repeated = [], defaultdict(set), False
    for v in versions:
        inst, params = read_version(folder, v)
        summary(v, inst, params)
        allp += params
        for art in v["Arten"]:
            g = groups_in_order(params, art)
            repeated = repeated or len(g) != len(set(g))
        for p in params + ([inst] if inst else []):
            types_by_ident[p["Ident"]].add(p["Typ"])
        if v["VersionNr"].startswith("HZR"):
            check(len(params) >= 120 and len({p["Rubrik"] for p in params}) >= 10,
                  "HZR: needs >= 120 parameters in >= 10 groups")
    for ident, typs in types_by_ident.items():
        check(len(typs) == 1, "Ident %s has different types across versions: %s" % (ident, typs))

    groups = {p["Rubrik"] for p in allp}
    check(len(allp) >= 150, "fewer than 150 parameters (%d)" % len(allp))
    check(len(groups) >= 10, "fewer than 10 groups")
    typs = {p["Typ"] for p in allp}
    for t in ("long", "int", "char", "string08", "string12", "string20"):
        check(t in typs, "no parameter of type " + t)
    chars = [int(p["Adr"], 16) for p in allp if p["Typ"] == "char" and p["Adr"]]
    check(any(a % 2 == 0 for a in chars) and any(a % 2 for a in chars), "chars not at even and odd")
    for scale in ((0, 0), (0, 1), (0, 2), (1, 1), (2, 0)):
        check(any((p.get("Skala"), p.get("NachKomma")) == scale for p in allp if "Std" in p),
              "no numeric parameter with Skala/NachKomma %d/%d" % scale)
    check(any(p.get("Min", 0) < 0 for p in allp if "Std" in p), "no negative limit")
    check(any(p["Typ"] == "long" and p["Min"] < -65536 for p in allp), "no long below -65536")
    check(any("\\" in p["Hilfetext"] for p in allp), "no help text with a line break")
    check(repeated, "no group heading that comes back after another one")
    print("total: %d parameters in %d distinct groups" % (len(allp), len(groups)))
    if FAULTS:
        print("\n%d fault(s):" % len(FAULTS))
        for f in FAULTS:
            print("  " + f)
        return 1
    print("OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
