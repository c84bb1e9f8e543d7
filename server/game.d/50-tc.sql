-- The triple-chance game "TC": its sale of three bet lists and the settlement of singles, doubles
-- and triples. The general sale and settlement stay as they are for every other game: each is
-- renamed here and answered through a wrapper that handles "TC" itself.
SET ROLE vxowner;

-- The prize per unit staked, by part of a TC ticket: a single wins on the result's last digit, a
-- double on its last two digits, a triple on all three.
CREATE TABLE tc_payouts (
    part     char(1) PRIMARY KEY, -- 'S', 'D', 'T'
    digits   integer NOT NULL,    -- how many of the result's last digits the code names
    per_unit numeric(14, 2) NOT NULL
);
INSERT INTO tc_payouts VALUES ('S', 1, 9), ('D', 2, 90), ('T', 3, 900);

-- One part's bet list ("3 * 2,7 * 1"), or nothing: an empty text, NULL and the 0 the terminal
-- sends for a part without bets.
CREATE FUNCTION ref_tc_list(p_text varchar) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN p_text IS NULL OR trim(p_text) IN ('', '0') THEN NULL ELSE p_text END
$$;

-- The quantity of one part's list, 0 without bets, NULL when an item is malformed, names a code
-- of another length or stakes less than 1.
CREATE FUNCTION ref_tc_quantity(p_text varchar, p_digits integer) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN ref_tc_list(p_text) IS NULL THEN 0
                ELSE ref_bet_quantity(p_text, '^[0-9]{' || p_digits || '}$') END
$$;

-- The play details a TC ticket lists: "SC:" singles " | " "DC:" doubles " | " "TC:" triples, each
-- part only when it holds bets.
CREATE FUNCTION ref_tc_details(p_s varchar, p_d varchar, p_t varchar) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce('SC:' || ref_tc_list(p_s) || ' | ', '') || coalesce('DC:' || ref_tc_list(p_d) || ' | ', '')
           || coalesce('TC:' || ref_tc_list(p_t), '')
$$;

-- The quantity a TC list stakes on a code.
CREATE FUNCTION ref_tc_staked(p_text varchar, p_code varchar) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(sum((regexp_match(item, '\*\s*(\d+)'))[1]::numeric), 0)
    FROM unnest(string_to_array(coalesce(ref_tc_list(p_text), ''), ',')) item
    WHERE trim(split_part(item, '*', 1)) = p_code
$$;

ALTER FUNCTION "TER_buy"(varchar, varchar, varchar, varchar, varchar, varchar, varchar, integer,
                         double precision, varchar, double precision, integer, varchar)
    RENAME TO ref_buy_before_tc;

-- TER_buy: a TC ticket sends its bets in the three part lists (@playedroom is 0). Each list is
-- checked for its own code length; the sale then runs through the general sale with the lists
-- joined, and the ticket keeps its tagged play details. Every other game goes on as before.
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
    IF p_gametype IS DISTINCT FROM 'TC' THEN
        SELECT * INTO emsg, rtotalbal, printbar, tktfull_print, fairplay
        FROM ref_buy_before_tc(p_rid, p_sid, p_sname, p_playedroom, p_splayed, p_dplayed, p_tplayed, p_pqty,
                               p_tamt, p_gametype, p_gamemrp, p_dno, p_dtime);
        RETURN;
    END IF;
    fairplay := 'n';
    qs := ref_tc_quantity(p_splayed, 1);
    qd := ref_tc_quantity(p_dplayed, 2);
    qt := ref_tc_quantity(p_tplayed, 3);
    IF qs IS NULL OR qd IS NULL OR qt IS NULL OR ref_tc_list(p_playedroom) IS NOT NULL THEN
        emsg := 'Invalid Bet Details'; RETURN;
    END IF;
    joined := concat_ws(',', ref_tc_list(p_splayed), ref_tc_list(p_dplayed), ref_tc_list(p_tplayed));
    IF joined = '' THEN
        emsg := 'Invalid Bet Details'; RETURN;
    END IF;
    SELECT * INTO emsg, rtotalbal, printbar, tktfull_print, fairplay
    FROM ref_buy_before_tc(p_rid, p_sid, p_sname, joined, p_splayed, p_dplayed, p_tplayed, p_pqty, p_tamt,
                           p_gametype, p_gamemrp, p_dno, p_dtime);
    IF emsg = 'ok' THEN
        UPDATE trans_details
        SET played = NULL, pur_sin = ref_tc_list(p_splayed), pur_dbl = ref_tc_list(p_dplayed),
            pur_tpl = ref_tc_list(p_tplayed), tplayed = ref_tc_details(p_splayed, p_dplayed, p_tplayed)
        WHERE barcode = printbar;
    END IF;
END $$;

ALTER FUNCTION "TER_BARCODE_UPDATE"(varchar, varchar, integer, integer, varchar)
    RENAME TO ref_settle_before_tc;

-- TER_BARCODE_UPDATE: a TC ticket wins on each part whose code matches the result's last digits,
-- at that part's prize, times the draw's jackpot. Every other game goes on as before.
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
    IF p_gtype IS DISTINCT FROM 'TC' THEN
        SELECT * INTO emsg, rs FROM ref_settle_before_tc(p_tdate, p_rid, p_dno, p_dmrp, p_gtype);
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
                                          right(code, p.digits)) * p.per_unit), 0) * mult
        INTO won
        FROM tc_payouts p;
        UPDATE trans_details
        SET winamt = won, result = res.result, jackpot = res.jackpot, win = CASE WHEN won > 0 THEN 'Y' ELSE 'N' END,
            status1 = CASE WHEN won > 0 THEN 'WIN' ELSE 'NO WIN' END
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

RESET ROLE;
-- The renamed procedures are reached only through the wrappers.
REVOKE ALL ON FUNCTION ref_buy_before_tc(varchar, varchar, varchar, varchar, varchar, varchar, varchar, integer,
                                         double precision, varchar, double precision, integer, varchar),
                       ref_settle_before_tc(varchar, varchar, integer, integer, varchar)
    FROM vxgame;
GRANT EXECUTE ON FUNCTION
    "TER_buy"(varchar, varchar, varchar, varchar, varchar, varchar, varchar, integer, double precision,
              varchar, double precision, integer, varchar),
    "TER_BARCODE_UPDATE"(varchar, varchar, integer, integer, varchar)
TO vxgame;
