-- The ticket status window: the pending tickets of a date, and the duplicate of a ticket.
-- Loaded after the claims module, whose marks of a claimed or cancelled ticket it reads.
SET ROLE vxowner;

-- TER_PEND_BARCODE(@tdate, @rid, OUT @emsg): the outlet's tickets of a day that may still be paid:
-- a winner not yet claimed, or a ticket whose draw is not settled yet. A cancelled, claimed or
-- losing ticket is not pending. "OK" with the rows, in the order sold; any other answer is a text
-- for the operator and comes with no rows.
CREATE FUNCTION "TER_PEND_BARCODE"(p_tdate varchar, p_rid varchar, OUT emsg varchar, OUT rs refcursor)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    day date;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM client_info WHERE clientid = p_rid) THEN
        emsg := 'Invalid Retailer Id';
        OPEN rs FOR SELECT NULL::varchar AS barcode WHERE false;
        RETURN;
    END IF;
    BEGIN
        day := to_date(trim(p_tdate), 'YYYY/MM/DD');
    EXCEPTION WHEN others THEN
        day := NULL;
    END;
    IF day IS NULL OR to_char(day, 'YYYY/MM/DD') <> trim(p_tdate) THEN
        emsg := 'Invalid Date';
        OPEN rs FOR SELECT NULL::varchar AS barcode WHERE false;
        RETURN;
    END IF;
    emsg := 'OK';
    OPEN rs FOR
        SELECT t.barcode, t.dr_no, t.gametype, t.draw_mrp AS "DRAW_MRP", t.tplayed AS "TPLAYED", t.tamt,
               t.winamt, t.result, t.jackpot AS "JACKPOT", t.win AS "WIN", t.status1
        FROM trans_details t
        WHERE t.rid = p_rid AND t.tdate = day
          AND t.claimed_at IS NULL AND t.cancelled_at IS NULL AND (t.result IS NULL OR t.win = 'Y')
        ORDER BY t.sold_clock, t.sl;
END $$;

RESET ROLE;

GRANT EXECUTE ON FUNCTION "TER_PEND_BARCODE"(varchar, varchar) TO vxgame;
-- select TDATE, gametype, DRAW_MRP, tq, tamt, dr_no, played, pur_sin, pur_dbl, pur_tpl
--   from trans_details where barcode = ? and rid = ?   (the duplicate of a ticket)
GRANT SELECT (barcode, rid, tdate, gametype, draw_mrp, tq, tamt, dr_no, played, pur_sin, pur_dbl, pur_tpl)
    ON trans_details TO vxgame;
