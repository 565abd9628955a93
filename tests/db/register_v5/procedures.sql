-- Register database: procedures and functions called by the program.
--
-- A procedure the program calls as "name;1" is the function of that name here; its
-- parameters keep their order (without "@RETURN_VALUE") and are named p_ + the
-- parameter's name. Result columns carry the program's names, quoted.
-- Empty texts for codes (group, user, symbol, mask) mean "no restriction".
--
-- Every function is created or replaced, so that upgrade.sql runs this file again over an
-- existing register. A function whose parameters or result columns change cannot be replaced:
-- the step of upgrade.sql that brings a register to that version drops the old one first.

-- ---------------------------------------------------------------- helpers

-- A tax number without its dashes (and surrounding blanks), for comparing NIPs.
CREATE OR REPLACE FUNCTION bez_kreski(p_tekst text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE
RETURN btrim(replace(p_tekst, '-', ''));

-- A date given as text "dd-MM-yyyy" (the program's short date format); NULL when empty.
CREATE OR REPLACE FUNCTION vk_data(p_tekst text) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
    IF p_tekst IS NULL OR btrim(p_tekst) = '' THEN
        RETURN NULL;
    END IF;
    IF btrim(p_tekst) !~ '^\d{1,2}-\d{1,2}-\d{4}$' THEN
        RAISE EXCEPTION 'Nieprawidłowa data: %', p_tekst USING ERRCODE = '22007';
    END IF;
    RETURN to_date(btrim(p_tekst), 'DD-MM-YYYY');
END $$;

-- Does a group code match the chosen group (with its subgroups when p_podgrupy <> 0)?
CREATE OR REPLACE FUNCTION vk_grupa_pasuje(p_grupa text, p_wybrana text, p_podgrupy integer) RETURNS boolean
LANGUAGE sql IMMUTABLE
RETURN COALESCE(btrim(p_wybrana), '') = ''
    OR p_grupa = btrim(p_wybrana)
    OR (COALESCE(p_podgrupy, 0) <> 0 AND left(p_grupa, length(btrim(p_wybrana))) = btrim(p_wybrana));

-- A mask with "*" and "?" as a LIKE pattern; "%" (everything) when empty.
CREATE OR REPLACE FUNCTION vk_maska(p_maska text) RETURNS text
LANGUAGE sql IMMUTABLE
RETURN CASE WHEN COALESCE(btrim(p_maska), '') = '' THEN '%'
            ELSE translate(btrim(p_maska), '*?', '%_') END;

-- One-letter document type shown in the lists.
CREATE OR REPLACE FUNCTION vk_typ_litera(p_typ integer) RETURNS varchar
LANGUAGE sql IMMUTABLE
RETURN CASE p_typ WHEN 1 THEN 'P' WHEN 2 THEN 'R' WHEN 3 THEN 'Z' END;

-- Quantity of every card held by every user at the end of a day.
CREATE OR REPLACE FUNCTION vk_stany_uz(p_jk integer, p_dzien date)
RETURNS TABLE (uid_kartoteka uuid, uz varchar, ilosc numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.UID_Kartoteka, r.Uz, SUM(r.Ilosc)
      FROM qxRuchy r JOIN qxKartoteki k ON k.UID = r.UID_Kartoteka
     WHERE k.JK = p_jk AND (p_dzien IS NULL OR r.DataDokumentu < p_dzien + 1)
     GROUP BY r.UID_Kartoteka, r.Uz
$$;

-- ---------------------------------------------------------------- document numbering

-- Reserves the next document number of a unit for operation type 1, 2 or 3 in one
-- statement: the counter is raised and read back atomically, so two workstations never
-- get the same number. No row when the unit has no settings row or numbering is off.
CREATE OR REPLACE FUNCTION qx_NumerRezerwuj(p_jk integer, p_typoperacji integer)
RETURNS TABLE ("Numer" integer, "NumerDokumentu" varchar)
LANGUAGE plpgsql AS $$
BEGIN
    IF p_typoperacji NOT IN (1, 2, 3) THEN
        RAISE EXCEPTION 'Nieznany typ operacji: %', p_typoperacji USING ERRCODE = '22023';
    END IF;
    RETURN QUERY
    UPDATE qxUstawienia u
       SET NrP = CASE WHEN p_typoperacji = 1 THEN COALESCE(u.NrP, 0) + 1 ELSE u.NrP END,
           NrR = CASE WHEN p_typoperacji = 2 THEN COALESCE(u.NrR, 0) + 1 ELSE u.NrR END,
           NrZ = CASE WHEN p_typoperacji = 3 THEN COALESCE(u.NrZ, 0) + 1 ELSE u.NrZ END
     WHERE u.JK = p_jk AND u.PodpNumer
    RETURNING
        CASE p_typoperacji WHEN 1 THEN u.NrP WHEN 2 THEN u.NrR ELSE u.NrZ END,
        (CASE p_typoperacji WHEN 1 THEN COALESCE(u.PrP, '') WHEN 2 THEN COALESCE(u.PrR, '')
                            ELSE COALESCE(u.PrZ, '') END
         || (CASE p_typoperacji WHEN 1 THEN u.NrP WHEN 2 THEN u.NrR ELSE u.NrZ END)::text
         || CASE p_typoperacji WHEN 1 THEN COALESCE(u.SuP, '') WHEN 2 THEN COALESCE(u.SuR, '')
                               ELSE COALESCE(u.SuZ, '') END)::varchar;
END $$;

-- Gives a reserved number back: the counter drops by one only while it still equals the
-- reserved number (a later number taken meanwhile is not given back). True when done.
CREATE OR REPLACE FUNCTION qx_NumerZwroc(p_jk integer, p_typoperacji integer, p_numer integer)
RETURNS boolean
LANGUAGE plpgsql AS $$
DECLARE
    n integer;
BEGIN
    UPDATE qxUstawienia u
       SET NrP = CASE WHEN p_typoperacji = 1 THEN u.NrP - 1 ELSE u.NrP END,
           NrR = CASE WHEN p_typoperacji = 2 THEN u.NrR - 1 ELSE u.NrR END,
           NrZ = CASE WHEN p_typoperacji = 3 THEN u.NrZ - 1 ELSE u.NrZ END
     WHERE u.JK = p_jk AND p_numer > 0
       AND CASE p_typoperacji WHEN 1 THEN u.NrP WHEN 2 THEN u.NrR WHEN 3 THEN u.NrZ END = p_numer;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n > 0;
END $$;

-- ---------------------------------------------------------------- receipts

-- Saves one item of a receipt in one statement (one transaction): the card of the group and
-- symbol in the unit takes the name, unit of measure and book price (a new card is made when
-- there is none), then the document row is inserted for that card. Any error rolls back both.
-- Returns the card's UID and the document row's UID. p_uid, when given, is the row's UID
-- chosen by the workstation: a second call with the UID of a row already saved (a retry after
-- the answer to the first was lost) saves nothing and returns that row.
CREATE OR REPLACE FUNCTION qx_PrzychodZapisz(p_jk integer, p_grupa text, p_symbol text, p_nazwa text, p_jm text,
                                  p_cenaewid numeric, p_datadokumentu timestamp, p_numerdokumentu text,
                                  p_dataoperacji timestamp, p_opis text, p_ilosc numeric, p_cena numeric,
                                  p_uz_dokad text, p_uid uuid DEFAULT NULL)
RETURNS TABLE ("UID_Kartoteka" uuid, "UID" uuid)
LANGUAGE plpgsql AS $$
DECLARE
    karta uuid;
BEGIN
    IF p_uid IS NOT NULL THEN
        RETURN QUERY SELECT d.UID_Kartoteka, d.UID FROM qxDokumenty d WHERE d.UID = p_uid;
        IF FOUND THEN
            RETURN;
        END IF;
    END IF;
    INSERT INTO qxKartoteki AS k (JK, Grupa, Symbol, Opis, Jm, Cena)
    VALUES (p_jk, p_grupa, p_symbol, p_nazwa, p_jm, p_cenaewid)
    ON CONFLICT (JK, Grupa, Symbol) DO UPDATE
        SET Opis = EXCLUDED.Opis, Jm = EXCLUDED.Jm, Cena = EXCLUDED.Cena
    RETURNING k.UID INTO karta;
    RETURN QUERY
    INSERT INTO qxDokumenty AS d (UID, UID_Kartoteka, DataDokumentu, NumerDokumentu, DataOperacji, TypOperacji,
                                  Opis, Ilosc, Cena, Uz_dokad)
    VALUES (COALESCE(p_uid, gen_random_uuid()), karta, p_datadokumentu, p_numerdokumentu, p_dataoperacji, 1,
            p_opis, p_ilosc, p_cena, p_uz_dokad)
    RETURNING d.UID_Kartoteka, d.UID;
END $$;

-- ---------------------------------------------------------------- units, rights, menu

-- Units a login may use; an empty login (administrator) gets every unit.
CREATE OR REPLACE FUNCTION fk_JKUz_Akt(p_w_idmod integer, p_w_login text)
RETURNS TABLE ("JK" smallint, "Nazwa" varchar, "NazwaFirmy" varchar, "Ulica" varchar,
               "Miasto" varchar, "KodPocztowy" varchar, "IDKraju" varchar,
               "IDwojewodztwa" varchar, "GminaDzielnica" varchar, "NIP" varchar,
               "Regon" varchar, "KsiegiRach" varchar, "Osobowosc" varchar, "Telefon" varchar,
               "Fax" varchar, "WWW" varchar, "EMAIL" varchar, "DataBlokady" timestamp,
               "IDBazy" integer, "Aktualizacja" timestamp, "Uzytkownik" varchar,
               "k45" boolean, "konto490" varchar, "NumDow" integer, "AutRezNum" boolean,
               "K_Akwizytorzy" boolean, "K_Region" boolean, "K_IDDystrybutora" boolean,
               "NrMag" smallint)
LANGUAGE sql STABLE AS $$
    SELECT j.JK, j.Nazwa, j.NazwaFirmy, j.Ulica, j.Miasto, j.KodPocztowy, j.IDKraju,
           j.IDwojewodztwa, j.GminaDzielnica, j.NIP, j.Regon, j.KsiegiRach, j.Osobowosc,
           j.Telefon, j.Fax, j.WWW, j.EMAIL, j.DataBlokady, j.IDBazy, j.Aktualizacja,
           j.Uzytkownik, j.k45, j.konto490, j.NumDow, j.AutRezNum, j.K_Akwizytorzy,
           j.K_Region, j.K_IDDystrybutora, j.NrMag
      FROM fksJednKalk j
     WHERE COALESCE(btrim(p_w_login), '') = ''
        OR EXISTS (SELECT 1 FROM fksJednKalkUz u
                    WHERE u.JK = j.JK AND upper(u.Login) = upper(btrim(p_w_login)))
     ORDER BY j.JK
$$;

-- Rights rows of a login: one row per stored menu item of the module; Login is NULL
-- (and Typ 0) when the login has no right on the item.
CREATE OR REPLACE FUNCTION wi_MenuUz(p_w_idmod integer, p_w_login text)
RETURNS TABLE ("Name" varchar, "Typ" integer, "Login" varchar)
LANGUAGE sql STABLE AS $$
    SELECT m.Name, COALESCE(r.Typ, 0), r.Login
      FROM toolSysMenu m
      LEFT JOIN toolSysMenuUz r
        ON r.IDMod = m.IDMod AND upper(r.Name) = upper(m.Name)
       AND upper(r.Login) = upper(btrim(p_w_login))
     WHERE m.IDMod = p_w_idmod
     ORDER BY m.Lp, m.Name
$$;

-- Removes the stored menu rows that the last menu update did not write.
CREATE OR REPLACE FUNCTION sp_MinusMenu(p_idmod integer) RETURNS void
LANGUAGE sql AS $$
    DELETE FROM toolSysMenu WHERE IDMod = p_idmod AND wsk = 0;
$$;

-- ---------------------------------------------------------------- groups

-- Adds a group; a deleted group of that code that cards still use comes back.
-- The dictionaries' writers run as vuskan_usuwanie (logins hold no right to write the
-- dictionaries themselves); the tables' triggers refuse a login without the dictionary's right.
CREATE OR REPLACE FUNCTION qx_Grupy_Ins(p_obiekt text, p_nazwa text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    UPDATE qxGrupy SET Nazwa = btrim(p_nazwa), Aktualne = 1
     WHERE Grupa = btrim(p_obiekt) AND Aktualne = 0;
    IF NOT FOUND THEN
        INSERT INTO qxGrupy (Grupa, Nazwa, Aktualne) VALUES (btrim(p_obiekt), btrim(p_nazwa), 1);
    END IF;
END $$;

-- Changes a group's code and name. A code already used by cards cannot change
-- (the cards' foreign key refuses it).
CREATE OR REPLACE FUNCTION qx_Grupy_UPD(p_obiekt text, p_obiektz text, p_nazwa text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    UPDATE qxGrupy SET Grupa = btrim(p_obiektz), Nazwa = btrim(p_nazwa)
     WHERE Grupa = btrim(p_obiekt);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Grupa % nie istnieje', btrim(p_obiekt) USING ERRCODE = 'P0002';
    END IF;
END $$;

-- Deletes a group and all groups below it; groups that cards use are only marked
-- as no longer current (Aktualne = 0). Runs as vuskan_usuwanie, as the delete functions below.
CREATE OR REPLACE FUNCTION qx_Grupy_Del(p_obiekt text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    kod text := btrim(p_obiekt);
BEGIN
    IF COALESCE(kod, '') = '' THEN
        RETURN;
    END IF;
    UPDATE qxGrupy g SET Aktualne = 0
     WHERE left(g.Grupa, length(kod)) = kod AND g.Aktualne <> 0
       AND EXISTS (SELECT 1 FROM qxKartoteki k WHERE k.Grupa = g.Grupa);
    DELETE FROM qxGrupy g
     WHERE left(g.Grupa, length(kod)) = kod
       AND NOT EXISTS (SELECT 1 FROM qxKartoteki k WHERE k.Grupa = g.Grupa);
END $$;

-- ---------------------------------------------------------------- card index and lists

-- Cards of a unit. Edits are written to qxKartoteki by UID.
CREATE OR REPLACE FUNCTION qx_Kartoteki(p_jk integer)
RETURNS TABLE ("UID" uuid, "JK" smallint, "Grupa" varchar, "Symbol" varchar, "Opis" varchar,
               "Jm" varchar, "Ilosc" numeric, "Cena" numeric, "Aktualizacja" timestamp,
               "Uzytkownik" varchar, "Kwota" numeric, "NazwaUz" varchar)
LANGUAGE sql STABLE AS $$
    SELECT k.UID, k.JK, k.Grupa, k.Symbol, k.Opis, k.Jm, k.Ilosc, k.Cena, k.Aktualizacja,
           k.Uzytkownik, round(k.Ilosc * k.Cena, 2), k.Uzytkownik
      FROM qxKartoteki k
     WHERE k.JK = p_jk
     ORDER BY k.Grupa, k.Symbol
$$;

-- One card with its amount and group text.
CREATE OR REPLACE FUNCTION qx_Kartoteka(p_uid uuid)
RETURNS TABLE ("UID" uuid, "JK" smallint, "Grupa" varchar, "Symbol" varchar, "Opis" varchar,
               "Jm" varchar, "Ilosc" numeric, "Cena" numeric, "Aktualizacja" timestamp,
               "Uzytkownik" varchar, "Kwota" numeric, "NazwaG" varchar)
LANGUAGE sql STABLE AS $$
    SELECT k.UID, k.JK, k.Grupa, k.Symbol, k.Opis, k.Jm, k.Ilosc, k.Cena, k.Aktualizacja,
           k.Uzytkownik, round(k.Ilosc * k.Cena, 2),
           (k.Grupa || ' - ' || COALESCE(g.Nazwa, ''))::varchar
      FROM qxKartoteki k LEFT JOIN qxGrupy g ON g.Grupa = k.Grupa
     WHERE k.UID = p_uid
$$;

-- Document rows of a card. Edits are written to qxDokumenty by UID.
CREATE OR REPLACE FUNCTION qx_Dokumenty(p_uid uuid)
RETURNS TABLE ("UID" uuid, "UID_Kartoteka" uuid, "DataDokumentu" timestamp,
               "NumerDokumentu" varchar, "DataOperacji" timestamp, "TypOperacji" smallint,
               "Opis" varchar, "Ilosc" numeric, "Cena" numeric, "Uz_skad" varchar,
               "Uz_dokad" varchar, "Aktualizacja" timestamp, "Uzytkownik" varchar,
               "Typ" varchar, "Kwota" numeric, "NazwaUz" varchar)
LANGUAGE sql STABLE AS $$
    SELECT d.UID, d.UID_Kartoteka, d.DataDokumentu, d.NumerDokumentu, d.DataOperacji,
           d.TypOperacji, d.Opis, d.Ilosc, d.Cena, d.Uz_skad, d.Uz_dokad, d.Aktualizacja,
           d.Uzytkownik, vk_typ_litera(d.TypOperacji), round(d.Ilosc * d.Cena, 2), d.Uzytkownik
      FROM qxDokumenty d
     WHERE d.UID_Kartoteka = p_uid
     ORDER BY d.DataDokumentu, d.NumerDokumentu, d.Aktualizacja
$$;

-- Placement of a card by user. Only Lokalizacja is edited (qxRozmieszczenie by UID).
CREATE OR REPLACE FUNCTION qx_Rozmieszczenie(p_uid uuid)
RETURNS TABLE ("UID" uuid, "UID_Kartoteka" uuid, "Uz" varchar, "Ilosc" numeric,
               "Aktualizacja" timestamp, "Uzytkownik" varchar, "Cena" numeric,
               "Kwota" numeric, "Nazwa" varchar, "NazwaUz" varchar, "Lokalizacja" varchar)
LANGUAGE sql STABLE AS $$
    SELECT r.UID, r.UID_Kartoteka, r.Uz, r.Ilosc, r.Aktualizacja, r.Uzytkownik, k.Cena,
           round(r.Ilosc * k.Cena, 2), u.Nazwa, r.Uzytkownik, r.Lokalizacja
      FROM qxRozmieszczenie r
      JOIN qxKartoteki k ON k.UID = r.UID_Kartoteka
      LEFT JOIN qxUzytkownicy u ON u.Uz = r.Uz
     WHERE r.UID_Kartoteka = p_uid
     ORDER BY r.Uz
$$;

-- Every document row of a unit, for the document browser.
CREATE OR REPLACE FUNCTION qx_Dokumenty_prz(p_jk integer)
RETURNS TABLE ("UID" uuid, "UID_Kartoteka" uuid, "DataDokumentu" timestamp,
               "NumerDokumentu" varchar, "DataOperacji" timestamp, "TypOperacji" smallint,
               "Opis" varchar, "Ilosc" numeric, "Cena" numeric, "Uz_skad" varchar,
               "Uz_dokad" varchar, "Aktualizacja" timestamp, "Uzytkownik" varchar,
               "Typ" varchar, "Kwota" numeric, "NazwaUz" varchar, "Grupa" varchar,
               "Symbol" varchar, "Nazwa" varchar, "Jm" varchar)
LANGUAGE sql STABLE AS $$
    SELECT d.UID, d.UID_Kartoteka, d.DataDokumentu, d.NumerDokumentu, d.DataOperacji,
           d.TypOperacji, d.Opis, d.Ilosc, d.Cena, d.Uz_skad, d.Uz_dokad, d.Aktualizacja,
           d.Uzytkownik, vk_typ_litera(d.TypOperacji), round(d.Ilosc * d.Cena, 2),
           d.Uzytkownik, k.Grupa, k.Symbol, k.Opis, k.Jm
      FROM qxDokumenty d JOIN qxKartoteki k ON k.UID = d.UID_Kartoteka
     WHERE k.JK = p_jk
     ORDER BY d.DataDokumentu, d.NumerDokumentu, d.Aktualizacja
$$;

-- The delete functions below run as the role vuskan_usuwanie (roles.sql): the logins hold no
-- delete right of their own, as in PostgreSQL that right would also let them lock the table.
-- The row policies and the dictionary rights still bind them as the login that called them: a
-- row that is there but may not be deleted is refused (42501). Each takes, besides the row's key,
-- the row as the workstation read it (p_stary, as vk_jak_odczytany takes it; NULL: no
-- condition): a row another workstation changed since is not deleted (VK002, which the program
-- shows as a row changed or deleted since it was read). The delete waits for a workstation
-- writing the row at the same time and then looks at the row as that one left it.

-- Whether a row is as a workstation read it: each of its columns that p_stary names (an object
-- of lower-case column names and their values as the server writes them) holds that value, as
-- the column's type compares it. Names that are no column of the row are left out; no p_stary is
-- no condition.
CREATE OR REPLACE FUNCTION vk_jak_odczytany(p_wiersz anyelement, p_stary jsonb) RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT p_stary IS NULL OR to_jsonb(jsonb_populate_record(p_wiersz, p_stary)) = to_jsonb(p_wiersz)
$$;

-- Why a delete of one row deleted nothing, from the row as it is now (p_jak_odczytany: NULL when
-- it is gone, else whether it is as the workstation read it): it is gone (P0002), it changed
-- since it was read (VK002), or it is there as read and may not be deleted (42501).
CREATE OR REPLACE FUNCTION vk_nieusuniety(p_jak_odczytany boolean, p_co text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    IF p_jak_odczytany IS NULL THEN
        RAISE EXCEPTION 'Pozycja do usunięcia już nie istnieje: %', p_co USING ERRCODE = 'P0002';
    END IF;
    IF NOT p_jak_odczytany THEN
        RAISE EXCEPTION 'Pozycja do usunięcia została zmieniona od ostatniego odczytu: %', p_co USING ERRCODE = 'VK002';
    END IF;
    RAISE EXCEPTION 'Brak uprawnień do usunięcia: %', p_co USING ERRCODE = '42501';
END $$;

-- Deletes one document row (the card's quantity and placement follow); a row that is gone
-- already is no error.
CREATE OR REPLACE FUNCTION qx_DokDel(p_uidd uuid, p_stary jsonb DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    odczytany boolean;
BEGIN
    DELETE FROM qxDokumenty d WHERE d.UID = p_uidd AND vk_jak_odczytany(d, p_stary);
    IF NOT FOUND THEN
        SELECT vk_jak_odczytany(d, p_stary) INTO odczytany FROM qxDokumenty d WHERE d.UID = p_uidd;
        IF odczytany IS NOT NULL THEN
            PERFORM vk_nieusuniety(odczytany, 'dokument');
        END IF;
    END IF;
END $$;

-- Deletes one card of the card index (a card that has documents stays: 23503).
CREATE OR REPLACE FUNCTION qx_KartotekaDel(p_uid uuid, p_stary jsonb DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    DELETE FROM qxKartoteki k WHERE k.UID = p_uid AND vk_jak_odczytany(k, p_stary);
    IF NOT FOUND THEN
        PERFORM vk_nieusuniety((SELECT vk_jak_odczytany(k, p_stary) FROM qxKartoteki k WHERE k.UID = p_uid),
                               'kartoteka');
    END IF;
END $$;

-- Deletes one user (place) of the users dictionary (one that documents name stays: 23503).
CREATE OR REPLACE FUNCTION qx_UzytkownicyDel(p_uz text, p_stary jsonb DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    DELETE FROM qxUzytkownicy u WHERE u.Uz = p_uz AND vk_jak_odczytany(u, p_stary);
    IF NOT FOUND THEN
        PERFORM vk_nieusuniety((SELECT vk_jak_odczytany(u, p_stary) FROM qxUzytkownicy u WHERE u.Uz = p_uz),
                               'użytkownik ' || p_uz);
    END IF;
END $$;

-- Deletes one unit of measure (one that cards use stays: 23503).
CREATE OR REPLACE FUNCTION tsl_JednostkaMiaryDel(p_jm text, p_stary jsonb DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    DELETE FROM tslJednostkaMiary j WHERE j.JM = p_jm AND vk_jak_odczytany(j, p_stary);
    IF NOT FOUND THEN
        PERFORM vk_nieusuniety((SELECT vk_jak_odczytany(j, p_stary) FROM tslJednostkaMiary j WHERE j.JM = p_jm),
                               'jednostka miary ' || p_jm);
    END IF;
END $$;

-- Writes a row of a dictionary that its window edits (users, units of measure, groups): the
-- table is the type of p_wzor (NULL::qxUzytkownicy). Without p_stary the row p_nowy gives is
-- inserted (the columns it does not name take their defaults); else the row whose primary key
-- p_stary holds gets the columns p_nowy names, when each of them that p_stary names too still
-- holds the value p_stary gives (the value the workstation read). Both are objects of the
-- columns' lower-case names and their values. Answers the row as written (none: the row is gone,
-- or another workstation changed one of those columns since it was read, and nothing is written).
-- Runs as vuskan_usuwanie:
-- logins hold no right to write the dictionaries, since a right to change a table would also let
-- them lock its rows (SELECT ... FOR UPDATE) and stall the postings of every unit; the tables'
-- triggers refuse a login without the dictionary's right.
CREATE OR REPLACE FUNCTION vk_slownik_zapisz(p_wzor anyelement, p_stary jsonb, p_nowy jsonb)
RETURNS SETOF anyelement
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    tabela regclass := to_regclass(pg_typeof(p_wzor)::text);
    kolumny text;
    wartosci text;
    zmiany text;
    klucz text;
    nazwane integer;
BEGIN
    IF tabela IS NULL OR tabela NOT IN ('qxgrupy'::regclass, 'qxuzytkownicy'::regclass, 'tsljednostkamiary'::regclass) THEN
        RAISE EXCEPTION 'Typ % nie jest słownikiem', pg_typeof(p_wzor) USING ERRCODE = '42501';
    END IF;
    IF jsonb_typeof(p_nowy) IS DISTINCT FROM 'object' OR (p_stary IS NOT NULL AND jsonb_typeof(p_stary) <> 'object') THEN
        RAISE EXCEPTION 'Wiersz słownika musi być obiektem JSON' USING ERRCODE = '22023';
    END IF;
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum),
           string_agg('n.' || quote_ident(a.attname), ', ' ORDER BY a.attnum),
           string_agg(format('%I = n.%I', a.attname, a.attname), ', ' ORDER BY a.attnum),
           count(*)
      INTO kolumny, wartosci, zmiany, nazwane
      FROM pg_attribute a
     WHERE a.attrelid = tabela AND a.attnum > 0 AND NOT a.attisdropped AND p_nowy ? a.attname;
    IF nazwane <> (SELECT count(*) FROM jsonb_object_keys(p_nowy)) THEN
        RAISE EXCEPTION 'Słownik % nie ma kolumny spośród %', tabela, p_nowy USING ERRCODE = '42703';
    END IF;
    IF p_stary IS NULL THEN
        IF kolumny IS NULL THEN
            RETURN QUERY EXECUTE format('INSERT INTO %s DEFAULT VALUES RETURNING *', tabela);
        ELSE
            RETURN QUERY EXECUTE format('INSERT INTO %s (%s) SELECT %s FROM jsonb_populate_record(NULL::%s, $1) n RETURNING *',
                                        tabela, kolumny, wartosci, tabela) USING p_nowy;
        END IF;
        RETURN;
    END IF;
    SELECT string_agg(format('t.%I IS NOT DISTINCT FROM s.%I', a.attname, a.attname), ' AND ')
      INTO klucz
      FROM pg_attribute a
     WHERE a.attrelid = tabela AND a.attnum > 0 AND NOT a.attisdropped
       AND (a.attnum = ANY ((SELECT i.indkey FROM pg_index i WHERE i.indrelid = tabela AND i.indisprimary)::int2[])
            OR (p_nowy ? a.attname AND p_stary ? a.attname));
    IF zmiany IS NULL THEN -- nothing changes: the row as it is
        RETURN QUERY EXECUTE format('SELECT t.* FROM %s t, jsonb_populate_record(NULL::%s, $1) s WHERE %s',
                                    tabela, tabela, klucz) USING p_stary;
        RETURN;
    END IF;
    RETURN QUERY EXECUTE format('UPDATE %s t SET %s FROM jsonb_populate_record(NULL::%s, $1) n, '
                                'jsonb_populate_record(NULL::%s, $2) s WHERE %s RETURNING t.*',
                                tabela, zmiany, tabela, tabela, klucz) USING p_nowy, p_stary;
END $$;

-- ---------------------------------------------------------------- reports

-- Rows of one document (type, date, number) of a unit, for the document print.
CREATE OR REPLACE FUNCTION qxrDokument(p_jk integer, p_typoperacji integer, p_datadokumentu timestamp,
                            p_numerdokumentu text)
RETURNS TABLE ("UID" uuid, "UID_Kartoteka" uuid, "DataDokumentu" timestamp,
               "NumerDokumentu" varchar, "DataOperacji" timestamp, "TypOperacji" smallint,
               "Opis" varchar, "Ilosc" numeric, "Cena" numeric, "Uz_skad" varchar,
               "Uz_dokad" varchar, "Aktualizacja" timestamp, "Uzytkownik" varchar,
               "Typ" varchar, "Kwota" numeric, "Grupa" varchar, "Symbol" varchar,
               "NazwaW" varchar, "Uz_1" varchar, "Uz_2" varchar, "NazwaUz" varchar,
               "Jm" varchar,
               "Uz_skad_osoba" varchar, "Uz_skad_nazwa" varchar, "Uz_skad_kontoUz" varchar,
               "Uz_dokad_osoba" varchar, "Uz_dokad_nazwa" varchar, "Uz_dokad_kontoUz" varchar,
               "Uz_1_osoba" varchar, "Uz_1_nazwa" varchar, "Uz_1_kontoUz" varchar,
               "Uz_2_osoba" varchar, "Uz_2_nazwa" varchar, "Uz_2_kontoUz" varchar)
LANGUAGE sql STABLE AS $$
    SELECT d.UID, d.UID_Kartoteka, d.DataDokumentu, d.NumerDokumentu, d.DataOperacji,
           d.TypOperacji, d.Opis, d.Ilosc, d.Cena, d.Uz_skad, d.Uz_dokad, d.Aktualizacja,
           d.Uzytkownik,
           (CASE d.TypOperacji WHEN 1 THEN 'Przychód wyposażenia'
                               WHEN 2 THEN 'Rozchód wyposażenia'
                               ELSE 'Zmiana miejsca użytkowania' END)::varchar,
           round(d.Ilosc * d.Cena, 2), k.Grupa, k.Symbol, k.Opis,
           u1.Uz, u2.Uz, d.Uzytkownik, k.Jm,
           us.Osoba, us.Nazwa, us.KontoUz, ud.Osoba, ud.Nazwa, ud.KontoUz,
           u1.Osoba, u1.Nazwa, u1.KontoUz, u2.Osoba, u2.Nazwa, u2.KontoUz
      FROM qxDokumenty d
      JOIN qxKartoteki k ON k.UID = d.UID_Kartoteka
      LEFT JOIN qxUzytkownicy us ON us.Uz = d.Uz_skad
      LEFT JOIN qxUzytkownicy ud ON ud.Uz = d.Uz_dokad
      LEFT JOIN qxUzytkownicy u1 ON u1.Uz = CASE WHEN d.TypOperacji = 1 THEN d.Uz_dokad ELSE d.Uz_skad END
      LEFT JOIN qxUzytkownicy u2 ON u2.Uz = CASE WHEN d.TypOperacji = 3 THEN d.Uz_dokad END
     WHERE k.JK = p_jk AND d.TypOperacji = p_typoperacji
       AND d.DataDokumentu::date = p_datadokumentu::date
       AND d.NumerDokumentu = btrim(p_numerdokumentu)
     ORDER BY k.Grupa, k.Symbol, d.Aktualizacja
$$;

-- Document rows of one type in a period. Uz_1 is the user the row concerns (receipt:
-- receiving user; issue, transfer: giving user), Uz_2 the receiving user of a transfer.
-- p_kolejnosc 1 orders by Uz_1 and group (the report sums users and groups).
CREATE OR REPLACE FUNCTION qxrDokumenty(p_jk integer, p_typoperacji integer, p_dataod timestamp,
                             p_datado timestamp, p_grupa text, p_podgrupy integer,
                             p_uz text, p_kolejnosc integer)
RETURNS TABLE ("UID" uuid, "DataDokumentu" timestamp, "NumerDokumentu" varchar,
               "DataOperacji" timestamp, "TypOperacji" smallint, "Opis" varchar,
               "Ilosc" numeric, "Cena" numeric, "Kwota" numeric, "Uz_skad" varchar,
               "Uz_dokad" varchar, "Uz_1" varchar, "Uz_2" varchar, "NazwaU" varchar,
               "Grupa" varchar, "NazwaG" varchar, "Symbol" varchar, "NazwaW" varchar,
               "Jm" varchar)
LANGUAGE sql STABLE AS $$
    SELECT d.UID, d.DataDokumentu, d.NumerDokumentu, d.DataOperacji, d.TypOperacji, d.Opis,
           d.Ilosc, d.Cena, round(d.Ilosc * d.Cena, 2), d.Uz_skad, d.Uz_dokad,
           x.uz1, CASE WHEN d.TypOperacji = 3 THEN d.Uz_dokad END, u.Nazwa,
           k.Grupa, g.Nazwa, k.Symbol, k.Opis, k.Jm
      FROM qxDokumenty d
      JOIN qxKartoteki k ON k.UID = d.UID_Kartoteka
      CROSS JOIN LATERAL (SELECT CASE WHEN d.TypOperacji = 1 THEN d.Uz_dokad ELSE d.Uz_skad END AS uz1) x
      LEFT JOIN qxUzytkownicy u ON u.Uz = x.uz1
      LEFT JOIN qxGrupy g ON g.Grupa = k.Grupa
     WHERE k.JK = p_jk AND d.TypOperacji = p_typoperacji
       AND d.DataDokumentu::date BETWEEN p_dataod::date AND p_datado::date
       AND vk_grupa_pasuje(k.Grupa, p_grupa, p_podgrupy)
       AND (COALESCE(btrim(p_uz), '') = '' OR btrim(p_uz) IN (d.Uz_skad, d.Uz_dokad))
     ORDER BY CASE WHEN p_kolejnosc = 1 THEN x.uz1 END, CASE WHEN p_kolejnosc = 1 THEN k.Grupa END,
              d.DataDokumentu, d.NumerDokumentu, k.Grupa, k.Symbol
$$;

-- Quantity per group on a day.
CREATE OR REPLACE FUNCTION qxrGrupyIlosc(p_jk integer, p_datana timestamp, p_niezero integer)
RETURNS TABLE ("Grupa" varchar, "Nazwa" varchar, "Ilosc" numeric)
LANGUAGE sql STABLE AS $$
    SELECT g.Grupa, g.Nazwa, COALESCE(SUM(s.ilosc), 0)
      FROM qxGrupy g
      LEFT JOIN qxKartoteki k ON k.Grupa = g.Grupa AND k.JK = p_jk
      LEFT JOIN vk_stany_uz(p_jk, p_datana::date) s ON s.uid_kartoteka = k.UID
     GROUP BY g.Grupa, g.Nazwa
    HAVING COALESCE(p_niezero, 0) = 0 OR COALESCE(SUM(s.ilosc), 0) <> 0
     ORDER BY g.Grupa
$$;

-- Per user and card quantities on a day, restricted by user and group.
CREATE OR REPLACE FUNCTION vk_stan_uz_kartoteki(p_jk integer, p_dzien date, p_uz text, p_grupa text,
                                     p_podgrupy integer)
RETURNS TABLE (uz varchar, uid uuid, ilosc numeric)
LANGUAGE sql STABLE AS $$
    SELECT s.uz, s.uid_kartoteka, s.ilosc
      FROM vk_stany_uz(p_jk, p_dzien) s JOIN qxKartoteki k ON k.UID = s.uid_kartoteka
     WHERE (COALESCE(btrim(p_uz), '') = '' OR s.uz = btrim(p_uz))
       AND vk_grupa_pasuje(k.Grupa, p_grupa, p_podgrupy)
$$;

-- Cards by group on a day (quantity of the chosen user, or of the whole unit).
CREATE OR REPLACE FUNCTION qxrGrupySymbole(p_jk integer, p_datana text, p_uz text, p_grupa text,
                                p_podgrupy integer, p_niezero integer)
RETURNS TABLE ("UID" uuid, "Grupa" varchar, "NazwaG" varchar, "Symbol" varchar,
               "Opis" varchar, "Jm" varchar, "Ilosc" numeric, "Cena" numeric, "Kwota" numeric)
LANGUAGE sql STABLE AS $$
    SELECT k.UID, k.Grupa, g.Nazwa, k.Symbol, k.Opis, k.Jm, COALESCE(s.ilosc, 0), k.Cena,
           round(COALESCE(s.ilosc, 0) * k.Cena, 2)
      FROM qxKartoteki k
      LEFT JOIN qxGrupy g ON g.Grupa = k.Grupa
      LEFT JOIN (SELECT t.uid, SUM(t.ilosc) AS ilosc
                   FROM vk_stan_uz_kartoteki(p_jk, vk_data(p_datana), p_uz, p_grupa, p_podgrupy) t
                  GROUP BY t.uid) s ON s.uid = k.UID
     WHERE k.JK = p_jk AND vk_grupa_pasuje(k.Grupa, p_grupa, p_podgrupy)
       AND (COALESCE(btrim(p_uz), '') = '' OR s.uid IS NOT NULL)
       AND (COALESCE(p_niezero, 0) = 0 OR COALESCE(s.ilosc, 0) <> 0)
     ORDER BY k.Grupa, k.Symbol
$$;

-- Cards held by each user on a day. Osoba is filled only when p_osoba <> 0.
CREATE OR REPLACE FUNCTION qxrUzGrupySymbole(p_jk integer, p_datana text, p_uz text, p_grupa text,
                                  p_podgrupy integer, p_niezero integer, p_osoba integer)
RETURNS TABLE ("Uz" varchar, "NazwaUz" varchar, "Osoba" varchar, "KontoUz" varchar,
               "UID" uuid, "Grupa" varchar, "NazwaG" varchar, "Symbol" varchar,
               "Opis" varchar, "Jm" varchar, "Ilosc" numeric, "Cena" numeric, "Kwota" numeric)
LANGUAGE sql STABLE AS $$
    SELECT s.uz, u.Nazwa, CASE WHEN COALESCE(p_osoba, 0) <> 0 THEN u.Osoba END, u.KontoUz,
           k.UID, k.Grupa, g.Nazwa, k.Symbol, k.Opis, k.Jm, s.ilosc, k.Cena,
           round(s.ilosc * k.Cena, 2)
      FROM vk_stan_uz_kartoteki(p_jk, vk_data(p_datana), p_uz, p_grupa, p_podgrupy) s
      JOIN qxKartoteki k ON k.UID = s.uid
      LEFT JOIN qxUzytkownicy u ON u.Uz = s.uz
      LEFT JOIN qxGrupy g ON g.Grupa = k.Grupa
     WHERE COALESCE(p_niezero, 0) = 0 OR s.ilosc <> 0
     ORDER BY s.uz, k.Grupa, k.Symbol
$$;

-- Cards held by each user on a day with their current location; p_lokalizacja is a mask
-- ("*", "?"), p_sort 0 orders by symbol, 1 by name.
CREATE OR REPLACE FUNCTION qxrLokGrupySymbole(p_jk integer, p_datana timestamp, p_uz text, p_grupa text,
                                   p_podgrupy integer, p_lokalizacja text, p_sort integer)
RETURNS TABLE ("Lokalizacja" varchar, "Uz" varchar, "NazwaUz" varchar, "Osoba" varchar,
               "UID" uuid, "Grupa" varchar, "NazwaG" varchar, "Symbol" varchar,
               "Opis" varchar, "Jm" varchar, "Ilosc" numeric, "Cena" numeric, "Kwota" numeric)
LANGUAGE sql STABLE AS $$
    SELECT r.Lokalizacja, s.uz, u.Nazwa, u.Osoba, k.UID, k.Grupa, g.Nazwa, k.Symbol, k.Opis,
           k.Jm, s.ilosc, k.Cena, round(s.ilosc * k.Cena, 2)
      FROM vk_stan_uz_kartoteki(p_jk, p_datana::date, p_uz, p_grupa, p_podgrupy) s
      JOIN qxKartoteki k ON k.UID = s.uid
      LEFT JOIN qxRozmieszczenie r ON r.UID_Kartoteka = s.uid AND r.Uz = s.uz
      LEFT JOIN qxUzytkownicy u ON u.Uz = s.uz
      LEFT JOIN qxGrupy g ON g.Grupa = k.Grupa
     WHERE s.ilosc <> 0
       AND (COALESCE(btrim(p_lokalizacja), '') = ''
            OR COALESCE(r.Lokalizacja, '') LIKE vk_maska(p_lokalizacja))
     ORDER BY r.Lokalizacja NULLS LAST, s.uz,
              CASE WHEN p_sort = 1 THEN k.Opis ELSE k.Symbol END, k.Grupa, k.Symbol
$$;

-- Turnover of every card (or of every user's holding when p_pouz) between two days:
-- B opening balance (before p_dataod), P in, R out, K closing balance; amounts at the
-- card's book price. p_co 1: only rows with turnover; 2: turnover only (no opening
-- balance). p_niezero leaves out rows that are all zero.
CREATE OR REPLACE FUNCTION vk_obroty(p_jk integer, p_dataod text, p_datado text, p_grupa text,
                          p_podgrupy integer, p_uz text, p_symbol text, p_niezero integer,
                          p_co integer, p_pouz boolean)
RETURNS TABLE (uz varchar, uid uuid, iloscb numeric, iloscp numeric, iloscr numeric, ilosck numeric)
LANGUAGE sql STABLE AS $$
    WITH ruchy AS (
        SELECT CASE WHEN p_pouz THEN r.Uz END AS uz, r.UID_Kartoteka AS uid, r.DataDokumentu::date AS dzien,
               -- for the whole unit a transfer is no movement
               CASE WHEN p_pouz OR r.TypOperacji <> 3 THEN r.Ilosc ELSE 0 END AS ilosc
          FROM qxRuchy r JOIN qxKartoteki k ON k.UID = r.UID_Kartoteka
         WHERE k.JK = p_jk AND vk_grupa_pasuje(k.Grupa, p_grupa, p_podgrupy)
           AND k.Symbol LIKE vk_maska(p_symbol)
           AND (NOT p_pouz OR COALESCE(btrim(p_uz), '') = '' OR r.Uz = btrim(p_uz))
           AND r.DataDokumentu::date <= vk_data(p_datado)),
    sumy AS (
        SELECT m.uz, m.uid,
               CASE WHEN p_co = 2 THEN 0 ELSE COALESCE(SUM(m.ilosc) FILTER (WHERE m.dzien < vk_data(p_dataod)), 0) END AS b,
               COALESCE(SUM(m.ilosc) FILTER (WHERE m.dzien >= vk_data(p_dataod) AND m.ilosc > 0), 0) AS p,
               COALESCE(-SUM(m.ilosc) FILTER (WHERE m.dzien >= vk_data(p_dataod) AND m.ilosc < 0), 0) AS r
          FROM ruchy m GROUP BY m.uz, m.uid)
    SELECT s.uz, s.uid, s.b, s.p, s.r, s.b + s.p - s.r
      FROM sumy s
     WHERE (COALESCE(p_co, 0) <> 1 OR s.p <> 0 OR s.r <> 0)
       AND (COALESCE(p_niezero, 0) = 0 OR s.b <> 0 OR s.p <> 0 OR s.r <> 0 OR s.b + s.p - s.r <> 0)
$$;

CREATE OR REPLACE FUNCTION qxrObroty(p_jk integer, p_dataod text, p_datado text, p_grupa text,
                          p_podgrupy integer, p_symbol text, p_niezero integer, p_co integer)
RETURNS TABLE ("UID" uuid, "Grupa" varchar, "NazwaG" varchar, "Symbol" varchar,
               "Opis" varchar, "Jm" varchar, "Cena" numeric,
               "IloscB" numeric, "KwotaB" numeric, "IloscP" numeric, "KwotaP" numeric,
               "IloscR" numeric, "KwotaR" numeric, "IloscK" numeric, "KwotaK" numeric)
LANGUAGE sql STABLE AS $$
    SELECT k.UID, k.Grupa, g.Nazwa, k.Symbol, k.Opis, k.Jm, k.Cena,
           o.iloscb, round(o.iloscb * k.Cena, 2), o.iloscp, round(o.iloscp * k.Cena, 2),
           o.iloscr, round(o.iloscr * k.Cena, 2), o.ilosck, round(o.ilosck * k.Cena, 2)
      FROM vk_obroty(p_jk, p_dataod, p_datado, p_grupa, p_podgrupy, '', p_symbol, p_niezero,
                     p_co, false) o
      JOIN qxKartoteki k ON k.UID = o.uid
      LEFT JOIN qxGrupy g ON g.Grupa = k.Grupa
     ORDER BY k.Grupa, k.Symbol
$$;

CREATE OR REPLACE FUNCTION qxrObrotyUz(p_jk integer, p_dataod text, p_datado text, p_grupa text,
                            p_podgrupy integer, p_uz text, p_symbol text, p_niezero integer,
                            p_co integer)
RETURNS TABLE ("Uz" varchar, "NazwaU" varchar, "UID" uuid, "Grupa" varchar, "NazwaG" varchar,
               "Symbol" varchar, "Opis" varchar, "Jm" varchar, "Cena" numeric,
               "IloscB" numeric, "KwotaB" numeric, "IloscP" numeric, "KwotaP" numeric,
               "IloscR" numeric, "KwotaR" numeric, "IloscK" numeric, "KwotaK" numeric)
LANGUAGE sql STABLE AS $$
    SELECT o.uz, u.Nazwa, k.UID, k.Grupa, g.Nazwa, k.Symbol, k.Opis, k.Jm, k.Cena,
           o.iloscb, round(o.iloscb * k.Cena, 2), o.iloscp, round(o.iloscp * k.Cena, 2),
           o.iloscr, round(o.iloscr * k.Cena, 2), o.ilosck, round(o.ilosck * k.Cena, 2)
      FROM vk_obroty(p_jk, p_dataod, p_datado, p_grupa, p_podgrupy, p_uz, p_symbol, p_niezero,
                     p_co, true) o
      JOIN qxKartoteki k ON k.UID = o.uid
      LEFT JOIN qxUzytkownicy u ON u.Uz = o.uz
      LEFT JOIN qxGrupy g ON g.Grupa = k.Grupa
     ORDER BY o.uz, k.Grupa, k.Symbol
$$;

-- Inventory sheet: cards held by each user on a day. p_kolejnosc 0 orders each user's
-- rows by group and symbol, 1 by name.
CREATE OR REPLACE FUNCTION qxrArkuszInw(p_jk integer, p_datana text, p_uz text, p_grupa text,
                             p_podgrupy integer, p_kolejnosc integer, p_niezero integer)
RETURNS TABLE ("Uz" varchar, "Nazwa" varchar, "Osoba" varchar, "UID" uuid, "Grupa" varchar,
               "Symbol" varchar, "Opis" varchar, "Jm" varchar, "Ilosc" numeric,
               "Cena" numeric, "Kwota" numeric)
LANGUAGE sql STABLE AS $$
    SELECT s.uz, u.Nazwa, u.Osoba, k.UID, k.Grupa, k.Symbol, k.Opis, k.Jm, s.ilosc, k.Cena,
           round(s.ilosc * k.Cena, 2)
      FROM vk_stan_uz_kartoteki(p_jk, vk_data(p_datana), p_uz, p_grupa, p_podgrupy) s
      JOIN qxKartoteki k ON k.UID = s.uid
      LEFT JOIN qxUzytkownicy u ON u.Uz = s.uz
     WHERE COALESCE(p_niezero, 0) = 0 OR s.ilosc <> 0
     ORDER BY s.uz, CASE WHEN p_kolejnosc = 1 THEN k.Opis END, k.Grupa, k.Symbol
$$;

-- ---------------------------------------------------------------- password

-- Does a password match a role's stored password (SCRAM-SHA-256 or MD5)?
CREATE OR REPLACE FUNCTION vk_haslo_zgodne(p_rola name, p_haslo text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    zapis text;
    czesci text[];
    haslo bytea := convert_to(p_haslo, 'UTF8');
    u bytea;
    suma bit(256);
    bity text;
    solone bytea := '\x'::bytea;
BEGIN
    SELECT rolpassword INTO zapis FROM pg_authid WHERE rolname = p_rola;
    IF zapis IS NULL OR p_haslo IS NULL THEN
        RETURN false;
    END IF;
    IF zapis LIKE 'md5%' THEN
        RETURN zapis = 'md5' || md5(p_haslo || p_rola);
    END IF;
    -- SCRAM-SHA-256$<iterations>:<salt>$<StoredKey>:<ServerKey>
    czesci := regexp_match(zapis, '^SCRAM-SHA-256\$(\d+):([^$]+)\$([^:]+):(.+)$');
    IF czesci IS NULL THEN
        RETURN false;
    END IF;
    -- SaltedPassword = PBKDF2-HMAC-SHA-256(password, salt, iterations), one block.
    u := hmac(decode(czesci[2], 'base64') || '\x00000001'::bytea, haslo, 'sha256');
    suma := ('x' || encode(u, 'hex'))::bit(256);
    FOR i IN 2 .. czesci[1]::integer LOOP
        u := hmac(u, haslo, 'sha256');
        suma := suma # ('x' || encode(u, 'hex'))::bit(256);
    END LOOP;
    bity := suma::text;
    FOR i IN 0 .. 31 LOOP
        solone := solone || decode(lpad(to_hex(substring(bity from i * 8 + 1 for 8)::bit(8)::integer), 2, '0'), 'hex');
    END LOOP;
    -- StoredKey = SHA-256(HMAC(SaltedPassword, "Client Key"))
    RETURN sha256(hmac(convert_to('Client Key', 'UTF8'), solone, 'sha256')) = decode(czesci[3], 'base64');
END $$;
REVOKE EXECUTE ON FUNCTION vk_haslo_zgodne(name, text) FROM PUBLIC;

-- Changes a login's password. p_loginame NULL (or the caller's own login) needs the
-- current password; another login's password can be set only by a superuser.
-- An empty new password is refused: it would leave the login unable to sign in.
CREATE OR REPLACE FUNCTION sp_password(p_old text, p_new text, p_loginame text DEFAULT NULL) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    login name := COALESCE(NULLIF(btrim(p_loginame), ''), session_user);
    wolajacy_super boolean;
BEGIN
    SELECT rolsuper INTO wolajacy_super FROM pg_roles WHERE rolname = session_user;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = login) THEN
        RAISE EXCEPTION 'Nieznany login: %', login USING ERRCODE = '42704';
    END IF;
    IF login <> session_user AND NOT COALESCE(wolajacy_super, false) THEN
        RAISE EXCEPTION 'Brak uprawnień do zmiany hasła loginu %', login USING ERRCODE = '42501';
    END IF;
    IF login = session_user AND NOT vk_haslo_zgodne(login, p_old) THEN
        RAISE EXCEPTION 'Nieprawidłowe stare hasło' USING ERRCODE = '28P01';
    END IF;
    IF COALESCE(p_new, '') = '' THEN
        RAISE EXCEPTION 'Nowe hasło nie może być puste' USING ERRCODE = '22023';
    END IF;
    EXECUTE format('ALTER ROLE %I PASSWORD %L', login, p_new);
END $$;
