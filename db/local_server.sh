#!/usr/bin/env bash
# The private PostgreSQL server of the run command, with the demo register.
#
#   local_server.sh start   starts it (creating the cluster and the demo register the first
#                           time, bringing a register made by earlier scripts up to date on a
#                           later one: upgrade_register.sh) and prints the folder of its socket;
#                           fails, saying why, when the register cannot be brought up to date
#   local_server.sh stop    stops it
#
# When it creates the demo register, it also stores the demo database and its first unit as
# the last choice in the program's settings ($VUSKAN_REGISTRY_DIR, else
# $XDG_CONFIG_HOME/vuskan or ~/.config/vuskan), as if a clerk had picked them, so that the first
# login opens them; a choice already stored there is kept.
#
# The cluster lives in $VUSKAN_DATA_DIR (default: $XDG_DATA_HOME/vuskan or
# ~/.local/share/vuskan; as root /var/lib/vuskan, since the server runs as the postgres user
# and cannot enter root's home). It listens on a unix socket in that folder only.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
PGBIN=/usr/lib/postgresql/15/bin
DB_NAME=${VUSKAN_DEMO_DB:-EWIDENCJA}
PORT=5432

if [ "$(id -u)" -eq 0 ]; then
    base=${VUSKAN_DATA_DIR:-/var/lib/vuskan}
    as_server() { runuser -u postgres -- "$@"; }
else
    base=${VUSKAN_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/vuskan}
    as_server() { "$@"; }
fi
data="$base/pgdata"
sock="$base/socket"
log="$base/server.log"

server_running() { as_server "$PGBIN/pg_ctl" -D "$data" status >/dev/null 2>&1; }

init_cluster() {
    mkdir -p "$base" "$sock"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$base" "$sock"
    chmod 700 "$base"
    local pwfile
    pwfile=$(mktemp)
    echo "postgres" > "$pwfile"
    [ "$(id -u)" -eq 0 ] && chown postgres "$pwfile"
    as_server "$PGBIN/initdb" -D "$data" -U postgres --pwfile="$pwfile" -A scram-sha-256 \
        -E UTF8 --locale=C.UTF-8 >/dev/null
    rm -f "$pwfile"
    cat >> "$data/postgresql.conf" <<CONF
listen_addresses = ''
unix_socket_directories = '$sock'
port = $PORT
CONF
}

# Two starts at once (two programs opened together) take turns: the second waits on the lock
# until the first has created and started the server, then finds it running.
lock_start() {
    mkdir -p "$base"
    exec 9>>"$base/start.lock"
    flock 9
}

start() {
    lock_start
    [ -f "$data/PG_VERSION" ] || init_cluster
    if ! server_running; then
        as_server touch "$log" 2>/dev/null || true
        # The server must not inherit the lock, or it would hold it for as long as it runs.
        as_server "$PGBIN/pg_ctl" -D "$data" -l "$log" -w start >/dev/null 9>&-
    fi
    export PGPASSWORD=postgres
    local exists
    exists=$(psql -X -tA -h "$sock" -p "$PORT" -U postgres -d postgres \
        -c "SELECT count(*) FROM pg_database WHERE datname = '$DB_NAME'")
    if [ "$exists" = "0" ]; then
        "$here/create_register.sh" --host "$sock" --port "$PORT" --user postgres --dbname "$DB_NAME" --demo >&2
        remember_demo_choice
    else
        "$here/upgrade_register.sh" --host "$sock" --port "$PORT" --user postgres --dbname "$DB_NAME" >&2
    fi
    echo "$sock"
}

# Appends the demo choice to the settings file; values stored before it win when the program
# reads the file, so a clerk's own choice stays.
remember_demo_choice() {
    local unit dir file
    unit=$(psql -X -tA -h "$sock" -p "$PORT" -U postgres -d "$DB_NAME" \
        -c "SELECT min(JK) FROM fksJednKalk")
    dir=${VUSKAN_REGISTRY_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/vuskan}
    file="$dir/registry-user.ini"
    mkdir -p "$dir"
    [ -f "$file" ] || echo "; Vuskan settings" > "$file"
    printf '\n[Software\\Kolvina\\Vuskan\\DataBase]\nCurrent=s:%s\n\n[Software\\Kolvina\\Vuskan\\JednKalk]\nCurrent=s:%s\n' \
        "$DB_NAME" "$unit" >> "$file"
}

stop() {
    lock_start
    if [ -f "$data/PG_VERSION" ] && server_running; then
        as_server "$PGBIN/pg_ctl" -D "$data" -m fast -w stop >/dev/null
    fi
}

case "${1:-}" in
    start) start ;;
    stop) stop ;;
    *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
