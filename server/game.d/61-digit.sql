-- The two-digit game "DIGIT": a ticket stakes numbers of five series ("A05 * 2,C17 * 10") and each
-- draw draws one number per series ("A05-B17-C23-D40-E99"). The general settlement compares every
-- item with the whole result text, which no DIGIT item can equal; it is renamed here and answered
-- through a wrapper that settles "DIGIT" on the five drawn numbers. Every other game goes on as before.
SET ROLE vxowner;

-- The drawn codes of a DIGIT result, one per series: "A05-B17-C23-D40-E99" gives A05, B17, C23,
-- D40 and E99.
CREATE FUNCTION ref_digit_drawn(p_result varchar) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(array_agg(upper(trim(c))), '{}')
    FROM unnest(string_to_array(coalesce(p_result, ''), '-')) c
    WHERE trim(c) <> ''
$$;

ALTER FUNCTION "TER_BARCODE_UPDATE"(varchar, varchar, integer, integer, varchar)
    RENAME TO ref_settle_before_digit;

-- TER_BARCODE_UPDATE: a DIGIT ticket wins on each item whose number is the drawn number of its
-- series, the quantity at the game's prize per unit, times the draw's jackpot.
CREATE FUNCTION "TER_BARCODE_UPDATE"(p_tdate varchar, p_rid varchar, p_dno integer, p_dmrp integer,
                                     p_gtype varchar, OUT emsg varchar, OUT rs refcursor)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    day date;
    res result_details%ROWTYPE;
    prize numeric;
    mult integer;
    drawn text[];
    t record;
    won numeric;
BEGIN
    IF p_gtype IS DISTINCT FROM 'DIGIT' THEN
        SELECT * INTO emsg, rs FROM ref_settle_before_digit(p_tdate, p_rid, p_dno, p_dmrp, p_gtype);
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
    SELECT per_unit INTO prize FROM payouts WHERE gtype = p_gtype AND mrp = p_dmrp;
    mult := CASE WHEN trim(res.jackpot) ~ '^y[2-8]$' THEN substr(trim(res.jackpot), 2)::integer ELSE 1 END;
    drawn := ref_digit_drawn(res.result);
    FOR t IN SELECT * FROM trans_details
             WHERE rid = p_rid AND tdate = day AND gametype = p_gtype AND dr_no = p_dno
               AND draw_mrp::numeric = p_dmrp
    LOOP
        SELECT coalesce(sum((regexp_match(item, '\*\s*(\d+)'))[1]::numeric), 0) INTO won
        FROM unnest(string_to_array(coalesce(t.played, ''), ',')) item
        WHERE upper(trim(split_part(item, '*', 1))) = ANY (drawn);
        won := won * coalesce(prize, 0) * mult;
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
-- The renamed settlement and the helper are reached only through the wrapper.
REVOKE ALL ON FUNCTION ref_settle_before_digit(varchar, varchar, integer, integer, varchar),
                       ref_digit_drawn(varchar)
    FROM PUBLIC, vxgame;
REVOKE ALL ON FUNCTION "TER_BARCODE_UPDATE"(varchar, varchar, integer, integer, varchar) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION "TER_BARCODE_UPDATE"(varchar, varchar, integer, integer, varchar) TO vxgame;
