-- Register database: roles and rights.
--
-- Every login that works with the register is a member of the group role
-- vuskan_uzytkownicy, which holds the table rights below; which windows a login may use
-- is granted per menu item in toolSysMenuUz (wi_MenuUz) and which units in
-- fksJednKalkUz (fk_JKUz_Akt). A login is the register's administrator when its role
-- is a superuser (rolsuper): it gets every menu item and every unit.
--
-- psql variables: demo (true/false) creates the demo logins admin_login (superuser) and
-- clerk_login with the passwords admin_password and clerk_password when they do not
-- exist yet (roles belong to the whole server, so an existing login is left as it is).
--
-- The file may run again over an existing register (upgrade.sql does): every statement
-- replaces what an earlier run made, and the table rights are revoked and granted afresh.

SELECT 'CREATE ROLE vuskan_uzytkownicy NOLOGIN'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vuskan_uzytkownicy') \gexec
-- The owner of the functions that delete rows for the logins (qx_DokDel and the like): it holds
-- the delete rights the logins do not hold. No login is a member of it.
SELECT 'CREATE ROLE vuskan_usuwanie NOLOGIN'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vuskan_usuwanie') \gexec

-- Limits of a statement. A login reaches the register with SQL of its own too (a report template,
-- any client), and one runaway statement must end with the server's message instead of holding a
-- server process or filling its disk. Every session on the register database (role settings do
-- not pass from a group role to its members, so they are the database's) runs a statement for 10
-- minutes at the most, lock waits included; the register's own longest statements on a register
-- of 100,000 cards and 1,000,000 documents take a minute or two at the most even on a busy server
-- (summaries and stock-taking sheets 4-52 s, the document browser's list of all documents 43-77 s:
-- bench/db/summary_limits.sh). A session holds 2 GB of temporary files at the most (sorts and
-- hashes that do not fit in memory; the same statements need 50-280 MB), and only a superuser may
-- raise that. A sort or hash takes 4 MB of memory before it goes to temporary files (hashes twice
-- that), PostgreSQL's own defaults, written here so that the program can apply them. Temporary
-- tables count against no limit of the server and the program makes none: no login may create
-- them, nor any other temporary object (PUBLIC holds that right by default).
-- A login's column rights let it lock rows (SELECT ... FOR UPDATE), and a session that keeps a
-- transaction open holds its locks until it ends: a session idle in a transaction for a minute is
-- ended by the server, its transaction rolled back and its locks freed (the program keeps no
-- transaction open while it waits for the clerk). A statement waits 10 seconds at the most for a
-- lock another session holds, then ends with the server's message (a posting of a card another
-- session holds is refused, and the clerk may save it again); the register's own postings hold a
-- row for milliseconds.
-- A login may choose another statement_timeout, lock_timeout, idle limit and work_mem for the
-- sessions it opens itself, and even for every later session of its own (ALTER ROLE CURRENT_USER
-- SET ...), as PostgreSQL lets every login do; the program's connections apply the database's
-- values over those at every connect (app/core/data_tools.cpp). Superusers (administrators,
-- upgrade.sql) may lift every limit.
SELECT format('ALTER DATABASE %I SET statement_timeout = %L', current_database(), '10min') \gexec
SELECT format('ALTER DATABASE %I SET lock_timeout = %L', current_database(), '10s') \gexec
SELECT format('ALTER DATABASE %I SET idle_in_transaction_session_timeout = %L', current_database(), '1min') \gexec
SELECT format('ALTER DATABASE %I SET temp_file_limit = %L', current_database(), '2GB') \gexec
SELECT format('ALTER DATABASE %I SET work_mem = %L', current_database(), '4MB') \gexec
SELECT format('ALTER DATABASE %I SET hash_mem_multiplier = %L', current_database(), '2') \gexec
SELECT format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', current_database()) \gexec

-- Rights by column, never by table. In PostgreSQL a table-wide UPDATE, DELETE or TRUNCATE right
-- also lets a login LOCK the table in any mode (ACCESS EXCLUSIVE stalls every workstation
-- until the login's transaction ends), and a table-wide INSERT right lets it take ROW
-- EXCLUSIVE; column rights let it take no lock beyond what reading takes. So the logins read
-- every table, insert and change rows column by column, and delete rows only through the
-- delete functions. TRUNCATE, REFERENCES and TRIGGER are nobody's but the owner's.
REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC, vuskan_uzytkownicy, vuskan_usuwanie;
GRANT USAGE ON SCHEMA public TO vuskan_uzytkownicy;
GRANT SELECT ON ALL TABLES IN SCHEMA public TO vuskan_uzytkownicy;
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO vuskan_uzytkownicy;
-- Documents, cards and unit settings. A card's quantity is
-- derived from the documents: no column right on it at all, so no statement of a login sets it,
-- whatever trigger of its own the statement runs from.
DO $$
DECLARE
    w record;
BEGIN
    FOR w IN SELECT * FROM (VALUES ('qxdokumenty', ARRAY[]::text[], ARRAY[]::text[]),
                                   ('qxkartoteki', ARRAY['ilosc'], ARRAY['uid', 'ilosc']),
                                   ('qxustawienia', ARRAY[]::text[], ARRAY[]::text[]))
                      AS v (tabela, bez_wstawiania, bez_zmiany)
    LOOP
        EXECUTE format('GRANT INSERT (%s), UPDATE (%s) ON %I TO vuskan_uzytkownicy',
                       (SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum)
                          FROM pg_attribute a
                         WHERE a.attrelid = w.tabela::regclass AND a.attnum > 0 AND NOT a.attisdropped
                           AND a.attname <> ALL (w.bez_wstawiania)),
                       (SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum)
                          FROM pg_attribute a
                         WHERE a.attrelid = w.tabela::regclass AND a.attnum > 0 AND NOT a.attisdropped
                           AND a.attname <> ALL (w.bez_zmiany)),
                       w.tabela);
    END LOOP;
END $$;
-- Placement rows are kept by the database; only their location is edited.
GRANT UPDATE (Lokalizacja) ON qxRozmieszczenie TO vuskan_uzytkownicy;
-- The dictionaries the clerks keep (groups, users, units of measure) are written only through
-- functions (vk_slownik_zapisz, qx_Grupy_Ins, qx_Grupy_UPD and the delete functions), and only
-- by the logins the menu rights give them to (below). A right to change a dictionary's column
-- would let any login lock its rows (SELECT ... FOR UPDATE) for as long as it likes, and every
-- posting that names a locked group or user waits (the foreign keys take KEY SHARE locks).
-- Units, countries, menu, rights and version stay read-only (administrators are superusers).

-- Rows are deleted, and the dictionaries written, through functions that run as vuskan_usuwanie:
-- it reads what the logins read, deletes from these tables and writes the dictionaries, bound by
-- the row policies and the dictionary rights below as the login that called it.
SELECT 'GRANT vuskan_uzytkownicy TO vuskan_usuwanie'
 WHERE NOT pg_has_role('vuskan_usuwanie', 'vuskan_uzytkownicy', 'MEMBER') \gexec
GRANT DELETE ON qxDokumenty, qxKartoteki, qxGrupy, qxUzytkownicy, tslJednostkaMiary TO vuskan_usuwanie;
GRANT INSERT, UPDATE ON qxGrupy, qxUzytkownicy, tslJednostkaMiary TO vuskan_usuwanie;
ALTER FUNCTION qx_Grupy_Ins(text, text) OWNER TO vuskan_usuwanie;
ALTER FUNCTION qx_Grupy_UPD(text, text, text) OWNER TO vuskan_usuwanie;
ALTER FUNCTION vk_slownik_zapisz(anyelement, jsonb, jsonb) OWNER TO vuskan_usuwanie;
ALTER FUNCTION qx_DokDel(uuid, jsonb) OWNER TO vuskan_usuwanie;
ALTER FUNCTION qx_KartotekaDel(uuid, jsonb) OWNER TO vuskan_usuwanie;
ALTER FUNCTION qx_Grupy_Del(text) OWNER TO vuskan_usuwanie;
ALTER FUNCTION qx_UzytkownicyDel(text, jsonb) OWNER TO vuskan_usuwanie;
ALTER FUNCTION tsl_JednostkaMiaryDel(text, jsonb) OWNER TO vuskan_usuwanie;

-- Superusers are the register's administrators (the program's "LoginIsAdmin" test).
CREATE OR REPLACE FUNCTION vk_administrator() RETURNS boolean
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT COALESCE((SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = session_user), false)
$$;

-- The dictionaries belong to the logins the rights tables give their menu items to (a row of
-- toolSysMenuUz for the item and the login with Typ other than 0, in any module): groups
-- "Slo_ObiektyE", users "Slo_uz", units of measure "Slo_Jm". Every statement that writes one of
-- them, directly or through a procedure, is refused (42501) for any other login; administrators
-- hold every right.
CREATE OR REPLACE FUNCTION vk_prawo_menu(p_pozycja text) RETURNS boolean
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT vk_administrator()
        OR EXISTS (SELECT 1 FROM toolSysMenuUz r
                    WHERE upper(r.Name) = upper(p_pozycja) AND upper(r.Login) = upper(session_user::text)
                      AND r.Typ <> 0)
$$;
-- TG_ARGV: the menu item, the dictionary's name for the message.
CREATE OR REPLACE FUNCTION vk_slownik_przed_zapisem() RETURNS trigger
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    IF NOT vk_prawo_menu(TG_ARGV[0]) THEN
        RAISE EXCEPTION 'Brak uprawnień do zmiany słownika "%"', TG_ARGV[1] USING ERRCODE = '42501';
    END IF;
    RETURN NULL;
END $$;
CREATE OR REPLACE TRIGGER qxgrupy_prawo BEFORE INSERT OR UPDATE OR DELETE ON qxGrupy
    FOR EACH STATEMENT EXECUTE FUNCTION vk_slownik_przed_zapisem('Slo_ObiektyE', 'Grupy wyposażenia');
CREATE OR REPLACE TRIGGER qxuzytkownicy_prawo BEFORE INSERT OR UPDATE OR DELETE ON qxUzytkownicy
    FOR EACH STATEMENT EXECUTE FUNCTION vk_slownik_przed_zapisem('Slo_uz', 'Użytkownicy');
CREATE OR REPLACE TRIGGER tsljednostkamiary_prawo BEFORE INSERT OR UPDATE OR DELETE ON tslJednostkaMiary
    FOR EACH STATEMENT EXECUTE FUNCTION vk_slownik_przed_zapisem('Slo_Jm', 'Jednostki miary');

-- Units enforced by the server: a login writes cards, documents, placement and settings only
-- of the units granted to it in fksJednKalkUz, whatever program it writes them with; rows of
-- other units are neither changed nor deleted, and no row is written into them. Reading stays
-- open. The procedures that write these tables run with the rights of their caller, so the
-- same rows bind them; the documents' trigger that keeps quantities and placement runs as the
-- owner and follows the document rows already checked; the delete functions run as
-- vuskan_usuwanie, which the policies bind as the login that called them. Superusers (the
-- register's administrators) are not bound.
CREATE OR REPLACE FUNCTION vk_jk_dozwolona(p_jk integer) RETURNS boolean
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT vk_administrator()
        OR EXISTS (SELECT 1 FROM fksJednKalkUz u
                    WHERE u.JK = p_jk AND upper(u.Login) = upper(session_user::text))
$$;
-- The unit of a card decides for its documents and placement rows.
CREATE OR REPLACE FUNCTION vk_karta_dozwolona(p_uid uuid) RETURNS boolean
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT COALESCE((SELECT vk_jk_dozwolona(k.JK) FROM qxKartoteki k WHERE k.UID = p_uid), false)
$$;

DO $$
DECLARE
    t record;
    p record;
BEGIN
    FOR t IN SELECT * FROM (VALUES ('qxkartoteki', 'vk_jk_dozwolona(jk)'),
                                   ('qxustawienia', 'vk_jk_dozwolona(jk)'),
                                   ('qxdokumenty', 'vk_karta_dozwolona(uid_kartoteka)'),
                                   ('qxrozmieszczenie', 'vk_karta_dozwolona(uid_kartoteka)'))
                      AS v (tabela, warunek)
    LOOP
        EXECUTE format('ALTER TABLE %I ENABLE ROW LEVEL SECURITY', t.tabela);
        FOR p IN SELECT polname FROM pg_policy WHERE polrelid = t.tabela::regclass AND polname LIKE 'jk\_%' LOOP
            EXECUTE format('DROP POLICY %I ON %I', p.polname, t.tabela);
        END LOOP;
        EXECUTE format('CREATE POLICY jk_odczyt ON %I FOR SELECT USING (true)', t.tabela);
        EXECUTE format('CREATE POLICY jk_wstawianie ON %I FOR INSERT WITH CHECK (%s)', t.tabela, t.warunek);
        EXECUTE format('CREATE POLICY jk_zmiana ON %I FOR UPDATE USING (%s) WITH CHECK (%s)',
                       t.tabela, t.warunek, t.warunek);
        EXECUTE format('CREATE POLICY jk_usuwanie ON %I FOR DELETE USING (%s)', t.tabela, t.warunek);
    END LOOP;
END $$;

\if :demo
SELECT format('CREATE ROLE %I LOGIN SUPERUSER PASSWORD %L', :'admin_login', :'admin_password')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'admin_login') \gexec
SELECT format('CREATE ROLE %I LOGIN PASSWORD %L', :'clerk_login', :'clerk_password')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'clerk_login') \gexec
GRANT vuskan_uzytkownicy TO :"clerk_login";
\endif
