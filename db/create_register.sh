#!/usr/bin/env bash
# Creates a register database on a PostgreSQL server.
#
#   create_register.sh --host H --port P --user U --dbname NAME [--demo]
#
# --host is a host name or a socket folder; --user must be a superuser (the register
# installs an extension and security-definer functions). The password, when needed,
# comes from PGPASSWORD or ~/.pgpass. --demo adds demo data and the demo logins
# (names and passwords from VUSKAN_ADMIN_LOGIN / VUSKAN_ADMIN_PASSWORD and
# VUSKAN_CLERK_LOGIN / VUSKAN_CLERK_PASSWORD; defaults ADMIN/admin, REFERENT/referent).
# Fails, changing nothing, when the database already exists; a database whose set-up
# fails is dropped again. A register made by earlier scripts is brought up to date by
# upgrade_register.sh.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
script=create_register
usage_line="--host H --port P --user U --dbname NAME [--demo]"
# shellcheck source=register_connection.sh
. "$here/register_connection.sh"
read_register_arguments "$@"

exists="$(psql_on postgres -tA -v name="$dbname" <<'SQL'
SELECT count(*) FROM pg_database WHERE datname = :'name';
SQL
)"
if [ "$exists" != "0" ]; then
    echo "create_register: database \"$dbname\" already exists on $host:$port" >&2
    exit 1
fi

psql_on postgres -v name="$dbname" <<'SQL'
CREATE DATABASE :"name" ENCODING 'UTF8' TEMPLATE template0;
SQL

files=(-f "$here/schema.sql" -f "$here/procedures.sql" -f "$here/roles.sql")
$demo && files+=(-f "$here/demo.sql")

if ! psql_on "$dbname" --single-transaction \
        -v demo="$demo" \
        -v admin_login="${VUSKAN_ADMIN_LOGIN:-ADMIN}" \
        -v admin_password="${VUSKAN_ADMIN_PASSWORD:-admin}" \
        -v clerk_login="${VUSKAN_CLERK_LOGIN:-REFERENT}" \
        -v clerk_password="${VUSKAN_CLERK_PASSWORD:-referent}" \
        "${files[@]}"; then
    echo "create_register: setting up \"$dbname\" failed; dropping it" >&2
    psql_on postgres -v name="$dbname" <<'SQL' || true
DROP DATABASE IF EXISTS :"name";
SQL
    exit 1
fi
echo "create_register: register database \"$dbname\" created"
