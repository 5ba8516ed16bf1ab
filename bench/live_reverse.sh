#!/usr/bin/env bash
# Whole-process time of `kdm reverse` reading a live PostgreSQL schema through ODBC, beside the
# same schema read from its script file: the gen_ddl.py schema (1000 tables by default) is loaded
# into a PostgreSQL server of this script's own (a temporary folder, a Unix socket, run as
# "nobody" under root), then each command runs --runs times and the median is printed.
#   bench/live_reverse.sh [--tables N] [--runs R] [--gen PATH/gen_ddl.py] [--kdm PATH/kdm]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
tables=1000
runs=5
gen=$here/../../shared/bench/gen_ddl.py
kdm=$here/../build/release/kdm
while [ $# -gt 0 ]; do
  case $1 in
    --tables) tables=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --gen) gen=$2; shift 2 ;;
    --kdm) kdm=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
driver=$(odbcinst -q -d -n "PostgreSQL Unicode" | sed -n 's/^Driver=//p')
work=$(mktemp -d /tmp/kdmlbXXXXXX)
as_server() { if [ "$(id -u)" -eq 0 ]; then setpriv --reuid=nobody --regid=nogroup --clear-groups sh -c "$1"; else sh -c "$1"; fi; }
[ "$(id -u)" -eq 0 ] && chown nobody: "$work"
stop() {
  as_server "$bin/pg_ctl -D $work/data -m immediate -w stop" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap stop EXIT
as_server "$bin/initdb -D $work/data -U kdm -A trust -E UTF8 --locale=C --no-sync --no-instructions" >/dev/null
as_server "$bin/pg_ctl -D $work/data -l $work/server.log -w -o '-k $work -c listen_addresses= -F' start" >/dev/null
psql -X -q -h "$work" -U kdm -d postgres -c "CREATE DATABASE bench"
python3 "$gen" -n "$tables" -d ansi -o "$work/schema.sql"
psql -X -q -v ON_ERROR_STOP=1 -h "$work" -U kdm -d bench -f "$work/schema.sql"
connect="DRIVER={$driver};Servername=$work;Database=bench;Username=kdm"

median() {  # median of the whole-process times of the command, in seconds
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s.%N)
    "$@" </dev/null >/dev/null 2>&1
    end=$(date +%s.%N)
    echo "$end - $start" | bc
  done | sort -n | awk '{ a[NR] = $1 } END { printf "%.3f", a[int((NR + 1) / 2)] }'
}
echo "$tables tables, median of $runs whole-process runs"
"$kdm" reverse --connect "$connect" -o "$work/live.ker" </dev/null
printf 'live, server catalogue queries:  %ss\n' "$(median "$kdm" reverse --connect "$connect" -o "$work/live.ker")"
printf 'live, ODBC catalogue functions:  %ss\n' \
  "$(median "$kdm" reverse --connect "$connect" --catalogue-functions -o "$work/functions.ker")"
printf 'script file:                     %ss\n' "$(median "$kdm" reverse "$work/schema.sql" -o "$work/script.ker")"
# kdm diff of a model against the database (exit 3, "they differ", is no failure here): the model
# read from the database itself, and the one read from the script file.
kdm_diff() { "$kdm" diff "$@" || [ $? -eq 3 ]; }
"$kdm" reverse "$work/schema.sql" --server 16 -o "$work/script.ker" </dev/null 2>/dev/null
status=0; "$kdm" diff "$work/live.ker" --connect "$connect" </dev/null >/dev/null || status=$?
printf 'kdm diff, the model read live:   %ss (exit %s)\n' \
  "$(median kdm_diff "$work/live.ker" --connect "$connect" -o "$work/live.sql")" "$status"
status=0; "$kdm" diff "$work/script.ker" --connect "$connect" </dev/null >"$work/script.diff" || status=$?
printf 'kdm diff, the script'"'"'s model:    %ss (exit %s, %s lines)\n' \
  "$(median kdm_diff "$work/script.ker" --connect "$connect" -o "$work/script.sql")" "$status" \
  "$(wc -l <"$work/script.diff")"
