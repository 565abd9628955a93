-- Brings a register made by earlier scripts up to the version of these (version.sql), keeping
-- every row: the steps below change its tables where a version changed them, then its functions,
-- triggers and rights are made again as procedures.sql and roles.sql make them now (both files
-- replace what an earlier run made). A register already at this version is left untouched; a
-- register of a later version, or a database that is no register, is refused.
--
-- upgrade_register.sh runs this file in one transaction: whatever fails, nothing has changed.
-- Needs a superuser (the delete functions change owner, rights are granted afresh).

\ir version.sql
SET LOCAL client_min_messages = warning;
SET LOCAL vuskan.wersja_skryptow = :'wersja_skryptow';

-- Which version the register is at (vuskan.wersja_rejestru), after the checks. A register up to
-- date is told so at once, taking no lock: a workstation holding whatever lock cannot keep the
-- server from starting. One upgrade runs at a time on a register (two workstations may start at
-- once): the second waits for the first 5 seconds at the most, then finds the register up to
-- date or says that another upgrade runs. A lock a workstation holds on a table makes the
-- upgrade wait 30 seconds at the most, unless the session chose its own limit; the register's
-- limits of a statement and of a session idle in a transaction (roles.sql) do not bind the upgrade.
DO $$
DECLARE
    skrypty integer := current_setting('vuskan.wersja_skryptow')::integer;
    rejestr integer;
    klucz constant bigint := hashtext('vuskan: upgrade of a register');
    do_kiedy constant timestamptz := clock_timestamp() + interval '5 seconds';
    trzyma text;
BEGIN
    IF NOT COALESCE((SELECT rolsuper FROM pg_roles WHERE rolname = current_user), false) THEN
        RAISE EXCEPTION 'upgrading a register needs a superuser; "%" is not one', current_user;
    END IF;
    -- 30 seconds for a lock, unless the session was given a limit of its own (PGOPTIONS): the
    -- register's own limit (roles.sql) is for the workstations.
    IF (SELECT source FROM pg_settings WHERE name = 'lock_timeout') IN ('default', 'database') THEN
        PERFORM set_config('lock_timeout', '30s', true);
    END IF;
    PERFORM set_config('statement_timeout', '0', true);
    PERFORM set_config('idle_in_transaction_session_timeout', '0', true);
    PERFORM set_config('temp_file_limit', '-1', true);
    -- Read once before the lock and, when the register is older, once more after it: the upgrade
    -- waited for may have brought it up to date. The tables are looked for in pg_class as this
    -- statement sees it (to_regclass would keep answering from what the session saw before).
    FOR proba IN 1..2 LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relname = 'qxkartoteki') THEN
            RAISE EXCEPTION 'database "%" is not a register database (it has no table qxKartoteki)',
                            current_database();
        END IF;
        rejestr := 1;
        IF EXISTS (SELECT 1 FROM pg_class WHERE relnamespace = 'public'::regnamespace AND relname = 'vkwersjarejestru') THEN
            SELECT COALESCE(max(Wersja), 1) INTO rejestr FROM vkWersjaRejestru;
        END IF;
        IF rejestr > skrypty THEN
            RAISE EXCEPTION 'register "%" is at version %, later than these scripts (version %): upgrade it with the scripts of the program that made it',
                            current_database(), rejestr, skrypty;
        END IF;
        EXIT WHEN rejestr = skrypty OR proba = 2;
        WHILE NOT pg_try_advisory_xact_lock(klucz) LOOP
            IF clock_timestamp() > do_kiedy THEN
                SELECT format('session %s of "%s"', l.pid, a.usename) INTO trzyma
                  FROM pg_locks l LEFT JOIN pg_stat_activity a ON a.pid = l.pid
                 WHERE l.locktype = 'advisory' AND l.granted AND l.objsubid = 1
                   AND l.database = (SELECT oid FROM pg_database WHERE datname = current_database())
                   AND ((l.classid::bigint << 32) | l.objid::bigint) = klucz
                 LIMIT 1;
                RAISE EXCEPTION 'another upgrade of register "%" is running (%): try again when it has ended',
                                current_database(), COALESCE(trzyma, 'its session has just ended');
            END IF;
            PERFORM pg_sleep(0.1);
        END LOOP;
    END LOOP;
    PERFORM set_config('vuskan.wersja_rejestru', rejestr::text, true);
END $$;

SELECT current_setting('vuskan.wersja_rejestru') AS wersja_rejestru,
       current_setting('vuskan.wersja_rejestru')::integer < :wersja_skryptow AS starsza,
       current_setting('vuskan.wersja_rejestru')::integer < 2 AS krok_2,
       current_setting('vuskan.wersja_rejestru')::integer < 5 AS krok_5 \gset

\if :starsza
-- ---------------------------------------------------------------- steps by version

-- 2: the register records its version (the rest of version 2 is functions and rights).
\if :krok_2
CREATE TABLE vkWersjaRejestru (
    Wersja integer   PRIMARY KEY CHECK (Wersja > 0),
    Data   timestamp NOT NULL DEFAULT LOCALTIMESTAMP(0)
);
\endif

-- 5: the largest amounts; the delete functions take the row as read (a parameter more: the old
-- ones go first, or both would be called by the same text).
\if :krok_5
\ir amount_limits.sql
DROP FUNCTION IF EXISTS qx_DokDel(uuid);
DROP FUNCTION IF EXISTS qx_KartotekaDel(uuid);
DROP FUNCTION IF EXISTS qx_UzytkownicyDel(text);
DROP FUNCTION IF EXISTS tsl_JednostkaMiaryDel(text);
DROP FUNCTION IF EXISTS vk_nie_usunieto(boolean, text);
\endif

-- ---------------------------------------------------------------- functions, triggers, rights
\ir procedures.sql
\set demo false
\ir roles.sql

INSERT INTO vkWersjaRejestru (Wersja) VALUES (:wersja_skryptow);
\echo register brought from version :wersja_rejestru to version :wersja_skryptow
\else
\echo register is at version :wersja_rejestru already: nothing to do
\endif
