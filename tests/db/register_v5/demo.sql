-- Register database: demo data for two organisational units.
-- psql variable clerk_login: the demo clerk, who may use unit 1 and the menu items below.

INSERT INTO tslKraje (IDKraju, Nazwa) VALUES
    ('PL', 'Polska'), ('DE', 'Niemcy'), ('CZ', 'Czechy');

INSERT INTO fksJednKalk (JK, Nazwa, NazwaFirmy, Ulica, Miasto, KodPocztowy, IDKraju, NIP, Regon,
                         Telefon, EMAIL) VALUES
    (1, 'Biuro Zarządu', 'Przykładowa Firma Sp. z o.o.', 'ul. Długa 5', 'Warszawa', '00-950', 'PL',
     '525-000-11-22', '012345678', '22 555 01 01', 'biuro@example.pl'),
    (2, 'Oddział Kraków', 'Przykładowa Firma Sp. z o.o.', 'ul. Floriańska 12', 'Kraków', '31-019', 'PL',
     '676-123-45-67', '012345679', '12 555 02 02', 'krakow@example.pl');

INSERT INTO qxUstawienia (JK, PodpNumer, NrP, NrR, NrZ, PrP, PrR, PrZ, SuP, SuR, SuZ) VALUES
    (1, true, 2, 1, 1, 'P', 'R', 'Z', '/2024', '/2024', '/2024'),
    (2, true, 1, 0, 0, 'P/', 'R/', 'Z/', '/24', '/24', '/24');

INSERT INTO qxGrupy (Grupa, Nazwa, Aktualne) VALUES
    ('01', 'Meble', 1),
    ('0101', 'Biurka', 1),
    ('0102', 'Krzesła', 1),
    ('02', 'Sprzęt komputerowy', 1),
    ('0201', 'Komputery', 1),
    ('0202', 'Drukarki', 1),
    ('03', 'Wyposażenie socjalne', 1),
    ('09', 'Grupa wycofana', 0);

INSERT INTO tslJednostkaMiary (JM, Nazwa, Precyzja) VALUES
    ('szt', 'Sztuki', 0), ('kpl', 'Komplet', 0), ('m', 'Metry', 2);

INSERT INTO qxUzytkownicy (Uz, Nazwa, Osoba, KontoUz) VALUES
    ('MAG', 'Magazyn główny', 'Piotr Wiśniewski', '013-00'),
    ('SEK', 'Sekretariat', 'Ewa Zielińska', '013-05'),
    ('U01', 'Pokój 101', 'Jan Kowalski', '013-01'),
    ('U02', 'Pokój 102', 'Anna Nowak', '013-02');

INSERT INTO qxKartoteki (UID, JK, Grupa, Symbol, Opis, Jm, Cena) VALUES
    ('00000000-0000-4000-8000-000000000101', 1, '0101', 'BIU-01', 'Biurko narożne', 'szt', 850.00),
    ('00000000-0000-4000-8000-000000000102', 1, '0102', 'KRZ-01', 'Krzesło obrotowe', 'szt', 320.50),
    ('00000000-0000-4000-8000-000000000103', 1, '0201', 'PC-01', 'Komputer stacjonarny', 'kpl', 3200.00),
    ('00000000-0000-4000-8000-000000000104', 1, '0202', 'DRK-01', 'Drukarka laserowa', 'szt', 1200.00),
    ('00000000-0000-4000-8000-000000000201', 2, '0101', 'BIU-01', 'Biurko proste', 'szt', 500.00),
    ('00000000-0000-4000-8000-000000000202', 2, '0201', 'PC-02', 'Laptop', 'szt', 4100.00);

-- Quantities and placement of the cards follow from these rows.
INSERT INTO qxDokumenty (UID_Kartoteka, DataDokumentu, NumerDokumentu, DataOperacji, TypOperacji,
                         Opis, Ilosc, Cena, Uz_skad, Uz_dokad) VALUES
    ('00000000-0000-4000-8000-000000000101', '2024-01-10', 'P1/2024', '2024-01-10', 1, 'Dostawa', 4, 850.00, NULL, 'MAG'),
    ('00000000-0000-4000-8000-000000000102', '2024-01-10', 'P1/2024', '2024-01-10', 1, NULL, 10, 320.50, NULL, 'MAG'),
    ('00000000-0000-4000-8000-000000000103', '2024-01-10', 'P1/2024', '2024-01-11', 1, NULL, 3, 3200.00, NULL, 'U01'),
    ('00000000-0000-4000-8000-000000000102', '2024-02-05', 'R1/2024', '2024-02-05', 2, 'Zniszczone', 2, 320.50, 'MAG', NULL),
    ('00000000-0000-4000-8000-000000000101', '2024-02-20', 'Z1/2024', '2024-02-20', 3, NULL, 2, 850.00, 'MAG', 'U01'),
    ('00000000-0000-4000-8000-000000000102', '2024-02-20', 'Z1/2024', '2024-02-20', 3, NULL, 3, 320.50, 'MAG', 'U02'),
    ('00000000-0000-4000-8000-000000000104', '2024-03-01', 'P2/2024', '2024-03-01', 1, NULL, 1, 1200.00, NULL, 'SEK'),
    ('00000000-0000-4000-8000-000000000201', '2024-01-15', 'P/1/24', '2024-01-15', 1, NULL, 2, 500.00, NULL, 'U02'),
    ('00000000-0000-4000-8000-000000000202', '2024-01-15', 'P/1/24', '2024-01-15', 1, NULL, 1, 4100.00, NULL, 'U02');

UPDATE qxRozmieszczenie SET Lokalizacja = 'Pokój 101, przy oknie'
 WHERE UID_Kartoteka = '00000000-0000-4000-8000-000000000101' AND Uz = 'U01';
UPDATE qxRozmieszczenie SET Lokalizacja = 'Magazyn, regał 3'
 WHERE Uz = 'MAG';

INSERT INTO toolSysVersion (NrGlowny, NrPodrzedny_1, NrPodrzedny_2) VALUES (1, 0, 0);

-- The program's menu as the stored-menu window writes it for module 1.
INSERT INTO toolSysMenu (IDMod, Name, Nazwa, Poziom, Lp, wsk) VALUES
    (1, 'Pro', 'Program', 0, 1, 1),
    (1, 'Pro_par', 'Ustawienia programu', 1, 2, 1),
    (1, 'Pro_zmH', 'Zmiana hasła', 1, 3, 1),
    (1, 'Pro_Zak', 'Zakończ', 1, 4, 1),
    (1, 'Dok', 'Dokumenty', 0, 5, 1),
    (1, 'Dok_1', 'Przychód', 1, 6, 1),
    (1, 'Dok_2', 'Rozchód', 1, 7, 1),
    (1, 'Dok_3', 'Zmiana miejsca użytkowania', 1, 8, 1),
    (1, 'Dok_4', 'Przeglądanie', 1, 9, 1),
    (1, 'Kar', 'Kartoteki', 0, 10, 1),
    (1, 'Kar_1', 'Przeglądanie', 1, 11, 1),
    (1, 'Zest', 'Zestawienia', 0, 12, 1),
    (1, 'Zest_1', 'Stan wyposażenia (ilość w grupach)', 1, 13, 1),
    (1, 'Zest_2', 'Stan wyposażenia grupami', 1, 14, 1),
    (1, 'Zest_3', 'Stan wyposażenia u użytkowników', 1, 15, 1),
    (1, 'Zest_9', 'Stan wyposażenia u użytkowników  - do zawieszki', 1, 16, 1),
    (1, 'Zest_13', 'Stan wyposażenia wg lokalizacji', 1, 17, 1),
    (1, 'Zest_6', 'Obroty wyposażenia', 1, 18, 1),
    (1, 'Zest_12', 'Obroty wyposażenia użytkownikami', 1, 19, 1),
    (1, 'Zest_7', 'Dokument', 1, 20, 1),
    (1, 'Zestwieniedokumentw1', 'Zestwienie dokumentów', 1, 21, 1),
    (1, 'Zest_8', 'Arkusz inwentaryzacyjny', 1, 22, 1),
    (1, 'Zest_5', 'Arkusz inwentaryzacyjny - pusty', 1, 23, 1),
    (1, 'Zest_4', 'Wykaz grup', 1, 24, 1),
    (1, 'Zest_10', 'Wykaz użytkowników', 1, 25, 1),
    (1, 'Slo', 'Słowniki', 0, 26, 1),
    (1, 'Slo_JK', 'Jednostki ', 1, 27, 1),
    (1, 'Slo_ObiektyE', 'Grupy wyposażenia', 1, 28, 1),
    (1, 'Slo_uz', 'Użytkownicy', 1, 29, 1),
    (1, 'Slo_Jm', 'Jednostki miary', 1, 30, 1),
    (1, 'Inn', 'Inne', 0, 31, 1),
    (1, 'Inn_OProg', '1. O programie...', 1, 32, 1),
    (1, 'Inn_Menu', '2. Informacja o menu', 1, 33, 1),
    (1, 'Inn_Pom', '3. Pomoc', 1, 34, 1);

-- The clerk: documents, cards, summaries, groups, users, units of measure and the
-- password change; the units dictionary is refused explicitly; the settings and the
-- stored menu have no row and are therefore refused too.
INSERT INTO toolSysMenuUz (IDMod, Name, Login, Typ)
SELECT 1, n, :'clerk_login', 1
  FROM unnest(ARRAY['Pro_zmH', 'Dok_1', 'Dok_2', 'Dok_3', 'Dok_4', 'Kar_1',
                    'Zest_1', 'Zest_2', 'Zest_3', 'Zest_9', 'Zest_13', 'Zest_6', 'Zest_12',
                    'Zest_7', 'Zestwieniedokumentw1', 'Zest_8', 'Zest_5', 'Zest_4', 'Zest_10',
                    'Slo_ObiektyE', 'Slo_uz', 'Slo_Jm']) AS n;
INSERT INTO toolSysMenuUz (IDMod, Name, Login, Typ) VALUES (1, 'Slo_JK', :'clerk_login', 0);

INSERT INTO fksJednKalkUz (Login, JK) VALUES (:'clerk_login', 1);
