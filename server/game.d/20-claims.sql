-- Claims and cancels of sold tickets: TER_tktclaimNEW pays a settled winning ticket once,
-- TER_tktcancel takes back a ticket whose draw is still open. Each refusal is an answer text in
-- @emsg; each success moves the outlet's balance by exactly the ticket's win or amount.
SET ROLE vxowner;

-- When a ticket was claimed or cancelled. Either one makes the ticket final: nothing pays or
-- refunds it again, and a later settlement of its draw keeps its win and status as they are.
ALTER TABLE trans_details ADD COLUMN claimed_at timestamp, ADD COLUMN cancelled_at timestamp;

-- A settlement that runs again over a draw (a retry, another terminal of the outlet) may not turn a
-- claimed ticket back into an unpaid "WIN", nor give a cancelled one a win.
CREATE FUNCTION ref_keep_final_ticket() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.claimed_at IS NOT DISTINCT FROM OLD.claimed_at AND NEW.cancelled_at IS NOT DISTINCT FROM OLD.cancelled_at THEN
        NEW.status1 := OLD.status1;
        NEW.winamt := CASE WHEN OLD.cancelled_at IS NOT NULL THEN 0 ELSE OLD.winamt END;
        NEW.win := CASE WHEN OLD.cancelled_at IS NOT NULL THEN 'N' ELSE OLD.win END;
    END IF;
    RETURN NEW;
END $$;
CREATE TRIGGER trans_details_final BEFORE UPDATE ON trans_details
FOR EACH ROW WHEN (OLD.claimed_at IS NOT NULL OR OLD.cancelled_at IS NOT NULL)
EXECUTE FUNCTION ref_keep_final_ticket();

-- The time of a ticket's draw.
CREATE FUNCTION ref_ticket_draw_at(t trans_details) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$
    SELECT t.tdate + ref_draw_clock(t.dtime)
$$;

-- TER_tktclaimNEW(@tbarcode, @rid, OUT @retbal, OUT @netwin, OUT @stupdate, OUT @emsg): pays the win
-- of a settled winning ticket of the outlet, once. A ticket whose draw has its result but that no
-- settlement has reached yet is settled first, as TER_BARCODE_UPDATE settles it. The new status is
-- the time of the claim ("dd/mm/yyyy hh:mm:ss"), which the receipt prints after "Claimed On ".
CREATE FUNCTION "TER_tktclaimNEW"(p_tbarcode varchar, p_rid varchar, OUT retbal double precision,
                                  OUT netwin double precision, OUT stupdate varchar, OUT emsg varchar)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    c client_info%ROWTYPE;
    t trans_details%ROWTYPE;
    now_at timestamp := getdate();
BEGIN
    SELECT * INTO c FROM client_info WHERE clientid = p_rid FOR UPDATE;
    IF NOT FOUND THEN
        emsg := 'Invalid Retailer Id'; RETURN;
    END IF;
    IF trim(c.status) <> 'ACTIVE' THEN
        emsg := 'Retailer Blocked,Contact Camp Office'; RETURN;
    END IF;
    SELECT * INTO t FROM trans_details WHERE barcode = trim(p_tbarcode);
    IF NOT FOUND THEN
        emsg := 'Invalid Barcode'; RETURN;
    END IF;
    IF t.rid <> c.clientid THEN
        emsg := 'Ticket Of Another Retailer'; RETURN;
    END IF;
    -- Settled before the ticket's row is held, as the terminal's settlement takes the draw's rows in
    -- its own order.
    IF t.result IS NULL AND t.cancelled_at IS NULL THEN
        PERFORM ref_draw_results();
        IF NOT EXISTS (SELECT FROM result_details
                       WHERE rdate = t.tdate AND game_type = t.gametype AND draw_no = t.dr_no
                         AND gmae_mrp::numeric = t.draw_mrp::numeric) THEN
            emsg := 'Result Not Declared'; RETURN;
        END IF;
        PERFORM "TER_BARCODE_UPDATE"(to_char(t.tdate, 'YYYY/MM/DD'), t.rid, t.dr_no,
                                     t.draw_mrp::numeric::integer, t.gametype);
    END IF;
    -- The outlet's row is held: two claims of one ticket take turns, and the second sees the first.
    SELECT * INTO t FROM trans_details WHERE sl = t.sl FOR UPDATE;
    IF t.cancelled_at IS NOT NULL THEN
        emsg := 'Ticket Cancelled'; RETURN;
    END IF;
    IF t.claimed_at IS NOT NULL THEN
        emsg := 'Ticket Already Claimed On ' || to_char(t.claimed_at, 'DD/MM/YYYY HH24:MI:SS'); RETURN;
    END IF;
    IF coalesce(t.winamt, 0) <= 0 THEN
        emsg := 'Not A Winning Ticket'; RETURN;
    END IF;
    stupdate := to_char(now_at, 'DD/MM/YYYY HH24:MI:SS');
    UPDATE trans_details SET claimed_at = now_at, status1 = stupdate WHERE sl = t.sl;
    UPDATE client_info SET amount = amount + t.winamt WHERE clientid = c.clientid
    RETURNING amount INTO c.amount;
    emsg := 'ok';
    retbal := c.amount::double precision;
    netwin := t.winamt::double precision;
END $$;

-- TER_tktcancel(@tbarcode, @rid, OUT @retbal, OUT @stupdate, OUT @emsg): takes back a ticket of the
-- outlet whose draw is still open and refunds its amount, once. The new status is "CANCELLED".
CREATE FUNCTION "TER_tktcancel"(p_tbarcode varchar, p_rid varchar, OUT retbal double precision,
                                OUT stupdate varchar, OUT emsg varchar)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    c client_info%ROWTYPE;
    t trans_details%ROWTYPE;
    now_at timestamp := getdate();
BEGIN
    SELECT * INTO c FROM client_info WHERE clientid = p_rid FOR UPDATE;
    IF NOT FOUND THEN
        emsg := 'Invalid Retailer Id'; RETURN;
    END IF;
    IF trim(c.status) <> 'ACTIVE' THEN
        emsg := 'Retailer Blocked,Contact Camp Office'; RETURN;
    END IF;
    SELECT * INTO t FROM trans_details WHERE barcode = trim(p_tbarcode) FOR UPDATE;
    IF NOT FOUND THEN
        emsg := 'Invalid Barcode'; RETURN;
    END IF;
    IF t.rid <> c.clientid THEN
        emsg := 'Ticket Of Another Retailer'; RETURN;
    END IF;
    IF t.cancelled_at IS NOT NULL THEN
        emsg := 'Ticket Already Cancelled'; RETURN;
    END IF;
    IF t.claimed_at IS NOT NULL THEN
        emsg := 'Ticket Already Claimed'; RETURN;
    END IF;
    -- The draw is closed from its time on, and in any case once its result is out.
    IF t.result IS NOT NULL OR ref_ticket_draw_at(t) IS NULL OR ref_ticket_draw_at(t) <= now_at
       OR EXISTS (SELECT FROM result_details
                  WHERE rdate = t.tdate AND game_type = t.gametype AND draw_no = t.dr_no
                    AND gmae_mrp::numeric = t.draw_mrp::numeric) THEN
        emsg := 'Draw Closed'; RETURN;
    END IF;
    stupdate := 'CANCELLED';
    UPDATE trans_details SET cancelled_at = now_at, status1 = stupdate WHERE sl = t.sl;
    UPDATE client_info SET amount = amount + t.tamt WHERE clientid = c.clientid
    RETURNING amount INTO c.amount;
    emsg := 'ok';
    retbal := c.amount::double precision;
END $$;

RESET ROLE;

GRANT EXECUTE ON FUNCTION
    "TER_tktclaimNEW"(varchar, varchar),
    "TER_tktcancel"(varchar, varchar)
TO vxgame;
