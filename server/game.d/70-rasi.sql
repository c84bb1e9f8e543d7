-- The lettered game "RASI": twelve series A to L, each with one single (the letter), ten doubles
-- (letter and digit) and a hundred triples (letter and two digits). The general sale and
-- settlement serve it by the rows below; the cancel as the RASI screen sends it (with the stockist
-- and the two commissions) is its own.
SET ROLE vxowner;

-- A single names a series letter, a double the letter and a digit, a triple the letter and two
-- digits; the play details tag them "SCR:", "DCR:" and "TCR:". The triples list may run to 12,000
-- characters (every triple at 999 makes 11,999), the others to 8,000.
INSERT INTO bet_parts (gtype, bets, codeform, tag, maxlen) VALUES
    ('RASI', 'pur_sin', '^[A-L]$', 'SCR:', 8000),
    ('RASI', 'pur_dbl', '^[A-L][0-9]$', 'DCR:', 8000),
    ('RASI', 'pur_tpl', '^[A-L][0-9]{2}$', 'TCR:', 12000);

-- A single wins on the result's letter, a double on its letter and first digit, a triple on the
-- whole result.
INSERT INTO payouts (gtype, mrp, bets, drawn, per_unit) VALUES
    ('RASI', 1, 'pur_sin', '^.', 11),
    ('RASI', 1, 'pur_dbl', '^..', 110),
    ('RASI', 1, 'pur_tpl', '^...', 1100);

-- TER_tktcancel(@tbarcode, @rid, @sid, @scom, @rcom, OUT @retbal, OUT @emsg): the cancel as the RASI
-- screen sends it. The stockist must be the outlet's own, and the commissions are 0 (nothing else
-- is paid back than the ticket's amount); then it is the outlet's cancel.
CREATE FUNCTION "TER_tktcancel"(p_tbarcode varchar, p_rid varchar, p_sid varchar, p_scom varchar,
                                p_rcom varchar, OUT retbal double precision, OUT emsg varchar)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    c client_info%ROWTYPE;
    status varchar;
BEGIN
    SELECT * INTO c FROM client_info WHERE clientid = p_rid;
    IF NOT FOUND THEN
        emsg := 'Invalid Retailer Id'; RETURN;
    END IF;
    IF trim(coalesce(p_sid, '')) IS DISTINCT FROM trim(c.stockistid) THEN
        emsg := 'Invalid Stockist Id'; RETURN;
    END IF;
    IF coalesce(trim(p_scom), '0') !~ '^0*(\.0*)?$' OR coalesce(trim(p_rcom), '0') !~ '^0*(\.0*)?$' THEN
        emsg := 'Invalid Commission'; RETURN;
    END IF;
    SELECT x.retbal, x.stupdate, x.emsg INTO retbal, status, emsg FROM "TER_tktcancel"(p_tbarcode, p_rid) x;
END $$;

RESET ROLE;
REVOKE ALL ON FUNCTION "TER_tktcancel"(varchar, varchar, varchar, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION "TER_tktcancel"(varchar, varchar, varchar, varchar, varchar) TO vxgame;
