-- Register database: tables, keys, defaults, indexes and the triggers that keep
-- derived data (card quantities, placement by user, audit columns).
--
-- Identifiers are written without quotes, so PostgreSQL stores them in lower case and
-- every SQL text of the program finds them whatever case it uses. Procedures (see
-- procedures.sql) return their columns under the program's names, quoted.

CREATE EXTENSION IF NOT EXISTS pgcrypto;

-- Audit columns Aktualizacja / Uzytkownik.
-- TG_ARGV[0] = 'wprowadzajacy': Uzytkownik names the login that entered the row and is
-- kept on later updates; otherwise it names the login of the last change.
CREATE FUNCTION vk_stempel() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.aktualizacja := LOCALTIMESTAMP(0);
    IF TG_OP = 'INSERT' OR TG_NARGS = 0 OR TG_ARGV[0] <> 'wprowadzajacy' THEN
        NEW.uzytkownik := session_user;
    ELSE
        NEW.uzytkownik := OLD.uzytkownik;
    END IF;
    RETURN NEW;
END $$;

-- ---------------------------------------------------------------- dictionaries

CREATE TABLE tslKraje (
    IDKraju varchar(3)  PRIMARY KEY,
    Nazwa   varchar(50) NOT NULL
);

CREATE TABLE fksJednKalk (
    JK               smallint     PRIMARY KEY CHECK (JK > 0),
    Nazwa            varchar(30)  NOT NULL,
    NazwaFirmy       varchar(255),
    Ulica            varchar(50),
    Miasto           varchar(40)  NOT NULL,
    KodPocztowy      varchar(10),
    IDKraju          varchar(3)   NOT NULL REFERENCES tslKraje (IDKraju),
    IDwojewodztwa    varchar(3),
    GminaDzielnica   varchar(50),
    NIP              varchar(19),
    Regon            varchar(14),
    KsiegiRach       varchar(50),
    Osobowosc        varchar(1),
    Telefon          varchar(24),
    Fax              varchar(24),
    WWW              varchar(50),
    EMAIL            varchar(50),
    DataBlokady      timestamp,
    IDBazy           integer,
    Aktualizacja     timestamp,
    Uzytkownik       varchar(128),
    k45              boolean      NOT NULL DEFAULT false,
    konto490         varchar(20),
    NumDow           integer      NOT NULL DEFAULT 0 CHECK (NumDow BETWEEN 0 AND 65535),
    AutRezNum        boolean      NOT NULL DEFAULT false,
    K_Akwizytorzy    boolean      NOT NULL DEFAULT false,
    K_Region         boolean      NOT NULL DEFAULT false,
    K_IDDystrybutora boolean      NOT NULL DEFAULT false,
    NrMag            smallint
);
-- The units window writes Aktualizacja and Uzytkownik itself; they are filled here
-- only when it leaves them empty.
CREATE FUNCTION vk_stempel_gdy_pusty() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.aktualizacja := COALESCE(NEW.aktualizacja, LOCALTIMESTAMP(0));
    NEW.uzytkownik := COALESCE(NEW.uzytkownik, session_user);
    RETURN NEW;
END $$;
CREATE TRIGGER fksjednkalk_stempel BEFORE INSERT OR UPDATE ON fksJednKalk
    FOR EACH ROW EXECUTE FUNCTION vk_stempel_gdy_pusty();

-- Units a login may choose (fk_JKUz_Akt). Login is the PostgreSQL role name.
CREATE TABLE fksJednKalkUz (
    Login varchar(128) NOT NULL,
    JK    smallint     NOT NULL REFERENCES fksJednKalk (JK) ON DELETE CASCADE,
    PRIMARY KEY (Login, JK)
);

-- Equipment groups. A group's children are the groups whose code begins with its code.
-- Aktualne = 0 marks a deleted group that cards still refer to.
CREATE TABLE qxGrupy (
    Grupa        varchar(10)  PRIMARY KEY CHECK (Grupa <> ''),
    Nazwa        varchar(100) NOT NULL,
    Aktualne     smallint     NOT NULL DEFAULT 1 CHECK (Aktualne IN (0, 1)),
    Aktualizacja timestamp,
    Uzytkownik   varchar(128)
);
CREATE TRIGGER qxgrupy_stempel BEFORE INSERT OR UPDATE ON qxGrupy
    FOR EACH ROW EXECUTE FUNCTION vk_stempel();

-- Users and places that hold equipment.
CREATE TABLE qxUzytkownicy (
    Uz           varchar(5)   PRIMARY KEY CHECK (Uz <> ''),
    Nazwa        varchar(100) NOT NULL,
    Osoba        varchar(100),
    KontoUz      varchar(30),
    UID          uuid         NOT NULL DEFAULT gen_random_uuid() UNIQUE,
    IDBazy       integer,
    Aktualizacja timestamp,
    Uzytkownik   varchar(128)
);
CREATE TRIGGER qxuzytkownicy_stempel BEFORE INSERT OR UPDATE ON qxUzytkownicy
    FOR EACH ROW EXECUTE FUNCTION vk_stempel();

CREATE TABLE tslJednostkaMiary (
    JM           varchar(5)  PRIMARY KEY CHECK (JM <> ''),
    Nazwa        varchar(30) NOT NULL,
    Precyzja     smallint    NOT NULL DEFAULT 0 CHECK (Precyzja BETWEEN 0 AND 9),
    IDBazy       integer,
    Aktualizacja timestamp,
    Uzytkownik   varchar(128)
);
CREATE TRIGGER tsljednostkamiary_stempel BEFORE INSERT OR UPDATE ON tslJednostkaMiary
    FOR EACH ROW EXECUTE FUNCTION vk_stempel();

-- ---------------------------------------------------------------- register

-- Cards. Ilosc is kept by the database from the document rows (receipts minus issues).
CREATE TABLE qxKartoteki (
    UID          uuid          PRIMARY KEY DEFAULT gen_random_uuid(),
    JK           smallint      NOT NULL REFERENCES fksJednKalk (JK),
    Grupa        varchar(10)   NOT NULL REFERENCES qxGrupy (Grupa),
    Symbol       varchar(20)   NOT NULL CHECK (btrim(Symbol) <> ''),
    Opis         varchar(250)  NOT NULL,
    Jm           varchar(5)    REFERENCES tslJednostkaMiary (JM),
    Cena         numeric(19,4) NOT NULL DEFAULT 0,
    Ilosc        numeric(19,4) NOT NULL DEFAULT 0,
    Aktualizacja timestamp     DEFAULT LOCALTIMESTAMP(0),
    Uzytkownik   varchar(128)  DEFAULT session_user,
    CONSTRAINT qxkartoteki_jk_grupa_symbol UNIQUE (JK, Grupa, Symbol)
);
CREATE INDEX qxkartoteki_grupa_symbol ON qxKartoteki (Grupa, Symbol);
-- Audit columns as vk_stempel('wprowadzajacy'); and quantities are derived: statements of the
-- program cannot set them, only the documents' trigger below can. One function, so a write of a
-- card runs one. A new card takes its audit columns from the defaults: on insert the function
-- runs only when a statement gave a quantity or audit values of its own (and then puts them right).
CREATE FUNCTION vk_kartoteki_przed_zapisem() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF pg_trigger_depth() = 1 THEN
        NEW.ilosc := CASE WHEN TG_OP = 'INSERT' THEN 0 ELSE OLD.ilosc END;
    END IF;
    NEW.aktualizacja := LOCALTIMESTAMP(0);
    NEW.uzytkownik := CASE WHEN TG_OP = 'INSERT' THEN session_user ELSE OLD.uzytkownik END;
    RETURN NEW;
END $$;
CREATE TRIGGER qxkartoteki_przed_zapisem BEFORE UPDATE ON qxKartoteki
    FOR EACH ROW EXECUTE FUNCTION vk_kartoteki_przed_zapisem();
CREATE TRIGGER qxkartoteki_przed_wstawieniem BEFORE INSERT ON qxKartoteki
    FOR EACH ROW WHEN (NEW.Ilosc <> 0 OR NEW.Aktualizacja IS DISTINCT FROM LOCALTIMESTAMP(0)
                       OR NEW.Uzytkownik IS DISTINCT FROM session_user)
    EXECUTE FUNCTION vk_kartoteki_przed_zapisem();

-- Document items: TypOperacji 1 receipt (to Uz_dokad), 2 issue (from Uz_skad),
-- 3 transfer (from Uz_skad to Uz_dokad).
CREATE TABLE qxDokumenty (
    UID            uuid          PRIMARY KEY DEFAULT gen_random_uuid(),
    UID_Kartoteka  uuid          NOT NULL REFERENCES qxKartoteki (UID),
    DataDokumentu  timestamp     NOT NULL,
    NumerDokumentu varchar(20)   NOT NULL CHECK (NumerDokumentu <> ''),
    DataOperacji   timestamp,
    TypOperacji    smallint      NOT NULL CHECK (TypOperacji IN (1, 2, 3)),
    Opis           varchar(100),
    Ilosc          numeric(19,4) NOT NULL,
    Cena           numeric(19,4),
    Uz_skad        varchar(5)    REFERENCES qxUzytkownicy (Uz),
    Uz_dokad       varchar(5)    REFERENCES qxUzytkownicy (Uz),
    Aktualizacja   timestamp     DEFAULT LOCALTIMESTAMP(0),
    Uzytkownik     varchar(128)  DEFAULT session_user,
    CONSTRAINT qxdokumenty_uzytkownicy CHECK (
        (TypOperacji = 1 AND Uz_dokad IS NOT NULL) OR
        (TypOperacji = 2 AND Uz_skad IS NOT NULL) OR
        (TypOperacji = 3 AND Uz_skad IS NOT NULL AND Uz_dokad IS NOT NULL))
);
CREATE INDEX qxdokumenty_kartoteka ON qxDokumenty (UID_Kartoteka);
CREATE INDEX qxdokumenty_dokument ON qxDokumenty (TypOperacji, DataDokumentu, NumerDokumentu);
-- Audit columns as vk_stempel('wprowadzajacy'); a new row takes them from the defaults, and the
-- function runs on insert only when a statement gave values of its own.
CREATE TRIGGER qxdokumenty_stempel BEFORE UPDATE ON qxDokumenty
    FOR EACH ROW EXECUTE FUNCTION vk_stempel('wprowadzajacy');
CREATE TRIGGER qxdokumenty_stempel_nowy BEFORE INSERT ON qxDokumenty
    FOR EACH ROW WHEN (NEW.Aktualizacja IS DISTINCT FROM LOCALTIMESTAMP(0)
                       OR NEW.Uzytkownik IS DISTINCT FROM session_user)
    EXECUTE FUNCTION vk_stempel('wprowadzajacy');

-- Placement of each card by user, kept by the database from the document rows.
-- Only Lokalizacja is edited by the program.
CREATE TABLE qxRozmieszczenie (
    UID           uuid          PRIMARY KEY DEFAULT gen_random_uuid(),
    UID_Kartoteka uuid          NOT NULL REFERENCES qxKartoteki (UID) ON DELETE CASCADE,
    Uz            varchar(5)    NOT NULL REFERENCES qxUzytkownicy (Uz),
    Ilosc         numeric(19,4) NOT NULL DEFAULT 0,
    Lokalizacja   varchar(50),
    Aktualizacja  timestamp     DEFAULT LOCALTIMESTAMP(0),
    Uzytkownik    varchar(128)  DEFAULT session_user,
    CONSTRAINT qxrozmieszczenie_kartoteka_uz UNIQUE (UID_Kartoteka, Uz)
);
-- Placement rows are made and counted only by the documents' trigger (their audit columns from
-- the defaults); a statement of its own that inserts one is refused. The program may change
-- Lokalizacja. Audit columns on update as vk_stempel().
CREATE FUNCTION vk_rozmieszczenie_przed_zapisem() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF pg_trigger_depth() = 1 THEN
        IF TG_OP = 'INSERT' THEN
            RAISE EXCEPTION 'Rozmieszczenie wynika z dokumentów' USING ERRCODE = '42501';
        END IF;
        NEW.uid := OLD.uid;
        NEW.uid_kartoteka := OLD.uid_kartoteka;
        NEW.uz := OLD.uz;
        NEW.ilosc := OLD.ilosc;
    END IF;
    NEW.aktualizacja := LOCALTIMESTAMP(0);
    NEW.uzytkownik := session_user;
    RETURN NEW;
END $$;
CREATE TRIGGER qxrozmieszczenie_przed_zapisem BEFORE UPDATE ON qxRozmieszczenie
    FOR EACH ROW EXECUTE FUNCTION vk_rozmieszczenie_przed_zapisem();
CREATE TRIGGER qxrozmieszczenie_przed_wstawieniem BEFORE INSERT ON qxRozmieszczenie
    FOR EACH ROW WHEN (pg_trigger_depth() = 0) EXECUTE FUNCTION vk_rozmieszczenie_przed_zapisem();

-- Movements of the document rows, one row per user touched, with signed quantity.
CREATE VIEW qxRuchy AS
    SELECT d.UID, d.UID_Kartoteka, d.DataDokumentu, d.TypOperacji, d.Uz_dokad AS Uz,
           d.Ilosc AS Ilosc
      FROM qxDokumenty d WHERE d.TypOperacji IN (1, 3)
    UNION ALL
    SELECT d.UID, d.UID_Kartoteka, d.DataDokumentu, d.TypOperacji, d.Uz_skad AS Uz,
           -d.Ilosc AS Ilosc
      FROM qxDokumenty d WHERE d.TypOperacji IN (2, 3);

-- Keeps card quantities and placement in step with the document rows by applying the change
-- of one row: its old movements are taken away and its new ones added (so a card's quantity is
-- its receipts minus its issues, and a user's placement the sum of the user's movements in
-- qxRuchy). Each card is updated before its placement, which locks the card row: concurrent
-- postings for one card are applied one after the other. Placement rows of users left with
-- nothing are removed; the others keep their Lokalizacja.
CREATE FUNCTION vk_dokumenty_po_zmianie() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    stara  uuid;
    nowa   uuid;
    zmiana numeric := 0;
    puste  uuid[];
    miejsce uuid;
    stan   numeric;
BEGIN
    -- A new receipt or issue row moves one quantity for one user: plain statements do it.
    IF TG_OP = 'INSERT' AND NEW.typoperacji IN (1, 2) THEN
        zmiana := CASE NEW.typoperacji WHEN 1 THEN NEW.ilosc ELSE -NEW.ilosc END;
        UPDATE qxKartoteki SET Ilosc = Ilosc + zmiana WHERE UID = NEW.uid_kartoteka;
        IF zmiana <> 0 THEN
            INSERT INTO qxRozmieszczenie AS z (UID_Kartoteka, Uz, Ilosc)
            VALUES (NEW.uid_kartoteka, CASE NEW.typoperacji WHEN 1 THEN NEW.uz_dokad ELSE NEW.uz_skad END, zmiana)
            ON CONFLICT (UID_Kartoteka, Uz) DO UPDATE SET Ilosc = z.Ilosc + EXCLUDED.Ilosc
            RETURNING z.UID, z.Ilosc INTO miejsce, stan;
            IF stan = 0 THEN
                DELETE FROM qxRozmieszczenie WHERE UID = miejsce;
            END IF;
        END IF;
        RETURN NULL;
    END IF;
    IF TG_OP <> 'INSERT' THEN
        stara := OLD.uid_kartoteka;
        zmiana := CASE OLD.typoperacji WHEN 1 THEN -OLD.ilosc WHEN 2 THEN OLD.ilosc ELSE 0 END;
    END IF;
    IF TG_OP <> 'DELETE' THEN
        nowa := NEW.uid_kartoteka;
        IF stara IS DISTINCT FROM nowa THEN
            IF stara IS NOT NULL THEN
                UPDATE qxKartoteki SET Ilosc = Ilosc + zmiana WHERE UID = stara;
            END IF;
            zmiana := 0;
        END IF;
        zmiana := zmiana + CASE NEW.typoperacji WHEN 1 THEN NEW.ilosc WHEN 2 THEN -NEW.ilosc ELSE 0 END;
        UPDATE qxKartoteki SET Ilosc = Ilosc + zmiana WHERE UID = nowa;
    ELSE
        UPDATE qxKartoteki SET Ilosc = Ilosc + zmiana WHERE UID = stara;
    END IF;
    -- In an INSERT trigger OLD is null, in a DELETE trigger NEW: their movements drop out.
    WITH ruch (kartoteka, uz, ilosc) AS (
        SELECT OLD.uid_kartoteka, OLD.uz_dokad, -OLD.ilosc WHERE OLD.typoperacji IN (1, 3)
        UNION ALL
        SELECT OLD.uid_kartoteka, OLD.uz_skad, OLD.ilosc WHERE OLD.typoperacji IN (2, 3)
        UNION ALL
        SELECT NEW.uid_kartoteka, NEW.uz_dokad, NEW.ilosc WHERE NEW.typoperacji IN (1, 3)
        UNION ALL
        SELECT NEW.uid_kartoteka, NEW.uz_skad, -NEW.ilosc WHERE NEW.typoperacji IN (2, 3)),
    zapis AS (
        INSERT INTO qxRozmieszczenie AS z (UID_Kartoteka, Uz, Ilosc)
             SELECT r.kartoteka, r.uz, SUM(r.ilosc) FROM ruch r
              GROUP BY r.kartoteka, r.uz HAVING SUM(r.ilosc) <> 0
        ON CONFLICT (UID_Kartoteka, Uz) DO UPDATE SET Ilosc = z.Ilosc + EXCLUDED.Ilosc
        RETURNING z.UID, z.Ilosc)
    SELECT array_agg(UID) FILTER (WHERE Ilosc = 0) INTO puste FROM zapis;
    IF puste IS NOT NULL THEN
        DELETE FROM qxRozmieszczenie WHERE UID = ANY (puste);
    END IF;
    RETURN NULL;
END $$;
CREATE TRIGGER qxdokumenty_stany AFTER INSERT OR UPDATE OR DELETE ON qxDokumenty
    FOR EACH ROW EXECUTE FUNCTION vk_dokumenty_po_zmianie();

-- Per-unit settings of document numbering.
CREATE TABLE qxUstawienia (
    JK        smallint    PRIMARY KEY REFERENCES fksJednKalk (JK) ON DELETE CASCADE,
    PodpNumer boolean     NOT NULL DEFAULT true,
    NrP       integer     CHECK (NrP >= 0),
    NrR       integer     CHECK (NrR >= 0),
    NrZ       integer     CHECK (NrZ >= 0),
    PrP       varchar(10),
    PrR       varchar(10),
    PrZ       varchar(10),
    SuP       varchar(10),
    SuR       varchar(10),
    SuZ       varchar(10)
);

-- The largest amounts of documents and cards.
\ir amount_limits.sql

-- ---------------------------------------------------------------- system tables

CREATE TABLE toolSysVersion (
    ID            serial    PRIMARY KEY,
    NrGlowny      integer   NOT NULL,
    NrPodrzedny_1 integer   NOT NULL,
    NrPodrzedny_2 integer   NOT NULL,
    Del           smallint  NOT NULL DEFAULT 0,
    Data          timestamp NOT NULL DEFAULT LOCALTIMESTAMP(0)
);

-- The program's menu as written by the stored-menu window; Name matched case-insensitively.
CREATE TABLE toolSysMenu (
    ID      serial       PRIMARY KEY,
    IDMod   integer      NOT NULL,
    Name    varchar(100) NOT NULL,
    Nazwa   varchar(255),
    Poziom  integer      NOT NULL DEFAULT 0,
    Lp      integer      NOT NULL DEFAULT 0,
    wsk     integer      NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX toolsysmenu_idmod_name ON toolSysMenu (IDMod, upper(Name));

-- Menu rights: a login may use the item Name of module IDMod when Typ is not 0.
CREATE TABLE toolSysMenuUz (
    IDMod integer      NOT NULL,
    Name  varchar(100) NOT NULL,
    Login varchar(128) NOT NULL,
    Typ   integer      NOT NULL DEFAULT 1
);
CREATE UNIQUE INDEX toolsysmenuuz_klucz ON toolSysMenuUz (IDMod, upper(Name), Login);

-- ---------------------------------------------------------------- version of the register

-- The version of the register's tables, functions, triggers and rights (version.sql): a row for
-- the version the register was made at and one for each version upgrade.sql brought it to. A
-- register without this table was made at version 1.
CREATE TABLE vkWersjaRejestru (
    Wersja integer   PRIMARY KEY CHECK (Wersja > 0),
    Data   timestamp NOT NULL DEFAULT LOCALTIMESTAMP(0)
);
\ir version.sql
INSERT INTO vkWersjaRejestru (Wersja) VALUES (:wersja_skryptow);
