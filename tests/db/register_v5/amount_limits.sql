-- The largest amounts the register takes, the same the program's windows take (a price of
-- 999 999 999,99, a quantity of 99 999,99, an item's value, quantity times price, of
-- 999 999 999 999,99, whatever the sign; a card's stock and value, stock times its book price,
-- no more than an item's): the windows refuse more with a message naming the limit, and the
-- database refuses it too, so that postings of several workstations at once, each within the
-- limits the windows check, cannot take a card beyond them together.
--
-- schema.sql makes them with a new register; upgrade.sql brings them to a register of an
-- earlier version, whose rows stay as they are: a document row beyond a limit is kept (the
-- constraints are then checked for new and changed rows only), and a card beyond a limit may
-- still change as long as it goes no further beyond it.

ALTER TABLE qxDokumenty
    ADD CONSTRAINT qxdokumenty_ilosc_granica CHECK (abs(Ilosc) <= 99999.99) NOT VALID,
    ADD CONSTRAINT qxdokumenty_cena_granica CHECK (abs(Cena) <= 999999999.99) NOT VALID,
    ADD CONSTRAINT qxdokumenty_wartosc_granica CHECK (abs(Ilosc * Cena) <= 999999999999.99) NOT VALID;
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM qxDokumenty
                    WHERE abs(Ilosc) > 99999.99 OR abs(Cena) > 999999999.99 OR abs(Ilosc * Cena) > 999999999999.99) THEN
        ALTER TABLE qxDokumenty VALIDATE CONSTRAINT qxdokumenty_ilosc_granica,
                                VALIDATE CONSTRAINT qxdokumenty_cena_granica,
                                VALIDATE CONSTRAINT qxdokumenty_wartosc_granica;
    END IF;
END $$;

-- An amount as the windows show it: groups of three digits, a decimal comma, two decimals.
CREATE FUNCTION vk_kwota_tekst(p_kwota numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT btrim(replace(to_char(p_kwota, 'FM999 999 999 999 999 990.00'), '.', ','))
$$;

-- A card's price, stock and value within the limits, or no further beyond them than before the
-- change (a new card: within them). The message names the card and the limit, as the windows do.
CREATE FUNCTION vk_kartoteki_granice() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    cena_przed numeric := CASE WHEN TG_OP = 'UPDATE' THEN abs(OLD.cena) ELSE 0 END;
    stan_przed numeric := CASE WHEN TG_OP = 'UPDATE' THEN abs(OLD.ilosc) ELSE 0 END;
    wartosc_przed numeric := CASE WHEN TG_OP = 'UPDATE' THEN abs(OLD.ilosc * OLD.cena) ELSE 0 END;
BEGIN
    IF abs(NEW.cena) > 999999999.99 AND abs(NEW.cena) > cena_przed THEN
        RAISE EXCEPTION 'Cena kartoteki % (%) nie może być większa niż 999 999 999,99.',
                        NEW.symbol, vk_kwota_tekst(NEW.cena) USING ERRCODE = 'P0001';
    END IF;
    IF abs(NEW.ilosc) > 99999.99 AND abs(NEW.ilosc) > stan_przed THEN
        RAISE EXCEPTION 'Stan kartoteki % (%) nie może być większy niż 99 999,99.',
                        NEW.symbol, vk_kwota_tekst(NEW.ilosc) USING ERRCODE = 'P0001';
    END IF;
    IF abs(NEW.ilosc * NEW.cena) > 999999999999.99 AND abs(NEW.ilosc * NEW.cena) > wartosc_przed THEN
        RAISE EXCEPTION 'Wartość kartoteki % (stan % razy cena %) nie może być większa niż 999 999 999 999,99.',
                        NEW.symbol, vk_kwota_tekst(NEW.ilosc), vk_kwota_tekst(NEW.cena) USING ERRCODE = 'P0001';
    END IF;
    RETURN NULL;
END $$;
-- After the row's other triggers, on the card as it is written; run only for a card beyond a
-- limit.
CREATE TRIGGER qxkartoteki_granice AFTER INSERT OR UPDATE ON qxKartoteki
    FOR EACH ROW WHEN (abs(NEW.Cena) > 999999999.99 OR abs(NEW.Ilosc) > 99999.99
                       OR abs(NEW.Ilosc * NEW.Cena) > 999999999999.99)
    EXECUTE FUNCTION vk_kartoteki_granice();
