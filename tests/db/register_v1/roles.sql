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

SELECT 'CREATE ROLE vuskan_uzytkownicy NOLOGIN'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vuskan_uzytkownicy') \gexec

GRANT USAGE ON SCHEMA public TO vuskan_uzytkownicy;
GRANT SELECT ON ALL TABLES IN SCHEMA public TO vuskan_uzytkownicy;
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO vuskan_uzytkownicy;
-- Documents, cards and the dictionaries the register's clerks keep.
GRANT INSERT, UPDATE, DELETE ON qxDokumenty, qxGrupy, qxUzytkownicy,
    tslJednostkaMiary, qxUstawienia TO vuskan_uzytkownicy;
-- A card's quantity is derived from the documents: no column right on it at all, so no
-- statement of a login sets it, whatever trigger of its own the statement runs from.
GRANT DELETE ON qxKartoteki TO vuskan_uzytkownicy;
GRANT INSERT (UID, JK, Grupa, Symbol, Opis, Jm, Cena, Aktualizacja, Uzytkownik),
      UPDATE (JK, Grupa, Symbol, Opis, Jm, Cena, Aktualizacja, Uzytkownik)
    ON qxKartoteki TO vuskan_uzytkownicy;
-- Placement rows are kept by the database; only their location is edited.
GRANT UPDATE (Lokalizacja) ON qxRozmieszczenie TO vuskan_uzytkownicy;
-- Units, countries, menu, rights and version stay read-only (administrators are superusers).

-- Units enforced by the server: a login writes cards, documents, placement and settings only
-- of the units granted to it in fksJednKalkUz, whatever program it writes them with; rows of
-- other units are neither changed nor deleted, and no row is written into them. Reading stays
-- open. The procedures that write these tables run with the rights of their caller, so the
-- same rows bind them; the documents' trigger that keeps quantities and placement runs as the
-- owner and follows the document rows already checked. Superusers (the register's
-- administrators) are not bound by row policies.
CREATE FUNCTION vk_jk_dozwolona(p_jk integer) RETURNS boolean
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM fksJednKalkUz u
                    WHERE u.JK = p_jk AND upper(u.Login) = upper(session_user::text))
$$;
-- The unit of a card decides for its documents and placement rows.
CREATE FUNCTION vk_karta_dozwolona(p_uid uuid) RETURNS boolean
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT COALESCE((SELECT vk_jk_dozwolona(k.JK) FROM qxKartoteki k WHERE k.UID = p_uid), false)
$$;

DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES ('qxkartoteki', 'vk_jk_dozwolona(jk)'),
                                   ('qxustawienia', 'vk_jk_dozwolona(jk)'),
                                   ('qxdokumenty', 'vk_karta_dozwolona(uid_kartoteka)'),
                                   ('qxrozmieszczenie', 'vk_karta_dozwolona(uid_kartoteka)'))
                      AS v (tabela, warunek)
    LOOP
        EXECUTE format('ALTER TABLE %I ENABLE ROW LEVEL SECURITY', t.tabela);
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
