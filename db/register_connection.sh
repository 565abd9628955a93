# What create_register.sh and upgrade_register.sh share: reading the server and database from
# their arguments, and psql on that server. Sourced by both; `script` names the one running and
# `usage_line` gives its arguments.

host="" port="" user="" dbname="" demo=false

usage() {
    echo "usage: $script $usage_line" >&2
    exit 2
}

# --host, --port, --user and --dbname, all needed; --demo only where the usage line has it.
read_register_arguments() {
    while [ $# -gt 0 ]; do
        case "$1" in
            --host) host="${2:-}"; shift 2 ;;
            --port) port="${2:-}"; shift 2 ;;
            --user) user="${2:-}"; shift 2 ;;
            --dbname) dbname="${2:-}"; shift 2 ;;
            --demo) [[ "$usage_line" == *--demo* ]] || usage; demo=true; shift ;;
            -h|--help) usage ;;
            *) echo "$script: unknown argument '$1'" >&2; usage ;;
        esac
    done
    [ -n "$host" ] && [ -n "$port" ] && [ -n "$user" ] && [ -n "$dbname" ] || usage
}

PSQL="${PSQL:-psql}"
if ! command -v "$PSQL" >/dev/null 2>&1 && [ -x /usr/lib/postgresql/15/bin/psql ]; then
    PSQL=/usr/lib/postgresql/15/bin/psql
fi

# psql on a database of the server, stopping at the first error.
psql_on() {
    local db="$1"; shift
    "$PSQL" -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U "$user" -d "$db" "$@"
}
