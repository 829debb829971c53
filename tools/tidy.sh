#!/usr/bin/env bash
# The tidy check: clang-tidy with the root's .clang-tidy over the program's sources (the
# folders below; not the tests, benchmarks, fuzz targets or tools), on every core.
#
#     bash tools/tidy.sh [-j JOBS] [-B BUILD_DIR] [FILE...]
#
# Reads the compile commands of the build tree (default build/, configured as
# tools/build.sh does when it is not yet) and first makes the files Qt's moc generates
# there, which some sources include. Prints one line per finding, file:line:col first, the
# whole output with clang-tidy's notes in BUILD_DIR/tidy/, and exits with 1 on any finding.
# A finding of readability-function-cognitive-complexity passes when its function is
# listed in tools/tidy_exceptions.txt; an exception that matches no finding is stale and
# fails the run too, so that the list stays true. With FILE arguments only those sources
# are checked, and only the exceptions in them are looked at for staleness.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
jobs=$(nproc)
dir=build
while getopts "j:B:" opt; do
  case $opt in
    j) jobs=$OPTARG ;;
    B) dir=$OPTARG ;;
    *) echo "usage: tools/tidy.sh [-j JOBS] [-B BUILD_DIR] [FILE...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
folders="app|core|payroll|reports|filings|platform|components"

if [ ! -e "$dir/compile_commands.json" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The program's moc outputs (sources include their own .moc); nothing to do in a built tree.
autogen=$(ninja -C "$dir" -t targets all | sed -n 's/^\(tarix_[A-Za-z0-9_]*_autogen\): phony$/\1/p' \
  | grep -v -e '^tarix_test_' -e '^tarix_fuzz_')
# shellcheck disable=SC2086
cmake --build "$dir" --parallel "$jobs" --target $autogen >/dev/null

out="$dir/tidy"
rm -rf "$out"
mkdir -p "$out"
# The sources to check, the largest first so that no long file starts last.
python3 - "$root" "$dir/compile_commands.json" "$folders" "$@" >"$out/files" <<'EOF'
import json, os, re, sys
root, db, folders, wanted = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
inside = re.compile(r"^(%s)/" % folders)
files = set()
for entry in json.load(open(db)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, root)
    if inside.match(rel) and rel.endswith(".cpp"):
        files.add(rel)
if wanted:
    wanted = {os.path.relpath(os.path.abspath(w), root) for w in wanted}
    unknown = wanted - files
    if unknown:
        sys.exit("not a source of the program in %s: %s" % (db, " ".join(sorted(unknown))))
    files = wanted
for f in sorted(files, key=lambda f: (-os.path.getsize(os.path.join(root, f)), f)):
    print(f)
EOF

# One clang-tidy per source, each writing its own output and exit status (the variables
# expand in the child shell).
export root dir out folders
# shellcheck disable=SC2016
tr '\n' '\0' <"$out/files" | xargs -0 -r -P "$jobs" -n 1 bash -c '
  log="$out/${1//\//__}.txt"
  clang-tidy -p "$dir" --quiet --config-file="$root/.clang-tidy" \
    --header-filter="^$root/($folders)/" "$root/$1" >"$log" 2>&1 || echo "exit status $?" >>"$log"
' _

partial=0
[ $# -gt 0 ] && partial=1
python3 - "$root" "$out" tools/tidy_exceptions.txt "$partial" <<'EOF'
import collections, glob, os, re, sys
root, out, exceptions_file, partial = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1"
diag = re.compile(r"^(/[^:]+):(\d+):(\d+): (warning|error): (.*) \[([^\]]+)\]$")
complexity = re.compile(r"^function '([^']+)' has cognitive complexity of (\d+)")

exceptions = {}
for number, line in enumerate(open(os.path.join(root, exceptions_file), encoding="utf-8"), 1):
    line = line.rstrip("\n")
    if not line.strip() or line.startswith("#"):
        continue
    fields = line.split("\t")
    if len(fields) != 3 or not all(f.strip() for f in fields):
        sys.exit("%s:%d: not path<TAB>function<TAB>reason" % (exceptions_file, number))
    exceptions[(fields[0], fields[1])] = False

def written_name(path, line, column, name):
    """The function's name as its definition writes it, with the class (`TDMV::Vypocet`)."""
    try:
        text = open(os.path.join(root, path), encoding="utf-8", errors="replace").read().splitlines()[line - 1]
    except (OSError, IndexError):
        return name
    qualifier = re.search(r"((?:\w+(?:<[^<>]*>)?::)*)$", text[: column - 1]).group(1)
    return qualifier + name

findings, failures = {}, []
for log in sorted(glob.glob(os.path.join(out, "*.txt"))):
    seen = False
    lines = open(log, encoding="utf-8", errors="replace").read().splitlines()
    for text in lines:
        m = diag.match(text)
        if not m:
            continue
        seen = True
        path = os.path.relpath(m.group(1), root)
        line, column, message, check = int(m.group(2)), int(m.group(3)), m.group(5), m.group(6)
        findings[(path, line, column, check)] = message
    if not seen and lines and lines[-1].startswith("exit status"):
        failures.append("%s: clang-tidy failed (%s), see %s" % (os.path.basename(log)[:-4].replace("__", "/"),
                                                              lines[-1], log))

shown, excepted = [], 0
by_check = collections.Counter()
for (path, line, column, check), message in sorted(findings.items()):
    m = complexity.match(message)
    if check == "readability-function-cognitive-complexity" and m:
        name = m.group(1)
        for key in ((path, written_name(path, line, column, name)), (path, name)):
            if key in exceptions:
                exceptions[key] = True
                excepted += 1
                break
        else:
            key = None
        if key:
            continue
    shown.append("%s:%d:%d: %s [%s]" % (path, line, column, message, check))
    by_check[check] += 1

# A run over some sources can only tell of the exceptions in those sources.
checked = set(open(os.path.join(out, "files")).read().split())
stale = ["%s: stale exception, no finding matches: %s\t%s" % (exceptions_file, p, f)
         for (p, f), used in sorted(exceptions.items()) if not used and (not partial or p in checked)]
for text in shown + failures + stale:
    print(text)
summary = ", ".join("%d %s" % (n, c) for c, n in sorted(by_check.items())) or "no finding"
print("tidy: %s; %d excepted by %s; clang-tidy's notes in %s/" % (summary, excepted, exceptions_file,
                                                                  os.path.relpath(out, root)))
sys.exit(1 if shown or failures or stale else 0)
EOF
