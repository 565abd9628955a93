#!/usr/bin/env bash
# Brings a register database made by earlier scripts up to date (upgrade.sql): its functions,
# triggers and rights as these scripts make them, and its version stamp; its rows stay as they
# are. A register already up to date is left untouched.
#
#   upgrade_register.sh --host H --port P --user U --dbname NAME
#
# --host is a host name or a socket folder; --user must be a superuser. The password, when
# needed, comes from PGPASSWORD or ~/.pgpass. Runs in one transaction: when it fails, it says
# why and nothing has changed. A register up to date is told so at once; while another upgrade
# of the register runs, it waits 5 seconds at the most, then finds the register up to date or
# says that another upgrade runs. Workstations may stay connected; one that holds a lock on a
# table makes the upgrade wait for it 30 seconds at the most.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
script=upgrade_register
usage_line="--host H --port P --user U --dbname NAME"
# shellcheck source=register_connection.sh
. "$here/register_connection.sh"
read_register_arguments "$@"

if ! done_text="$(psql_on "$dbname" --single-transaction -tA -f "$here/upgrade.sql")"; then
    echo "upgrade_register: upgrading \"$dbname\" on $host:$port failed; nothing was changed" >&2
    exit 1
fi
echo "upgrade_register: \"$dbname\": $done_text"
