#!/usr/bin/env python3
"""Runs `kdm reverse` on every script of a corpus folder and prints, per file,
what the model holds and the error-log entries by kind.

    python3 bench/reverse_corpus.py [KDM [CORPUS]]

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
                       r"SEMANTIC ERROR !!\n([^\n]*))")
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
        elif m.group(3) is not None:
            line = m.group(3)
            k = re.search(r"cannot (reference source table|find primary key column number|"
                          r"find primary key on|find target column|find column)", line)
            kind = k.group(1) if k else "?"
            if kind == "find column":
                kind = "PK find column" if line.startswith("PRIMARY KEY:") else "INDEX find column"
            kinds["semantic " + kind] += 1
        else:
            kinds["unrecognized"] += 1
    return kinds


# The repository's top folder, found from this script's own place.
TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("kdm", nargs="?", default=os.path.join(TOP, "build", "release", "kdm"))
    parser.add_argument("corpus", nargs="?",
                        default=os.environ.get("KDM_CORPUS_DIR") or
                        os.path.join(TOP, "..", "shared", "corpus"),
                        help="folder of .sql scripts (default: $KDM_CORPUS_DIR or ../shared/corpus)")
    args = parser.parse_args()
    kdm, corpus = args.kdm, args.corpus
    if not os.path.isdir(corpus):
        sys.exit("reverse_corpus.py: no corpus folder %s (give it or set KDM_CORPUS_DIR)" % corpus)
    rows = []
    for name in sorted(os.listdir(corpus)):
        if not name.endswith(".sql"):
            continue
        work = tempfile.mkdtemp()
        shutil.copy(os.path.join(corpus, name), work)
        script = os.path.join(work, name)
        start = time.perf_counter()
        run = subprocess.run([kdm, "reverse", script, "-o", os.path.join(work, "m.ker")],
                             capture_output=True, timeout=120)
        elapsed = time.perf_counter() - start
        show = subprocess.run([kdm, "show", os.path.join(work, "m.ker"), "--json"],
                              capture_output=True, timeout=120)
        model = json.loads(show.stdout) if show.returncode == 0 else {}
        entities = model.get("entities", [])
        indexes = model.get("indexes", [])
        with open(os.path.join(work, "kdmreeng.err"), encoding="latin-1") as f:
            kinds = log_kinds(f.read())
        rows.append({
            "file": name, "status": run.returncode, "seconds": round(elapsed, 3),
            "tables": len(entities),
            "columns": sum(len(e["columns"]) for e in entities),
            "keyed tables": sum(1 for e in entities if e["primaryKeyCount"] > 0),
            "relationships": len(model.get("relationships", [])),
            "indexes (besides primary)": sum(1 for i in indexes if not i["flags"] & 1),
            "log": dict(sorted(kinds.items())),
        })
        shutil.rmtree(work)
    print(json.dumps(rows, indent=1))


if __name__ == "__main__":
    main()
