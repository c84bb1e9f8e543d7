-- The lettered game "RASI": twelve series A to L, each with one single (the letter), ten doubles
-- (letter and digit) and a hundred triples (letter and two digits). Its sale of three bet lists,
-- its settlement, and the cancel as the RASI screen sends it (with the stockist and the two
-- commissions). The sale and settlement of every other game go on through the wrappers before.
SET ROLE vxowner;

-- The prize per unit staked, by part of a RASI ticket: a single wins on the result's letter, a
-- double on its letter and first digit, a triple on the whole result.
CREATE TABLE rasi_payouts (
    part     char(1) PRIMARY KEY, -- 'S', 'D', 'T'
    chars    integer NOT NULL,    -- how many of the result's first characters the code names
    per_unit numeric(14, 2) NOT NULL
);
INSERT INTO rasi_payouts VALUES ('S', 1, 11), ('D', 2, 110), ('T', 3, 1100);

-- The quantity of one part's list, 0 without bets, NULL when an item is malformed, names a code of
-- another part or stakes less than 1.
CREATE FUNCTION ref_rasi_quantity(p_text varchar, p_digits integer) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN ref_tc_list(p_text) IS NULL THEN 0
                ELSE ref_bet_quantity(p_text, '^[A-L][0-9]{' || p_digits || '}$') END
$$;

-- The play details a RASI ticket lists: "SCR:" singles " | " "DCR:" doubles " | " "TCR:" triples,
-- each part only when it holds bets.
CREATE FUNCTION ref_rasi_details(p_s varchar, p_d varchar, p_t varchar) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce('SCR:' || ref_tc_list(p_s) || ' | ', '') || coalesce('DCR:' || ref_tc_list(p_d) || ' | ', '')
           || coalesce('TCR:' || ref_tc_list(p_t), '')
$$;

ALTER FUNCTION "TER_buy"(varchar, varchar, varchar, varchar, varchar, varchar, varchar, integer,
                         double precision, varchar, double precision, integer, varchar)
    RENAME TO ref_buy_before_rasi;

-- TER_buy: a RASI ticket sends its bets in the three part lists (@playedroom is 0; the triples list
-- may run to 12,000 characters). Each list is checked for its own code form; the sale then runs
-- through the general sale with the lists joined, and the ticket keeps its tagged play details.
CREATE FUNCTION "TER_buy"(p_rid varchar, p_sid varchar, p_sname varchar, p_playedroom varchar,
                          p_splayed varchar, p_dplayed varchar, p_tplayed varchar, p_pqty integer,
                          p_tamt double precision, p_gametype varchar, p_gamemrp double precision,
                          p_dno integer, p_dtime varchar,
                          OUT emsg varchar, OUT rtotalbal double precision, OUT printbar varchar,
                          OUT tktfull_print varchar, OUT fairplay varchar)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    qs bigint;
    qd bigint;
    qt bigint;
    joined varchar;
BEGIN
    IF p_gametype IS DISTINCT FROM 'RASI' THEN
        SELECT * INTO emsg, rtotalbal, printbar, tktfull_print, fairplay
        FROM ref_buy_before_rasi(p_rid, p_sid, p_sname, p_playedroom, p_splayed, p_dplayed, p_tplayed, p_pqty,
                                 p_tamt, p_gametype, p_gamemrp, p_dno, p_dtime);
        RETURN;
    END IF;
    fairplay := 'n';
    IF length(p_splayed) > 8000 OR length(p_dplayed) > 8000 OR length(p_tplayed) > 12000 THEN
        emsg := 'Invalid Bet Details'; RETURN;
    END IF;
    qs := ref_rasi_quantity(p_splayed, 0);
    qd := ref_rasi_quantity(p_dplayed, 1);
    qt := ref_rasi_quantity(p_tplayed, 2);
    IF qs IS NULL OR qd IS NULL OR qt IS NULL OR ref_tc_list(p_playedroom) IS NOT NULL THEN
        emsg := 'Invalid Bet Details'; RETURN;
    END IF;
    joined := concat_ws(',', ref_tc_list(p_splayed), ref_tc_list(p_dplayed), ref_tc_list(p_tplayed));
    IF joined = '' THEN
        emsg := 'Invalid Bet Details'; RETURN;
    END IF;
    SELECT * INTO emsg, rtotalbal, printbar, tktfull_print, fairplay
    FROM ref_buy_before_rasi(p_rid, p_sid, p_sname, joined, p_splayed, p_dplayed, p_tplayed, p_pqty, p_tamt,
                             p_gametype, p_gamemrp, p_dno, p_dtime);
    IF emsg = 'ok' THEN
        UPDATE trans_details
        SET played = NULL, pur_sin = ref_tc_list(p_splayed), pur_dbl = ref_tc_list(p_dplayed),
            pur_tpl = ref_tc_list(p_tplayed), tplayed = ref_rasi_details(p_splayed, p_dplayed, p_tplayed)
        WHERE barcode = printbar;
    END IF;
END $$;

ALTER FUNCTION "TER_BARCODE_UPDATE"(varchar, varchar, integer, integer, varchar)
    RENAME TO ref_settle_before_rasi;

-- TER_BARCODE_UPDATE: a RASI ticket wins on each part whose code is the beginning of the result
-- (the letter, the letter and first digit, the whole result), at that part's prize, times the
-- draw's jackpot.
CREATE FUNCTION "TER_BARCODE_UPDATE"(p_tdate varchar, p_rid varchar, p_dno integer, p_dmrp integer,
                                     p_gtype varchar, OUT emsg varchar, OUT rs refcursor)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    day date;
    res result_details%ROWTYPE;
    mult integer;
    code text;
    t record;
    won numeric;
BEGIN
    IF p_gtype IS DISTINCT FROM 'RASI' THEN
        SELECT * INTO emsg, rs FROM ref_settle_before_rasi(p_tdate, p_rid, p_dno, p_dmrp, p_gtype);
        RETURN;
    END IF;
    day := to_date(trim(p_tdate), 'YYYY/MM/DD');
    SELECT * INTO res FROM result_details
    WHERE rdate = day AND game_type = p_gtype AND gmae_mrp = p_dmrp::varchar AND draw_no = p_dno;
    IF NOT FOUND THEN
        emsg := 'Result Not Declared';
        OPEN rs FOR SELECT NULL::varchar AS barcode WHERE false;
        RETURN;
    END IF;
    mult := CASE WHEN trim(res.jackpot) ~ '^y[2-8]$' THEN substr(trim(res.jackpot), 2)::integer ELSE 1 END;
    code := trim(res.result);
    FOR t IN SELECT * FROM trans_details
             WHERE rid = p_rid AND tdate = day AND gametype = p_gtype AND dr_no = p_dno
               AND draw_mrp::numeric = p_dmrp
    LOOP
        SELECT coalesce(sum(ref_tc_staked(CASE p.part WHEN 'S' THEN t.pur_sin WHEN 'D' THEN t.pur_dbl
                                                      ELSE t.pur_tpl END,
                                          left(code, p.chars)) * p.per_unit), 0) * mult
        INTO won
        FROM rasi_payouts p;
        -- A claimed or cancelled ticket keeps its status when the draw is settled again.
        UPDATE trans_details
        SET winamt = won, result = res.result, jackpot = res.jackpot, win = CASE WHEN won > 0 THEN 'Y' ELSE 'N' END,
            status1 = CASE WHEN claimed_at IS NOT NULL OR cancelled_at IS NOT NULL THEN status1
                           WHEN won > 0 THEN 'WIN' ELSE 'NO WIN' END
        WHERE sl = t.sl;
    END LOOP;
    emsg := 'OK';
    OPEN rs FOR
        SELECT d.barcode, d.winamt, d.result, d.jackpot AS "JACKPOT", d.win AS "WIN", d.status1,
               sum(d.winamt) OVER () AS "T_WIN"
        FROM trans_details d
        WHERE d.rid = p_rid AND d.tdate = day AND d.gametype = p_gtype AND d.dr_no = p_dno
          AND d.draw_mrp::numeric = p_dmrp
        ORDER BY d.sold_clock, d.sl;
END $$;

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
-- The renamed procedures are reached only through the wrappers.
REVOKE ALL ON FUNCTION ref_buy_before_rasi(varchar, varchar, varchar, varchar, varchar, varchar, varchar, integer,
                                           double precision, varchar, double precision, integer, varchar),
                       ref_settle_before_rasi(varchar, varchar, integer, integer, varchar)
    FROM vxgame, PUBLIC;
REVOKE ALL ON FUNCTION "TER_tktcancel"(varchar, varchar, varchar, varchar, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION
    "TER_buy"(varchar, varchar, varchar, varchar, varchar, varchar, varchar, integer, double precision,
              varchar, double precision, integer, varchar),
    "TER_BARCODE_UPDATE"(varchar, varchar, integer, integer, varchar),
    "TER_tktcancel"(varchar, varchar, varchar, varchar, varchar)
TO vxgame;
