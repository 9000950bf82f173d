#!/usr/bin/env python3
"""Packet model generator: reads a schema (see packets/schema/README.md) and writes
the C++ types, the per-model serializers, a sample filler and a checker .proto.

Usage: packetgen.py SCHEMA --out DIR [--check-only]

Schema errors stop the run with "file:line: error: ..." on stderr and exit code 1.
Standard library only.
"""

import argparse
import os
import re
import sys

SCALARS = {
    "int32": ("int32_t", "0"),
    "int16": ("int16_t", "0"),
    "uint16": ("uint16_t", "0"),
    "int64": ("int64_t", "0"),
    "byte": ("uint8_t", "0"),
    "bool": ("bool", "false"),
    "double": ("double", "0.0"),
}
PACKABLE = {"int32", "int16", "uint16", "int64", "byte", "bool", "double", "enum"}


class SchemaError(Exception):
    def __init__(self, where, message):
        super().__init__(f"{where[0]}:{where[1]}: error: {message}")


# ----------------------------------------------------------------------------
# Parsing


class Type:
    """A field type: kind is a scalar name, 'string', 'DateTime', 'enum', 'record',
    'packet', 'tuple', 'list', 'array', 'set', 'map', 'pairs'."""

    def __init__(self, kind, name=None, args=(), width=None):
        self.kind = kind
        self.name = name  # enum/record name as written
        self.args = list(args)
        self.width = width  # 16 for enum16
        self.cls = None  # resolved class for enum/record

    def __repr__(self):
        if self.kind in ("enum", "record"):
            return f"{self.kind} {self.name}"
        if self.args:
            return f"{self.kind}<{','.join(map(repr, self.args))}>"
        return self.kind


def split_top(text, sep):
    parts, depth, cur = [], 0, ""
    for ch in text:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append(cur)
            cur = ""
        else:
            cur += ch
    parts.append(cur)
    return [p.strip() for p in parts]


def parse_type(text, where):
    text = text.strip()
    m = re.fullmatch(r"(list|array|set|map|pairs|tuple|pair)\s*<(.*)>", text)
    if m:
        kind, inner = m.group(1), m.group(2)
        args = split_top(inner, ",")
        if kind == "tuple":
            if [a.replace(" ", "") for a in args] != ["DateTime", "int32"]:
                raise SchemaError(where, f"only tuple<DateTime,int32> is known, not '{text}'")
            return Type("tuple")
        want = 2 if kind in ("map", "pairs", "pair") else 1
        if len(args) != want:
            raise SchemaError(where, f"'{kind}' takes {want} type argument(s): '{text}'")
        return Type(kind, args=[parse_type(a, where) for a in args])
    words = text.split()
    if len(words) == 2 and words[0] in ("enum", "enum16", "record"):
        if words[0] == "enum16":
            return Type("enum", words[1], width=16)
        return Type(words[0], words[1])
    if len(words) == 1:
        w = words[0]
        if w in SCALARS or w in ("string", "DateTime", "packet"):
            return Type(w)
    raise SchemaError(where, f"unknown type '{text}'")


def tokenize(line):
    """Split on blanks outside angle brackets."""
    out, depth, cur = [], 0, ""
    for ch in line:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        if ch.isspace() and depth == 0:
            if cur:
                out.append(cur)
                cur = ""
        else:
            cur += ch
    if cur:
        out.append(cur)
    return out


class Field:
    def __init__(self, number, name, type_, flags, where):
        self.number = number
        self.name = name
        self.type = type_
        self.secret = "secret" in flags
        self.flat = "flat" in flags
        if self.flat:
            type_.flat = True
        self.where = where


class Cls:
    def __init__(self, kind, qname, attrs, where):
        self.kind = kind  # enum record packetroot packetbase packet entry tuple
        self.qname = qname
        self.where = where
        self.attrs = attrs
        if "::" in qname:
            self.ns, self.name = qname.rsplit("::", 1)
        else:
            self.ns, self.name = "", qname
        self.fields = []
        self.values = []  # enum members (name, value)
        self.inits = []  # (field, value, where)
        self.helpers = []
        self.keys = parse_model_map(attrs.get("key", ""), where)
        self.tags = parse_model_map(attrs.get("tag", ""), where)
        self.base_name = attrs.get("base")
        self.base = None
        self.children = []
        self.creatable = attrs.get("creatable", "yes") != "no"
        self.codec = attrs.get("codec", "yes") != "none"
        self.external = attrs.get("external")
        self.dev = "dev" in attrs
        self.width = 32
        self.pair_type = None
        self.root_letter = attrs.get("root")
        self.id = int(attrs["id"]) if "id" in attrs else None
        self.answer = attrs.get("answer")
        self.files = [os.path.abspath(where[0])]  # the file that declares it, then those that extend it
        self.family = None  # the family file whose header defines it

    @property
    def ident(self):
        return re.sub(r"[^A-Za-z0-9_]", "_", self.name.replace("<", "_").replace(">", "").replace(",", "_"))

    @property
    def cpp(self):
        return f"::{self.qname}"

    def tree_root(self):
        c = self
        while c.base is not None and c.kind == "record":
            c = c.base
        return c

    def is_tree(self):
        """Record in a class tree (a root with subtypes, or a subtype)."""
        return self.kind == "record" and (self.base is not None or bool(self.children))

    def polymorphic(self):
        return self.kind in ("packetroot", "packetbase", "packet") or self.is_tree()


def parse_model_map(text, where):
    out = {}
    if not text:
        return out
    for part in text.split(","):
        if ":" not in part:
            raise SchemaError(where, f"expected model:number in '{text}'")
        model, num = part.split(":", 1)
        try:
            out[model] = int(num)
        except ValueError:
            raise SchemaError(where, f"'{num}' is not a number in '{text}'")
    return out


class Model:
    def __init__(self, name, attrs, where):
        self.name = name
        self.where = where
        self.cls_name = attrs.get("class")
        self.ids = attrs.get("ids")
        self.size = int(attrs["keys"]) if "keys" in attrs else None
        self.families = []  # (lo, hi, {kind: count or None}, where)
        self.tag_ranges = {}  # what -> (lo, hi, where)
        self.levels = []  # (parent name, count, where)
        if not self.cls_name:
            raise SchemaError(where, "model needs class=")


class IdEnum:
    def __init__(self, qname, where):
        self.qname = qname
        self.where = where
        self.ns, self.name = qname.rsplit("::", 1)
        self.members = []  # (name, value, bound, where)


class Schema:
    def __init__(self):
        self.unit = None
        self.includes = []
        self.models = {}
        self.model_order = []
        self.classes = []
        self.by_name = {}
        self.id_enums = {}
        self.file = ""
        self.files = []  # every schema file, in reading order (the spine first)


def parse_attrs(tokens, where):
    attrs = {}
    for t in tokens:
        if "=" in t:
            k, v = t.split("=", 1)
            attrs[k] = v
        else:
            attrs[t] = True
    return attrs


def parse_schema(path):
    s = Schema()
    s.file = path
    parse_file(s, path, [])
    if not s.unit:
        raise SchemaError((path, 1), "schema needs a 'unit NAME' line")
    return s


# Attributes an extend line may add to a class declared in the spine.
EXTEND_ATTRS = ("answer", "dev", "external", "creatable", "codec")


def extend_attrs(c, attrs, where):
    for k, v in attrs.items():
        if k not in EXTEND_ATTRS:
            raise SchemaError(where, f"extend cannot set '{k}' (only {', '.join(EXTEND_ATTRS)})")
        old = c.attrs.get(k)
        if old is not None and old != v:
            raise SchemaError(where, f"extend sets {k}={v} but {c.name} already has {k}={old}")
        c.attrs[k] = v
    c.creatable = c.attrs.get("creatable", "yes") != "no"
    c.codec = c.attrs.get("codec", "yes") != "none"
    c.external = c.attrs.get("external")
    c.dev = "dev" in c.attrs
    c.answer = c.attrs.get("answer")


def parse_file(s, path, stack):
    """Reads one schema file into s. A `schema "x.schema"` line reads another
    file (relative to this one) at that point; an `extend Name` block adds
    lines to a class declared earlier, so member rows can live apart from the
    spine."""
    if os.path.abspath(path) in stack:
        raise SchemaError((path, 1), "schema file includes itself")
    stack = stack + [os.path.abspath(path)]
    if os.path.abspath(path) not in s.files:
        s.files.append(os.path.abspath(path))
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except OSError as e:
        raise SchemaError((stack[-2] if len(stack) > 1 else path, 1), f"cannot read schema file '{path}': {e.strerror}")
    current = None  # Cls, Model or IdEnum
    for i, raw in enumerate(lines, 1):
        where = (path, i)
        line = raw.split("#", 1)[0].rstrip()
        if not line.strip():
            continue
        indented = line[0].isspace()
        toks = tokenize(line)
        head = toks[0]
        if not indented:
            current = None
            if head == "schema":
                if len(toks) < 2:
                    raise SchemaError(where, "'schema' needs a file name")
                parse_file(s, os.path.join(os.path.dirname(path), toks[1].strip('"')), stack)
            elif head == "extend":
                if len(toks) < 2:
                    raise SchemaError(where, "'extend' needs a class name")
                c = s.by_name.get(toks[1])
                if c is None:
                    raise SchemaError(where, f"extend of unknown class '{toks[1]}' (declare it first)")
                extend_attrs(c, parse_attrs(toks[2:], where), where)
                c.files.append(os.path.abspath(path))
                current = c
            elif head == "unit":
                s.unit = toks[1]
            elif head == "include":
                s.includes.append(toks[1].strip('"'))
            elif head == "model":
                m = Model(toks[1], parse_attrs(toks[2:], where), where)
                if m.name in s.models:
                    raise SchemaError(where, f"model '{m.name}' declared twice")
                s.models[m.name] = m
                s.model_order.append(m.name)
                current = m
            elif head == "ids":
                # A second block of the same enum (in another file) adds to it.
                e = s.id_enums.get(toks[1]) or IdEnum(toks[1], where)
                s.id_enums[e.qname] = e
                current = e
            elif head in ("enum", "record", "packetroot", "packetbase", "packet", "entry", "tuple"):
                if len(toks) < 2:
                    raise SchemaError(where, f"'{head}' needs a name")
                rest = toks[2:]
                pair_text = None
                width = 32
                if head == "enum" and rest and rest[0] in ("int32", "int16"):
                    width = 16 if rest[0] == "int16" else 32
                    rest = rest[1:]
                if head == "entry":
                    if not rest or not rest[0].startswith("pair<"):
                        raise SchemaError(where, "entry needs its pair<K,V> type")
                    pair_text = rest[0]
                    rest = rest[1:]
                c = Cls(head, toks[1], parse_attrs(rest, where), where)
                c.width = width
                if pair_text:
                    c.pair_type = parse_type(pair_text, where)
                if c.name in s.by_name:
                    raise SchemaError(where, f"class '{c.name}' declared twice (first at line {s.by_name[c.name].where[1]})")
                s.by_name[c.name] = c
                s.classes.append(c)
                current = c
            else:
                raise SchemaError(where, f"unknown line kind '{head}'")
            continue
        # indented lines belong to the current block
        if current is None:
            raise SchemaError(where, "indented line outside a block")
        if isinstance(current, Model):
            if head == "family":
                rng = toks[1]
                lo, _, hi = rng.partition("-")
                lo, hi = int(lo), int(hi or lo)
                kinds = {}
                for k in toks[2:]:
                    for alt in k.split("|"):
                        name, _, cnt = alt.partition("=")
                        kinds[name] = int(cnt) if cnt else None
                current.families.append((lo, hi, kinds, where))
            elif head == "tags":
                for t in toks[1:]:
                    what, _, rng = t.partition("=")
                    lo, _, hi = rng.partition("-")
                    current.tag_ranges[what] = (int(lo), int(hi or lo), where)
            elif head == "level":
                for t in toks[1:]:
                    parent, _, cnt = t.partition("=")
                    current.levels.append((parent, int(cnt), where))
            else:
                raise SchemaError(where, f"unknown model line '{head}'")
        elif isinstance(current, IdEnum):
            if head not in ("member", "bound"):
                raise SchemaError(where, f"unknown ids line '{head}'")
            current.members.append((toks[1], int(toks[2]), head == "bound", where))
        else:
            c = current
            if head == "value":
                if c.kind != "enum":
                    raise SchemaError(where, "value lines belong to enums")
                c.values.append((toks[1], int(toks[2]), where))
            elif head == "init":
                init_text = line.strip()[len("init"):].strip()
                fname, _, val = init_text.partition("=")
                c.inits.append((fname.strip(), val.strip(), where))
            elif head == "helper":
                c.helpers.append(line.strip()[len("helper"):].strip())
            elif re.fullmatch(r"-?\d+", head):
                if len(toks) < 3:
                    raise SchemaError(where, "field line: number name type [secret]")
                number = int(head)
                name = toks[1]
                rest = toks[2:]
                if rest[0] in ("enum", "enum16", "record"):
                    if len(rest) < 2:
                        raise SchemaError(where, f"'{rest[0]}' needs a name")
                    ttext, flags = rest[0] + " " + rest[1], rest[2:]
                else:
                    ttext, flags = rest[0], rest[1:]
                for fl in flags:
                    if fl not in ("secret", "flat"):
                        raise SchemaError(where, f"unknown field flag '{fl}'")
                if "flat" in flags:
                    ft = parse_type(ttext, where)
                    if ft.kind != "map" or any(a.kind not in SCALARS and a.kind != "enum" for a in ft.args):
                        raise SchemaError(where, "'flat' needs a map of numbers or enums to numbers or enums")
                c.fields.append(Field(number, name, parse_type(ttext, where), flags, where))
            else:
                raise SchemaError(where, f"unknown line '{head}' in {c.kind} {c.name}")


# ----------------------------------------------------------------------------
# Checks


def ordinal_key(name):
    return name.encode("utf-8")


def resolve(s):
    def lookup(name, where):
        short = name.rsplit("::", 1)[-1]
        c = s.by_name.get(short)
        if c is None or ("::" in name and c.qname != name):
            raise SchemaError(where, f"unknown type '{name}'")
        return c

    def resolve_type(t, where, owner):
        if t.kind == "enum":
            t.cls = lookup(t.name, where)
            if t.cls.kind != "enum":
                raise SchemaError(where, f"'{t.name}' is not an enum")
            if t.width == 16 and t.cls.width != 16:
                raise SchemaError(where, f"enum16 '{t.name}' is declared int32")
            t.width = t.cls.width
        elif t.kind == "record":
            t.cls = lookup(t.name, where)
            if t.cls.kind != "record":
                raise SchemaError(where, f"'{t.name}' is not a record")
        for a in t.args:
            resolve_type(a, where, owner)
        if t.kind in ("list", "array", "set"):
            e = t.args[0]
            if e.kind in ("list", "array", "set", "map", "pairs", "pair"):
                raise SchemaError(where, f"nested collection '{t!r}' is not supported")
            if t.kind == "set" and e.kind not in ("int32", "int16", "uint16", "int64", "byte", "enum", "string"):
                raise SchemaError(where, f"set of '{e!r}' is not supported")
            if e.kind == "packet" and t.kind != "list":
                raise SchemaError(where, "packets travel only in lists")
        if t.kind in ("map", "pairs", "pair"):
            k, v = t.args
            if k.kind not in ("int32", "int16", "uint16", "int64", "byte", "enum", "string"):
                raise SchemaError(where, f"map key '{k!r}' is not supported")
            if v.kind in ("map", "pairs", "set", "array", "packet") or (v.kind == "list" and v.args[0].kind not in PACKABLE):
                raise SchemaError(where, f"map value '{v!r}' is not supported")
        if t.kind == "packet" and owner.kind not in ("packet", "record"):
            raise SchemaError(where, "packet members belong to packets")

    for c in s.classes:
        if c.base_name:
            c.base = lookup(c.base_name, c.where)
            if c.base.kind != "record" or c.kind != "record":
                raise SchemaError(c.where, f"base of '{c.name}' must be a record")
            if c.base.base is not None or c.base_name == c.name:
                pass
            c.base.children.append(c)
        if c.kind == "packetbase":
            c.base = s.by_name.get("PacketBase")
        if c.kind == "packet":
            letter = c.root_letter
            if letter not in ("P", "E", "T"):
                raise SchemaError(c.where, f"packet '{c.name}' needs root=P, E or T")
            for pb in s.classes:
                if pb.kind in ("packetroot", "packetbase") and pb.attrs.get("root", "P") == letter:
                    c.base = pb
            if c.base is None:
                raise SchemaError(c.where, f"no packet base with root={letter}")
            if c.id is None:
                raise SchemaError(c.where, f"packet '{c.name}' needs id=")
        for f in c.fields:
            resolve_type(f.type, f.where, c)
        if c.kind == "entry":
            resolve_type(c.pair_type, c.where, c)
        if c.answer:
            a = s.by_name.get(c.answer)
            if a is None:
                raise SchemaError(c.where, f"answer '{c.answer}' does not resolve")
            if a.kind != "packet":
                raise SchemaError(c.where, f"answer '{c.answer}' is not a packet")
    for c in s.classes:
        if c.kind == "record" and c.base is not None and c.base.base is not None:
            raise SchemaError(c.where, f"'{c.name}': subtypes of subtypes are not supported")
        for (fname, val, where) in c.inits:
            chain, x = [], c
            while x is not None:
                chain += x.fields
                x = x.base
            if not any(f.name == fname for f in chain):
                raise SchemaError(where, f"init of unknown field '{fname}'")


def check(s):
    for c in s.classes:
        # numbers are the ordinal rank of the names as spelled
        names = sorted((f.name for f in c.fields), key=ordinal_key)
        seen = {}
        for f in c.fields:
            if f.name in seen:
                raise SchemaError(f.where, f"field '{f.name}' declared twice")
            seen[f.name] = f
        for f in c.fields:
            want = names.index(f.name) + 1
            if f.number != want:
                raise SchemaError(f.where, f"field '{f.name}' of {c.name} is numbered {f.number}, its ordinal rank is {want}")
        if c.kind == "enum":
            vals = {}
            for (n, v, where) in c.values:
                if n in vals:
                    raise SchemaError(where, f"enum member '{n}' declared twice")
                vals[n] = v
                lo, hi = (-32768, 32767) if c.width == 16 else (-(2**31), 2**31 - 1)
                if not lo <= v <= hi:
                    raise SchemaError(where, f"enum value {v} does not fit {c.width} bits")
        for m in list(c.keys) + list(c.tags):
            if m not in s.models:
                raise SchemaError(c.where, f"unknown model '{m}'")
    # keys: unique, complete, families
    for mname in s.model_order:
        m = s.models[mname]
        keys = {}
        for c in s.classes:
            if mname in c.keys:
                k = c.keys[mname]
                if k in keys:
                    raise SchemaError(c.where, f"duplicate key {k} in model {mname} (also {keys[k].name})")
                keys[k] = c
        if m.size is not None:
            for k in keys:
                if not 0 <= k < m.size:
                    raise SchemaError(keys[k].where, f"key {k} out of range 0-{m.size - 1} in model {mname}")
            missing = [k for k in range(m.size) if k not in keys]
            if missing:
                raise SchemaError(m.where, f"model {mname} has no class for key(s) {missing[:8]}")
        for (lo, hi, kinds, where) in m.families:
            counts = {}
            for k in range(lo, hi + 1):
                c = keys.get(k)
                if c is None:
                    raise SchemaError(where, f"family {lo}-{hi}: no class at key {k}")
                kind = "subtype" if (c.kind == "record" and c.base is not None) else c.kind
                if kind not in kinds:
                    raise SchemaError(c.where, f"key {k} ({c.name}) is a {kind}, family {lo}-{hi} holds {'/'.join(kinds)}")
                counts[kind] = counts.get(kind, 0) + 1
            for kind, want in kinds.items():
                if want is not None and counts.get(kind, 0) != want:
                    raise SchemaError(where, f"family {lo}-{hi} holds {counts.get(kind, 0)} {kind}, expected {want}")
        # tags unique per level
        levels = {}
        for c in s.classes:
            if mname not in c.tags:
                continue
            if mname not in c.keys:
                raise SchemaError(c.where, f"'{c.name}' has a tag but no key in model {mname}")
            t = c.tags[mname]
            if t < 1 or t > (1 << 29) - 1:
                raise SchemaError(c.where, f"tag {t} out of range")
            parent = c.base
            if parent is None:
                raise SchemaError(c.where, f"'{c.name}' has a tag but no base")
            lvl = levels.setdefault(parent.name, {})
            if t in lvl:
                raise SchemaError(c.where, f"duplicate tag {t} at level {parent.name} in model {mname} (also {lvl[t].name})")
            lvl[t] = c
            if any(f.number == t for f in parent.fields):
                raise SchemaError(c.where, f"tag {t} collides with a field of {parent.name}")
            if t < 512:
                raise SchemaError(c.where, f"tag {t} out of range: subtype tags start at 512")
        for c in s.classes:
            if mname in c.keys and (c.kind in ("packet", "packetbase") or (c.kind == "record" and c.base is not None)):
                if mname not in c.tags:
                    raise SchemaError(c.where, f"'{c.name}' needs a tag in model {mname}")
        for (parent, want, where) in m.levels:
            got = len(levels.get(parent, {}))
            if got != want:
                raise SchemaError(where, f"level {parent} of model {mname} holds {got} tagged classes, expected {want}")
        # tag ranges
        for what, (lo, hi, where) in m.tag_ranges.items():
            if what == "packet":
                group = [c for c in s.classes if mname in c.tags and c.kind in ("packet", "packetbase")]
            elif what == "subtype":
                group = [c for c in s.classes if mname in c.tags and c.kind == "record"]
            else:
                raise SchemaError(where, f"unknown tag range '{what}'")
            used = {}
            for c in group:
                t = c.tags[mname]
                if not lo <= t <= hi:
                    raise SchemaError(c.where, f"tag {t} of {c.name} out of range {lo}-{hi}")
                if t in used:
                    raise SchemaError(c.where, f"duplicate tag {t} ({used[t].name} and {c.name}) in model {mname}")
                used[t] = c
            gaps = [t for t in range(lo, hi + 1) if t not in used]
            if gaps:
                raise SchemaError(where, f"{what} tags of model {mname} leave gaps: {gaps[:8]}")
    # ids unique per id enum
    for e in s.id_enums.values():
        seen = {}
        names = set()
        for (n, v, bound, where) in e.members:
            if n in names:
                raise SchemaError(where, f"id member '{n}' declared twice")
            names.add(n)
            if not bound:
                if v in seen:
                    raise SchemaError(where, f"duplicate id {v} in {e.name} ({seen[v]} and {n})")
                seen[v] = n
        for c in s.classes:
            if c.kind == "packet" and id_enum_of(s, c) is e:
                n = id_member_name(c)
                if n in names:
                    raise SchemaError(c.where, f"id member '{n}' declared twice")
                names.add(n)
                if c.id in seen:
                    raise SchemaError(c.where, f"duplicate id {c.id} in {e.name} ({seen[c.id]} and {n})")
                seen[c.id] = n
    for c in s.classes:
        if c.kind == "packet" and id_enum_of(s, c) is None:
            raise SchemaError(c.where, f"no ids enum for '{c.name}'")
    # entries: distinct C++ pair types
    seen = {}
    for c in s.classes:
        if c.kind == "entry":
            k = cpp_entry_pair(c.pair_type)
            if k in seen:
                raise SchemaError(c.where, f"entry '{c.name}' has the same C++ type as '{seen[k]}'")
            seen[k] = c.name


# Classes the spine may keep when it reads family files: the packet bases, the
# map entries and the tuple form the model's core, which every family builds on.
SPINE_KINDS = ("packetroot", "packetbase", "entry", "tuple")


def assign_families(s):
    """Each class belongs to one family file: the first schema file after the spine
    that declares it or opens an `extend` block for it. A schema that reads no
    family files is one family, the spine's. A family's classes are defined in its
    own header, once; the other families include it."""
    spine = os.path.abspath(s.file)
    parts = [f for f in s.files if f != spine]
    for c in s.classes:
        fam = next((f for f in c.files if f != spine), None)
        if fam is None:
            if parts and c.kind not in SPINE_KINDS:
                raise SchemaError(c.where, f"{c.kind} '{c.name}' belongs to no family file: name it in one with an `extend {c.name}` line")
            fam = spine
        c.family = fam
    s.families = [spine] + parts
    names = {}
    for fam in s.families:
        h = family_header_name(s, fam)
        if h in names or h in (f"{s.unit}Types.h", f"{s.unit}Fwd.h", f"{s.unit}Samples.h") or h[:-2] in s.models:
            raise SchemaError((fam, 1), f"family file '{os.path.basename(fam)}' gives the header name {h}, which is taken")
        names[h] = fam
    family_order(s)


def family_header_name(s, fam):
    if fam == os.path.abspath(s.file):
        return f"{s.unit}Core.h"
    stem = os.path.splitext(os.path.basename(fam))[0]
    return s.unit + "".join(p[:1].upper() + p[1:] for p in re.split(r"[^A-Za-z0-9]+", stem) if p) + ".h"


def type_families(s, t, out, names_only=False):
    """Families whose definitions a member of type t needs (enums and records by
    name, a packet member the packet base)."""
    if t.kind in ("enum", "record") and not names_only:
        out[t.cls.family] = t.cls
    elif t.kind == "packet":
        root = s.by_name.get("PacketBase")
        if root is not None:
            out[root.family] = root
    for a in t.args:
        type_families(s, a, out, names_only)


def family_deps(s, fam):
    """Families a family's header includes, each with a class that needs it."""
    out = {}
    for c in s.classes:
        if c.family != fam:
            continue
        need = {}
        if c.base is not None:
            need[c.base.family] = c.base
        for f in c.fields:
            type_families(s, f.type, need)
        # an entry names its pair's types only as template arguments
        for d, why in need.items():
            if d != fam and d not in out:
                out[d] = (c, why)
    return out


def family_order(s):
    """Families in include order (each after those it includes); a cycle is an error."""
    order, state = [], {}

    def visit(fam, path):
        if state.get(fam) == "done":
            return
        if state.get(fam) == "open":
            c, why = path[-1]
            raise SchemaError(c.where, f"families {os.path.basename(fam)} and {os.path.basename(c.family)} need each other ({c.name} uses {why.name})")
        state[fam] = "open"
        for d, (c, why) in sorted(family_deps(s, fam).items()):
            visit(d, path + [(c, why)])
        state[fam] = "done"
        order.append(fam)

    for fam in s.families:
        visit(fam, [])
    s.family_order = order


def id_member_name(c):
    return c.name[:2] + "_" + c.name[2:] + "Id"


def id_enum_of(s, c):
    # a packet no model knows names its ids enum itself (ids=...)
    if "ids" in c.attrs:
        return s.id_enums.get(c.attrs["ids"])
    for mname, m in s.models.items():
        if mname in c.keys and m.ids in s.id_enums:
            return s.id_enums[m.ids]
    return None


# ----------------------------------------------------------------------------
# C++ type shapes


def cpp_elem(t):
    """C++ type of a value inside a container (never null)."""
    k = t.kind
    if k in SCALARS:
        return SCALARS[k][0]
    if k == "string":
        return "std::string"
    if k == "DateTime":
        return "::Engine::DateTime"
    if k == "enum":
        return t.cls.cpp
    if k == "record":
        c = t.cls
        if c.is_tree() and c.base is None:
            return f"::Packets::PolyValue<{c.cpp}>"
        return c.cpp
    if k == "packet":
        return "std::unique_ptr<::PellowBase::PacketBase>"
    if k == "tuple":
        return "::Packets::TimeCount"
    raise AssertionError(k)


def cpp_nullable(t):
    """C++ type of a value that may be null (member, array element, map value)."""
    k = t.kind
    if k == "string":
        return "std::optional<std::string>"
    if k == "record":
        c = t.cls
        if c.is_tree() and c.base is None:
            return f"::Packets::PolyValue<{c.cpp}>"
        return f"std::optional<{c.cpp}>"
    if k == "tuple":
        return "std::optional<::Packets::TimeCount>"
    if k == "list":
        return f"std::vector<{cpp_elem(t.args[0])}>"
    return cpp_elem(t)


def cpp_entry_pair(t):
    k, v = t.args
    return f"std::pair<{cpp_elem(k)}, {cpp_nullable(v)}>"


def cpp_member(t):
    k = t.kind
    if k in ("list",):
        return f"std::vector<{cpp_elem(t.args[0])}>"
    if k == "array":
        e = t.args[0]
        if e.kind == "record":
            return f"std::vector<{cpp_nullable(e)}>"
        return f"std::vector<{cpp_elem(e)}>"
    if k == "set":
        return f"std::set<{cpp_elem(t.args[0])}>"
    if k == "map":
        if getattr(t, "flat", False):
            return f"::Packets::FlatMap<{cpp_elem(t.args[0])}, {cpp_nullable(t.args[1])}>"
        return f"std::map<{cpp_elem(t.args[0])}, {cpp_nullable(t.args[1])}>"
    if k == "pairs":
        return f"std::vector<{cpp_entry_pair(t)}>"
    return cpp_nullable(t)


def member_init(t):
    if t.kind in SCALARS:
        return " = " + SCALARS[t.kind][1]
    if t.kind == "enum":
        return "{}"
    return ""


def deps_of_type(t, out):
    if t.kind == "record":
        c = t.cls
        if not (c.is_tree() and c.base is None):
            out.add(c.name)
    for a in t.args:
        deps_of_type(a, out)


# ----------------------------------------------------------------------------
# Code generation helpers

WT = "::Packets::WireType::"


def read_scalar_expr(t):
    k = t.kind
    if k == "int32":
        return "r.DecodeInt32()"
    if k == "int16":
        return "r.DecodeInt16()"
    if k == "uint16":
        return "r.DecodeUInt16()"
    if k == "int64":
        return "r.DecodeInt64()"
    if k == "byte":
        return "r.DecodeByte()"
    if k == "bool":
        return "r.DecodeBool()"
    if k == "double":
        return "r.DecodeDouble()"
    if k == "string":
        return "r.DecodeString()"
    if k == "DateTime":
        return "::Packets::Timestamp::Read(r)"
    if k == "enum":
        if t.width == 16:
            return f"static_cast<{t.cls.cpp}>(r.DecodeEnum16())"
        return f"static_cast<{t.cls.cpp}>(r.DecodeInt32())"
    raise AssertionError(k)


def write_scalar(t, n, expr, always, ind):
    """Header and value of a scalar; skipped when zero unless always."""
    k = t.kind
    lines = []
    if k in ("int32", "int16"):
        cond, enc = f"{expr} != 0", f"w.EncodeInt32Field<{n}>(static_cast<int32_t>({expr}));"
    elif k == "enum":
        cond, enc = f"{expr} != {t.cls.cpp}{{}}", f"w.EncodeInt32Field<{n}>(static_cast<int32_t>({expr}));"
    elif k == "int64":
        cond, enc = f"{expr} != 0", f"w.EncodeInt64Field<{n}>({expr});"
    elif k in ("uint16", "byte"):
        cond, enc = f"{expr} != 0", f"w.EncodeVarintField<{n}>({expr});"
    elif k == "bool":
        cond, enc = f"{expr}", f"w.EncodeBoolField<{n}>({expr});"
    elif k == "double":
        cond, enc = f"{expr} != 0.0", f"w.EncodeDoubleField<{n}>({expr});"
    elif k == "string":
        cond, enc = None, f"w.EncodeStringField<{n}>({expr});"
    elif k == "DateTime":
        return [f"{ind}::Packets::Timestamp::Write<{n}>(w, {expr});"]
    else:
        raise AssertionError(k)
    if always or cond is None:
        return [f"{ind}{enc}"]
    lines.append(f"{ind}if ({cond}) {enc}")
    return lines


PW = "::Packets::WireWriter::"


def put_scalar(t, n, expr):
    """A member of bounded size written at the local cursor p, as (lines, most
    bytes); None for members that are not bounded. Zero values are left out, as
    write_scalar does for members."""
    k = t.kind
    if k in ("int32", "int16", "enum"):
        cond = f"{expr} != {t.cls.cpp}{{}}" if k == "enum" else f"{expr} != 0"
        v = f"static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>({expr})))"
        return [f"if ({cond}) p = {PW}PutVarint({PW}PutTag<{n}, {WT}Varint>(p), {v});"], 15
    if k in ("int64", "uint16", "byte"):
        return [f"if ({expr} != 0) p = {PW}PutVarint({PW}PutTag<{n}, {WT}Varint>(p), static_cast<uint64_t>({expr}));"], 15
    if k == "bool":
        return [f"if ({expr}) {{", f"  p = {PW}PutTag<{n}, {WT}Varint>(p);", "  *p++ = std::byte{1};", "}"], 6
    if k == "double":
        return [f"if ({expr} != 0.0) p = {PW}PutFixed64({PW}PutTag<{n}, {WT}Fixed64>(p), std::bit_cast<uint64_t>({expr}));"], 13
    if k == "DateTime":
        return [f"p = ::Packets::Timestamp::Put<{n}>(p, {expr});"], 20  # Timestamp::MaxFieldBytes
    return None


GEN_NOTE = "// Generated by packets/gen/packetgen.py from the schema; do not edit."

MODEL_VALUE_HELPERS = """
// Makers of the keyed entry points' values.
template <class T>
  requires(Traits<T>::Known && Traits<T>::Object)
::Packets::ModelValue Own(std::unique_ptr<T> object) {
  using R = typename Traits<T>::Root;
  uint16_t type = static_cast<uint16_t>(Traits<T>::Type);
  if constexpr (Traits<T>::Polymorphic) type = static_cast<uint16_t>(object->ModelTypeId());
  R* p = object.release();
  return ::Packets::ModelValue::MakeOwned(::Packets::ModelValue::Kind::Object, type, static_cast<void*>(p),
                                          [](void* q) { delete static_cast<R*>(q); });
}
template <class T>
  requires(Traits<T>::Known && Traits<T>::Object)
::Packets::ModelValue View(const T& object) {
  using R = typename Traits<T>::Root;
  uint16_t type = static_cast<uint16_t>(Traits<T>::Type);
  if constexpr (Traits<T>::Polymorphic) type = static_cast<uint16_t>(object.ModelTypeId());
  const R* p = &object;
  return ::Packets::ModelValue::MakeView(::Packets::ModelValue::Kind::Object, type, static_cast<const void*>(p));
}
template <class E>
  requires(Traits<E>::Known && !Traits<E>::Object && Traits<E>::Enum)
::Packets::ModelValue Enum(E value) {
  return ::Packets::ModelValue::MakeEnum(static_cast<uint16_t>(Traits<E>::Type), Traits<E>::Width, static_cast<int32_t>(value));
}
inline ::Packets::ModelValue Int32(int32_t value) { return ::Packets::ModelValue::MakeEnum(0, 32, value); }
inline ::Packets::ModelValue Int16(int16_t value) { return ::Packets::ModelValue::MakeEnum(0, 16, value); }
template <class K, class V>
  requires(Traits<std::pair<K, V>>::Known)
::Packets::ModelValue Pair(K key, V value) {
  using P = std::pair<K, V>;
  return ::Packets::ModelValue::MakeOwned(::Packets::ModelValue::Kind::Pair, static_cast<uint16_t>(Traits<P>::Type),
                                          new P(std::move(key), std::move(value)), [](void* q) { delete static_cast<P*>(q); });
}
inline ::Packets::ModelValue Tuple(::Packets::TimeCount value) {
  return ::Packets::ModelValue::MakeOwned(::Packets::ModelValue::Kind::Tuple, 0, new ::Packets::TimeCount(value),
                                          [](void* q) { delete static_cast<::Packets::TimeCount*>(q); });
}
// The object a value holds, when it is (or derives from) T; null otherwise.
template <class T>
  requires(Traits<T>::Known && Traits<T>::Object)
T* Get(const ::Packets::ModelValue& value) {
  if (value.GetKind() != ::Packets::ModelValue::Kind::Object || !IsA(static_cast<TypeId>(value.Type()), Traits<T>::Type)) return nullptr;
  using R = typename Traits<T>::Root;
  return static_cast<T*>(static_cast<R*>(value.Raw()));
}
template <class P>
  requires(Traits<P>::Known && !Traits<P>::Object)
const P* GetValue(const ::Packets::ModelValue& value) {
  if (value.GetKind() == ::Packets::ModelValue::Kind::Tuple) {
    if constexpr (std::is_same_v<P, ::Packets::TimeCount>) return static_cast<const P*>(value.Raw());
    return nullptr;
  }
  if (value.GetKind() != ::Packets::ModelValue::Kind::Pair || value.Type() != static_cast<uint16_t>(Traits<P>::Type)) return nullptr;
  return static_cast<const P*>(value.Raw());
}"""


def packet_model_name(model):
    return model[:1].upper() + model[1:]


class Gen:
    def __init__(self, s):
        self.s = s
        self.U = s.unit
        self.ns = f"Packets::{s.unit}"
        self.type_classes = [c for c in s.classes]
        self.tid = {c.name: i + 1 for i, c in enumerate(self.type_classes)}
        self.has_packets = any(c.kind == "packetroot" for c in s.classes)

    def T(self, c):
        return f"::{self.ns}::TypeId::{c.ident}"

    # --- decoding over a kept object -------------------------------------------
    def reusable(self, c):
        """A record a kept list element is read over in place: its constructor makes it new."""
        return (c.kind == "record" and c.creatable and c.codec and not c.external
                and not (c.is_tree() and c.base is None))

    def kept_list(self, f):
        """A list of records whose kept elements a decode over its owner reads over in place."""
        t = f.type
        return t.kind == "list" and t.args[0].kind == "record" and self.reusable(t.args[0].cls)

    def reset_codec(self, c):
        """Makes a kept object new, its vectors' memory kept; the lists a decode reads over
        in place keep their elements too (that decode drops the ones left over)."""
        root = c.tree_root() if c.is_tree() else None
        fields = (list(root.fields) if root is not None and root is not c else []) + list(c.fields)
        out = [f"void {self.fn('Reset', c)}({c.cpp}& o) {{"]
        kept = []
        for f in fields:
            if f.type.kind not in ("list", "array", "pairs"):
                continue
            out.append(f"  auto keep{f.number}_{len(kept)} = std::move(o.{f.name});")
            if not (f in c.fields and self.kept_list(f)):
                out.append(f"  keep{f.number}_{len(kept)}.clear();")
            kept.append(f)
        out.append(f"  o = {c.cpp}();")
        for i, f in enumerate(kept):
            out.append(f"  o.{f.name} = std::move(keep{f.number}_{i});")
        out.append("}")
        return out

    def has_kept(self, c):
        return any(self.kept_list(f) for f in c.fields)

    def fresh_fn(self, c):
        return self.fn("RdFresh" if c.is_tree() else "Rd", c)

    def over_fn(self, c):
        """Reads a kept object just made new; the plain reader where no kept list is read over."""
        if not self.has_kept(c):
            return self.fresh_fn(c)
        return self.fn("RdFreshOver" if c.is_tree() else "RdOver", c)

    def kept_cursors(self, c, obj):
        """Where each kept list's next element is read: over a kept one, else appended."""
        return [f"  size_t next{f.number} = 0;" for f in sorted(c.fields, key=lambda f: f.number) if self.kept_list(f)]

    def kept_trims(self, c, obj):
        out = []
        for f in sorted(c.fields, key=lambda f: f.number):
            if self.kept_list(f):
                t = f"{obj}.{f.name}"
                out.append(f"  if (next{f.number} < {t}.size()) {t}.erase({t}.begin() + static_cast<std::ptrdiff_t>(next{f.number}), {t}.end());")
        return out

    # --- record write -------------------------------------------------------
    def fn(self, prefix, c):
        return f"{prefix}_{c.ident}"

    def write_nested_record(self, c, expr, ind):
        """Body of a record value (inside its frame)."""
        if c.is_tree():
            if c.base is None:
                return [f"{ind}{self.fn('WrTree', c)}(w, {expr});"]
            return [f"{ind}{self.fn('WrTreeAs', c)}(w, {expr});"]
        return [f"{ind}{self.fn('Wr', c)}(w, {expr});"]

    def write_framed(self, n, inner, ind):
        out = [f"{ind}{{", f"{ind}  const auto sub = w.BeginSubMessageField<{n}>();"]
        out += inner
        out += [f"{ind}  w.EndSubMessage(sub);", f"{ind}}}"]
        return out

    def write_elem(self, t, n, expr, ind, owner):
        """One element of a collection: always written."""
        k = t.kind
        if k in SCALARS or k in ("string", "enum", "DateTime"):
            return write_scalar(t, n, expr, True, ind)
        if k == "record":
            c = t.cls
            lines = []
            if c.is_tree() and c.base is None:
                lines.append(f"{ind}if (!{expr}) ::Packets::ThrowArgument(\"A null element in {owner.name}\");")
                return lines + self.write_framed(n, self.write_nested_record(c, f"*{expr}", ind + "  "), ind)
            return self.write_framed(n, self.write_nested_record(c, expr, ind + "  "), ind)
        if k == "packet":
            lines = [f"{ind}if (!{expr}) ::Packets::ThrowArgument(\"A null packet in {owner.name}\");"]
            return lines + self.write_framed(n, [f"{ind}  WrEnv(w, *{expr});"], ind)
        if k == "tuple":
            return self.write_framed(n, [f"{ind}  ::Packets::WrTimeCount(w, {expr});"], ind)
        raise AssertionError(k)

    def write_entry_body(self, t, kexpr, vexpr, ind, owner):
        kt, vt = t.args
        out = write_scalar(kt, 1, kexpr, True, ind) if kt.kind != "string" else write_scalar(kt, 1, kexpr, True, ind)
        out += self.write_value(vt, 2, vexpr, ind, owner, entry=True)
        return out

    def write_value(self, t, n, expr, ind, owner, entry=False):
        """A member (or entry value): written by the rule of its type."""
        k = t.kind
        if k in SCALARS or k in ("enum",):
            return write_scalar(t, n, expr, entry, ind)
        if k == "DateTime":
            return write_scalar(t, n, expr, True, ind)
        if k == "string":
            return [f"{ind}if ({expr}) {{"] + write_scalar(t, n, f"*{expr}", True, ind + "  ") + [f"{ind}}}"]
        if k == "record":
            c = t.cls
            return [f"{ind}if ({expr}) {{"] + self.write_framed(n, self.write_nested_record(c, f"*{expr}", ind + "    "), ind + "  ") + [f"{ind}}}"]
        if k == "tuple":
            return [f"{ind}if ({expr}) {{"] + self.write_framed(n, [f"{ind}    ::Packets::WrTimeCount(w, *{expr});"], ind + "  ") + [f"{ind}}}"]
        if k == "packet":
            return [f"{ind}if ({expr}) {{"] + self.write_framed(n, [f"{ind}    WrEnv(w, *{expr});"], ind + "  ") + [f"{ind}}}"]
        if k in ("list", "set"):
            return [f"{ind}for (const auto& e : {expr}) {{"] + self.write_elem(t.args[0], n, "e", ind + "  ", owner) + [f"{ind}}}"]
        if k == "array":
            e = t.args[0]
            if e.kind == "record":
                # a null record element is passed over
                return [f"{ind}for (const auto& e : {expr}) {{", f"{ind}  if (!e) continue;"] + self.write_elem(e, n, "*e", ind + "  ", owner) + [f"{ind}}}"]
            return [f"{ind}for (const auto& e : {expr}) {{"] + self.write_elem(e, n, "e", ind + "  ", owner) + [f"{ind}}}"]
        if k in ("map", "pairs"):
            inner = self.write_entry_body(t, "e.first", "e.second", ind + "    ", owner)
            return [f"{ind}for (const auto& e : {expr}) {{"] + self.write_framed(n, inner, ind + "  ") + [f"{ind}}}"]
        raise AssertionError(k)

    def write_fields(self, c, obj, ind):
        # Consecutive fields of bounded size are written as one run through a
        # local cursor after one room check; the rest field by field.
        out = []
        run = []

        def flush():
            if len(run) == 1:
                f = run[0]
                out.extend(self.write_value(f.type, f.number, f"{obj}.{f.name}", ind, c))
            elif run:
                most = sum(put_scalar(f.type, f.number, f"{obj}.{f.name}")[1] for f in run)
                out.append(f"{ind}{{")
                out.append(f"{ind}  std::byte* p = w.Reserve({most});")
                for f in run:
                    out.extend(f"{ind}  {x}" for x in put_scalar(f.type, f.number, f"{obj}.{f.name}")[0])
                out.append(f"{ind}  w.Commit(p);")
                out.append(f"{ind}}}")
            run.clear()

        for f in sorted(c.fields, key=lambda f: f.number):
            if put_scalar(f.type, f.number, "x") is not None:
                run.append(f)
                continue
            flush()
            out += self.write_value(f.type, f.number, f"{obj}.{f.name}", ind, c)
        flush()
        return out

    # --- record read --------------------------------------------------------
    def read_nested_into(self, c, target, ind, fresh_expr=None):
        """Reads a framed record value into an optional/PolyValue target."""
        out = [f"{ind}{{", f"{ind}  const auto sub = r.BeginSubMessageRead();"]
        if c.is_tree() and c.base is None:
            out.append(f"{ind}  {target} = ::Packets::PolyValue<{c.cpp}>({self.fn('RdTree', c)}(r, {target}.release()));")
        elif c.is_tree():
            out += [f"{ind}  if (!{target}) {{", f"{ind}    {target}.emplace();", f"{ind}    {self.fn('RdFresh', c)}(r, *{target});",
                    f"{ind}  }} else {{", f"{ind}    {self.fn('RdInto', c)}(r, *{target});", f"{ind}  }}"]
        else:
            out += [f"{ind}  if (!{target}) {target}.emplace();", f"{ind}  {self.fn('Rd', c)}(r, *{target});"]
        out += [f"{ind}  r.EndSubMessageRead(sub);", f"{ind}}}"]
        return out

    def read_elem_append(self, t, cont, add, ind, owner, nullable_record=False):
        """Reads one element occurrence (the header just read) and appends it."""
        k = t.kind
        if k in PACKABLE:
            ewt = "Fixed64" if k == "double" else "Varint"
            e = read_scalar_expr(t)
            return [f"{ind}if (r.CurrentWireType() == {WT}LengthDelimited) {{",
                    f"{ind}  const auto run = r.BeginPacked({WT}{ewt});",
                    f"{ind}  while (r.HasSubValue()) {cont}.{add}({e});",
                    f"{ind}  r.EndPacked(run);",
                    f"{ind}}} else {{",
                    f"{ind}  {cont}.{add}({e});",
                    f"{ind}}}"]
        if k in ("string", "DateTime"):
            return [f"{ind}{cont}.{add}({read_scalar_expr(t)});"]
        if k == "record":
            c = t.cls
            out = [f"{ind}{{", f"{ind}  const auto sub = r.BeginSubMessageRead();"]
            if c.is_tree() and c.base is None:
                out.append(f"{ind}  {cont}.emplace_back({self.fn('RdTree', c)}(r, nullptr));")
            elif c.is_tree():
                if nullable_record:
                    out += [f"{ind}  auto& e = {cont}.emplace_back().emplace();"]
                else:
                    out += [f"{ind}  auto& e = {cont}.emplace_back();"]
                out.append(f"{ind}  {self.fn('RdFresh', c)}(r, e);")
            else:
                if nullable_record:
                    out += [f"{ind}  auto& e = {cont}.emplace_back().emplace();"]
                else:
                    out += [f"{ind}  auto& e = {cont}.emplace_back();"]
                out.append(f"{ind}  {self.fn('Rd', c)}(r, e);")
            out += [f"{ind}  r.EndSubMessageRead(sub);", f"{ind}}}"]
            return out
        if k == "packet":
            out = [f"{ind}{{", f"{ind}  const auto sub = r.BeginSubMessageRead();", f"{ind}  auto p = RdEnv(r, nullptr);"]
            out += [f"{ind}  {cont}.push_back(std::move(p));", f"{ind}  r.EndSubMessageRead(sub);", f"{ind}}}"]
            return out
        if k == "tuple":
            return [f"{ind}{cont}.{add}(::Packets::RdTimeCountField(r, ::Packets::TimeCount{{}}));"]
        raise AssertionError(k)

    def read_entry(self, t, n, ind, owner, sink):
        """Reads one entry message into (k, v); sink(k, v) lines add it."""
        kt, vt = t.args
        out = [f"{ind}{{", f"{ind}  const auto sub = r.BeginSubMessageRead();",
               f"{ind}  {cpp_elem(kt)} k{{}};", f"{ind}  {cpp_nullable(vt)} v{{}};"]
        if kt.kind == "string":
            out.append(f"{ind}  bool hasKey = false;")
        out += [f"{ind}  while (const uint32_t ef = r.DecodeFieldHeader()) {{", f"{ind}    switch (ef) {{", f"{ind}      case 1:"]
        out.append(f"{ind}        k = {read_scalar_expr(kt)};")
        if kt.kind == "string":
            out.append(f"{ind}        hasKey = true;")
        out += [f"{ind}        break;", f"{ind}      case 2:"]
        out += self.read_value_into(vt, "v", ind + "        ", owner)
        out += [f"{ind}        break;", f"{ind}      default:", f"{ind}        r.SkipFieldValue();", f"{ind}        break;", f"{ind}    }}", f"{ind}  }}",
                f"{ind}  r.EndSubMessageRead(sub);"]
        if kt.kind == "string":
            out.append(f"{ind}  if (!hasKey) ::Packets::ThrowMissingKey({n});")
        out += [f"{ind}  {x}" for x in sink]
        out.append(f"{ind}}}")
        return out

    def read_value_into(self, t, target, ind, owner):
        """Reads the current field into a member or entry value (merging)."""
        k = t.kind
        if k in SCALARS or k in ("enum", "DateTime", "string"):
            return [f"{ind}{target} = {read_scalar_expr(t)};"]
        if k == "record":
            return self.read_nested_into(t.cls, target, ind)
        if k == "tuple":
            return [f"{ind}{target} = ::Packets::RdTimeCountField(r, {target} ? *{target} : ::Packets::TimeCount{{}});"]
        if k == "packet":
            return [f"{ind}{{", f"{ind}  const auto sub = r.BeginSubMessageRead();", f"{ind}  {target} = RdEnv(r, std::move({target}));",
                    f"{ind}  r.EndSubMessageRead(sub);", f"{ind}}}"]
        if k == "list":
            return self.read_elem_append(t.args[0], target, "push_back", ind, owner)
        raise AssertionError(k)

    def read_field_case(self, f, obj, ind, owner, cursors=False):
        t = f.type
        n = f.number
        k = t.kind
        target = f"{obj}.{f.name}"
        out = [f"{ind}case {n}: {{"]
        i2 = ind + "  "
        if cursors and self.kept_list(f):
            c = t.args[0].cls
            out += [f"{i2}if ({target}.empty()) {target}.reserve(r.CountLengthDelimitedRun({n}));",
                    f"{i2}do {{",
                    f"{i2}  const auto sub = r.BeginSubMessageRead();",
                    f"{i2}  if (next{n} < {target}.size()) {{",
                    f"{i2}    auto& e = {target}[next{n}];",
                    f"{i2}    {self.fn('Reset', c)}(e);",
                    f"{i2}    {self.over_fn(c)}(r, e);",
                    f"{i2}  }} else {{",
                    f"{i2}    {self.fresh_fn(c)}(r, {target}.emplace_back());",
                    f"{i2}  }}",
                    f"{i2}  ++next{n};",
                    f"{i2}  r.EndSubMessageRead(sub);",
                    f"{i2}}} while (r.TryDecodeFieldHeader({n}));"]
        elif k in ("list", "array", "set"):
            add = "insert" if k == "set" else "push_back"
            nullable = k == "array" and t.args[0].kind == "record"
            if k != "set" and t.args[0].kind not in PACKABLE:
                # one allocation for a run of framed elements, none moved on growth
                out += [f"{i2}if ({target}.empty()) {target}.reserve(r.CountLengthDelimitedRun({n}));"]
            out += [f"{i2}do {{"]
            out += self.read_elem_append(t.args[0], target, add, i2 + "  ", owner, nullable_record=nullable)
            out += [f"{i2}}} while (r.TryDecodeFieldHeader({n}));"]
        elif k in ("map", "pairs"):
            if k == "map" and getattr(t, "flat", False):
                sink = [f"if (!{target}.AppendDecoded(k, std::move(v))) ::Packets::ThrowDuplicateKey(::Packets::KeyText(k));"]
                out += [f"{i2}if ({target}.empty()) {target}.reserve(r.CountLengthDelimitedRun({n}));"]
            elif k == "map":
                # keys written by a map arrive sorted: then the end is the place
                sink = [f"if ({target}.empty() || {target}.rbegin()->first < k) {{",
                        f"  {target}.emplace_hint({target}.end(), std::move(k), std::move(v));",
                        f"}} else if (!{target}.emplace(std::move(k), std::move(v)).second) {{",
                        f"  ::Packets::ThrowDuplicateKey(::Packets::KeyText(k));",
                        "}"]
            else:
                sink = [f"{target}.emplace_back(std::move(k), std::move(v));"]
            out += [f"{i2}do {{"]
            out += self.read_entry(t, n, i2 + "  ", owner, sink)
            out += [f"{i2}}} while (r.TryDecodeFieldHeader({n}));"]
        else:
            out += self.read_value_into(t, target, i2, owner)
        out += [f"{i2}break;", f"{ind}}}"]
        return out

    def seal_flat(self, c, obj, ind):
        """Sorts each flat map that took entries out of key order, once the record is read."""
        out = []
        for f in sorted(c.fields, key=lambda f: f.number):
            if f.flat:
                out.append(f"{ind}if (const auto* twice = {obj}.{f.name}.Seal()) ::Packets::ThrowDuplicateKey(::Packets::KeyText(*twice));")
        return out

    def read_switch_cases(self, c, obj, ind, cursors=False):
        out = []
        for f in sorted(c.fields, key=lambda f: f.number):
            out += self.read_field_case(f, obj, ind, c, cursors)
        return out

    # --- trees ----------------------------------------------------------------
    def tree_codecs(self, root, model):
        """Codecs of one record tree in one model (tags differ per model)."""
        R = root.cpp
        out = []
        subs = [c for c in root.children]
        for s_ in subs:
            if model not in s_.tags:
                raise SchemaError(s_.where, f"subtype '{s_.name}' has no tag in model {model}")
        # base part
        out.append(f"void {self.fn('WrBase', root)}(::Packets::WireWriter& w, const {R}& o) {{")
        out += self.write_fields(root, "o", "  ")
        out.append("  (void)w;\n  (void)o;\n}")
        out.append(f"bool {self.fn('RdBaseField', root)}(::Packets::WireReader& r, {R}& o, uint32_t field) {{")
        out.append("  (void)r;\n  (void)o;\n  switch (field) {")
        cases = self.read_switch_cases(root, "o", "    ")
        cases = [c.replace("break;", "return true;") if c.strip() == "break;" else c for c in cases]
        out += cases
        out += ["    default:", "      return false;", "  }", "}"]
        # carry over what the base writer would emit
        out.append(f"void {self.fn('CarryOver', root)}(const {R}& from, {R}& to) {{")
        for f in root.fields:
            t, nm = f.type, f.name
            k = t.kind
            if k in SCALARS or k == "enum":
                zero = "false" if k == "bool" else (f"{t.cls.cpp}{{}}" if k == "enum" else "0")
                out.append(f"  if (from.{nm} != {zero}) to.{nm} = from.{nm};")
            elif k == "DateTime":
                out.append(f"  to.{nm} = from.{nm};")
            elif k in ("string", "record", "tuple"):
                out.append(f"  if (from.{nm}) to.{nm} = from.{nm};")
            elif k in ("list", "array", "pairs"):
                out.append(f"  to.{nm}.insert(to.{nm}.end(), from.{nm}.begin(), from.{nm}.end());")
            elif k == "set":
                out.append(f"  to.{nm}.insert(from.{nm}.begin(), from.{nm}.end());")
            elif k == "map":
                out.append(f"  for (const auto& e : from.{nm}) {{\n    if (!to.{nm}.insert(e).second) ::Packets::ThrowDuplicateKey(::Packets::KeyText(e.first));\n  }}")
            else:
                raise SchemaError(f.where, f"type '{t!r}' cannot be a tree base member")
        out.append("  (void)from;\n  (void)to;\n}")
        for s_ in subs:
            if self.reusable(s_):
                out += self.reset_codec(s_)
        for s_ in subs:
            S = s_.cpp
            # Held by value everywhere but under the root, so only the root's
            # dispatch checks for a class the schema does not know.
            out.append(f"void {self.fn('WrOwn', s_)}(::Packets::WireWriter& w, const {S}& o) {{")
            out += self.write_fields(s_, "o", "  ")
            out.append("  (void)w;\n  (void)o;\n}")
            out.append(f"void {self.fn('RdOwn', s_)}(::Packets::WireReader& r, {S}& o) {{")
            out.append("  (void)o;\n  while (const uint32_t f = r.DecodeFieldHeader()) {\n    switch (f) {")
            out += self.read_switch_cases(s_, "o", "      ")
            out += ["      default:", "        r.SkipFieldValue();", "        break;", "    }", "  }"] + self.seal_flat(s_, "o", "  ") + ["}"]
            if self.has_kept(s_):
                out.append(f"void {self.fn('RdOwnOver', s_)}(::Packets::WireReader& r, {S}& o) {{")
                out += self.kept_cursors(s_, "o")
                out.append("  while (const uint32_t f = r.DecodeFieldHeader()) {\n    switch (f) {")
                out += self.read_switch_cases(s_, "o", "      ", cursors=True)
                out += ["      default:", "        r.SkipFieldValue();", "        break;", "    }", "  }"] + self.kept_trims(s_, "o") + self.seal_flat(s_, "o", "  ") + ["}"]
            tag = s_.tags[model]
            out.append(f"void {self.fn('WrTreeAs', s_)}(::Packets::WireWriter& w, const {S}& o) {{")
            out.append(f"  const auto sub = w.BeginSubMessageField<{tag}>();\n  {self.fn('WrOwn', s_)}(w, o);\n  w.EndSubMessage(sub);")
            out.append(f"  {self.fn('WrBase', root)}(w, o);\n}}")
        out.append(f"void {self.fn('WrTree', root)}(::Packets::WireWriter& w, const {R}& o) {{")
        out.append("  switch (o.ModelTypeId()) {")
        for s_ in subs:
            out.append(f"    case {self.T(s_)}:\n      if (typeid(o) != typeid({s_.cpp})) ::Packets::ThrowUnexpectedSubtype(::Packets::DemangledName(typeid(o)));")
            out.append(f"      {self.fn('WrTreeAs', s_)}(w, static_cast<const {s_.cpp}&>(o));\n      return;")
        out.append(f"    case {self.T(root)}:")
        out.append(f"      if (typeid(o) != typeid({R})) ::Packets::ThrowUnexpectedSubtype(::Packets::DemangledName(typeid(o)));")
        out.append(f"      {self.fn('WrBase', root)}(w, o);\n      return;")
        out.append(f"    default:\n      ::Packets::ThrowUnexpectedSubtype(QualifiedName(o.ModelTypeId()));\n  }}\n}}")
        make_root = f"std::make_unique<{R}>()" if root.creatable else f"(::Packets::ThrowCannotCreate(\"{root.name}\"), nullptr)"
        out.append(f"std::unique_ptr<{R}> {self.fn('RdTree', root)}(::Packets::WireReader& r, std::unique_ptr<{R}> o) {{")
        out.append("  while (const uint32_t f = r.DecodeFieldHeader()) {\n    switch (f) {")
        for s_ in subs:
            S = s_.cpp
            out.append(f"      case {s_.tags[model]}: {{")
            out.append(f"        if (o && o->ModelTypeId() != {self.T(s_)}) {{")
            out.append(f"          // A second, different subtype at one level: copying across siblings loses fields.")
            out.append(f"          if (o->ModelTypeId() != {self.T(root)}) ::Packets::ThrowInvalidCast(std::string(\"Unable to cast object of type '\") + QualifiedName(o->ModelTypeId()) + \"' to type '{s_.qname}'.\");")
            out.append(f"          auto n = std::make_unique<{S}>();\n          {self.fn('CarryOver', root)}(*o, *n);\n          o = std::move(n);\n        }}")
            out.append(f"        if (!o) o = std::make_unique<{S}>();")
            out.append(f"        const auto sub = r.BeginSubMessageRead();\n        {self.fn('RdOwn', s_)}(r, static_cast<{S}&>(*o));\n        r.EndSubMessageRead(sub);\n        break;\n      }}")
        out.append("      default:")
        out.append(f"        if (!o) o = {make_root};")
        out.append(f"        if (!{self.fn('RdBaseField', root)}(r, *o, f)) r.SkipFieldValue();\n        break;\n    }}\n  }}")
        out.append(f"  if (!o) o = {make_root};\n  return o;\n}}")
        for s_ in subs:
            S = s_.cpp
            others = [x for x in subs if x is not s_]
            cast = f"::Packets::ThrowInvalidCast(\"Unable to cast object of type '{root.qname}' to type '{s_.qname}'.\")"
            # into a held subtype object: base fields go straight in
            out.append(f"void {self.fn('RdInto', s_)}(::Packets::WireReader& r, {S}& o) {{")
            out.append("  while (const uint32_t f = r.DecodeFieldHeader()) {\n    switch (f) {")
            out.append(f"      case {s_.tags[model]}: {{\n        const auto sub = r.BeginSubMessageRead();\n        {self.fn('RdOwn', s_)}(r, o);\n        r.EndSubMessageRead(sub);\n        break;\n      }}")
            for x in others:
                out.append(f"      case {x.tags[model]}:\n        ::Packets::ThrowInvalidCast(\"Unable to cast object of type '{x.qname}' to type '{s_.qname}'.\");")
            out.append(f"      default:\n        if (!{self.fn('RdBaseField', root)}(r, o, f)) r.SkipFieldValue();\n        break;\n    }}\n  }}\n}}")
            # a new element: base fields before the tag carry over as the base writer would emit them;
            # over a kept element just made new, its first own part reads its kept lists over in place
            variants = [("RdFresh", "RdOwn")] + ([("RdFreshOver", "RdOwnOver")] if self.has_kept(s_) else [])
            for name, own in variants:
                out.append(f"void {self.fn(name, s_)}(::Packets::WireReader& r, {S}& out) {{")
                out.append(f"  ::Packets::LazyValue<{R}> before;\n  bool tagged = false;")
                out.append("  while (const uint32_t f = r.DecodeFieldHeader()) {\n    switch (f) {")
                out.append(f"      case {s_.tags[model]}: {{")
                if own == "RdOwn":
                    out.append(f"        if (!tagged) {{\n          tagged = true;\n          if (before) {self.fn('CarryOver', root)}(*before, out);\n        }}")
                    out.append(f"        const auto sub = r.BeginSubMessageRead();\n        {self.fn('RdOwn', s_)}(r, out);\n        r.EndSubMessageRead(sub);\n        break;\n      }}")
                else:
                    out.append(f"        const auto sub = r.BeginSubMessageRead();\n        if (tagged) {{\n          {self.fn('RdOwn', s_)}(r, out);\n        }} else {{")
                    out.append(f"          tagged = true;\n          if (before) {self.fn('CarryOver', root)}(*before, out);\n          {self.fn(own, s_)}(r, out);\n        }}")
                    out.append(f"        r.EndSubMessageRead(sub);\n        break;\n      }}")
                for x in others:
                    out.append(f"      case {x.tags[model]}:\n        ::Packets::ThrowInvalidCast(\"Unable to cast object of type '{x.qname}' to type '{s_.qname}'.\");")
                out.append("      default: {")
                out.append(f"        {R}& target = tagged ? static_cast<{R}&>(out) : (before ? *before : before.emplace());")
                out.append(f"        if (!{self.fn('RdBaseField', root)}(r, target, f)) r.SkipFieldValue();\n        break;\n      }}\n    }}\n  }}")
                out.append(f"  if (!tagged) {cast};\n}}")
        return out

    # --- plain records --------------------------------------------------------
    def record_codecs(self, c):
        X = c.cpp
        out = [f"void {self.fn('Wr', c)}(::Packets::WireWriter& w, const {X}& o) {{"]
        out += self.write_fields(c, "o", "  ")
        out.append("  (void)w;\n  (void)o;\n}")
        out.append(f"void {self.fn('Rd', c)}(::Packets::WireReader& r, {X}& o) {{")
        out.append("  (void)o;\n  while (const uint32_t f = r.DecodeFieldHeader()) {\n    switch (f) {")
        out += self.read_switch_cases(c, "o", "      ")
        out += ["      default:", "        r.SkipFieldValue();", "        break;", "    }", "  }"] + self.seal_flat(c, "o", "  ") + ["}"]
        if self.has_kept(c):
            # a kept object just made new: its kept lists are read over in place
            out.append(f"void {self.fn('RdOver', c)}(::Packets::WireReader& r, {X}& o) {{")
            out += self.kept_cursors(c, "o")
            out.append("  while (const uint32_t f = r.DecodeFieldHeader()) {\n    switch (f) {")
            out += self.read_switch_cases(c, "o", "      ", cursors=True)
            out += ["      default:", "        r.SkipFieldValue();", "        break;", "    }", "  }"] + self.kept_trims(c, "o") + self.seal_flat(c, "o", "  ") + ["}"]
        if self.reusable(c):
            out += self.reset_codec(c)
        return out

    # --- packets --------------------------------------------------------------
    def packet_codecs(self, c):
        X = c.cpp
        out = [f"void {self.fn('WrOwn', c)}(::Packets::WireWriter& w, const {X}& o) {{"]
        out.append(f"  if (typeid(o) != typeid({X})) ::Packets::ThrowUnexpectedSubtype(::Packets::DemangledName(typeid(o)));")
        out += self.write_fields(c, "o", "  ")
        out.append("  (void)w;\n}")
        out.append(f"void {self.fn('RdOwn', c)}(::Packets::WireReader& r, {X}& o) {{")
        out.append("  (void)o;\n  while (const uint32_t f = r.DecodeFieldHeader()) {\n    switch (f) {")
        out += self.read_switch_cases(c, "o", "      ")
        out += ["      default:", "        r.SkipFieldValue();", "        break;", "    }", "  }"] + self.seal_flat(c, "o", "  ") + ["}"]
        return out

    def envelope(self, model):
        s = self.s
        root = next((c for c in s.classes if c.kind == "packetroot" and model in c.keys), None)
        if root is None:
            return []
        P = root.cpp
        bases = [c for c in s.classes if c.kind == "packetbase" and model in c.keys]
        packets = [c for c in s.classes if c.kind == "packet" and model in c.keys]
        direct = sorted([c for c in packets if c.base is root], key=lambda c: c.tags[model])
        out = []
        # levels of the two packet bases
        for b in bases:
            B = b.cpp
            kids = sorted([c for c in packets if c.base is b], key=lambda c: c.tags[model])
            out.append(f"void WrLevel_{b.ident}(::Packets::WireWriter& w, const {B}& o) {{")
            out.append("  switch (o.ModelTypeId()) {")
            for k in kids:
                out.append(f"    case {self.T(k)}: {{")
                out.append(f"      const auto sub = w.BeginSubMessageField<{k.tags[model]}>();\n      {self.fn('WrOwn', k)}(w, static_cast<const {k.cpp}&>(o));\n      w.EndSubMessage(sub);\n      break;\n    }}")
            out.append(f"    case {self.T(b)}:\n      if (typeid(o) != typeid({B})) ::Packets::ThrowUnexpectedSubtype(::Packets::DemangledName(typeid(o)));\n      break;")
            out.append("    default:\n      ::Packets::ThrowUnexpectedSubtype(QualifiedName(o.ModelTypeId()));\n  }")
            out += self.write_fields(b, "o", "  ")
            out.append("}")
            out.append(f"std::unique_ptr<{P}> RdLevel_{b.ident}(::Packets::WireReader& r, std::unique_ptr<{P}> o) {{")
            out.append("  while (const uint32_t f = r.DecodeFieldHeader()) {\n    switch (f) {")
            for fld in b.fields:
                out.append(f"      case {fld.number}: {{\n        if (!o) ::Packets::ThrowCannotCreate(\"{b.name}\");\n        auto& x = static_cast<{B}&>(*o);")
                out += self.read_value_into(fld.type, f"x.{fld.name}", "        ", b)
                out.append("        break;\n      }")
            for k in kids:
                out.append(f"      case {k.tags[model]}: {{")
                out.append(f"        if (o && o->ModelTypeId() != {self.T(k)}) {{")
                out.append(f"          if (o->ModelTypeId() != {self.T(b)}) ::Packets::ThrowCannotCreate(\"{k.name}\");")
                out.append(f"          auto n = std::make_unique<{k.cpp}>();")
                for fld in b.fields:
                    out.append(f"          n->{fld.name} = static_cast<const {B}&>(*o).{fld.name};")
                out.append("          o = std::move(n);\n        }")
                out.append(f"        if (!o) o = std::make_unique<{k.cpp}>();")
                out.append(f"        const auto sub = r.BeginSubMessageRead();\n        {self.fn('RdOwn', k)}(r, static_cast<{k.cpp}&>(*o));\n        r.EndSubMessageRead(sub);\n        break;\n      }}")
            out.append(f"      default:\n        if (!o) ::Packets::ThrowCannotCreate(\"{b.name}\");\n        r.SkipFieldValue();\n        break;\n    }}\n  }}")
            out.append(f"  if (!o) ::Packets::ThrowCannotCreate(\"{b.name}\");\n  return o;\n}}")
        # root writer
        out.append(f"void WrEnv(::Packets::WireWriter& w, const {P}& p) {{")
        out.append("  switch (p.ModelTypeId()) {")
        for b in bases:
            kids = [c for c in packets if c.base is b]
            for k in kids:
                out.append(f"    case {self.T(k)}:")
            out.append(f"    case {self.T(b)}: {{")
            out.append(f"      const auto sub = w.BeginSubMessageField<{b.tags[model]}>();\n      WrLevel_{b.ident}(w, static_cast<const {b.cpp}&>(p));\n      w.EndSubMessage(sub);\n      return;\n    }}")
        for k in direct:
            out.append(f"    case {self.T(k)}: {{")
            out.append(f"      const auto sub = w.BeginSubMessageField<{k.tags[model]}>();\n      {self.fn('WrOwn', k)}(w, static_cast<const {k.cpp}&>(p));\n      w.EndSubMessage(sub);\n      return;\n    }}")
        out.append(f"    case {self.T(root)}:\n      if (typeid(p) != typeid({P})) ::Packets::ThrowUnexpectedSubtype(::Packets::DemangledName(typeid(p)));\n      return;")
        out.append("    default:\n      ::Packets::ThrowUnexpectedSubtype(QualifiedName(p.ModelTypeId()));\n  }\n}")
        # the model's entry point takes only the exact classes it lists
        out.append(f"bool IsExactPacketClass(const {P}& p) {{")
        out.append("  switch (p.ModelTypeId()) {")
        for c in [root] + bases + packets:
            out.append(f"    case {self.T(c)}:\n      return typeid(p) == typeid({c.cpp});")
        out.append("    default:\n      return false;\n  }\n}")
        # root reader
        out.append(f"std::unique_ptr<{P}> RdEnv(::Packets::WireReader& r, std::unique_ptr<{P}> o) {{")
        out.append("  while (const uint32_t f = r.DecodeFieldHeader()) {\n    switch (f) {")
        for b in bases:
            out.append(f"      case {b.tags[model]}: {{")
            out.append(f"        if (o && !IsA(o->ModelTypeId(), {self.T(b)})) ::Packets::ThrowCannotCreate(\"{b.name}\");")
            out.append(f"        const auto sub = r.BeginSubMessageRead();\n        o = RdLevel_{b.ident}(r, std::move(o));\n        r.EndSubMessageRead(sub);\n        break;\n      }}")
        for k in direct:
            out.append(f"      case {k.tags[model]}: {{")
            out.append(f"        if (o && o->ModelTypeId() != {self.T(k)}) {{")
            out.append(f"          if (o->ModelTypeId() != {self.T(root)}) ::Packets::ThrowCannotCreate(\"{k.name}\");")
            out.append("          o.reset();\n        }")
            out.append(f"        if (!o) o = std::make_unique<{k.cpp}>();")
            out.append(f"        const auto sub = r.BeginSubMessageRead();\n        {self.fn('RdOwn', k)}(r, static_cast<{k.cpp}&>(*o));\n        r.EndSubMessageRead(sub);\n        break;\n      }}")
        out.append(f"      default:\n        if (!o) o = std::make_unique<{P}>();\n        r.SkipFieldValue();\n        break;\n    }}\n  }}")
        out.append(f"  if (!o) o = std::make_unique<{P}>();\n  return o;\n}}")
        return out

    # --- keyed dispatch -------------------------------------------------------
    def object_arg(self, c, writing):
        """Checks a ModelValue against class c and names its pointer."""
        R = c.tree_root().cpp if c.polymorphic() and c.kind == "record" else (
            "::PellowBase::PacketBase" if c.kind in ("packet", "packetbase", "packetroot") else c.cpp)
        lines = [f"      if (v.GetKind() != ::Packets::ModelValue::Kind::Object || !IsA(static_cast<TypeId>(v.Type()), {self.T(c)})) ::Packets::ThrowInvalidCast(\"Value is not a {c.name}\");"]
        return R, lines

    def dispatch(self, model, cls):
        s = self.s
        keyed = sorted([c for c in s.classes if model in c.keys], key=lambda c: c.keys[model])
        # boxed: the readers of the boxed keys (enumerations and pairs), one function each
        ser, des, boxed = [], [], []
        for c in keyed:
            key = c.keys[model]
            k = c.kind
            ser.append(f"    case {key}: {{  // {c.name}")
            des.append(f"    case {key}: {{  // {c.name}")
            if k in ("record", "packet", "packetbase", "packetroot"):
                R, chk = self.object_arg(c, True)
                ser += chk
                ser.append(f"      const auto& o = static_cast<const {c.cpp}&>(*static_cast<const {R}*>(v.Raw()));")
                des.append(f"      if (!v.IsNull()) {{")
                des += ["  " + x for x in chk]
                des.append("        if (!v.IsOwned()) ::Packets::ThrowArgument(\"Deserialize needs an owned value\");\n      }")
                if k == "record" and c.is_tree() and c.base is None:
                    ser.append(f"      {self.fn('WrTree', c)}(w, o);")
                    des.append(f"      std::unique_ptr<{c.cpp}> p(v.IsNull() ? nullptr : static_cast<{c.cpp}*>(v.ReleaseRaw()));")
                    des.append(f"      return Own({self.fn('RdTree', c)}(r, std::move(p)));")
                elif k == "record" and c.is_tree():
                    root = c.tree_root()
                    ser.append(f"      {self.fn('WrOwn', c)}(w, o);")
                    des.append(f"      std::unique_ptr<{c.cpp}> p(v.IsNull() ? new {c.cpp}() : static_cast<{c.cpp}*>(static_cast<{root.cpp}*>(v.ReleaseRaw())));")
                    des.append(f"      {self.fn('RdOwn', c)}(r, *p);\n      return Own(std::move(p));")
                elif k == "record":
                    if c.external:
                        ser.append("      (void)o;")
                        if c.creatable:
                            des.append(f"      std::unique_ptr<{c.cpp}> p(v.IsNull() ? new {c.cpp}() : static_cast<{c.cpp}*>(v.ReleaseRaw()));")
                        else:
                            des.append(f"      if (v.IsNull()) ::Packets::ThrowCannotCreate(\"{c.name}\");")
                            des.append(f"      std::unique_ptr<{c.cpp}> p(static_cast<{c.cpp}*>(v.ReleaseRaw()));")
                        des.append("      while (r.DecodeFieldHeader() != 0) r.SkipFieldValue();\n      return Own(std::move(p));")
                    else:
                        ser.append(f"      {self.fn('Wr', c)}(w, o);")
                        if not c.creatable:
                            des.append(f"      if (v.IsNull()) ::Packets::ThrowCannotCreate(\"{c.name}\");")
                            des.append(f"      std::unique_ptr<{c.cpp}> p(static_cast<{c.cpp}*>(v.ReleaseRaw()));")
                        else:
                            des.append(f"      std::unique_ptr<{c.cpp}> p(v.IsNull() ? new {c.cpp}() : static_cast<{c.cpp}*>(v.ReleaseRaw()));")
                        des.append(f"      {self.fn('Rd', c)}(r, *p);\n      return Own(std::move(p));")
                elif k == "packetroot":
                    ser.append("      WrEnv(w, o);")
                    des.append(f"      std::unique_ptr<{c.cpp}> p(v.IsNull() ? nullptr : static_cast<{c.cpp}*>(v.ReleaseRaw()));")
                    des.append("      return Own(RdEnv(r, std::move(p)));")
                elif k == "packetbase":
                    ser.append(f"      WrLevel_{c.ident}(w, o);")
                    des.append(f"      std::unique_ptr<::PellowBase::PacketBase> p(v.IsNull() ? nullptr : static_cast<::PellowBase::PacketBase*>(v.ReleaseRaw()));")
                    des.append(f"      return Own(RdLevel_{c.ident}(r, std::move(p)));")
                else:
                    ser.append(f"      {self.fn('WrOwn', c)}(w, o);")
                    des.append(f"      std::unique_ptr<{c.cpp}> p(v.IsNull() ? new {c.cpp}() : static_cast<{c.cpp}*>(static_cast<::PellowBase::PacketBase*>(v.ReleaseRaw())));")
                    des.append(f"      {self.fn('RdOwn', c)}(r, *p);\n      return Own(std::move(p));")
            elif k == "enum":
                w = c.width
                chk = f"      if (v.GetKind() != ::Packets::ModelValue::Kind::Enum || v.Width() != {w}) ::Packets::ThrowInvalidCast(\"Value is not a {w}-bit enum\");"
                ser.append(chk)
                ser.append(f"      w.EncodeFieldHeader(1, {WT}Varint);\n      w.EncodeInt32(v.EnumValue());")
                des.append(f"      return _{key}(std::move(v), r);")
                boxed.append(f"::Packets::ModelValue {cls}::_{key}(::Packets::ModelValue v, ::Packets::WireReader& r) const {{  // {c.name}")
                boxed.append(f"  using namespace ::{self.ns};\n  (void)v;")
                boxed.append("  int32_t value = 0;")
                boxed.append("  while (const uint32_t f = r.DecodeFieldHeader()) {")
                rd = "r.DecodeEnum16()" if w == 16 else "r.DecodeInt32()"
                boxed.append(f"    if (f == 1) value = {rd};\n    else r.SkipFieldValue();\n  }}")
                boxed.append(f"  return ::Packets::ModelValue::MakeEnum(static_cast<uint16_t>({self.T(c)}), {w}, value);\n}}\n")
            elif k == "entry":
                pt = cpp_entry_pair(c.pair_type)
                chk = f"      if (v.GetKind() != ::Packets::ModelValue::Kind::Pair || v.Type() != static_cast<uint16_t>({self.T(c)})) ::Packets::ThrowInvalidCast(\"Value is not a {c.name}\");"
                ser.append(chk)
                ser.append(f"      const auto& e = *static_cast<const {pt}*>(v.Raw());")
                ser += self.write_entry_body(c.pair_type, "e.first", "e.second", "      ", c)
                des.append(f"      return _{key}(std::move(v), r);")
                boxed.append(f"::Packets::ModelValue {cls}::_{key}(::Packets::ModelValue v, ::Packets::WireReader& r) const {{  // {c.name}")
                boxed.append(f"  using namespace ::{self.ns};\n  if (!v.IsNull()) {{\n" + chk[2:] + "\n  }")
                boxed.append(f"  {pt} start = v.IsNull() ? {pt}{{}} : *static_cast<const {pt}*>(v.Raw());")
                boxed.append("  auto& k = start.first;\n  auto& val = start.second;")
                boxed.append("  while (const uint32_t ef = r.DecodeFieldHeader()) {\n    switch (ef) {\n      case 1:")
                boxed.append(f"        k = {read_scalar_expr(c.pair_type.args[0])};\n        break;\n      case 2:")
                boxed += [x[4:] if x.startswith("    ") else x for x in "\n".join(self.read_value_into(c.pair_type.args[1], "val", "            ", c)).split("\n")]
                boxed.append("        break;\n      default:\n        r.SkipFieldValue();\n        break;\n    }\n  }")
                boxed.append("  return Pair(std::move(start.first), std::move(start.second));\n}\n")
            elif k == "tuple":
                chk = "      if (v.GetKind() != ::Packets::ModelValue::Kind::Tuple) ::Packets::ThrowInvalidCast(\"Value is not a time-count tuple\");"
                ser.append(chk)
                ser.append("      ::Packets::WrTimeCount(w, *static_cast<const ::Packets::TimeCount*>(v.Raw()));")
                des.append("      if (!v.IsNull()) {\n  " + chk + "\n      }")
                des.append("      ::Packets::TimeCount start = v.IsNull() ? ::Packets::TimeCount{} : *static_cast<const ::Packets::TimeCount*>(v.Raw());")
                des.append("      return Tuple(::Packets::RdTimeCount(r, start));")
            ser.append("      return;\n    }")
            des.append("    }")
        return ser, des, boxed

    # --- types header ---------------------------------------------------------
    def ordered_structs(self):
        """Struct classes in an order where every by-value dependency comes first."""
        todo = [c for c in self.s.classes if c.kind in ("record", "packetroot", "packetbase", "packet") and not c.external]
        by = {c.name: c for c in todo}
        done, order, visiting = set(), [], set()

        def visit(c):
            if c.name in done:
                return
            if c.name in visiting:
                raise SchemaError(c.where, f"'{c.name}' contains itself by value")
            visiting.add(c.name)
            deps = set()
            if c.base is not None:
                deps.add(c.base.name)
            for f in c.fields:
                deps_of_type(f.type, deps)
            for d in sorted(deps):
                if d in by:
                    visit(by[d])
            visiting.discard(c.name)
            done.add(c.name)
            order.append(c)

        for c in todo:
            visit(c)
        return order

    def ns_open(self, ns):
        return f"namespace {ns} {{" if ns else ""

    def ns_close(self, ns):
        return f"}}  // namespace {ns}" if ns else ""

    def root_of(self, c):
        if c.kind in ("packetroot", "packetbase", "packet"):
            return self.s.by_name.get("PacketBase")
        return c.tree_root()

    def struct_decl(self, c):
        out = []
        X = c.name
        poly = c.polymorphic()
        root = self.root_of(c) if poly else None
        is_root = poly and root is c
        base = f" : public {c.base.cpp}" if c.base is not None else ""
        out.append(f"struct {X}{base} {{")
        has_packet = any(self.has_packet_member(f.type) for f in c.fields)
        # constructors
        if c.kind == "packetroot":
            out.append(f"  {X}() = default;\n  explicit {X}(int32_t packetId) : PacketId(packetId) {{}}")
        elif c.kind == "packetbase":
            out.append(f"  explicit {X}(int32_t packetId) : {c.base.cpp}(packetId) {{}}")
        elif c.kind == "packet":
            e = id_enum_of(self.s, c)
            model = next((m for m in self.s.model_order if m in c.keys), None)
            out.append(f"  static constexpr ::{e.qname} kId = ::{e.qname}::{id_member_name(c)};")
            out.append(f"  static constexpr ::{self.ns}::PacketModel kModel = ::{self.ns}::PacketModel::{packet_model_name(model) if model else 'None'};")
            call = f"{c.base.cpp}(static_cast<int32_t>(kId))"
            if c.inits:
                out.append(f"  {X}();")
            else:
                out.append(f"  {X}() : {call} {{}}")
        else:
            out.append(f"  {X}();" if c.inits else f"  {X}() = default;")
        if is_root:
            out.append(f"  virtual ~{X}() = default;")
        if is_root or has_packet:
            if has_packet:
                out.append(f"  {X}(const {X}& other);\n  {X}& operator=(const {X}& other);")
            else:
                out.append(f"  {X}(const {X}&) = default;\n  {X}& operator=(const {X}&) = default;")
            out.append(f"  {X}({X}&&) = default;\n  {X}& operator=({X}&&) = default;")
        if poly:
            ov = " override" if not is_root else ""
            virt = "virtual " if is_root else ""
            out.append(f"  {virt}::{self.ns}::TypeId ModelTypeId() const{ov} {{ return {self.T(c)}; }}")
            out.append(f"  {virt}std::unique_ptr<{root.cpp}> ModelClone() const{ov};")
            out.append(f"  {virt}bool ModelEquals(const {root.cpp}& other) const{ov};")
            if is_root:
                out.append(f"  friend bool operator==(const {X}& a, const {X}& b) {{ return a.ModelEquals(b); }}")
        else:
            out.append(f"  friend bool operator==(const {X}& a, const {X}& b);")
        for h in c.helpers:
            out.append(f"  {h.rstrip(';')};")
        if c.kind == "packetroot":
            out.append("  int32_t PacketId = 0;")
        for f in c.fields:
            out.append(f"  {cpp_member(f.type)} {f.name}{member_init(f.type)};")
        out.append("};")
        out.append(f"void PrintValue(std::string& out, const {X}& value);")
        out.append(f"std::string ToString(const {X}& value);")
        return out

    def has_packet_member(self, t):
        return t.kind == "packet" or any(self.has_packet_member(a) for a in t.args)

    # --- headers ----------------------------------------------------------------
    def fwd_header(self):
        """The model's names: the type ids, the traits template, and a declaration
        of every class and enum. Client headers that only name a model type include it."""
        s = self.s
        o = [GEN_NOTE, "#pragma once", "#include <cstdint>", ""]
        o.append(f"namespace {self.ns} {{")
        o.append("enum class TypeId : uint16_t {\n  None = 0,")
        for c in self.type_classes:
            o.append(f"  {c.ident} = {self.tid[c.name]},")
        o.append("};")
        o.append(f"inline constexpr int TypeCount = {len(self.type_classes) + 1};")
        o.append("inline constexpr TypeId Parents[TypeCount] = {\n  TypeId::None,")
        for c in self.type_classes:
            p = c.base
            o.append(f"  {('TypeId::' + p.ident) if p is not None else 'TypeId::None'},")
        o.append("};")
        o.append("constexpr bool IsA(TypeId type, TypeId base) {\n  while (type != TypeId::None) {\n    if (type == base) return true;\n    type = Parents[static_cast<int>(type)];\n  }\n  return false;\n}")
        o.append("// The qualified C++ name of a model class.\nconst char* QualifiedName(TypeId type);")
        o.append("// A developer-only packet class (marked dev), which release builds refuse to send.\nbool IsDevOnly(TypeId type);")
        o.append("template <class T>\nstruct Traits {\n  static constexpr bool Known = false;\n};")
        o.append("// The model whose serializer encodes a packet class (None: no model does).")
        o.append("enum class PacketModel : uint8_t {\n  None = 0,")
        for i, m in enumerate(s.model_order, 1):
            o.append(f"  {packet_model_name(m)} = {i},")
        o.append("};")
        o.append(f"}}  // namespace {self.ns}\n")
        for c in s.classes:
            if c.kind in ("record", "packetroot", "packetbase", "packet") and not c.external:
                o.append(f"namespace {c.ns} {{ struct {c.name}; }}" if c.ns else f"struct {c.name};")
        for c in s.classes:
            if c.kind == "enum":
                decl = f"enum class {c.name} : {'int16_t' if c.width == 16 else 'int32_t'};"
                o.append(f"namespace {c.ns} {{ {decl} }}" if c.ns else decl)
        for e in s.id_enums.values():
            decl = f"enum class {e.name} : int32_t;"
            o.append(f"namespace {e.ns} {{ {decl} }}" if e.ns else decl)
        return "\n".join(o) + "\n"

    def umbrella_header(self):
        s = self.s
        o = [GEN_NOTE, "// The whole model: every family header. The serializers, the samples and the",
             "// tests include it; client code includes the families it uses.", "#pragma once",
             f'#include "{self.U}Fwd.h"']
        for fam in s.family_order:
            o.append(f'#include "{family_header_name(s, fam)}"')
        return "\n".join(o) + "\n"

    def family_header(self, fam):
        """The definitions of one family's classes, after the families they use."""
        s = self.s
        core = fam == os.path.abspath(s.file)
        mine = [c for c in s.classes if c.family == fam]
        deps = family_deps(s, fam)
        enums_only = not core and all(c.kind == "enum" for c in mine)
        o = [GEN_NOTE, f"// The classes of {os.path.basename(fam)}.", "#pragma once"]
        if enums_only:
            o += ["#include <cstdint>", "#include <string>", ""]
        else:
            o += ["#include <cstdint>", "#include <map>", "#include <memory>", "#include <optional>", "#include <set>",
                  "#include <string>", "#include <tuple>", "#include <utility>", "#include <vector>", "",
                  '#include "engine/core/DateTime.h"', '#include "packets/model/ModelSupport.h"', '#include "packets/model/ModelValue.h"',
                  '#include "packets/model/PolyValue.h"', '#include "packets/model/FlatMap.h"']
        o.append(f'#include "{self.U}Fwd.h"')
        for d in s.family_order:
            if d in deps:
                o.append(f'#include "{family_header_name(s, d)}"')
        if core:
            for inc in s.includes:
                o.append(f'#include "{inc}"')
        for c in mine:
            if c.external and f'#include "{c.external}"' not in o:
                o.append(f'#include "{c.external}"')
        o.append("")
        for c in mine:
            if c.kind == "enum":
                o.append(self.ns_open(c.ns))
                o.append(f"enum class {c.name} : {'int16_t' if c.width == 16 else 'int32_t'} {{")
                for (n, v, _) in c.values:
                    o.append(f"  {n} = {v},")
                o.append("};")
                o.append(f"// The member's name, or the number for an unnamed value.\nstd::string ToString({c.name} value);")
                o.append(f"void PrintValue(std::string& out, {c.name} value);")
                o.append(self.ns_close(c.ns))
        if core:
            for e in s.id_enums.values():
                o.append(self.ns_open(e.ns))
                o.append(f"enum class {e.name} : int32_t {{")
                members = [(n, v) for (n, v, b, w) in e.members]
                for c in s.classes:
                    if c.kind == "packet" and id_enum_of(s, c) is e:
                        members.append((id_member_name(c), c.id))
                for n, v in sorted(members, key=lambda x: (x[1], x[0])):
                    o.append(f"  {n} = {v},")
                o.append("};")
                o.append(self.ns_close(e.ns))
        o.append("")
        for c in self.ordered_structs():
            if c.family != fam:
                continue
            o.append(self.ns_open(c.ns))
            o += self.struct_decl(c)
            o.append(self.ns_close(c.ns))
            o.append("")
        # traits
        o.append(f"namespace {self.ns} {{")
        for c in self.type_classes:
            if c.family != fam:
                continue
            if c.kind in ("record", "packetroot", "packetbase", "packet"):
                poly = c.polymorphic()
                root = self.root_of(c) if poly else c
                o.append(f"template <>\nstruct Traits<{c.cpp}> {{\n  static constexpr bool Known = true;\n  static constexpr bool Object = true;"
                         f"\n  static constexpr bool Polymorphic = {'true' if poly else 'false'};\n  static constexpr TypeId Type = {self.T(c)};\n  using Root = {root.cpp};\n}};")
            elif c.kind == "enum":
                o.append(f"template <>\nstruct Traits<{c.cpp}> {{\n  static constexpr bool Known = true;\n  static constexpr bool Object = false;\n  static constexpr bool Enum = true;"
                         f"\n  static constexpr int Width = {c.width};\n  static constexpr TypeId Type = {self.T(c)};\n}};")
            elif c.kind == "entry":
                o.append(f"template <>\nstruct Traits<{cpp_entry_pair(c.pair_type)}> {{\n  static constexpr bool Known = true;\n  static constexpr bool Object = false;\n  static constexpr bool Enum = false;"
                         f"\n  static constexpr TypeId Type = {self.T(c)};\n}};")
            elif c.kind == "tuple":
                o.append(f"template <>\nstruct Traits<::Packets::TimeCount> {{\n  static constexpr bool Known = true;\n  static constexpr bool Object = false;\n  static constexpr bool Enum = false;"
                         f"\n  static constexpr TypeId Type = {self.T(c)};\n}};")
        if core:
            o.append(MODEL_VALUE_HELPERS)
        o.append(f"}}  // namespace {self.ns}")
        return "\n".join(x for x in o if x is not None) + "\n"

    # --- types source ---------------------------------------------------------
    def fields_equal(self, c, a, b):
        parts = [f"::Packets::DeepEqual({a}.{f.name}, {b}.{f.name})" for f in c.fields]
        if c.kind == "packetroot":
            parts.append(f"{a}.PacketId == {b}.PacketId")
        return parts

    def all_fields(self, c):
        chain = []
        x = c
        while x is not None:
            chain.append(x)
            x = x.base
        return chain

    def init_stmt(self, c, fname, val, where):
        f = next(f for x in self.all_fields(c) for f in x.fields if f.name == fname)
        t = f.type
        if val == "empty":
            if t.kind not in ("list", "array", "set", "map", "pairs"):
                raise SchemaError(where, f"init {fname}=empty needs a collection")
            return f"  {fname}.clear();"
        if val == "utc_now":
            if t.kind != "DateTime":
                raise SchemaError(where, f"init {fname}=utc_now needs a DateTime")
            return f"  {fname} = ::Engine::DateTime::UtcNow();"
        if val == "now":
            if t.kind != "DateTime":
                raise SchemaError(where, f"init {fname}=now needs a DateTime")
            return f"  {fname} = ::Engine::DateTime::Now();"
        if t.kind in SCALARS:
            return f"  {fname} = {val};"
        if t.kind == "enum":
            if re.fullmatch(r"-?\d+", val):
                return f"  {fname} = static_cast<{t.cls.cpp}>({val});"
            if not any(n == val for (n, _, _) in t.cls.values):
                raise SchemaError(where, f"'{val}' is no member of {t.cls.name}")
            return f"  {fname} = {t.cls.cpp}::{val};"
        if t.kind == "string":
            return f"  {fname} = std::string({val});"
        raise SchemaError(where, f"cannot init {fname} with '{val}'")

    def types_source(self, header):
        s = self.s
        o = ["// Generated by packets/gen/packetgen.py from the schema; do not edit.", f'#include "{header}"', "",
             "#include <typeinfo>", ""]
        o.append(f"namespace {self.ns} {{\nconst char* QualifiedName(TypeId type) {{\n  static constexpr const char* Names[TypeCount] = {{\n    \"\",")
        for c in self.type_classes:
            o.append(f"    \"{c.qname}\",")
        o.append("  };\n  const auto i = static_cast<int>(type);\n  return i > 0 && i < TypeCount ? Names[i] : \"\";\n}")
        devs = [c for c in self.type_classes if c.dev]
        o.append("bool IsDevOnly(TypeId type) {")
        if devs:
            o.append("  switch (type) {")
            o += [f"    case {self.T(c)}:" for c in devs]
            o.append("      return true;\n    default:\n      return false;\n  }\n}")
        else:
            o.append("  (void)type;\n  return false;\n}")
        o.append(f"}}  // namespace {self.ns}\n")
        for c in s.classes:
            if c.kind == "enum":
                o.append(self.ns_open(c.ns))
                o.append(f"std::string ToString({c.name} value) {{\n  switch (static_cast<int32_t>(value)) {{")
                seen = set()
                for (n, v, _) in c.values:
                    if v in seen:
                        continue
                    seen.add(v)
                    o.append(f"    case {v}: return \"{n}\";")
                o.append("    default: return std::to_string(static_cast<int32_t>(value));\n  }\n}")
                o.append(f"void PrintValue(std::string& out, {c.name} value) {{ out += ToString(value); }}")
                o.append(self.ns_close(c.ns))
        for c in self.ordered_structs():
            X = c.name
            o.append(self.ns_open(c.ns))
            if c.inits:
                if c.kind == "packet":
                    o.append(f"{X}::{X}() : {c.base.cpp}(static_cast<int32_t>(kId)) {{")
                else:
                    o.append(f"{X}::{X}() {{")
                for (fname, val, where) in c.inits:
                    o.append(self.init_stmt(c, fname, val, where))
                o.append("}")
            if any(self.has_packet_member(f.type) for f in c.fields):
                init = [f"{c.base.cpp}(other)"] if c.base is not None else []
                for f in c.fields:
                    if self.has_packet_member(f.type):
                        init.append(f"{f.name}(::Packets::DeepCopy(other.{f.name}))")
                    else:
                        init.append(f"{f.name}(other.{f.name})")
                o.append(f"{X}::{X}(const {X}& other) : {', '.join(init)} {{}}")
                o.append(f"{X}& {X}::operator=(const {X}& other) {{\n  if (this != &other) {{\n    {X} copy(other);\n    *this = std::move(copy);\n  }}\n  return *this;\n}}")
            if c.polymorphic():
                root = self.root_of(c)
                o.append(f"std::unique_ptr<{root.cpp}> {X}::ModelClone() const {{ return std::make_unique<{X}>(*this); }}")
                parts = []
                for x in self.all_fields(c):
                    parts += self.fields_equal(x, "(*this)", "o")
                o.append(f"bool {X}::ModelEquals(const {root.cpp}& other) const {{\n  if (typeid(other) != typeid(*this)) return false;")
                o.append(f"  const auto& o = static_cast<const {X}&>(other);\n  (void)o;\n  return {' && '.join(parts) if parts else 'true'};\n}}")
            else:
                parts = self.fields_equal(c, "a", "b")
                o.append(f"bool operator==(const {X}& a, const {X}& b) {{\n  (void)a;\n  (void)b;\n  return {' && '.join(parts) if parts else 'true'};\n}}")
            # printer
            o.append(f"void PrintValue(std::string& out, const {X}& value) {{\n  using ::Packets::PrintValue;\n  (void)value;")
            if c.polymorphic() and c.children or (c.kind in ("packetroot", "packetbase")):
                kids = [k for k in s.classes if k.base is c or (c.kind == "packetroot" and k.kind == "packet" and k.base is not None and k.base.base is c)]
                if kids:
                    o.append("  switch (value.ModelTypeId()) {")
                    for k in kids:
                        o.append(f"    case {self.T(k)}:\n      PrintValue(out, static_cast<const {k.cpp}&>(value));\n      return;")
                    o.append("    default:\n      break;\n  }")
            o.append(f"  out += \"{X}{{\";")
            first = True
            for x in reversed(self.all_fields(c)):
                if x.kind == "packetroot":
                    o.append(f"  out += \"{'' if first else ', '}PacketId: \";\n  PrintValue(out, value.PacketId);")
                    first = False
                for f in x.fields:
                    o.append(f"  out += \"{'' if first else ', '}{f.name}: \";")
                    first = False
                    if f.secret:
                        if f.type.kind == "string":
                            o.append(f"  if (value.{f.name}) out += ::Packets::Redacted;\n  else out += \"null\";")
                        else:
                            o.append("  out += ::Packets::Redacted;")
                    else:
                        o.append(f"  PrintValue(out, value.{f.name});")
            o.append("  out += '}';\n}")
            o.append(f"std::string ToString(const {X}& value) {{\n  std::string out;\n  PrintValue(out, value);\n  return out;\n}}")
            o.append(self.ns_close(c.ns))
        return "\n".join(o) + "\n"

    # --- serializer -----------------------------------------------------------
    def serializer(self, model, core_header, types_header):
        s = self.s
        m = s.models[model]
        ns, cls = m.cls_name.rsplit("::", 1) if "::" in m.cls_name else ("", m.cls_name)
        has_env = any(c.kind == "packetroot" and model in c.keys for c in s.classes)
        size = m.size if m.size is not None else (max(c.keys[model] for c in s.classes if model in c.keys) + 1)
        h = ["// Generated by packets/gen/packetgen.py from the schema; do not edit.", "#pragma once",
             "#include <array>", "#include <cstddef>", "#include <memory>", "#include <span>", "#include <typeinfo>", "#include <vector>", "",
             f'#include "{core_header}"', '#include "packets/wire/WireReader.h"', '#include "packets/wire/WireWriter.h"', ""]
        h.append(self.ns_open(ns))
        h.append(f"""// The {model} model: stateless, so one object serves encoding and decoding on two
// threads at once. Keys never travel; they name the model's types in this process.
class {cls} {{
 public:
  static constexpr int32_t KeyCount = {size};
""")
        if has_env:
            h.append("""  // Appends the body of a packet; on failure the buffer is left as it was.
  void Serialize(std::vector<std::byte>& buffer, const ::PellowBase::PacketBase& packet) const;
  // A body as the packet of its concrete class; a failure hands back nothing.
  std::unique_ptr<::PellowBase::PacketBase> Deserialize(std::span<const std::byte> body) const;
""")
        boxed_keys = sorted((c.keys[model], c.name) for c in s.classes if model in c.keys and c.kind in ("enum", "entry"))
        known_count = sum(1 for c in s.classes if model in c.keys)
        h.append(f"""  // Every type of the model with the key of its root, in key order (key 0
  // first); written once before first use, then only read.
  struct KnownType {{
    ::{self.ns}::TypeId type;
    int16_t rootKey;
  }};
  static constexpr size_t KnownTypeCount = {known_count};
  static const std::array<KnownType, KnownTypeCount> knownTypes;

""")
        pkts_h = [c for c in s.classes if c.kind == "packet" and model in c.keys]
        if pkts_h:
            h.append("""  // Each packet class's own message, as the envelope writes and reads it inside
  // the nested message under the class's inclusion tag (the caller opens and
  // closes it). Write refuses an object whose class is not exactly the
  // overload's; Read fills the packet given, or a new one, and returns it.""")
            for c in pkts_h:
                h.append(f"  static void Write(const {c.cpp}& packet, ::Packets::WireWriter& writer);")
                h.append(f"  static std::unique_ptr<{c.cpp}> Read(std::unique_ptr<{c.cpp}> packet, ::Packets::WireReader& reader);")
            h.append("")
        h.append(f"""  // The root key of an exact class, or -1 for a class this model does not hold.
  static int32_t GetKeyImpl(::{self.ns}::TypeId type);
  template <class T>
  static int32_t GetKeyImpl() {{
    static_assert(sizeof(T) > 0, "include the family header that defines T");
    if constexpr (::{self.ns}::Traits<T>::Known) {{
      return GetKeyImpl(::{self.ns}::Traits<T>::Type);
    }} else {{
      return -1;
    }}
  }}
  static constexpr bool SerializeDateTimeKind() {{ return false; }}

  // Typed entry for a model value: exactly a model type, never a client subclass.
  template <class T>
    requires(::{self.ns}::Traits<T>::Known && ::{self.ns}::Traits<T>::Object)
  void SerializeValue(std::vector<std::byte>& buffer, const T& value) const {{
    const int32_t key = GetKeyImpl(value.ModelTypeIdOf());
    (void)key;
  }}

  // Keyed entry points: keys outside 0..KeyCount-1 write nothing and read nothing.
  void Serialize(int32_t key, const ::Packets::ModelValue& value, ::Packets::WireWriter& writer) const;
  ::Packets::ModelValue Deserialize(int32_t key, ::Packets::ModelValue value, ::Packets::WireReader& reader) const;
""" + "".join(f"""  // Reads a boxed {name}: an enumeration ignores the value given, a pair starts from it.
  ::Packets::ModelValue _{key}(::Packets::ModelValue value, ::Packets::WireReader& reader) const;
""" for key, name in boxed_keys) + f"""
  // Decodes a body over a kept record, as a peer reuses its arena: its vectors keep
  // their memory and its record lists' elements are read over in place, so a body
  // like the last allocates almost nothing. It then equals a fresh decode of the
  // body; a failure throws and leaves it new. Plain records only (not a class tree's).
  template <class T>
    requires(::{self.ns}::Traits<T>::Known && ::{self.ns}::Traits<T>::Object)
  void DeserializeOver(T& kept, ::Packets::WireReader& reader) const {{
    DeserializeOver(::{self.ns}::Traits<T>::Type, static_cast<void*>(&kept), reader);
  }}

 private:
  void DeserializeOver(::{self.ns}::TypeId type, void* kept, ::Packets::WireReader& reader) const;
}};""")
        # replace the placeholder typed entry with a sound one
        h[-1] = h[-1].replace("""    const int32_t key = GetKeyImpl(value.ModelTypeIdOf());
    (void)key;""", f"""    const int32_t key = GetKeyImpl<T>();
    if (key < 0 || typeid(value) != typeid(T)) ::Packets::ThrowUnexpectedType("Type is not known to {cls}");
    const size_t mark = buffer.size();
    try {{
      ::Packets::WireWriter writer(buffer);
      Serialize(key, ::{self.ns}::View(value), writer);
    }} catch (...) {{
      buffer.resize(mark);
      throw;
    }}""")
        h.append(self.ns_close(ns))
        c_ = ["// Generated by packets/gen/packetgen.py from the schema; do not edit.", f'#include "{cls}.h"', "",
              "#include <typeinfo>", "", f'#include "{types_header}"', '#include "packets/model/TimeCountCodec.h"', '#include "packets/model/Timestamp.h"', '#include "packets/wire/CodecError.h"', ""]
        c_.append(self.ns_open(ns))
        c_.append("namespace {")
        c_.append(f"using namespace ::{self.ns};")
        # which classes this model codes
        recs = [c for c in s.classes if c.kind == "record" and model in c.keys and c.codec and not c.external]
        pkts = [c for c in s.classes if c.kind == "packet" and model in c.keys]
        roots = [c for c in recs if c.is_tree() and c.base is None]
        plain = [c for c in recs if not c.is_tree()]
        # forward declarations (mutual use)
        for c in plain:
            c_.append(f"void {self.fn('Wr', c)}(::Packets::WireWriter& w, const {c.cpp}& o);")
            c_.append(f"void {self.fn('Rd', c)}(::Packets::WireReader& r, {c.cpp}& o);")
            if self.has_kept(c):
                c_.append(f"void {self.fn('RdOver', c)}(::Packets::WireReader& r, {c.cpp}& o);")
            if self.reusable(c):
                c_.append(f"void {self.fn('Reset', c)}({c.cpp}& o);")
        for c in roots:
            c_.append(f"void {self.fn('WrTree', c)}(::Packets::WireWriter& w, const {c.cpp}& o);")
            c_.append(f"std::unique_ptr<{c.cpp}> {self.fn('RdTree', c)}(::Packets::WireReader& r, std::unique_ptr<{c.cpp}> o);")
            for k in c.children:
                c_.append(f"void {self.fn('WrTreeAs', k)}(::Packets::WireWriter& w, const {k.cpp}& o);")
                c_.append(f"void {self.fn('RdFresh', k)}(::Packets::WireReader& r, {k.cpp}& o);")
                if self.has_kept(k):
                    c_.append(f"void {self.fn('RdFreshOver', k)}(::Packets::WireReader& r, {k.cpp}& o);")
                if self.reusable(k):
                    c_.append(f"void {self.fn('Reset', k)}({k.cpp}& o);")
                c_.append(f"void {self.fn('RdInto', k)}(::Packets::WireReader& r, {k.cpp}& o);")
        if has_env:
            c_.append("void WrEnv(::Packets::WireWriter& w, const ::PellowBase::PacketBase& p);")
            c_.append("std::unique_ptr<::PellowBase::PacketBase> RdEnv(::Packets::WireReader& r, std::unique_ptr<::PellowBase::PacketBase> o);")
        # check references
        for c in recs + pkts:
            for f in c.fields:
                deps = set()
                deps_of_type(f.type, deps)
                for t in self.all_record_refs(f.type):
                    if model not in t.keys:
                        raise SchemaError(f.where, f"record '{t.name}' used by {c.name} has no key in model {model}")
        for c in plain:
            c_ += self.record_codecs(c)
        for c in roots:
            c_ += self.tree_codecs(c, model)
        for c in pkts:
            c_ += self.packet_codecs(c)
        c_ += self.envelope(model)
        c_.append("}  // namespace\n")
        # helpers one model does not call still come from the same generator
        c_ = [("[[maybe_unused]] " + x) if re.match(r"^(void|bool|std::unique_ptr<[^ ]*>) \w+\(", x) else x for x in c_]
        # key table
        keyed = sorted([c for c in s.classes if model in c.keys], key=lambda c: c.keys[model])
        c_.append(f"const std::array<{cls}::KnownType, {cls}::KnownTypeCount> {cls}::knownTypes = {{{{")
        for c in keyed:
            c_.append(f"    {{{self.T(c)}, {self.root_key(c, model)}}},  // {c.keys[model]} {c.name}")
        c_.append("}};\n")
        c_.append(f"int32_t {cls}::GetKeyImpl(::{self.ns}::TypeId type) {{")
        c_.append("  // An index by type over knownTypes, made once: the look-up is one array read.")
        c_.append(f"  static const std::array<int16_t, ::{self.ns}::TypeCount> Keys = [] {{\n    std::array<int16_t, ::{self.ns}::TypeCount> keys;\n    keys.fill(-1);")
        c_.append("    for (const KnownType& known : knownTypes) keys[static_cast<size_t>(known.type)] = known.rootKey;")
        c_.append("    return keys;\n  }();")
        c_.append(f"  const auto i = static_cast<int>(type);\n  return i > 0 && i < ::{self.ns}::TypeCount ? Keys[static_cast<size_t>(i)] : -1;\n}}\n")
        for c in pkts:
            c_.append(f"void {cls}::Write(const {c.cpp}& packet, ::Packets::WireWriter& writer) {{\n"
                      f"  {self.fn('WrOwn', c)}(writer, packet);\n}}")
            c_.append(f"std::unique_ptr<{c.cpp}> {cls}::Read(std::unique_ptr<{c.cpp}> packet, ::Packets::WireReader& reader) {{\n"
                      f"  if (!packet) packet = std::make_unique<{c.cpp}>();\n"
                      f"  {self.fn('RdOwn', c)}(reader, *packet);\n  return packet;\n}}")
        c_.append("")
        ser, des, boxed = self.dispatch(model, cls)
        c_.append(f"void {cls}::Serialize(int32_t key, const ::Packets::ModelValue& v, ::Packets::WireWriter& w) const {{")
        c_.append(f"  using namespace ::{self.ns};\n  if (key < 0 || key >= KeyCount) return;\n  if (v.IsNull()) ::Packets::ThrowArgument(\"Value cannot be null.\");\n  switch (key) {{")
        c_ += ser
        c_.append("    default:\n      return;\n  }\n}\n")
        c_.append(f"::Packets::ModelValue {cls}::Deserialize(int32_t key, ::Packets::ModelValue v, ::Packets::WireReader& r) const {{")
        c_.append(f"  using namespace ::{self.ns};\n  if (key < 0 || key >= KeyCount) return {{}};\n  switch (key) {{")
        c_ += des
        c_.append("    default:\n      return {};\n  }\n}\n")
        c_ += boxed
        c_.append(f"void {cls}::DeserializeOver(::{self.ns}::TypeId type, void* kept, ::Packets::WireReader& r) const {{")
        c_.append(f"  using namespace ::{self.ns};\n  switch (type) {{")
        for c in plain:
            if not self.reusable(c):
                continue
            c_.append(f"    case {self.T(c)}: {{\n      auto& o = *static_cast<{c.cpp}*>(kept);")
            c_.append(f"      try {{\n        {self.fn('Reset', c)}(o);\n        {self.over_fn(c)}(r, o);")
            c_.append(f"      }} catch (...) {{\n        o = {c.cpp}();\n        throw;\n      }}\n      return;\n    }}")
        c_.append(f"    default:\n      ::Packets::ThrowUnexpectedType(std::string(\"Type cannot be decoded over a kept object: \") + QualifiedName(type));\n  }}\n}}\n")
        if has_env:
            c_.append(f"""void {cls}::Serialize(std::vector<std::byte>& buffer, const ::PellowBase::PacketBase& packet) const {{
  if (GetKeyImpl(packet.ModelTypeId()) < 0 || !IsExactPacketClass(packet)) {{
    ::Packets::ThrowUnexpectedType(std::string("Type is not known to {cls}: ") + ::Packets::DemangledName(typeid(packet)));
  }}
  const size_t mark = buffer.size();
  try {{
    ::Packets::WireWriter writer(buffer);
    WrEnv(writer, packet);
  }} catch (...) {{
    buffer.resize(mark);
    throw;
  }}
}}

std::unique_ptr<::PellowBase::PacketBase> {cls}::Deserialize(std::span<const std::byte> body) const {{
  ::Packets::WireReader reader(body);
  return RdEnv(reader, nullptr);
}}""")
        c_.append(self.ns_close(ns))
        return cls, "\n".join(h) + "\n", "\n".join(c_) + "\n"

    def all_record_refs(self, t):
        out = []
        if t.kind == "record":
            out.append(t.cls)
        for a in t.args:
            out += self.all_record_refs(a)
        return out

    def root_key(self, c, model):
        if c.kind in ("packet", "packetbase"):
            pr = self.s.by_name.get("PacketBase")
            return pr.keys[model]
        if c.kind == "record" and c.base is not None:
            return c.tree_root().keys[model]
        return c.keys[model]

    # --- sample filler (tests) ----------------------------------------------
    def sample_value(self, t, seed, depth):
        k = t.kind
        if k == "int32":
            return f"static_cast<int32_t>(-1 - {seed})"
        if k == "int16":
            return f"static_cast<int16_t>(-300 - {seed})"
        if k == "uint16":
            return f"static_cast<uint16_t>(65000 + {seed} % 500)"
        if k == "int64":
            return f"static_cast<int64_t>(-5000000000LL - {seed})"
        if k == "byte":
            return f"static_cast<uint8_t>(200 + {seed} % 50)"
        if k == "bool":
            return "true"
        if k == "double":
            return f"(-0.5 - {seed})"
        if k == "string":
            return f"std::string(\"s\") + std::to_string({seed})"
        if k == "DateTime":
            return f"::Engine::DateTime(::Packets::Timestamp::EpochTicks + ({seed} % 7 == 0 ? 1 : {seed}) * 10000000LL)"
        if k == "enum":
            return f"static_cast<{t.cls.cpp}>({'-' if t.width == 32 else ''}{seed} % 100 + 1)"
        if k == "tuple":
            return f"::Packets::TimeCount(::Engine::DateTime::MinValue(), {seed})"
        return None

    def sample_assign(self, t, target, seed, depth, ind, nullable):
        k = t.kind
        v = self.sample_value(t, seed, depth)
        if v is not None:
            return [f"{ind}{target} = {v};"]
        if k == "record":
            c = t.cls
            if c.is_tree() and c.base is None:
                kid = c.children[0] if c.children else c
                return [f"{ind}if ({depth} > 0) {{", f"{ind}  auto p = std::make_unique<{kid.cpp}>();", f"{ind}  FillSample(*p, {seed} + 1, {depth} - 1);",
                        f"{ind}  {target} = ::Packets::PolyValue<{c.cpp}>(std::move(p));", f"{ind}}}"]
            if nullable:
                return [f"{ind}if ({depth} > 0) {{", f"{ind}  {target}.emplace();", f"{ind}  FillSample(*{target}, {seed} + 1, {depth} - 1);", f"{ind}}}"]
            return [f"{ind}if ({depth} > 0) FillSample({target}, {seed} + 1, {depth} - 1);"]
        if k == "packet":
            return []
        if k in ("list", "array", "set"):
            e = t.args[0]
            if e.kind == "packet":
                return []
            ev = self.sample_value(e, seed, depth)
            if ev is not None:
                add = "insert" if k == "set" else "push_back"
                return [f"{ind}{target}.{add}({ev});", f"{ind}{target}.{add}({self.sample_value(e, f'({seed} + 2)', depth)});"]
            out = [f"{ind}if ({depth} > 0) {{", f"{ind}  auto& e = {target}.emplace_back();"]
            out += self.sample_assign(e, "e", seed, depth, ind + "  ", nullable=(k == "array"))
            out.append(f"{ind}}}")
            return out
        if k in ("map", "pairs"):
            kt, vt = t.args
            kv = self.sample_value(kt, seed, depth)
            out = [f"{ind}{{", f"{ind}  {cpp_nullable(vt)} v{{}};"]
            out += self.sample_assign(vt, "v", seed, depth, ind + "  ", nullable=True)
            add = "emplace" if k == "map" else "emplace_back"
            out.append(f"{ind}  {target}.{add}({kv}, std::move(v));")
            out.append(f"{ind}}}")
            return out
        raise AssertionError(k)

    def samples(self, header):
        s = self.s
        structs = [c for c in self.ordered_structs() if c.kind != "packetroot" and c.codec]
        h = ["// Generated by packets/gen/packetgen.py from the schema; do not edit.", "#pragma once", f'#include "{header}"', ""]
        c_ = ["// Generated by packets/gen/packetgen.py from the schema; do not edit.", f'#include "{self.U}Samples.h"', "",
              '#include "packets/model/Timestamp.h"', ""]
        for c in structs:
            h.append(f"{self.ns_open(c.ns)} void FillSample({c.cpp}& value, int seed, int depth = 2); {self.ns_close(c.ns)}")
        for c in structs:
            c_.append(self.ns_open(c.ns))
            c_.append(f"// Every member away from its default, so a round trip exercises each one.")
            c_.append(f"void FillSample({c.cpp}& value, int seed, int depth) {{\n  (void)value;\n  (void)seed;\n  (void)depth;")
            if c.base is not None and c.base.kind in ("record", "packetbase"):
                c_.append(f"  FillSample(static_cast<{c.base.cpp}&>(value), seed, depth);")
            for f in c.fields:
                c_ += self.sample_assign(f.type, f"value.{f.name}", f"seed + {f.number}", "depth", "  ", nullable=True)
            c_.append("}")
            c_.append(self.ns_close(c.ns))
        return "\n".join(h) + "\n", "\n".join(c_) + "\n"


def m_cls(s, model):
    return s.models[model].cls_name


def write_if_changed(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("schema")
    ap.add_argument("--out", required=False)
    ap.add_argument("--check-only", action="store_true")
    ap.add_argument("--list-outputs", action="store_true", help="print the names of the files it writes, one a line")
    args = ap.parse_args()
    try:
        s = parse_schema(args.schema)
        resolve(s)
        check(s)
        assign_families(s)
        g = Gen(s)
        header = f"{s.unit}Types.h"
        core = family_header_name(s, os.path.abspath(s.file))
        files = {f"{s.unit}Fwd.h": g.fwd_header(), header: g.umbrella_header(), f"{s.unit}Types.cpp": g.types_source(header)}
        for fam in s.families:
            files[family_header_name(s, fam)] = g.family_header(fam)
        for mname in s.model_order:
            cls, h, cpp = g.serializer(mname, core, header)
            files[f"{cls}.h"] = h
            files[f"{cls}.cpp"] = cpp
        sh, sc = g.samples(header)
        # per model: the checker .proto and the registry of encoded samples
        sh = sh.rstrip("\n") + "\n#include <functional>\n#include <string>\n#include <vector>\n#include <span>\n"
        for mname in s.model_order:
            files[f"{s.unit}_{mname}.proto"] = proto_file(g, mname)
            ns, cls, lines = sample_bodies(g, mname)
            sh += (f"\nnamespace {g.ns} {{\nstruct SampleBody {{\n  std::string protoMessage;\n  std::string className;\n  std::vector<std::byte> body;\n}};\n}}\n"
                   if mname == s.model_order[0] else "")
            sh += f"namespace {g.ns} {{ std::vector<SampleBody> SampleBodies_{mname}(); }}\n"
            sc += f"\n#include \"{cls}.h\"\nnamespace {g.ns} {{\nstd::vector<SampleBody> SampleBodies_{mname}() {{\n  const ::{m_cls(s, mname)} model;\n  std::vector<SampleBody> out;\n"
            sc += f"  auto add = [&](const char* proto, const char* name, std::function<::Packets::ModelValue()> make) {{\n    SampleBody b{{proto, name, {{}}}};\n    auto v = make();\n    {{\n      ::Packets::WireWriter w(b.body);\n      model.Serialize(model.GetKeyImpl(static_cast<TypeId>(v.Type())), v, w);\n    }}\n    out.push_back(std::move(b));\n  }};\n"
            sc += "\n".join(lines) + "\n  return out;\n}\n}\n"
        files[f"{s.unit}Samples.h"] = sh
        files[f"{s.unit}Samples.cpp"] = sc
    except SchemaError as e:
        print(str(e), file=sys.stderr)
        return 1
    if args.check_only:
        return 0
    if args.list_outputs:
        print("\n".join(files))
        return 0
    if not args.out:
        print("packetgen: --out is required", file=sys.stderr)
        return 2
    os.makedirs(args.out, exist_ok=True)
    for name, text in files.items():
        write_if_changed(os.path.join(args.out, name), text)
    return 0



# ----------------------------------------------------------------------------
# Checker .proto (tests): every field optional, repeated unpacked, enums as int32,
# maps and pairs as repeated entry messages, subtypes as a oneof of their tags.

PROTO_SCALARS = {"int32": "int32", "int16": "int32", "uint16": "uint32", "int64": "int64", "byte": "uint32",
                 "bool": "bool", "double": "double", "string": "string", "enum": "int32"}


def proto_package(s, model):
    return f"{s.unit.lower()}_{model}"


def proto_file(g, model):
    s = g.s
    pk = proto_package(s, model)
    out = [f"// Generated by packets/gen/packetgen.py from the schema; do not edit.", 'syntax = "proto2";', f"package {pk};", "",
           "message Timestamp {\n  optional sint64 value = 1;\n  optional int32 scale = 2;\n  optional int32 kind = 3;\n}",
           "message TimeCount {\n  optional Timestamp time = 1;\n  optional int32 count = 2;\n}"]
    has_env = any(c.kind == "packetroot" and model in c.keys for c in s.classes)

    def msg_of_record(c):
        # a record member travels as its root's message
        return (c.tree_root() if c.is_tree() else c).name + "Msg"

    def ptype(t):
        k = t.kind
        if k in PROTO_SCALARS:
            return PROTO_SCALARS[k]
        if k == "DateTime":
            return "Timestamp"
        if k == "tuple":
            return "TimeCount"
        if k == "record":
            return msg_of_record(t.cls)
        if k == "packet":
            return "PacketBaseMsg"
        raise AssertionError(k)

    def fields(c):
        lines, extra = [], []
        for f in sorted(c.fields, key=lambda f: f.number):
            t = f.type
            if t.kind in ("list", "array", "set"):
                lines.append(f"  repeated {ptype(t.args[0])} {f.name} = {f.number};")
            elif t.kind in ("map", "pairs"):
                en = f"{c.name}_{f.name}Entry"
                kt, vt = t.args
                vline = (f"  repeated {ptype(vt.args[0])} value = 2;" if vt.kind == "list" else f"  optional {ptype(vt)} value = 2;")
                extra.append(f"message {en} {{\n  optional {ptype(kt)} key = 1;\n{vline}\n}}")
                lines.append(f"  repeated {en} {f.name} = {f.number};")
            else:
                lines.append(f"  optional {ptype(t)} {f.name} = {f.number};")
        return lines, extra

    for c in s.classes:
        if model not in c.keys:
            continue
        if c.kind == "record":
            lines, extra = fields(c)
            out += extra
            if c.base is not None:
                out.append(f"message {c.name}Part {{")
                out += lines
                out.append("}")
                continue
            out.append(f"message {c.name}Msg {{")
            if c.children:
                out.append("  oneof subtype {")
                for k in c.children:
                    out.append(f"    {k.name}Part {k.name} = {k.tags[model]};")
                out.append("  }")
            out += lines
            out.append("}")
        elif c.kind == "packet":
            lines, extra = fields(c)
            out += extra
            out.append(f"message {c.name}Part {{")
            out += lines
            out.append("}")
        elif c.kind in ("packetbase", "packetroot") and has_env:
            lines, extra = fields(c)
            out += extra
            kids = [k for k in s.classes if k.base is c and model in k.keys and k.kind in ("packet", "packetbase")]
            out.append(f"message {c.name}Msg {{")
            if kids:
                out.append("  oneof subtype {")
                for k in sorted(kids, key=lambda k: k.tags[model]):
                    typ = f"{k.name}Msg" if k.kind == "packetbase" else f"{k.name}Part"
                    out.append(f"    {typ} {k.name} = {k.tags[model]};")
                out.append("  }")
            out += lines
            out.append("}")
    return "\n".join(out) + "\n"


def sample_bodies(g, model):
    """Test registry: every class of a model as a filled sample, encoded by key."""
    s = g.s
    m = s.models[model]
    ns, cls = m.cls_name.rsplit("::", 1) if "::" in m.cls_name else ("", m.cls_name)
    pk = proto_package(s, model)
    lines = []
    for c in s.classes:
        if model not in c.keys or c.external or not c.codec:
            continue
        if c.kind == "record":
            root = c.tree_root() if c.is_tree() else c
            lines.append(f"  add(\"{pk}.{root.name}Msg\", \"{c.name}\", [] {{ auto v = std::make_unique<{c.cpp}>(); FillSample(*v, 3); return ::{g.ns}::Own(std::move(v)); }});")
        elif c.kind == "packet":
            lines.append(f"  add(\"{pk}.PacketBaseMsg\", \"{c.name}\", [] {{ auto v = std::make_unique<{c.cpp}>(); FillSample(*v, 3); return ::{g.ns}::Own(std::move(v)); }});")
    return ns, cls, lines


if __name__ == "__main__":
    sys.exit(main())
