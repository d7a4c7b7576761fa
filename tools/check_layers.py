#!/usr/bin/env python3
"""Checks the tree against its layers: tools/check_layers.py [--source DIR] [BUILD_DIR]

or, as the compiler launcher of every unit's sources (the build sets it up):

    tools/check_layers.py --compile UNIT LAYERS_JSON -- COMPILER ARGUMENTS...

which compiles, then checks every file the compiler reports having read (its dependency
file, -MF) against the unit's allowed edges, whatever spelling the include used.

Configures the tree (into BUILD_DIR, or a temporary folder) so that CMake writes
layers.json: every unit (engine module, subsystem, content, app, test support), the units
it declares it uses, the private headers it may read, and what it really links. Then:

- the declared graph points down only (app > content > system > engine) and has no cycle;
- every link between units is a declared use;
- every quoted include of a unit's file names a header of the unit itself or of a unit it
  uses; private headers (engine/src) only of itself or of what it names in INSIDE_OF;
- the system, the content and the engine's public headers include no backend library;
- every declared use between engine modules or subsystems is used by some include;
- every file under engine/ belongs to a module.

Each forbidden edge is one line starting with "layering:"; the exit status is 1 if any.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

RANK = {"engine": 0, "system": 1, "content": 2, "app": 3, "test": 4}
# Only the engine's own sources may include these; everything above sees engine types.
BACKEND_HEADER = re.compile(
    r"^(SDL2?/|SDL[_.]|GL/|GLES\d?/|EGL/|epoxy/|bt[A-Z]|Bullet|LinearMath/|curl/|openssl/|pcre2|"
    r"stb_|fontconfig/|webkit2?/|gtk/|glib|emscripten)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".inl", ".cpp", ".cc")


def fail(problems, message):
    problems.append("layering: " + message)


def pairs(entries):
    """ "include-prefix=source-prefix" entries as (include, source) tuples."""
    return [tuple(entry.split("=", 1)) for entry in entries]


class Layers:
    def __init__(self, description):
        self.source = description["source"]
        self.units = {unit["name"]: unit for unit in description["units"]}
        self.public = []   # (include prefix, unit)
        self.private = []  # (include prefix, unit)
        self.owned = []    # (source prefix, unit, is the engine's public header)
        self.inside = []   # (source prefix, unit): the private headers' files
        for name, unit in self.units.items():
            for include, source in pairs(unit["headers"]):
                self.public.append((include, name))
                self.owned.append((source, name, unit["kind"] == "engine"))
            for include, source in pairs(unit["inside"]):
                self.private.append((include, name))
                self.owned.append((source, name, False))
                self.inside.append((source, name))
        # The longest prefix wins: a backend's files inside the backends' shared folder.
        for table in (self.public, self.private, self.owned, self.inside):
            table.sort(key=lambda entry: len(entry[0]), reverse=True)

    def members(self, name):
        """A unit, or the units a group gathers."""
        unit = self.units.get(name)
        if unit is None or unit["kind"] != "group":
            return {name}
        return set().union(*(self.members(member) for member in unit["members"]))

    def may_use(self, name):
        return {name}.union(*(self.members(used) for used in self.units[name]["uses"]))

    def closure(self, name, field):
        """The units reached from `name` through `field` ("uses" or "inside_of"), groups opened."""
        reached, todo = set(), [name]
        while todo:
            for used in self.units.get(todo.pop(), {}).get(field, []):
                for member in self.members(used):
                    if member not in reached:
                        reached.add(member)
                        todo.append(member)
        return reached

    def rank(self, name):
        unit = self.units[name]
        if unit["kind"] == "group":
            return max(self.rank(member) for member in unit["members"])
        return RANK[unit["kind"]]

    def owner_of_file(self, path):
        for prefix, name, public_engine in self.owned:
            if path == prefix or (prefix.endswith("/") and path.startswith(prefix)):
                return name, public_engine
        return None, False

    @staticmethod
    def lookup(table, included):
        for prefix, name in table:
            if included == prefix or (prefix.endswith("/") and included.startswith(prefix)):
                return name
        return None

    def files(self):
        """Every source file a unit owns, relative to the source root."""
        seen = set()
        for prefix, _, _ in self.owned:
            path = os.path.join(self.source, prefix)
            if os.path.isfile(path):
                candidates = [prefix]
            else:
                candidates = []
                for folder, _, names in os.walk(path):
                    relative = os.path.relpath(folder, self.source)
                    candidates += [os.path.join(relative, name) for name in names]
            for candidate in candidates:
                if candidate.endswith(SOURCE_SUFFIXES) and candidate not in seen:
                    seen.add(candidate)
                    yield candidate


def check_graph(layers, problems):
    edges = {}
    for name, unit in layers.units.items():
        for used in unit["uses"] + unit["inside_of"] + unit["members"]:
            if used not in layers.units:
                fail(problems, f"{name} uses {used}, which is no declared unit")
                continue
            if unit["kind"] != "group" and layers.rank(used) > layers.rank(name):
                fail(problems, f"{name} ({unit['kind']}) uses {used}, a layer above it")
            edges.setdefault(name, set()).add(used)
    # Depth-first search; a back edge closes a cycle.
    state, stack = {}, []

    def visit(name):
        state[name] = "open"
        stack.append(name)
        for used in sorted(edges.get(name, ())):
            if state.get(used) == "open":
                cycle = stack[stack.index(used):] + [used]
                fail(problems, "cycle between units: " + " -> ".join(cycle))
            elif used not in state:
                visit(used)
        stack.pop()
        state[name] = "done"

    for name in sorted(layers.units):
        if name not in state:
            visit(name)


def check_links(layers, problems):
    for name, unit in layers.units.items():
        if not unit["built"]:
            continue
        declared = set(unit["uses"]) | set(unit["members"])
        readable = {name + "_inside"} | {module + "_inside" for module in unit["inside_of"]}
        for linked in unit["links"]:
            if linked in layers.units and linked not in declared:
                fail(problems, f"{name} links {linked}, which it does not declare it uses")
            elif linked.endswith("_inside") and linked[: -len("_inside")] in layers.units \
                    and linked not in readable:
                fail(problems, f"{name} links {linked}, the private headers of a module it is not inside of")


def check_includes(layers, problems):
    used_edges = set()
    count = 0
    for path in layers.files():
        count += 1
        name, public_engine = layers.owner_of_file(path)
        unit = layers.units[name]
        allowed = layers.may_use(name)
        inside_of = set(unit["inside_of"])
        folder = os.path.dirname(path)
        with open(os.path.join(layers.source, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, included = match.groups()
                where = f"{path}:{number}"
                if bracket == "<":
                    if BACKEND_HEADER.match(included) and (unit["kind"] in ("system", "content") or public_engine):
                        fail(problems, f"{where}: {name} includes <{included}>, a backend library's header")
                    continue
                beside = os.path.normpath(os.path.join(folder, included))
                if os.path.isfile(os.path.join(layers.source, beside)):
                    owner, _ = layers.owner_of_file(beside)
                    if owner is not None and owner != name and owner not in allowed:
                        fail(problems, f'{where}: {name} includes "{included}" of {owner}, which it does not use')
                    elif owner is not None:
                        used_edges.add((name, owner))
                    continue
                owner = layers.lookup(layers.public, included)
                if owner is not None:
                    if owner not in allowed:
                        fail(problems, f'{where}: {name} includes "{included}" of {owner}, which it does not use')
                    used_edges.add((name, owner))
                    continue
                owner = layers.lookup(layers.private, included)
                if owner is not None:
                    if owner != name and owner not in inside_of:
                        fail(problems, f'{where}: {name} includes "{included}", a private header of {owner}')
                    used_edges.add((name, owner))
    for name, unit in layers.units.items():
        if unit["kind"] not in ("engine", "system"):
            continue
        for used in unit["uses"]:
            if layers.units.get(used, {}).get("kind") != "group" and (name, used) not in used_edges:
                fail(problems, f"{name} declares that it uses {used} but includes none of its headers (drop it from USES)")
    return count


def check_ownership(layers, problems):
    """Every file of the engine belongs to a module, or no include root can reach it."""
    for folder, _, names in os.walk(os.path.join(layers.source, "engine")):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), layers.source)
            if path.endswith(SOURCE_SUFFIXES) and layers.owner_of_file(path)[0] is None:
                fail(problems, f"{path} belongs to no engine module (name it in a module's HEADERS)")


def dependency_files(depfile):
    """The prerequisites of a make-style dependency file, as the compiler wrote them."""
    with open(depfile, encoding="utf-8", errors="replace") as text:
        content = text.read().replace("\\\n", " ")
    _, _, prerequisites = content.partition(": ")
    # A space inside a name is escaped as "\ ".
    return [name.replace("\0", " ") for name in prerequisites.replace("\\ ", "\0").split()]


def check_compiled(layers, name, files):
    """The files one compile of `name` read that `name` may not read."""
    source = os.path.realpath(layers.source)
    # Headers reach a unit through its link line, so public ones of what it uses, at any depth.
    readable = {name} | layers.closure(name, "uses")
    inside = {name} | layers.closure(name, "inside_of")
    problems = []
    for path in files:
        real = os.path.realpath(path)
        if not real.startswith(source + os.sep):
            continue
        relative = os.path.relpath(real, source)
        owner, _ = layers.owner_of_file(relative)
        if owner is None or owner == name:
            continue
        if layers.lookup(layers.inside, relative) == owner:
            if owner not in inside:
                fail(problems, f"{name} reads {relative}, a private header of {owner}")
        elif owner not in readable:
            fail(problems, f"{name} reads {relative} of {owner}, which it does not use")
    return problems


def compile_and_check(name, description, command):
    result = subprocess.run(command)
    if result.returncode != 0:
        return result.returncode
    depfile = next((command[i + 1] for i, word in enumerate(command[:-1]) if word == "-MF"), None)
    if depfile is None or not os.path.isfile(depfile):
        return 0
    with open(description, encoding="utf-8") as text:
        layers = Layers(json.load(text))
    if name not in layers.units:
        return 0
    problems = check_compiled(layers, name, dependency_files(depfile))
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


def configure(source, build):
    command = ["cmake", "-S", source, "-B", build, "-G", "Ninja"]
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        sys.stdout.write(result.stdout[-4000:])
        return False
    return True


def main():
    if len(sys.argv) > 4 and sys.argv[1] == "--compile" and sys.argv[4] == "--":
        return compile_and_check(sys.argv[2], sys.argv[3], sys.argv[5:])
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", help="build folder to configure (default: a temporary one)")
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    arguments = parser.parse_args()
    build = arguments.build or tempfile.mkdtemp(prefix="check-layers-")
    try:
        if not configure(arguments.source, build):
            print("layering: cannot configure the tree, so its layers are unknown")
            return 1
        with open(os.path.join(build, "layers.json"), encoding="utf-8") as description:
            layers = Layers(json.load(description))
    finally:
        if not arguments.build:
            shutil.rmtree(build, ignore_errors=True)
    problems = []
    check_graph(layers, problems)
    check_links(layers, problems)
    check_ownership(layers, problems)
    files = check_includes(layers, problems)
    for problem in problems:
        print(problem)
    if problems:
        print(f"layering: {len(problems)} forbidden edges")
        return 1
    print(f"layering: {len(layers.units)} units, {files} files, no forbidden edge")
    return 0


if __name__ == "__main__":
    sys.exit(main())
