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

\if :demo
SELECT format('CREATE ROLE %I LOGIN SUPERUSER PASSWORD %L', :'admin_login', :'admin_password')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'admin_login') \gexec
SELECT format('CREATE ROLE %I LOGIN PASSWORD %L', :'clerk_login', :'clerk_password')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'clerk_login') \gexec
GRANT vuskan_uzytkownicy TO :"clerk_login";
\endif
