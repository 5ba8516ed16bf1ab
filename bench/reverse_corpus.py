#!/usr/bin/env python3
"""Runs `kdm reverse` on every script of a corpus folder and prints, per file,
what the model holds against the corpus's reference counts (reference.json:
tables, columns, tables with a primary key, foreign keys, secondary indexes),
the recall of each, and the error-log entries by kind.

    python3 bench/reverse_corpus.py [KDM [CORPUS]] [--json]

Exit status 1 when the overall recall falls below 99 % of columns, primary
keys and foreign keys or 97 % of indexes, or a file below 95 % of its columns.

KDM defaults to build/release/kdm of this checkout. CORPUS defaults to
$KDM_CORPUS_DIR, else to shared/corpus beside the repository's top folder
(../shared/corpus seen from the top folder).
"""
import argparse
import collections
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


def log_kinds(text):
    kinds = collections.Counter()
    entry = re.compile(r"\n\n(SYNTAX CHECK ERROR AT COMMAND:\n([^\n]*)|UNRECOGNIZED KEYWORD: |"
                       r"SEMANTIC ERROR !!\n([^\n]*)|(MODEL LIMIT|NOTE|TEXT|SUMMARY): )")
    for m in entry.finditer(text):
        if m.group(2) is not None:
            label = m.group(2).split(" ## ")[0]
            if label.startswith("CREATE TABLE"):
                kinds["syntax CREATE TABLE"] += 1
            elif label.startswith("CREATE ... INDEX"):
                kinds["syntax CREATE INDEX"] += 1
            elif " (ADD) PRIMARY KEY" in label:
                kinds["syntax ALTER PRIMARY KEY"] += 1
            elif " (ADD) FOREIGN KEY" in label:
                kinds["syntax ALTER FOREIGN KEY"] += 1
            else:
                kinds["syntax USER DATA TYPE"] += 1
        elif m.group(4) is not None:
            if m.group(4) != "SUMMARY":
                kinds[m.group(4).lower()] += 1
        elif m.group(3) is not None:
            line = m.group(3)
            k = re.search(r"cannot (reference source table|find primary key column number|"
                          r"find primary key on|find target column|find column)|"
                          r"(references columns of)", line)
            kind = (k.group(1) or "FK to a non-primary key") if k else "?"
            if kind == "find column":
                kind = "PK find column" if line.startswith("PRIMARY KEY:") else "INDEX find column"
            kinds["semantic " + kind] += 1
        else:
            kinds["unrecognized"] += 1
    return kinds


CREATE_INDEX = re.compile(
    r"create\s+(?:unique\s+)?(?:(?:non)?clustered\s+)?(?:bitmap\s+)?index\s+"
    r"(?:[\w$#\"\[\]]+\.)*[\[\"]?([\w$#]+)", re.I)

# The repository's top folder, found from this script's own place.
TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("kdm", nargs="?", default=os.path.join(TOP, "build", "release", "kdm"))
    parser.add_argument("corpus", nargs="?",
                        default=os.environ.get("KDM_CORPUS_DIR") or
                        os.path.join(TOP, "..", "shared", "corpus"),
                        help="folder of .sql scripts (default: $KDM_CORPUS_DIR or ../shared/corpus)")
    parser.add_argument("--json", action="store_true", help="print the rows as JSON")
    args = parser.parse_args()
    kdm, corpus = args.kdm, args.corpus
    if not os.path.isdir(corpus):
        sys.exit("reverse_corpus.py: no corpus folder %s (give it or set KDM_CORPUS_DIR)" % corpus)
    reference = {}
    ref_path = os.path.join(corpus, "reference.json")
    if os.path.exists(ref_path):
        with open(ref_path) as f:
            reference = json.load(f).get("files", {})
    rows = []
    for name in sorted(os.listdir(corpus)):
        if not name.endswith(".sql"):
            continue
        work = tempfile.mkdtemp()
        shutil.copy(os.path.join(corpus, name), work)
        script = os.path.join(work, name)
        start = time.perf_counter()
        command = [kdm, "reverse", script, "-o", os.path.join(work, "m.ker")]
        if name in reference and "server" in reference[name]:
            command += ["--server", str(reference[name]["server"])]
        run = subprocess.run(command, capture_output=True, timeout=120)
        elapsed = time.perf_counter() - start
        show = subprocess.run([kdm, "show", os.path.join(work, "m.ker"), "--json"],
                              capture_output=True, timeout=120)
        model = json.loads(show.stdout) if show.returncode == 0 else {}
        entities = model.get("entities", [])
        indexes = model.get("indexes", [])
        # The reference counts CREATE INDEX statements; the model also holds
        # primary-key indexes and unique constraints. Count the model's
        # indexes that carry the name of a CREATE INDEX in the script.
        with open(os.path.join(corpus, name), "rb") as f:
            text = f.read().decode("utf-8", "replace")
        created = set(m.group(1).lower() for m in CREATE_INDEX.finditer(text))
        # Model names are cut to 30 characters.
        cut = set(c[:30] for c in created)
        named = sum(1 for i in indexes if i["name"].lower() in cut)
        with open(os.path.join(work, "kdmreeng.err"), encoding="latin-1") as f:
            kinds = log_kinds(f.read())
        rows.append({
            "file": name, "status": run.returncode, "seconds": round(elapsed, 3),
            "tables": len(entities),
            "columns": sum(len(e["columns"]) for e in entities),
            "keyed tables": sum(1 for e in entities if e["primaryKeyCount"] > 0),
            "relationships": len(model.get("relationships", [])),
            "indexes (besides primary)": sum(1 for i in indexes if not i["flags"] & 1),
            "indexes created": named,
            "log": dict(sorted(kinds.items())),
            "summary": run.stderr.decode("utf-8", "replace").strip().split(" \u2014 see ")[0],
            "reference": reference.get(name, {}).get("reference", {}),
        })
        shutil.rmtree(work)
    if args.json:
        print(json.dumps(rows, indent=1))
        return 0
    return print_table(rows)


# Model count -> reference count of the same thing.
MEASURES = [("tables", "tables"), ("columns", "columns"), ("keyed tables", "pks"),
            ("relationships", "fks"), ("indexes created", "indexes")]
FLOORS = {"columns": 0.99, "pks": 0.99, "fks": 0.99, "indexes": 0.97}


def recall(got, want):
    return 1.0 if want == 0 else min(got, want) / want


def print_table(rows):
    head = "| file | " + " | ".join(ref for _, ref in MEASURES) + " | seconds | status |"
    print(head)
    print("|---" * (len(MEASURES) + 3) + "|")
    totals = {ref: [0, 0] for _, ref in MEASURES}
    ok = True
    for row in rows:
        ref = row["reference"]
        cells = []
        for got_key, ref_key in MEASURES:
            got, want = row[got_key], ref.get(ref_key)
            if want is None:
                cells.append(str(got))
                continue
            totals[ref_key][0] += min(got, want)
            totals[ref_key][1] += want
            cells.append("%d/%d (%.1f %%)" % (got, want, 100 * recall(got, want)))
        if "columns" in ref and recall(row["columns"], ref["columns"]) < 0.95:
            ok = False
        print("| %s | %s | %.3f | %d |" % (row["file"], " | ".join(cells), row["seconds"],
                                           row["status"]))
    cells = []
    for _, ref_key in MEASURES:
        got, want = totals[ref_key]
        r = recall(got, want)
        if r < FLOORS.get(ref_key, 0):
            ok = False
        cells.append("%d/%d (%.1f %%)" % (got, want, 100 * r))
    print("| **all** | %s | | |" % " | ".join(cells))
    print()
    for row in rows:
        print("%s: %s; log %s" % (row["file"], row["summary"], json.dumps(row["log"])))
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
