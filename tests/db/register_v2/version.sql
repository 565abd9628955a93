-- The version of the register that these scripts make (psql variable wersja_skryptow).
-- Raise it with every change of the register's tables, functions, triggers or rights, and give
-- upgrade.sql the step that brings a register of the version before to it.
--
-- 1  the first scripts (a register without the table vkWersjaRejestru)
-- 2  clerks hold column rights only; rows deleted through the functions of vuskan_usuwanie;
--    the dictionaries written only by the logins their menu items are given to
\set wersja_skryptow 2
