#!/usr/bin/env bash
# The register's longest statements on a large register, run as a clerk under the limits the
# register gives every session (db/roles.sql): for each summary and stock-taking sheet, its wall
# time against statement_timeout and the temporary files it wrote against temp_file_limit.
# Target: each well inside both (at most a fifth of either). Not part of the test command.
#
#   bench/db/summary_limits.sh [CARDS] [DOCUMENTS]     (default: 100000 cards, 1000000 documents)
#
# The register: the demo one made by db/create_register.sh on a throwaway cluster of its own (a
# socket in a temporary folder, the server's defaults, work_mem 4 MB), with CARDS cards more in
# unit 1 across 200 groups, 2,000 users, and DOCUMENTS documents on them over ten years: receipts,
# then issues and transfers of part of what was received. Each statement runs once to warm the
# cache, then is timed once, its rows written by psql to /dev/null; its temporary bytes are the
# growth of pg_stat_database.temp_bytes over the timed run.
# Left out: making the register (minutes), the client reading the rows (psql writes them to
# /dev/null; the program's data layer reads them as fast, bench_card_list), the report engine.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cards=${1:-100000}
documents=${2:-1000000}
PGBIN=/usr/lib/postgresql/15/bin
work=$(mktemp -d)
data="$work/data"
if [ "$(id -u)" -eq 0 ]; then # the server does not run as root
    chown postgres "$work"
    as_server() { runuser -u postgres -- "$@"; }
else
    as_server() { "$@"; }
fi
cleanup() {
    as_server "$PGBIN/pg_ctl" -D "$data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

echo postgres >"$work/pw"
chmod 644 "$work/pw"
as_server "$PGBIN/initdb" -D "$data" -U postgres --pwfile="$work/pw" -A scram-sha-256 -E UTF8 --locale=C.UTF-8 >/dev/null
as_server tee -a "$data/postgresql.conf" >/dev/null <<CONF
listen_addresses = ''
unix_socket_directories = '$work'
port = 5432
fsync = off
CONF
as_server "$PGBIN/pg_ctl" -D "$data" -l "$work/log" -w start >/dev/null
export PGPASSWORD=postgres
"$here/../../db/create_register.sh" --host "$work" --port 5432 --user postgres --dbname REJESTR --demo >/dev/null
as_admin() { psql -X -q -v ON_ERROR_STOP=1 -h "$work" -p 5432 -U postgres -d REJESTR "$@"; }

echo "filling the register: $cards cards, $documents documents ..." >&2
as_admin <<SQL
INSERT INTO qxGrupy (Grupa, Nazwa, Aktualne)
SELECT 'B' || lpad(g::text, 3, '0'), 'Grupa ławek ' || g, 1 FROM generate_series(1, 200) g;
INSERT INTO qxUzytkownicy (Uz, Nazwa, Osoba, KontoUz)
SELECT 'P' || lpad(u::text, 4, '0'), 'Pokój ' || u, 'Osoba ' || u, '013-' || u FROM generate_series(1, 2000) u;
INSERT INTO qxKartoteki (JK, Grupa, Symbol, Opis, Jm, Cena)
SELECT 1, 'B' || lpad((c % 200 + 1)::text, 3, '0'), 'S-' || c, 'Wyposażenie numer ' || c || ' (krzesło, biurko, szafa)',
       'szt', 10 + c % 900
  FROM generate_series(1, $cards) c;
-- Receipts first (half the documents), then issues and transfers of a part of each.
INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, DataOperacji, TypOperacji, Opis, Ilosc, Cena, Uz_dokad)
SELECT k.UID, DATE '2014-01-01' + (d % 3650), 'P/' || d, DATE '2014-01-01' + (d % 3650), 1, 'Przychód ' || d, 10, k.Cena,
       'P' || lpad((d % 2000 + 1)::text, 4, '0')
  FROM generate_series(1, $documents / 2) d
  JOIN LATERAL (SELECT UID, Cena FROM qxKartoteki WHERE Symbol = 'S-' || (d % $cards + 1)) k ON true;
INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, DataOperacji, TypOperacji, Opis, Ilosc, Cena, Uz_skad, Uz_dokad)
SELECT k.UID, DATE '2014-01-01' + (d % 3650) + 1, 'R/' || d, DATE '2014-01-01' + (d % 3650) + 1, 2 + d % 2, 'Ruch ' || d, 1, k.Cena,
       'P' || lpad((d % 2000 + 1)::text, 4, '0'), CASE WHEN d % 2 = 1 THEN 'P' || lpad(((d + 7) % 2000 + 1)::text, 4, '0') END
  FROM generate_series(1, $documents / 2) d
  JOIN LATERAL (SELECT UID, Cena FROM qxKartoteki WHERE Symbol = 'S-' || (d % $cards + 1)) k ON true;
VACUUM ANALYZE;
SQL

as_clerk() { psql -X -q -v ON_ERROR_STOP=1 -h "$work" -p 5432 -U REFERENT -d REJESTR "$@"; }
export PGPASSWORD=referent
limits=$(as_clerk -tA -c "SELECT current_setting('statement_timeout') || ' ' || current_setting('temp_file_limit')")
echo "limits of a clerk's statement: statement_timeout ${limits% *}, temp_file_limit ${limits#* }"
temp_bytes() { as_clerk -tA -c "SELECT temp_bytes FROM pg_stat_database WHERE datname = current_database()"; }

statements=(
    "qxrGrupyIlosc(1, '2024-01-01', 0)"
    "qxrGrupySymbole(1, '01-01-2024', '', '', 1, 0)"
    "qxrUzGrupySymbole(1, '01-01-2024', '', '', 1, 0, 1)"
    "qxrLokGrupySymbole(1, '2024-01-01', '', '', 1, '', 1)"
    "qxrObroty(1, '01-01-2020', '31-12-2023', '', 1, '', 0, 0)"
    "qxrObrotyUz(1, '01-01-2020', '31-12-2023', '', 1, '', '', 0, 0)"
    "qxrArkuszInw(1, '01-01-2024', '', '', 1, 1, 0)"
    "qxrArkuszInw(1, '01-01-2024', '', '', 1, 0, 1)"
    "qxrDokumenty(1, 1, '2014-01-01', '2024-12-31', '', 1, '', 1)"
    "qx_Dokumenty_prz(1)"
    "qx_Kartoteki(1)"
)
printf "%-62s %9s %8s %9s\n" statement rows seconds "temp MB"
for call in "${statements[@]}"; do
    rows=$(as_clerk -tA -c "SELECT count(*) FROM $call") # also warms the cache
    before=$(temp_bytes)
    start=$(date +%s.%N)
    as_clerk -c "SELECT * FROM $call" >/dev/null
    end=$(date +%s.%N)
    after=$(temp_bytes)
    printf "%-62s %9s %8.2f %9.1f\n" "$call" "$rows" "$(echo "$end - $start" | bc)" \
        "$(echo "($after - $before) / 1048576" | bc -l)"
done
